/*
 * Checks the planner and contract-edit operations on a book of eight loaded months, reading
 * results back both from the in-memory records and from the database. Each test edits a contract
 * or account record in one month, queues dialog answers in the order they will be asked, then runs
 * a planner action or an edit or delete helper. The expected message texts show which questions
 * were asked and with what counts. ContractFirstMonthTest adds confirmed payments so that moving
 * the first month forward leaves entries to keep or delete.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "accounting/ContractChecks.h"
#include "accounting/ContractEdit.h"
#include "model/planner/ActionPlanner.h"
#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "model/StringTable.h"
#include "storage/Result.h"
#include "support/ScriptedMessages.h"

namespace {

// Month n (1 ... 8) of the book: January to August 2009.
constexpr int M(int n) { return 96 + n; }
// Both ids are 1, and the SQL in the tests relies on that through RefVertragPostenId = 1 and
// PostenId = 1.
constexpr int kContract = 1;
constexpr int kAccount = 1;

// A book of months 1 to 8, all loaded, started with the program's own
// planner operations. Contract 1 is a monthly rent of 500 from account 1,
// due on the 3rd, with its due entries stored in every month.
class ContractPlannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The book row must be in the database before StartUp, which loads months 1 to 8 from it and
    // makes month 6 the current month.
    SeedBook(*CreateDatabase(dir_.File("Pellwick.db")),
             {.isCurrent = 1, .firstExist = M(1), .lastExist = M(8), .firstLoad = M(1), .lastLoad = M(8),
              .aktMonat = M(6)});
    ASSERT_EQ(bookData_.StartUp(), 1);
    // CreateDueEntries below is called through the planner operations, so a null here would crash
    // SetUp rather than fail cleanly.
    ASSERT_NE(bookData_.PlannerOperations(), nullptr);
    // Every month gets the same contract values and its own due entries, so each month starts with
    // exactly one due entry of 500 on the 3rd.
    for (int month = 1; month <= 8; ++month) {
      CVertrag& rent = Contract(month);
      rent.Bezeichnung = "Miete";
      rent.Betrag = 500.0;
      rent.KontoId = kAccount;
      rent.ErsteFaelligkeit = CDate::FromYmd(2009, 1, 3);
      rent.AnzZahlungen = 12;
      rent.FirstMonat = M(1);
      bookData_.PlannerOperations()->CreateDueEntries(rent);
      Account(month).FirstMonatId = M(1);
    }
    // Storing every loaded month makes the database match memory before each test, which the SQL
    // assertions depend on.
    bookData_.StoreMonths(bookData_.CurrentBookId(), kAllLoadedMonths);
  }
  // These lookups dereference without a null check, so the record must exist in that month; the
  // deletion tests rely on FindContract still returning records marked deleted.
  CVertrag& Contract(int month) { return *bookData_.Contracts()->FindContract(kContract, M(month)); }
  CBestandsdaten& Account(int month) { return *bookData_.Accounts()->FindAccount(kAccount, M(month)); }
  CVorgangList::CEntries DueEntries(int month) { return bookData_.Entries()->DueEntriesOfContract(kContract, M(month)); }
  CActionPlanner& Planner() { return *bookData_.Planner(); }
  // Every query passed here must name its column n; month ids also come back as doubles.
  std::vector<double> Stored(const std::string& sql) {
    std::vector<double> values;
    for (CResult r = bookData_.Database()->Query(sql); !r.AtEnd(); r.MoveNext()) values.push_back(r.Double("n"));
    return values;
  }

  // Members are built in declaration order: dir_ must exist before bookData_ takes its path, and
  // clock_ before installedClock_ is built from it.
  CTemporaryDirectory dir_;
  // June 15 2009 falls in month 6, the book's current month.
  CFixedClock clock_{CDate::FromYmd(2009, 6, 15)};
  CScopedClock installedClock_{clock_};
  CScriptedMessages messages_;
  CBookData bookData_{dir_.Path().string()};
};

TEST_F(ContractPlannerTest, AnAmountChangedInMonth3ReachesTheFollowingMonthsWithRenewedDueEntries) {
  CVertrag& march = Contract(3);
  march.Betrag = 550.0;
  march.changeFlags = kContractChangePayment;
  messages_.Answer(kAnswerYes);  // STRING 110, asked once and remembered

  // The single-contract carry runs first, and the carry of all contracts follows; both report 1
  // for success.
  EXPECT_EQ(Planner().Run(CActionPlanner::kCarryContract, march), 1);
  EXPECT_EQ(Planner().Run(CActionPlanner::kCarryContracts), 1);

  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{StringTableMessage(110, std::string("Miete"))});
  EXPECT_EQ(march.changeFlags, 0);
  // Months 1 and 2 keep 500 because the change was made in month 3 and is carried only forward.
  const std::vector<double> amounts{500, 500, 550, 550, 550, 550, 550, 550};
  EXPECT_EQ(Stored("select Betrag as n from Vertrag order by MonatId;"), amounts);
  EXPECT_EQ(Stored("select Betrag as n from Vorgang where RefVertragPostenId = 1 order by MonatId;"), amounts);
  for (int month = 1; month <= 8; ++month) {
    ASSERT_EQ(DueEntries(month).size(), 1u) << month;
    // Month n is mapped to the year 2009, so the renewed due entries keep their date on the 3rd of
    // each month.
    EXPECT_EQ(DueEntries(month)[0]->Datum, CDate::FromYmd(2009, month, 3)) << month;
  }
  // The account sees the new amount from month 3 on.
  EXPECT_EQ(std::round(Account(4).Betrag - Account(3).Betrag), -550.0);
}

TEST_F(ContractPlannerTest, DeletingCompletelyAndKeepingTheEntriesClearsTheirReference) {
  // The second question is message 109 with the count of dependent entries, here 8, one per month.
  messages_.Answer({kAnswerYes, kAnswerYes});  // STRING 113, then keep under × 109

  EXPECT_EQ(DeleteContractCompletely(bookData_, kContract), 1);

  // The due entry of the last month counts too.
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{std::string(StringTableText(113)),
                                                         StringTableMessage(109, 8)}));
  for (int month = 1; month <= 8; ++month) EXPECT_TRUE(Contract(month).IsDeleted()) << month;
  // Each month contributes one 500 entry, so exactly eight live entries with a cleared reference
  // prove that all of them were kept.
  int kept = 0;
  for (const CVorgang& entry : *bookData_.Entries())
    if (entry.IsLive() && entry.Betrag == 500.0) {
      EXPECT_EQ(entry.RefVertragPostenId, 0);
      ++kept;
    }
  EXPECT_EQ(kept, 8);
}

TEST_F(ContractPlannerTest, AContractThatNeedsConfirmationCountsOnlyItsConfirmedEntriesAsDependent) {
  for (int month = 1; month <= 8; ++month) {
    Contract(month).CheckErforderlich = 1;
    // Paid and confirmed in months 2 and 5; expected elsewhere.
    DueEntries(month)[0]->Bestaetigt = month == 2 || month == 5 ? 1 : 0;
    // changed marks the entry for writing, so the confirmation reaches the database when the
    // months are stored.
    DueEntries(month)[0]->changed = 1;
  }
  bookData_.StoreMonths(bookData_.CurrentBookId(), kAllLoadedMonths);
  messages_.Answer({kAnswerYes, kAnswerOther});  // STRING 113, then cancel STRING 109

  // Cancelling the second question makes the deletion return 0 and leaves every record in place.
  EXPECT_EQ(DeleteContractCompletely(bookData_, kContract), 0);

  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{std::string(StringTableText(113)),
                                                         StringTableMessage(109, 2)}));
  EXPECT_FALSE(Contract(1).IsDeleted());
}

TEST_F(ContractPlannerTest, DeletingCompletelyIsRefusedUnlessEveryMonthIsLoaded) {
  // With month 8 no longer inside the loaded range, the deletion is refused with message 114
  // before message 113 is asked.
  bookData_.Book().LastLoadMonatId = M(7);
  EXPECT_EQ(DeleteContractCompletely(bookData_, kContract), 0);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{std::string(StringTableText(114))});
  EXPECT_FALSE(Contract(1).IsDeleted());
}

// The rent needs confirmation and was paid and confirmed in February and
// March; its first month then moves to April.
class ContractFirstMonthTest : public ContractPlannerTest {
 protected:
  // Months 2 and 3 lie before April, so moving the first month puts both confirmed payments
  // outside the contract's range.
  void SetUp() override {
    ContractPlannerTest::SetUp();
    for (int month = 1; month <= 8; ++month) {
      Contract(month).CheckErforderlich = 1;
      DueEntries(month)[0]->Bestaetigt = month == 2 || month == 3 ? 1 : 0;
      DueEntries(month)[0]->changed = 1;
    }
    bookData_.StoreMonths(bookData_.CurrentBookId(), kAllLoadedMonths);
  }
  // The edit is made on a copy of the month 6 record. A refused edit returns false before anything
  // is stored, and StoreContractScreen writes an accepted one.
  bool MoveFirstMonthToApril() {
    CVertrag& record = Contract(6);
    CVertragRow edited = record;
    edited.FirstMonat = M(4);
    if (!ApplyContractEdit(bookData_, record, edited, false)) return false;
    StoreContractScreen(bookData_);
    return true;
  }
  std::vector<double> StoredContractMonths() {
    return Stored("select MonatId as n from Vertrag where PostenId = 1 order by MonatId;");
  }
  std::vector<double> StoredPayments() {
    // Month ids before April select the 500 payments of months 1 to 3.
    return Stored("select MonatId as n from Vorgang where Betrag = 500 and MonatId < " + std::to_string(M(4)) +
                  " order by MonatId;");
  }
};

TEST_F(ContractFirstMonthTest, CancelKeepsTheContractAndYesKeepsThePaymentsAsSingleEntries) {
  messages_.Answer(kAnswerOther);
  EXPECT_FALSE(MoveFirstMonthToApril());
  // Cancel refuses the move and leaves FirstMonat, the change flags and the month 2 record as they
  // were.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{StringTableMessage(109, 2)});
  EXPECT_EQ(Contract(6).FirstMonat, M(1));
  EXPECT_EQ(Contract(6).changeFlags, 0);
  EXPECT_FALSE(Contract(2).IsDeleted());

  messages_.Answer(kAnswerYes);
  ASSERT_TRUE(MoveFirstMonthToApril());
  // The texts gathered by messages_ accumulate, so after the second attempt message 109 has been
  // shown twice.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>(2, StringTableMessage(109, 2)));
  EXPECT_EQ(StoredContractMonths().front(), M(4));
  const std::vector<double> payments = StoredPayments();
  EXPECT_EQ(std::count(payments.begin(), payments.end(), M(2)), 1);
  EXPECT_EQ(std::count(payments.begin(), payments.end(), M(3)), 1);
  // Yes keeps the two payments but removes their link to contract 1, so no entry before April
  // still refers to it.
  EXPECT_EQ(Stored("select MonatId as n from Vorgang where RefVertragPostenId = 1 and MonatId < " +
                   std::to_string(M(4)) + ";"),
            std::vector<double>{});
}

TEST_F(ContractFirstMonthTest, NoDeletesThePaymentsOfTheMonthsLeft) {
  messages_.Answer(kAnswerNo);
  ASSERT_TRUE(MoveFirstMonthToApril());
  EXPECT_EQ(messages_.Texts().front(), StringTableMessage(109, 2));
  // No deletes the payments of the months that fall out of range, so no 500 entry is left before
  // April.
  EXPECT_TRUE(StoredPayments().empty());
  EXPECT_EQ(StoredContractMonths().front(), M(4));
}

TEST_F(ContractPlannerTest, AnAccountsNameChangeReachesEveryMonthThroughTheRegisteredOperations) {
  CBestandsdaten& may = Account(5);
  may.Bezeichnung = "Girokonto";
  may.changeFlags = kAccountChangeMasterData;

  EXPECT_EQ(Planner().Run(CActionPlanner::kCarryAccounts), 1);

  // The change was made in month 5 and still reaches months 1 to 4, so carrying accounts goes
  // backward as well as forward.
  for (int month = 1; month <= 8; ++month) EXPECT_EQ(Account(month).Bezeichnung, "Girokonto") << month;
  CResult stored = bookData_.Database()->Query(
      "select count(*) as n from Bestandsdaten where Bezeichnung = 'Girokonto';");
  EXPECT_EQ(stored.Int("n"), 8);
}

}  // namespace
