// What creating and deleting months does to the records of the book: a
// created month receives the accounts and contracts that run on or whose
// range covers it, and nothing that has ended; a deleted month takes all of
// its rows with it, and the loading window keeps to the months that exist.
// Each case runs the start-up or the month range as the user meets it on a
// book file and looks at the file again through a fresh start.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "accounting/EntryEdit.h"
#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "model/StringTable.h"
#include "storage/Result.h"
#include "storage/StrFormat.h"
#include "support/ScriptedMessages.h"

namespace {

constexpr int kJanuary = 97;  // 2009
constexpr int kApril = 100;
constexpr int kMay = 101;
constexpr int kJuly = 103;
constexpr int kAugust = 104;
constexpr int kSeptember = 105;

constexpr int kGiro = 1;       // runs on
constexpr int kSavings = 2;    // closed after May
constexpr int kLoan = 3;       // April and May: a term of two months
constexpr int kInsurance = 4;  // April to September: a term of six months

CDate Day(int monthId, int day) {
  const CYearMonth ym = YearMonthOfId(monthId);
  return CDate::FromYmd(ym.year, ym.month, day);
}

// A book file written row by row, as the program left it.
class CBookFile {
 public:
  explicit CBookFile(const std::string& path) : database_(CreateDatabase(path)) {}

  void Book(const CSeedBook& seed) { BookRow(seed).Store(*database_, 1); }
  void Month(int monthId) {
    CMonatRow month;
    month.BuchId = 1;
    month.MonatId = monthId;
    month.Bezeichnung = MonthKey(monthId);
    month.Insert(*database_, 1);
  }
  void Account(int postenId, int monthId, double balance, int first, int last) {
    CBestandsdatenRow account;
    account.PostenId = postenId;
    account.MonatId = monthId;
    account.Bezeichnung = "Konto " + std::to_string(postenId);
    account.Typ = 1;
    account.KontoAktiv = 1;
    account.Betrag = balance;
    account.FirstMonatId = first;
    account.LastMonatId = last;
    account.Insert(*database_, 1);
  }
  // A monthly expense of 100 from the giro account, due on the 15th, with
  // a term of `months` from April, and its confirmed due entry.
  void TermContract(int postenId, int monthId, int months) {
    CVertragRow contract;
    contract.PostenId = postenId;
    contract.MonatId = monthId;
    contract.Bezeichnung = "Vertrag " + std::to_string(postenId);
    contract.Typ = 2;
    contract.Betrag = 100.0;
    contract.KontoId = kGiro;
    contract.AnzZahlungen = 12;
    contract.ErsteFaelligkeit = Day(kApril, 15);
    contract.FirstMonat = kApril;
    contract.LaufZeit = 1;
    contract.LaufZeitMonate = months;
    contract.LastMonat = kApril + months - 1;
    contract.Insert(*database_, 1);
    Entry(postenId * 100 + monthId, monthId, postenId, 100.0, Day(monthId, 15));
  }
  void Entry(int postenId, int monthId, int contractId, double amount, const CDate& date) {
    CVorgangRow entry;
    entry.PostenId = postenId;
    entry.MonatId = monthId;
    entry.Bezeichnung = "Vorgang " + std::to_string(postenId);
    entry.Typ = 2;
    entry.Betrag = amount;
    entry.Datum = date;
    entry.FaelligDatum = contractId != 0 ? date : CDate();
    entry.Bestaetigt = 1;
    entry.BetrKontoId = kGiro;
    entry.RefVertragPostenId = contractId;
    entry.Insert(*database_, 1);
  }

 private:
  std::unique_ptr<CDatabase> database_;
};

class MonthRecordsTest : public ::testing::Test {
 protected:
  std::unique_ptr<CBookData> Start() {
    auto bookData = std::make_unique<CBookData>(dir_.Path().string());
    EXPECT_EQ(bookData->StartUp(), 1);
    return bookData;
  }
  int Rows(CBookData& bookData, const std::string& table, const std::string& condition) {
    return bookData.Database()
        ->Query(StrFormat("select count(*) as n from [%s] where %s;", table, condition))
        .Int("n");
  }
  std::vector<int> MonthsOf(CBookData& bookData, const std::string& table, int postenId) {
    std::vector<int> months;
    const std::string sql = StrFormat("select MonatId from [%s] where PostenId = %d order by MonatId;", table, postenId);
    for (CResult r = bookData.Database()->Query(sql); !r.AtEnd(); r.MoveNext()) months.push_back(r.Int("MonatId"));
    return months;
  }
  std::vector<int> Range(int first, int last) {
    std::vector<int> months;
    for (int month = first; month <= last; ++month) months.push_back(month);
    return months;
  }

  CTemporaryDirectory dir_;
  CFixedClock clock_{Day(kJuly, 15)};
  CScopedClock installedClock_{clock_};
};

// Months April to July, all loaded; the book keeps one month ahead of
// today. The giro account starts April with 1000 and pays 100 in April
// and May for the loan and in every month for the insurance.
class NewMonthRecordsTest : public MonthRecordsTest {
 protected:
  void SetUp() override {
    CBookFile file(dir_.File("Pellwick.db"));
    file.Book({.isCurrent = 1, .firstExist = kApril, .lastExist = kJuly, .firstLoad = kApril, .lastLoad = kJuly,
               .aktMonat = kJuly, .aktMonatUser = 1, .anzAngelegt = 1});
    const double giro[] = {1000.0, 800.0, 600.0, 500.0};
    for (int month = kApril; month <= kJuly; ++month) {
      file.Month(month);
      file.Account(kGiro, month, giro[month - kApril], kApril, kJuly);
      file.TermContract(kInsurance, month, 6);
      if (month > kMay) continue;
      file.Account(kSavings, month, 500.0, kApril, kMay);
      file.TermContract(kLoan, month, 2);
    }
  }

  // The records of the created months, seen by a fresh start.
  void ExpectOnlyWhatRunsOn(int lastMonth) {
    auto bookData = Start();
    EXPECT_EQ(Rows(*bookData, "Monat", "1 = 1"), lastMonth - kApril + 1);
    EXPECT_EQ(MonthsOf(*bookData, "Bestandsdaten", kGiro), Range(kApril, lastMonth));
    EXPECT_EQ(MonthsOf(*bookData, "Bestandsdaten", kSavings), Range(kApril, kMay));
    EXPECT_EQ(MonthsOf(*bookData, "Vertrag", kLoan), Range(kApril, kMay));
    EXPECT_EQ(MonthsOf(*bookData, "Vertrag", kInsurance), Range(kApril, std::min(lastMonth, kSeptember)));
    EXPECT_EQ(Rows(*bookData, "Vorgang", StrFormat("RefVertragPostenId = %d", kLoan)), 2);
    EXPECT_EQ(Rows(*bookData, "Vorgang", StrFormat("RefVertragPostenId = %d", kInsurance)),
              std::min(lastMonth, kSeptember) - kApril + 1);
    // July pays only the insurance: August starts with 100 less.
    const CBestandsdaten* august = bookData->Accounts()->FindAccount(kGiro, kAugust);
    ASSERT_NE(august, nullptr);
    EXPECT_NEAR(august->Betrag, 400.0, 0.005);
    EXPECT_EQ(bookData->Accounts()->FindAccount(kSavings, kAugust), nullptr);
  }
};

TEST_F(NewMonthRecordsTest, TheStartInANewMonthCarriesOnlyWhatRunsOnIntoIt) {
  {
    auto bookData = Start();
    CScriptedMessages messages;
    EXPECT_EQ(bookData->CurrentMonthAtStart(), 1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{StringTableMessage(122, MonthLabel(kAugust))});
  }
  ExpectOnlyWhatRunsOn(kAugust);
}

TEST_F(NewMonthRecordsTest, TheMonthRangeCarriesOnlyWhatRunsOnIntoSeveralNewMonths) {
  {
    auto bookData = Start();
    CScriptedMessages messages;
    EXPECT_EQ(bookData->SetRange(kApril, kSeptember + 1), 1);
    EXPECT_EQ(messages.Texts().size(), 3u);
  }
  ExpectOnlyWhatRunsOn(kSeptember + 1);
}

}  // namespace

// Months January to June with February to June loaded; every month holds
// the seeded account, entry and contract. The first two months go.
class DeletedMonthsTest : public MonthRecordsTest {
 protected:
  void SetUp() override {
    clock_.SetToday(Day(kApril, 15));
    SeedBook(*CreateDatabase(dir_.File("Pellwick.db")),
             {.isCurrent = 1, .firstExist = kJanuary, .lastExist = kJanuary + 5, .firstLoad = kJanuary + 1,
              .lastLoad = kJanuary + 5, .aktMonat = kApril});
    auto bookData = Start();
    CScriptedMessages messages;
    messages.Answer({kAnswerYes, kAnswerYes});  // STRING 121 for January and February
    ASSERT_EQ(bookData->SetRange(kMarch, kJanuary + 5), 1);
  }
  static constexpr int kFebruary = kJanuary + 1;
  static constexpr int kMarch = kJanuary + 2;
};

TEST_F(DeletedMonthsTest, ADeletedMonthTakesEveryRowOfItsMonthWithItLoadedOrNot) {
  auto bookData = Start();
  for (const char* table : {"Bestandsdaten", "Vorgang", "Vertrag"})
    EXPECT_EQ(Rows(*bookData, table, StrFormat("MonatId < %d", kMarch)), 0) << table;
  EXPECT_EQ(Rows(*bookData, "Vorgang", "1 = 1"), 4);

  // Created again, the months start afresh: their old accounts and entries
  // stay gone.
  CScriptedMessages messages;
  ASSERT_EQ(bookData->SetRange(kJanuary, kJanuary + 5), 1);
  EXPECT_EQ(Rows(*bookData, "Monat", StrFormat("MonatId < %d", kMarch)), 2);
  for (int month : {kJanuary, kFebruary}) {
    EXPECT_EQ(Rows(*bookData, "Vorgang", StrFormat("PostenId = %d", month)), 0) << month;
    EXPECT_EQ(Rows(*bookData, "Bestandsdaten", StrFormat("Betrag = %d", 100 * month + 1)), 0) << month;
  }
}

TEST_F(DeletedMonthsTest, TheLoadingWindowMovesOntoTheFirstMonthLeft) {
  auto bookData = Start();
  EXPECT_EQ(bookData->Book().FirstLoadMonatId, kMarch);
  EXPECT_EQ(bookData->Book().FirstExistMonatId, kMarch);
  EXPECT_FALSE(bookData->Entries()->HasMonth(kFebruary));

  // An entry dated in a month that is gone is refused.
  CScriptedMessages messages;
  CEntryEditor editor(*bookData);
  CVorgang& entry = editor.NewScreenEntry();
  CEntryValues values = ValuesOfEntry(entry);
  values.Datum = Day(kFebruary, 10);
  EXPECT_FALSE(editor.Apply(entry, values, true).applied);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(StringTableText(116))});
}
