/*
 * Tests the contract screen's edit steps and the month evaluation against a book file seeded in
 * SetUp. The book has months 1 to 8, with 5 to 8 loaded and month 6 current, under a clock fixed
 * at 15 June 2009 and scripted message answers. Contract tests run BeginContractScreen,
 * NewScreenContract, ApplyContractEdit and StoreContractScreen in that order, then read the stored
 * rows back with SQL. Evaluation tests call EvaluateMonth and inspect month sums and closing rows,
 * once after a store and a fresh start on the same file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounting/AccountComputation.h"
#include "accounting/ContractEdit.h"
#include "accounting/MonthEvaluation.h"
#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "model/planner/ActionPlanner.h"
#include "model/StringTable.h"
#include "storage/Result.h"
#include "support/ScriptedMessages.h"

namespace {

// Month n (1 ... 8) of the book: January to August 2009.
constexpr int M(int n) { return 96 + n; }

// A book of months 1 to 8 with months 5 to 8 loaded, the current month 6.
class ContractEditTest : public ::testing::Test {
 protected:
  // The book file is seeded before StartUp reads it, and main account 1 is set after it; the first
  // test expects a new contract to carry KontoId 1.
  void SetUp() override {
    SeedBook(*CreateDatabase(dir_.File("Pellwick.db")),
             {.isCurrent = 1, .firstExist = M(1), .lastExist = M(8), .firstLoad = M(5), .lastLoad = M(8),
              .aktMonat = M(6)});
    ASSERT_EQ(bookData_.StartUp(), 1);
    bookData_.Book().HauptKontoId = 1;
  }
  // Collects column n of every result row as a double, so each query must alias its value as n.
  std::vector<double> Stored(const std::string& sql) {
    std::vector<double> values;
    for (CResult r = bookData_.Database()->Query(sql); !r.AtEnd(); r.MoveNext()) values.push_back(r.Double("n"));
    return values;
  }
  // Copies the record and replaces only name and amount, giving ApplyContractEdit edited values to
  // set against the unchanged record.
  CVertragRow Values(const CVertrag& record, const std::string& name, double amount) {
    CVertragRow edited = record;
    edited.Bezeichnung = name;
    edited.Betrag = amount;
    return edited;
  }

  // Members are built in declaration order: the directory exists before bookData_ takes its path,
  // and clock_ exists before installedClock_ installs it.
  CTemporaryDirectory dir_;
  CFixedClock clock_{CDate::FromYmd(2009, 6, 15)};
  CScopedClock installedClock_{clock_};
  CScriptedMessages messages_;
  CBookData bookData_{dir_.Path().string()};
};

TEST_F(ContractEditTest, ANewContractReachesTheFollowingMonthsWithoutAskingAndIsStoredOnClosing) {
  // An answer is ready for question 12345, yet the count stays 0, showing that opening the screen
  // asks nothing.
  bookData_.Planner()->Questions().SetAnswer(12345, kAnswerNo);
  BeginContractScreen(bookData_);
  EXPECT_EQ(bookData_.Planner()->Questions().Count(), 0);

  // Without import values, the new contract takes the current month 6 and account 1.
  CVertrag& rent = NewScreenContract(bookData_, nullptr);
  EXPECT_EQ(rent.MonatId, M(6));
  EXPECT_EQ(rent.KontoId, 1);
  ASSERT_TRUE(ApplyContractEdit(bookData_, rent, Values(rent, "Miete", 480), true));
  StoreContractScreen(bookData_);

  EXPECT_TRUE(messages_.Texts().empty());
  const std::string sql = "select MonatId as n from Vertrag where PostenId = " + std::to_string(rent.PostenId) +
                          " order by MonatId;";
  // Closing the screen stores the contract in the current month and in both loaded months after
  // it; month 5 gets no record.
  EXPECT_EQ(Stored(sql), (std::vector<double>{M(6), M(7), M(8)}));
  // Each of those months gets an entry of 480 that points back to the contract through
  // RefVertragPostenId.
  EXPECT_EQ(Stored("select Betrag as n from Vorgang where RefVertragPostenId = " + std::to_string(rent.PostenId) +
                   " order by MonatId;"),
            (std::vector<double>{480, 480, 480}));
}

TEST_F(ContractEditTest, ARefusedChangeLeavesTheRecordAsItWas) {
  CVertrag& record = *bookData_.Contracts()->FindContract(1, M(6));
  // An empty name makes the edit fail with message 125, and the record keeps its seeded amount of
  // 0 and has no change flag set.
  EXPECT_FALSE(ApplyContractEdit(bookData_, record, Values(record, "", 99), false));
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{StringTableMessage(125)});
  EXPECT_EQ(record.Betrag, 0.0);
  EXPECT_EQ(record.changeFlags, 0);
}

TEST_F(ContractEditTest, ANewContractFromAnImportRecordTakesItsValues) {
  const CContractImportValues imported{.name = "Stadtwerke", .amount = -61.5, .date = CDate::FromYmd(2009, 6, 4),
                                       .kontoId = 2, .kategorieId = 3};
  // A negative import amount becomes an expense contract with the positive amount 61.5.
  const CVertrag& contract = NewScreenContract(bookData_, &imported);
  EXPECT_EQ(contract.Bezeichnung, "Stadtwerke");
  EXPECT_EQ(contract.Typ, kContractExpense);
  EXPECT_EQ(contract.Betrag, 61.5);
  EXPECT_EQ(contract.KontoId, 2);
  EXPECT_EQ(contract.MonatId, M(6));
}

TEST_F(ContractEditTest, AMonthOutsideTheWindowIsLoadedBeforeItIsEvaluated) {
  // Month 2 lies before the loaded months 5 to 8. EvaluateMonth loads it, giving expenses of 5,
  // assets of 100 times its id plus 1, and a profit of -5. Month 12 lies past the last existing
  // month 8, so no closing comes back.
  ASSERT_FALSE(bookData_.Months()->FindMonth(M(2))->loaded);

  const std::optional<CMonthClosing> closing = EvaluateMonth(bookData_, M(2), {});

  ASSERT_TRUE(closing.has_value());
  EXPECT_TRUE(bookData_.Months()->FindMonth(M(2))->loaded);
  const CMonat& february = *bookData_.Months()->FindMonth(M(2));
  EXPECT_DOUBLE_EQ(february.SumAusgaben, 5.0);
  EXPECT_DOUBLE_EQ(february.Vermoegen, 100.0 * M(2) + 1);
  EXPECT_DOUBLE_EQ(closing->Profit(), -5.0);
  EXPECT_FALSE(EvaluateMonth(bookData_, M(12), {}).has_value());
}

// The book as a former run stored it: June has a confirmed expense of 20
// from account 1. Right after the next start, with no other screen opened,
// the closing of June shows the expense under "Abgänge" with no difference
// and the growth to July at once.
TEST_F(ContractEditTest, TheFirstEvaluationAfterAStartComputesWhatItShows) {
  // The entry is added in memory and the index is invalidated so that Recompute sees it.
  // StoreMonths writes the figures before a second CBookData starts on the same file.
  CVorgang& expense = bookData_.Entries()->NewEntry(*bookData_.Database(), bookData_.CurrentBookId(), M(6));
  expense.Typ = kEntryExpense;
  expense.Betrag = 20.0;
  expense.Bestaetigt = 1;
  expense.BetrKontoId = 1;
  expense.Datum = CDate::FromYmd(2009, 6, 10);
  bookData_.Entries()->InvalidateIndex();
  Recompute(AccountContextOf(bookData_), kAllAccounts, kFromFirstLoadedMonth);
  bookData_.StoreMonths(bookData_.CurrentBookId(), kAllLoadedMonths);

  CBookData started(dir_.Path().string());
  ASSERT_EQ(started.StartUp(), 1);
  const std::optional<CMonthClosing> closing = EvaluateMonth(started, M(6), {});
  ASSERT_TRUE(closing.has_value());
  const auto& rows = closing->Rows();
  const auto account = std::find_if(rows.begin(), rows.end(), [](const CClosingRow& row) {
    return row.kind == kClosingUncaptured && row.id == 1;
  });
  ASSERT_NE(account, rows.end());
  EXPECT_DOUBLE_EQ(account->haben, 0.0);
  EXPECT_DOUBLE_EQ(account->soll, 20.0);
  EXPECT_DOUBLE_EQ(account->zuwachs, -20.0);
  EXPECT_NEAR(account->differenz, 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(started.Months()->FindMonth(M(6))->Zuwachs, -20.0);
}

TEST_F(ContractEditTest, RefreshingTheClosingFiguresDropsWhatAFilteredEvaluationLeft) {
  // After the type and account change, Reindex is needed so that month and account lookups find
  // the entry under its new values.
  CVorgang& income = *bookData_.Entries()->EntriesOfMonth(M(6))[0];
  income.Typ = kEntryIncome;
  income.BetrKontoId = 1;
  bookData_.Entries()->Reindex(income);
  // Filtered to account 2, the evaluation leaves June's income sum at 0, because the income is on
  // account 1. RefreshClosingFigures then recomputes without the filter and brings back the 5.
  ASSERT_TRUE(EvaluateMonth(bookData_, M(6), {.accountFilter = 2}).has_value());
  EXPECT_DOUBLE_EQ(bookData_.Months()->FindMonth(M(6))->SumEinahmen, 0.0);

  RefreshClosingFigures(bookData_);

  EXPECT_DOUBLE_EQ(bookData_.Months()->FindMonth(M(6))->SumEinahmen, 5.0);
}

}  // namespace
