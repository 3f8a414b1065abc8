/*
 * Tests how CActionPlanner spreads account, contract and entry changes across the months of an
 * eight-month book, with a recording CPlannerRecordOperations subclass standing in for the
 * accounting. StartWithWindow seeds and starts a fresh book, then swaps the recorder into the book
 * data, so it must run before Account, Contract, Loaded or planner_ are used. Each planner run
 * leaves two traces that the tests check: the recorder's call strings, such as "account 5 -> 4
 * flags 1", with months printed as 1 to 8, and the rows the planner stored, read back from the
 * database. Questions are answered through the fixture's scripted messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/planner/ActionPlanner.h"
#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "model/planner/PlannerOperations.h"
#include "storage/Result.h"
#include "storage/StrFormat.h"
#include "support/ScriptedMessages.h"

namespace {

// Month n (1 ... 8) of the book.
constexpr int M(int n) { return 96 + n; }
// Posten ids of the single account and the single contract that SeedBook creates.
constexpr int kAccount = 1;
constexpr int kContract = 1;

// The accounting as the planner sees it: every call is recorded; the copies
// do the little the scenarios look at (the name under flag 4, the end
// balance under flag 1, the amount of a contract under flag 2).
class CRecordingOperations final : public CPlannerRecordOperations {
 public:
  using CPlannerRecordOperations::CPlannerRecordOperations;

  // Records the call, then copies. A month without the account gets a full copy of the source with
  // its month set and flags cleared, and no field-by-field copy. Otherwise the name follows flag 4
  // and the start-balance flag sets the target's end balance from the source's Betrag, which
  // StartBalanceClosesThePreviousMonthThenCorrects reads back from storage.
  void PropagateAccount(CBestandsdaten& source, int monthId) override {
    calls.push_back(StrFormat("account %d -> %d flags %d", source.MonatId - 96, monthId - 96, source.changeFlags));
    CBestandsdaten* target = FindAccount(source.PostenId, monthId);
    if (!target) {
      target = &BookDataOf().Accounts()->AppendNew(source);
      target->MonatId = monthId;
      target->changeFlags = 0;
      return;
    }
    if (source.changeFlags & kAccountChangeMasterData) target->Bezeichnung = source.Bezeichnung;
    if (source.changeFlags & kAccountChangeStartBalance) target->BetragEndMonat = source.Betrag;
  }
  void CorrectAccount(int postenId, int monthId) override {
    calls.push_back(StrFormat("correct %d in %d", postenId, monthId - 96));
  }
  // Returns the field as it stands; no test here sets it, so it is always the default span.
  CMonthSpan InterestMonths(const CBestandsdaten&) override { return interestMonths; }
  // Copies only the name and only into a contract already present in that month; a missing month
  // is recorded but gets nothing.
  void PropagateContract(CVertrag& source, int monthId) override {
    calls.push_back(StrFormat("contract %d -> %d flags %d", source.MonatId - 96, monthId - 96, source.changeFlags));
    if (CVertrag* target = FindContract(source.PostenId, monthId))
      if (source.changeFlags & kContractChangeMasterData) target->Bezeichnung = source.Bezeichnung;
  }
  void CreateDueEntries(CVertrag& contract) override { calls.push_back(StrFormat("due %d", contract.MonatId - 96)); }

  std::vector<std::string> calls;
  CMonthSpan interestMonths;
};

class ActionPlannerTest : public ::testing::Test {
 protected:
  // A fresh book each time: months 1 to 8, loaded from firstLoaded on.
  void StartWithWindow(int firstLoaded) {
    // The old book data is released before its directory is replaced, so it is gone before the
    // directory it was started from.
    bookData_.reset();
    dir_ = std::make_unique<CTemporaryDirectory>();
    // Months M(1) to M(8) exist, M(firstLoaded) to M(8) are loaded, and M(6) is the current month.
    SeedBook(*CreateDatabase(dir_->File("Pellwick.db")),
             {.firstExist = M(1), .lastExist = M(8), .firstLoad = M(firstLoaded), .lastLoad = M(8), .aktMonat = M(6)});
    bookData_ = std::make_unique<CBookData>(dir_->Path().string());
    ASSERT_EQ(bookData_->StartUp(), 1);
    // The book data takes ownership of the recorder; the fixture keeps a raw pointer, which stays
    // valid until the next StartWithWindow resets bookData_.
    auto operations = std::make_unique<CRecordingOperations>(*bookData_);
    operations_ = operations.get();
    bookData_->SetPlannerOperations(std::move(operations));
    planner_ = bookData_->Planner();
    ASSERT_NE(planner_, nullptr);
  }
  // Dereferenced without a check, so it can only be used for months in the loading window.
  CBestandsdaten& Account(int month) { return *bookData_->Accounts()->FindPosten(kAccount, M(month)); }
  CVertrag& Contract(int month) { return *bookData_->Contracts()->FindPosten(kContract, M(month)); }
  void ChangeAccount(int month, int flags) {
    Account(month).Bezeichnung = "Girokonto";
    Account(month).changeFlags = flags;
  }
  // Reads the database rather than memory, so unloaded months count too; with one account there is
  // one name per month, in month order.
  std::vector<std::string> StoredAccountNames() {
    std::vector<std::string> names;
    for (CResult r = bookData_->Database()->Query("select Bezeichnung from Bestandsdaten order by MonatId;"); !r.AtEnd();
         r.MoveNext())
      names.push_back(r.Text("Bezeichnung"));
    return names;
  }
  bool Loaded(int month) { return bookData_->Months()->FindMonth(M(month))->loaded; }

  std::unique_ptr<CTemporaryDirectory> dir_;
  CFixedClock clock_{CDate::FromYmd(2009, 6, 15)};
  CScopedClock installedClock_{clock_};
  CScriptedMessages messages_;
  std::unique_ptr<CBookData> bookData_;
  CRecordingOperations* operations_ = nullptr;
  CActionPlanner* planner_ = nullptr;
};

const std::vector<std::string> kEightNames(8, "Girokonto");

// With all months loaded, the change in month 5 goes to months 1 to 4 and then 6 to 8, skipping
// month 5 itself. It is stored everywhere, and the source's flags end up cleared.
TEST_F(ActionPlannerTest, NameChangeReachesEveryMonthAndIsStored) {
  StartWithWindow(1);
  ChangeAccount(5, kAccountChangeMasterData);
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryAccounts), 1);
  EXPECT_EQ(operations_->calls,
            (std::vector<std::string>{"account 5 -> 1 flags 4", "account 5 -> 2 flags 4", "account 5 -> 3 flags 4",
                                      "account 5 -> 4 flags 4", "account 5 -> 6 flags 4", "account 5 -> 7 flags 4",
                                      "account 5 -> 8 flags 4"}));
  EXPECT_EQ(Account(5).changeFlags, 0);
  EXPECT_EQ(StoredAccountNames(), kEightNames);
  for (int month = 1; month <= 8; ++month) EXPECT_TRUE(Loaded(month)) << month;
}

TEST_F(ActionPlannerTest, ChangeBeyondTheWindowIsParkedAndCarriedOnByALoadingRun) {
  // Months 1 to 3 lie before the window that starts at month 4.
  StartWithWindow(4);
  ChangeAccount(5, kAccountChangeMasterData);
  // A single-record run reaches only the loaded months (4, 6, 7 and 8). It parks the flag on month
  // 4, the window's first month, and keeps month 5's flag, because it may not load months.
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryAccount, Account(5)), 1);
  EXPECT_EQ(operations_->calls,
            (std::vector<std::string>{"account 5 -> 4 flags 4", "account 5 -> 6 flags 4", "account 5 -> 7 flags 4",
                                      "account 5 -> 8 flags 4"}));
  EXPECT_EQ(Account(4).changeFlags, kAccountChangeMasterData);  // parked for months 1 to 3
  EXPECT_EQ(Account(5).changeFlags, kAccountChangeMasterData);  // kept: this run may not load
  EXPECT_FALSE(Loaded(1));
  EXPECT_EQ(StoredAccountNames(), std::vector<std::string>(8, ""));  // a type 5 run stores nothing

  // The all-accounts run picks up the parked flag and stores the name in all eight months while
  // leaving months 1 to 3 unloaded and out of memory.
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryAccounts), 1);
  EXPECT_EQ(StoredAccountNames(), kEightNames);
  EXPECT_EQ(Account(4).changeFlags, 0);
  EXPECT_EQ(Account(5).changeFlags, 0);
  for (int month = 1; month <= 3; ++month) {
    EXPECT_FALSE(Loaded(month)) << month;
    EXPECT_FALSE(bookData_->Accounts()->HasMonth(M(month))) << month;
  }
  EXPECT_TRUE(Loaded(4));
}

TEST_F(ActionPlannerTest, StartBalanceClosesThePreviousMonthThenCorrects) {
  StartWithWindow(1);
  Account(5).changeFlags = kAccountChangeStartBalance;
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryAccounts), 1);
  // A new start balance in month 5 closes month 4 (only that month, with flag 1) and then corrects
  // account 1 in month 5.
  EXPECT_EQ(operations_->calls, (std::vector<std::string>{"account 5 -> 4 flags 1", "correct 1 in 5"}));
  CResult stored = bookData_->Database()->Query(StrFormat("select BetragEndMonat from Bestandsdaten where MonatId = %d;", M(4)));
  EXPECT_DOUBLE_EQ(stored.Double("BetragEndMonat"), Account(5).Betrag);
}

TEST_F(ActionPlannerTest, StartBalanceOfTheFirstMonthHasNoMonthBefore) {
  StartWithWindow(1);
  Account(1).changeFlags = kAccountChangeStartBalance;
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryAccounts), 1);
  // Month 1 has no month before it, so only the correction is left.
  EXPECT_EQ(operations_->calls, (std::vector<std::string>{"correct 1 in 1"}));
}

// Check settings (flag 2) go only into the months after month 5.
const std::vector<std::string> kCheckIntoFollowing{"account 5 -> 6 flags 2", "account 5 -> 7 flags 2",
                                                   "account 5 -> 8 flags 2"};

TEST_F(ActionPlannerTest, NoQuestionsAsksNothing) {
  StartWithWindow(1);
  Account(5).changeFlags = kAccountChangeCheck;
  planner_->SetNoQuestions(1);
  // With questions turned off the check copies still happen, as they would after a Yes.
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryAccounts), 1);
  EXPECT_TRUE(messages_.Shown().empty());
  EXPECT_EQ(operations_->calls, kCheckIntoFollowing);
}

TEST_F(ActionPlannerTest, QuestionIsAskedOncePerRecordAndRemembered) {
  StartWithWindow(1);
  Account(5).Bezeichnung = "Sparbuch";
  Account(5).changeFlags = kAccountChangeCheck;
  messages_.Answer(kAnswerYes);
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryAccounts), 1);
  // String 110 is filled with the account's name, here Sparbuch.
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{StringTableMessage(110, "Sparbuch")}));
  EXPECT_EQ(operations_->calls, kCheckIntoFollowing);

  Account(5).changeFlags = kAccountChangeCheck;
  operations_->calls.clear();
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryAccounts), 1);
  // Still one message after the second run: the Yes is remembered under the account's question
  // key, which is the posten id times kQuestionAccountChanges.
  EXPECT_EQ(messages_.Shown().size(), 1u);
  EXPECT_EQ(operations_->calls, kCheckIntoFollowing);
  EXPECT_EQ(planner_->Questions().GetAnswer(kAccount * kQuestionAccountChanges), kAnswerYes);
}

// Master data goes into every month, check settings only into the following
// ones and only after a Yes: each copy carries its own flag alone.
TEST_F(ActionPlannerTest, EachCopyCarriesOnlyItsOwnFlags) {
  struct CCase {
    int answer;
    std::vector<std::string> calls;
  };
  // The source carries 4 | 2 = 6, yet each master-data copy records flags 4 and each check copy
  // records flags 2. After a Yes the three check copies come after all seven master-data copies.
  const std::vector<std::string> masterData{"account 5 -> 1 flags 4", "account 5 -> 2 flags 4", "account 5 -> 3 flags 4",
                                            "account 5 -> 4 flags 4", "account 5 -> 6 flags 4", "account 5 -> 7 flags 4",
                                            "account 5 -> 8 flags 4"};
  std::vector<std::string> withYes = masterData;
  withYes.insert(withYes.end(), kCheckIntoFollowing.begin(), kCheckIntoFollowing.end());
  for (const CCase& c : {CCase{kAnswerNo, masterData}, CCase{kAnswerYes, withYes}}) {
    SCOPED_TRACE(c.answer);
    StartWithWindow(1);
    ChangeAccount(5, kAccountChangeMasterData | kAccountChangeCheck);
    messages_.Answer(c.answer);
    EXPECT_EQ(planner_->Run(CActionPlanner::kCarryAccounts), 1);
    EXPECT_EQ(operations_->calls, c.calls);
  }
}

TEST_F(ActionPlannerTest, EntryCorrectsTheAccountsItAffects) {
  StartWithWindow(1);
  CVorgang entry;
  entry.MonatId = M(6);
  entry.Typ = 2;
  // A type 2 entry with no BetrKontoId affects no account: it returns 0 and nothing is recorded.
  EXPECT_EQ(planner_->Run(CActionPlanner::kCorrectEntry, entry), 0);
  EXPECT_TRUE(operations_->calls.empty());

  entry.BetrKontoId = 3;
  EXPECT_EQ(planner_->Run(CActionPlanner::kCorrectEntry, entry), 1);
  // Type 5 corrects the source and target accounts (1, then 2) but not BetrKontoId, which is still
  // 3 from the call above.
  entry.Typ = 5;
  entry.SrcKontoId = 1;
  entry.TarKontoId = 2;
  EXPECT_EQ(planner_->Run(CActionPlanner::kCorrectEntry, entry), 1);
  EXPECT_EQ(operations_->calls, (std::vector<std::string>{"correct 3 in 6", "correct 1 in 6", "correct 2 in 6"}));
}

TEST_F(ActionPlannerTest, NothingToDoStoresNothing) {
  StartWithWindow(1);
  std::vector<std::string> statements;
  // Every SQL statement passes through this trace, so an empty list proves that no run with
  // nothing flagged touched the database.
  bookData_->Database()->SetStatementTrace([&](std::string_view sql) { statements.emplace_back(sql); });
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryAccounts), 0);
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryContracts), 0);
  EXPECT_EQ(planner_->Run(3), 0);
  EXPECT_TRUE(statements.empty());
  EXPECT_TRUE(operations_->calls.empty());
}

// Deleting the contract with its dependent entries: kept as single entries
// after Yes under PostenId × 109, deleted otherwise; reserve shares go.
TEST_F(ActionPlannerTest, DeletedContractKeepsOrDeletesItsEntries) {
  // Every entry points at the contract, and an added type 4 reserve share (posten 50, month 3)
  // joins them. The preset answer means no question is shown.
  for (const int answer : {kAnswerYes, kAnswerNo}) {
    SCOPED_TRACE(answer);
    StartWithWindow(1);
    for (CVorgang& entry : *bookData_->Entries()) entry.RefVertragPostenId = kContract;
    CVorgang& reserve = bookData_->Entries()->AppendNew();
    reserve.PostenId = 50;
    reserve.MonatId = M(3);
    reserve.Typ = 4;
    reserve.RefVertragPostenId = kContract;
    planner_->Questions().SetAnswer(kContract * kQuestionContractEntries, answer);

    EXPECT_EQ(planner_->Run(CActionPlanner::kDeleteContract, Contract(1)), 1);
    for (const CVertrag& contract : *bookData_->Contracts()) EXPECT_TRUE(contract.IsDeleted()) << contract.MonatId;
    for (const CVorgang& entry : *bookData_->Entries()) {
      // After a Yes every entry except the type 4 share stays, with its contract reference
      // cleared; after a No all of them are deleted.
      const bool kept = answer == kAnswerYes && entry.Typ != 4;
      EXPECT_EQ(entry.IsDeleted(), !kept) << entry.PostenId;
      if (kept) {
        EXPECT_EQ(entry.RefVertragPostenId, 0);
      }
    }
  }
}

TEST_F(ActionPlannerTest, ContractChangeRenewsDueEntriesAndParksBeyondTheWindow) {
  StartWithWindow(4);
  Contract(5).Bezeichnung = "Miete";
  Contract(5).changeFlags = kContractChangeMasterData;
  // Each month gets its copy and then its due entries; month 5 gets due entries without a copy of
  // its own, right after month 4's pair. Month 4 also keeps the parked flag for months 1 to 3.
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryContract, Contract(5)), 1);
  EXPECT_EQ(operations_->calls,
            (std::vector<std::string>{"contract 5 -> 4 flags 4", "due 4", "due 5", "contract 5 -> 6 flags 4", "due 6",
                                      "contract 5 -> 7 flags 4", "due 7", "contract 5 -> 8 flags 4", "due 8"}));
  EXPECT_EQ(Contract(4).changeFlags, kContractChangeMasterData);

  operations_->calls.clear();
  // The all-contracts run stores the name in month 1 without loading it.
  EXPECT_EQ(planner_->Run(CActionPlanner::kCarryContracts), 1);
  CResult stored = bookData_->Database()->Query(StrFormat("select Bezeichnung from Vertrag where MonatId = %d;", M(1)));
  EXPECT_EQ(stored.Text("Bezeichnung"), "Miete");
  EXPECT_FALSE(Loaded(1));
}

}  // namespace
