/*
 * Runs account changes through the action planner and the edit and deletion helpers on a seeded
 * book of eight loaded months, with June as the current month and a fixed clock. CScriptedMessages
 * answers each question and records its text. The tests compare the texts asked, the balances
 * carried into later months, and the correction entries booked in the month before. They also
 * compare the CheckErforderlich values as stored and the deletion marks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/AccountChecks.h"
#include "accounting/AccountComputation.h"
#include "accounting/AccountPlannerOperations.h"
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
constexpr int kAccount = 1;

// Rounds to cents so that computed doubles compare exactly; e.g. 9700.999999 gives 9701.0.
double Cents(double amount) { return std::round(amount * 100.0) / 100.0; }

// The account operations with a contract half that these scenarios never
// reach (they change no contract).
class CAccountOnlyOperations final : public CAccountPlannerOperations {
 public:
  using CAccountPlannerOperations::CAccountPlannerOperations;
  void PropagateContract(CVertrag&, int) override { ADD_FAILURE() << "no contract changes here"; }
  void CreateDueEntries(CVertrag&) override { ADD_FAILURE() << "no contract changes here"; }
};

// Months 1 to 8, all loaded, with account 1 in every month (stored start
// balance 100 × month id + 1, valid to month 8; computed all start at 9701) and one entry of no account.
class AccountPlannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedBook(*CreateDatabase(dir_.File("Pellwick.db")),
             {.isCurrent = 1, .firstExist = M(1), .lastExist = M(8), .firstLoad = M(1), .lastLoad = M(8),
              .aktMonat = M(6)});
    // StartUp returns 1 once the seeded book is open.
    ASSERT_EQ(bookData_.StartUp(), 1);
    bookData_.SetPlannerOperations(std::make_unique<CAccountOnlyOperations>(bookData_));
    // Setting the first month before Recompute makes the run start at month 1 and carry its start
    // balance on into months 2 to 8.
    for (int month = 1; month <= 8; ++month) Account(month).FirstMonatId = M(1);
    Recompute(AccountContextOf(bookData_), kAllAccounts, kFromFirstLoadedMonth);
  }
  CBestandsdaten& Account(int month) { return *bookData_.Accounts()->FindAccount(kAccount, M(month)); }
  CActionPlanner& Planner() { return *bookData_.Planner(); }
  // Reads the database, not memory, so only what a run has stored counts. With one account and
  // ordering by month, it gives one value per month.
  std::vector<int> StoredChecks() {
    std::vector<int> checks;
    for (CResult r = bookData_.Database()->Query("select CheckErforderlich from Bestandsdaten order by MonatId;");
         !r.AtEnd(); r.MoveNext())
      checks.push_back(r.Int("CheckErforderlich"));
    return checks;
  }

  CTemporaryDirectory dir_;
  CFixedClock clock_{CDate::FromYmd(2009, 6, 15)};
  // Members are built in declaration order, so the clock is installed and the directory exists
  // before bookData_ is constructed from its path.
  CScopedClock installedClock_{clock_};
  CScriptedMessages messages_;
  CBookData bookData_{dir_.Path().string()};
};

TEST_F(AccountPlannerTest, AConfirmedStartBalanceBecomesTheEndOfTheMonthBeforeWithACorrection) {
  ASSERT_EQ(Cents(Account(5).Betrag), 9701.0);  // carried on from month 1
  CBestandsdaten& may = Account(5);
  may.Betrag = 9750.0;
  may.Bestaetigt = 1;
  may.CheckErforderlich = 1;
  may.correctionRequest = kBookCorrection;
  may.changeFlags = kAccountChangeStartBalance;

  // The start balance of 9750 against the carried 9701 books 9750 - 9701 = 49 as income in month
  // 4. Month 4's end then matches May's start, and June to August follow.
  EXPECT_EQ(Planner().Run(CActionPlanner::kCarryAccount, may), 1);

  const CVorgang* correction = FindCorrectionEntry(*bookData_.Entries(), kAccount, M(4));
  ASSERT_NE(correction, nullptr);
  EXPECT_EQ(correction->Bezeichnung, "Nicht erfasste Einahmen");
  EXPECT_EQ(Cents(correction->Betrag), 49.0);
  EXPECT_EQ(Cents(Account(4).BetragEndMonat), 9750.0);
  EXPECT_EQ(Cents(Account(5).Betrag), 9750.0);
  EXPECT_EQ(Cents(Account(8).Betrag), 9750.0);
  EXPECT_EQ(Cents(Account(3).Betrag), 9701.0);  // earlier months keep theirs
}

// The screen's "Eintrag OK" with a typed, confirmed balance and "Korrektur"
// off: the difference to the carried balance is named, No keeps editing and
// Yes books it as the correction of the month before.
TEST_F(AccountPlannerTest, ATypedBalanceIsNeverReplacedByTheComputedOneWithoutAWord) {
  for (int month = 1; month <= 8; ++month) Account(month).Bezeichnung = "Girokonto";
  CBestandsdaten& may = Account(5);
  CBestandsdaten edited = may;
  edited.Betrag = 9750.0;
  edited.Bestaetigt = 1;
  messages_.Answer(kAnswerNo);
  EXPECT_FALSE(ApplyEditedAccount(bookData_, may, edited, false, false));
  // The question names the typed amount, the carried amount and the difference, in German number
  // format.
  const std::string question = StrFormat(kTypedBalanceQuestion, "9.750,00", "9.701,00", "49,00");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{question});
  EXPECT_EQ(Cents(may.Betrag), 9701.0);
  EXPECT_EQ(FindCorrectionEntry(*bookData_.Entries(), kAccount, M(4)), nullptr);

  messages_.Answer(kAnswerYes);
  ASSERT_TRUE(ApplyEditedAccount(bookData_, may, edited, false, false));
  const CVorgang* correction = FindCorrectionEntry(*bookData_.Entries(), kAccount, M(4));
  ASSERT_NE(correction, nullptr);
  EXPECT_EQ(Cents(correction->Betrag), 49.0);
  EXPECT_EQ(Cents(Account(5).Betrag), 9750.0);

  // The balance as carried asks nothing.
  CBestandsdaten june = Account(6);
  june.Bestaetigt = 1;
  const std::size_t asked = messages_.Texts().size();
  EXPECT_TRUE(ApplyEditedAccount(bookData_, Account(6), june, false, false));
  EXPECT_EQ(messages_.Texts().size(), asked);
}

TEST_F(AccountPlannerTest, AnEntryRequestRecomputesTheAccountFromTheEntrysMonth) {
  CVorgang& expense = bookData_.Entries()->NewEntry(*bookData_.Database(), 1, M(3));
  expense.BetrKontoId = kAccount;
  expense.Betrag = 10.0;
  expense.Bestaetigt = 1;
  bookData_.Entries()->InvalidateIndex();

  // Recompute starts in the entry's month. March still starts at 9701, April at 9701 - 10 = 9691,
  // and that figure runs through to August's end.
  EXPECT_EQ(Planner().Run(CActionPlanner::kCorrectEntry, expense), 1);

  EXPECT_EQ(Cents(Account(3).confirmedOutgoings), 10.0);
  EXPECT_EQ(Cents(Account(3).Betrag), 9701.0);
  EXPECT_EQ(Cents(Account(4).Betrag), 9691.0);
  EXPECT_EQ(Cents(Account(8).BetragEndMonat), 9691.0);
}

TEST_F(AccountPlannerTest, ANoForTheFollowingMonthsHoldsAndNothingReachesEarlierMonths) {
  CBestandsdaten& may = Account(5);
  may.Bezeichnung = "Girokonto";
  may.CheckErforderlich = 1;
  may.changeFlags = kAccountChangeMasterData | kAccountChangeCheck;
  // After the answer No, CheckErforderlich stays set only in May, while the name change still
  // reaches every month.
  messages_.Answer(kAnswerNo);

  EXPECT_EQ(Planner().Run(CActionPlanner::kCarryAccounts), 1);

  // The one question shown is text 110 with the account's name.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{StringTableMessage(110, std::string("Girokonto"))});
  for (int month = 1; month <= 8; ++month) EXPECT_EQ(Account(month).Bezeichnung, "Girokonto") << month;
  EXPECT_EQ(StoredChecks(), (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(AccountPlannerTest, ARangeChangeRemovesTheMonthsAfterTheNewLastMonth) {
  CBestandsdaten& march = Account(3);
  march.LastMonatId = M(6);
  march.changeFlags = kAccountChangeMasterData | kAccountChangeRange;

  // Months 7 and 8 are removed from the database and from memory, and the new last month reaches
  // back to month 1.
  EXPECT_EQ(Planner().Run(CActionPlanner::kCarryAccounts), 1);

  EXPECT_EQ(bookData_.Database()->Query("select max(MonatId) as n from Bestandsdaten;").Int("n"), M(6));
  EXPECT_EQ(bookData_.Accounts()->FindAccount(kAccount, M(7)), nullptr);
  EXPECT_EQ(Account(1).LastMonatId, M(6));
}

TEST_F(AccountPlannerTest, DeletingCompletelyRemovesTheAccountFromEveryMonthAfterTheQuestions) {
  CVorgang& entry = bookData_.Entries()->NewEntry(*bookData_.Database(), 1, M(8));
  entry.BetrKontoId = kAccount;
  bookData_.Entries()->InvalidateIndex();
  // In the first call, Yes answers the deletion question and No the references, so nothing is
  // marked. In the second call, both are answered Yes.
  messages_.Answer({kAnswerYes, kAnswerNo, kAnswerYes, kAnswerYes});

  EXPECT_EQ(DeleteAccountCompletely(bookData_, kAccount), 0);
  EXPECT_FALSE(Account(8).IsDeleted());
  EXPECT_EQ(DeleteAccountCompletely(bookData_, kAccount), 1);

  for (int month = 1; month <= 8; ++month) EXPECT_TRUE(Account(month).IsDeleted()) << month;
  // The single entry in August is the one reference counted.
  const std::string references = StringTableMessage(107, 1);  // the entry of the last month counts
  const std::string reallyDelete(StringTableText(112));
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{reallyDelete, references, reallyDelete, references}));
  EXPECT_EQ(DeleteAccountCompletely(bookData_, kAccount), 0);  // nothing left to delete
}

}  // namespace
