#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/AccountChecks.h"
#include "accounting/AccountComputation.h"
#include "accounting/AccountInterest.h"
#include "model/planner/ActionPlanner.h"
#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "model/StringTable.h"
#include "storage/Result.h"
#include "storage/StrFormat.h"
#include "support/ScriptedMessages.h"

namespace {

// Month n (1 ... 8) of the book: January to August 2009.
constexpr int M(int n) { return 96 + n; }
constexpr int kGiro = 1;

// What the database holds for the account's interest, month by month.
struct CStoredInterest {
  std::vector<int> berechnungAm;
  std::vector<double> fixCosts;
  std::vector<int> feesMonths;  // months (1 ... 8) with an interest and fees entry
};

// Months 1 to 8 of a book, all loaded, with the real planner operations.
// Account 1 "Giro" computes interest in every month (0.5 % on its balance,
// no interest period yet) and is stored once computed.
class InterestPlannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedBook(*CreateDatabase(dir_.File("Pellwick.db")),
             {.isCurrent = 1, .firstExist = M(1), .lastExist = M(8), .firstLoad = M(1), .lastLoad = M(8),
              .aktMonat = M(6)});
    bookData_ = StartedBook();
    for (int month = 1; month <= 8; ++month) {
      CBestandsdaten& giro = Account(month);
      giro.Bezeichnung = "Giro";
      giro.FirstMonatId = M(1);
      giro.CheckErforderlich = 1;
      giro.KontoAktiv = 1;
      giro.CalcZins = 1;
      giro.Zins_Proz_0 = 0.5;
    }
    Recompute(AccountContextOf(*bookData_), kAllAccounts, kFromFirstLoadedMonth);
    bookData_->StoreMonths(bookData_->CurrentBookId(), kAllLoadedMonths);
  }

  std::unique_ptr<CBookData> StartedBook() {
    auto bookData = std::make_unique<CBookData>(dir_.Path().string());
    EXPECT_EQ(bookData->StartUp(), 1);
    return bookData;
  }
  CBestandsdaten& Account(int month) { return *bookData_->Accounts()->FindAccount(kGiro, M(month)); }

  // The interest screen's values for the month's record: the period and
  // fixed costs, applied as the account screen's "Eintrag OK" does.
  void EditInterest(int month, int berechnungAm, double fixCosts) {
    CBestandsdaten edited = Account(month);
    edited.BerechnungAm = berechnungAm;
    edited.BetragFixKosten = fixCosts;
    ASSERT_TRUE(ApplyEditedAccount(*bookData_, Account(month), edited, true, false));
  }

  // Stores as closing the account screen does and reads what a fresh start
  // of the program finds.
  CStoredInterest StoredAfterRestart() {
    StoreAccountChanges(*bookData_);
    bookData_ = StartedBook();
    CStoredInterest stored;
    CDatabase& database = *bookData_->Database();
    for (CResult r = database.Query("select BerechnungAm, BetragFixKosten from Bestandsdaten order by MonatId;");
         !r.AtEnd(); r.MoveNext()) {
      stored.berechnungAm.push_back(r.Int("BerechnungAm"));
      stored.fixCosts.push_back(r.Double("BetragFixKosten"));
    }
    for (CResult r = database.Query("select MonatId from Vorgang where RefVertragPostenId = -3 and Typ <> 4 "
                                    "order by MonatId;");
         !r.AtEnd(); r.MoveNext())
      stored.feesMonths.push_back(r.Int("MonatId") - 96);
    return stored;
  }

  CTemporaryDirectory dir_;
  CFixedClock clock_{CDate::FromYmd(2009, 6, 15)};
  CScopedClock installedClock_{clock_};
  CScriptedMessages messages_;
  std::unique_ptr<CBookData> bookData_;
};

TEST_F(InterestPlannerTest, AnInterestPeriodSetInJanuaryReachesEveryFollowingMonth) {
  messages_.Answer(kAnswerYes);  // STRING 110, remembered for the account
  EditInterest(1, 2, 3.0);

  CStoredInterest stored = StoredAfterRestart();
  EXPECT_EQ(stored.berechnungAm, (std::vector<int>(8, 2)));
  EXPECT_EQ(stored.fixCosts, (std::vector<double>(8, 3.0)));
  EXPECT_EQ(stored.feesMonths, (std::vector<int>{3, 6}));

  // Monthly from March on: every month from March closes its own period.
  messages_.Answer(kAnswerYes);  // the started program asks again
  EditInterest(3, 1, 3.0);
  stored = StoredAfterRestart();
  EXPECT_EQ(stored.berechnungAm, (std::vector<int>{2, 2, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(stored.feesMonths, (std::vector<int>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>(2, StringTableMessage(110, std::string("Giro"))));
}

TEST_F(InterestPlannerTest, TheRequestOfTheChangedConditionsBooksThePeriodsAtOnce) {
  CBestandsdaten edited = Account(1);
  edited.BerechnungAm = 2;
  edited.BetragFixKosten = 3.0;
  ApplyAccountChange(Account(1), edited, true);
  messages_.Answer(kAnswerYes);

  EXPECT_EQ(bookData_->Planner()->Run(CActionPlanner::kCarryAccount, Account(1)), 1);

  // Right after the request, before anything else computes the account.
  CVorgangList& entries = *bookData_->Entries();
  for (int month : {3, 6}) {
    const CVorgang* fees = FindInterestAndFeesEntry(entries, kGiro, M(month));
    ASSERT_NE(fees, nullptr) << month;
    double interest = 0.0;
    for (int earlier = month - 2; earlier <= month; ++earlier)
      interest -= FindComputedInterestEntry(entries, kGiro, M(earlier))->Betrag;
    EXPECT_NEAR(fees->Typ == kEntryIncome ? fees->Betrag : -fees->Betrag, interest - 3.0, 1e-9) << month;
  }
  EXPECT_EQ(StoredAfterRestart().feesMonths, (std::vector<int>{3, 6}));
}

TEST_F(InterestPlannerTest, AComputedInterestEntryBookedAgainIsUnconfirmedEvenWithTheSameAmount) {
  CVorgangList& entries = *bookData_->Entries();
  CVorgang* computed = FindComputedInterestEntry(entries, kGiro, M(3));
  ASSERT_NE(computed, nullptr);
  const int computedId = computed->PostenId;
  computed->Bestaetigt = 1;
  computed->changed = 1;
  // An unconfirmed expense leaves the confirmed balances and so the interest
  // as they are; its request computes the account again.
  CVorgang& expense = entries.NewEntry(*bookData_->Database(), bookData_->CurrentBookId(), M(3));
  expense.BetrKontoId = kGiro;
  expense.Betrag = 40.0;
  entries.InvalidateIndex();

  EXPECT_EQ(bookData_->Planner()->Run(CActionPlanner::kCorrectEntry, expense), 1);
  bookData_->StoreMonths(bookData_->CurrentBookId(), kAllLoadedMonths);
  bookData_ = StartedBook();

  CResult stored = bookData_->Database()->Query(
      StrFormat("select Bestaetigt from Vorgang where MonatId = %d and PostenId = %d;", M(3), computedId));
  ASSERT_FALSE(stored.AtEnd());
  EXPECT_EQ(stored.Int("Bestaetigt"), 0);
}

}  // namespace
