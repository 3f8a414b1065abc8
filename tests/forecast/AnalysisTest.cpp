// The analyses behind the graph screens: income and expenses per category
// (116), contract payments against their expected amounts (117) and the
// month results (192), their filter descriptions, charts, printed rows and
// saved settings. The forecast's small book of January to March 2008.

#include <gtest/gtest.h>

#include <cmath>

#include "ForecastFixture.h"
#include "forecast/AnalysisPrint.h"
#include "forecast/ClosingChart.h"
#include "forecast/ContractAnalysis.h"
#include "forecast/EntryAnalysis.h"
#include "forecast/chart/Grafik.h"
#include "storage/Format.h"
#include "storage/MaskData.h"

namespace {

// Computes analyses over the fixture's book: EntrySources and ContractSources bundle the book's
// lists that Compute reads, and passed-over entries are dropped before every test.
class AnalysisTest : public ForecastFixture {
 protected:
  void SetUp() override {
    ForecastFixture::SetUp();
    DropPassedOverEntries();  // they would only blur the sums here
  }
  CEntryAnalysisSources EntrySources() { return {*book_->Entries(), *book_->Contracts(), *book_->Categories()}; }
  CContractAnalysisSources ContractSources() { return {*book_->Entries(), *book_->Contracts()}; }
  // January to March without contracts; every other field keeps the filter's defaults, which the
  // descriptions below show to be month bars over expenses.
  static CEntryAnalysisFilter Expenses() {
    CEntryAnalysisFilter filter;
    filter.firstMonth = kJanuary;
    filter.lastMonth = kMarch;
    filter.contracts = false;
    return filter;
  }
};

// A single month names only that month, and a range reads "von … bis …". Each option moved off its
// default appends its own phrase, in a fixed order after the view and direction.
TEST(AnalysisDescription, NamesRangeViewAndChoices) {
  CEntryAnalysisFilter entries;
  entries.firstMonth = entries.lastMonth = MonthId(2007, 3);
  EXPECT_EQ(EntryAnalysisDescription(entries), "März 2007 Monatsansicht, Ausgaben");
  entries.firstMonth = MonthId(2007, 1);
  entries.view = kChartDayBars;
  entries.direction = kAnalysisIncome;
  entries.unconfirmed = false;
  entries.contracts = false;
  entries.yearView = true;
  entries.onDueDates = true;
  EXPECT_EQ(EntryAnalysisDescription(entries),
            "von Januar 2007 bis März 2007 Tagesansicht, Einahmen, ohne unbestätig. Vorgänge, ohne Verträge, "
            "Jahresansicht, Verträge termingenau");

  // The unconfirmed default adds "mit unbestätigten Vorgängen" in the first case; switching
  // unconfirmed off removes that phrase in the second.
  CContractAnalysisFilter contracts;
  contracts.firstMonth = contracts.lastMonth = MonthId(2007, 3);
  contracts.yearAverage = true;
  contracts.view = kChartStackedMonthBars;
  EXPECT_EQ(ContractAnalysisDescription(contracts),
            "März 2007, Ausgaben, Monatsansicht Jahresdurchschnitt gehäuft mit unbestätigten Vorgängen");
  contracts.view = kChartPairBars;
  contracts.yearAverage = false;
  contracts.unconfirmed = false;
  contracts.contractType = kAnalysisContractIncome;
  EXPECT_EQ(ContractAnalysisDescription(contracts), "März 2007, Einnahmen, Abweichungsgrafik vom Vorgabewert");
  contracts.view = kChartStackedDayBars;
  contracts.contractType = kAnalysisContractTransfers;
  EXPECT_EQ(ContractAnalysisDescription(contracts), "März 2007, Transaktionen, Tagesgrafik gehäuft");

  // A closing filter names its statistic instead of a view; onDueDates adds the same "Verträge
  // termingenau" phrase as the entry filter.
  CClosingChartFilter closing;
  closing.firstMonth = MonthId(2007, 1);
  closing.lastMonth = MonthId(2007, 3);
  closing.statistic = kStatUncaptured;
  closing.onDueDates = true;
  EXPECT_EQ(ClosingChartDescription(closing),
            "von Januar 2007 bis März 2007 Nicht erfaßte Einahmen/Ausgaben, Verträge termingenau");
}

// The two salary entries sum to 0, which leaves food as the only expense row.
TEST_F(AnalysisTest, EntryAnalysisListsCategoriesOfTheChosenDirection) {
  // A category whose expenses cancel out is not listed.
  AddEntry({.month = kFebruary, .amount = 25.0, .category = kSalary});
  AddEntry({.month = kFebruary, .amount = -25.0, .category = kSalary});
  CEntryAnalysis analysis;
  analysis.Compute(EntrySources(), Expenses());
  const auto listed = analysis.Listed();
  ASSERT_EQ(listed.size(), 1u);  // "Gehalt" is income or 0, never listed as an expense
  const CAnalysisRow& food = *listed[0];
  EXPECT_EQ(food.name, "Lebensmittel");
  EXPECT_DOUBLE_EQ(food.minimum, 80.0);
  EXPECT_DOUBLE_EQ(food.maximum, 150.0);
  EXPECT_DOUBLE_EQ(food.value, 230.0);
  // The average runs over all three months, including the empty March: 230 / 3 = 76.666…,
  // formatted as "76.67".
  EXPECT_EQ(FormatAmount(AverageOf(food)), "76.67");

  // Month bars hold one point per month; day charts give each month kPointsPerMonth points, with
  // day d at offset d − 1. The shares chart carries each key's total.
  CGrafik days, months, shares;
  analysis.FillCharts(days, months, shares);
  EXPECT_EQ(months.Kind(), kChartMonthBars);
  EXPECT_DOUBLE_EQ(months.GetValue(kFood, 0), 150.0);
  EXPECT_DOUBLE_EQ(months.GetValue(kFood, 1), 80.0);
  EXPECT_DOUBLE_EQ(months.GetValue(kFood, 2), 0.0);
  EXPECT_DOUBLE_EQ(days.GetValue(kFood, 9), 150.0);  // both on the 10th of January
  // Point kPointsPerMonth + 9 is February 10th.
  EXPECT_DOUBLE_EQ(days.GetValue(kFood, kPointsPerMonth + 9), 80.0);
  EXPECT_DOUBLE_EQ(shares.GetValue(kFood, 1), 230.0);

  // Switched off, the key's series is hidden in every chart and stays so.
  analysis.Rows().Select(kFood, false);
  // The deselection is made on Rows(), and the test expects it to survive a new Compute and to
  // reach every chart FillCharts fills.
  analysis.Compute(EntrySources(), Expenses());
  analysis.FillCharts(days, months, shares);
  EXPECT_FALSE(months.Series(months.Number(kFood)).shown);
  EXPECT_FALSE(analysis.Listed()[0]->selected);
}

// Each case starts from Expenses() and changes only what it names; food is the expected
// Lebensmittel total over the three months.
TEST_F(AnalysisTest, EntryAnalysisFilters) {
  struct CCase {
    const char* what;
    void (*change)(CEntryAnalysisFilter&);
    double food;  // Lebensmittel's total
  };
  const CCase cases[] = {
      {"without contracts", [](CEntryAnalysisFilter&) {}, 230.0},
      // The rent due in February is paid in March: counted where it is paid ...
      {"with contracts", [](CEntryAnalysisFilter& f) { f.contracts = true; }, 230.0 + 500.0 + 520.0},
      // ... or, on due dates, in February; either way once.
      {"on due dates", [](CEntryAnalysisFilter& f) { f.contracts = f.onDueDates = true; }, 230.0 + 500.0 + 520.0},
  };
  for (const CCase& test : cases) {
    CEntryAnalysisFilter filter = Expenses();
    test.change(filter);
    CEntryAnalysis analysis;
    analysis.Compute(EntrySources(), filter);
    const CAnalysisRow* food = analysis.Rows().Find(kAnalysisExpenses, kFood, 0);
    ASSERT_NE(food, nullptr) << test.what;
    EXPECT_DOUBLE_EQ(food->value, test.food) << test.what;
    // On due dates, February holds its own 80 plus the 520 rent paid in March, which is 600. By
    // payment date the 520 stays in March, whose own food is 0.
    if (filter.contracts) {
      EXPECT_DOUBLE_EQ(analysis.Rows().ValueOf(kAnalysisExpenses, kFood, filter.onDueDates ? kFebruary : kMarch),
                       filter.onDueDates ? 600.0 : 520.0)
          << test.what;
    }
  }
  // Unconfirmed entries leave with the option.
  AddEntry({.month = kMarch, .amount = 40.0, .category = kFood}).Bestaetigt = 0;
  CEntryAnalysisFilter filter = Expenses();
  CEntryAnalysis analysis;
  analysis.Compute(EntrySources(), filter);
  EXPECT_DOUBLE_EQ(analysis.Rows().Find(kAnalysisExpenses, kFood, 0)->value, 270.0);
  // The extra 40 is unconfirmed: 230 + 40 = 270 while unconfirmed entries are counted, and 230
  // once they are left out.
  filter.unconfirmed = false;
  analysis.Compute(EntrySources(), filter);
  EXPECT_DOUBLE_EQ(analysis.Rows().Find(kAnalysisExpenses, kFood, 0)->value, 230.0);
  // The uncaptured income of February has its own key.
  filter.direction = kAnalysisIncome;
  // Switching direction is a new Compute of the same analysis object with the changed filter.
  analysis.Compute(EntrySources(), filter);
  const CAnalysisRow* uncaptured = analysis.Rows().Find(kAnalysisIncome, kUncapturedKey, 0);
  ASSERT_NE(uncaptured, nullptr);
  EXPECT_EQ(uncaptured->name, "Nicht erfasste Einahmen");
  EXPECT_DOUBLE_EQ(uncaptured->value, 20.0);
}

// In the year view an income contract with a reserve counts its monthly
// share as income, not as a negative expense.
TEST_F(AnalysisTest, YearViewCountsAReserveShareOnItsContractsSide) {
  // The rent contract is reused here, as an income contract with a reserve, under the name bonus.
  CVertrag& bonus = *book_->Contracts()->FindContract(kRent, kJanuary);
  bonus.Typ = kContractIncome;
  bonus.Rueckstellung = 1;
  // A reserve share of 50 is booked on salary and tied to that contract.
  AddEntry({.month = kJanuary, .typ = kEntryReserveShare, .amount = 50.0, .category = kSalary, .contract = kRent});
  CEntryAnalysisFilter filter = Expenses();
  filter.contracts = true;
  filter.yearView = true;
  filter.direction = kAnalysisIncome;
  CEntryAnalysis analysis;
  analysis.Compute(EntrySources(), filter);
  // January's salary income is the 2000 salary plus the 50 share.
  EXPECT_DOUBLE_EQ(analysis.Rows().ValueOf(kAnalysisIncome, kSalary, kJanuary), 2000.0 + 50.0);
  filter.direction = kAnalysisExpenses;
  analysis.Compute(EntrySources(), filter);
  // January's rent payment belongs to the contract with the reserve now.
  EXPECT_DOUBLE_EQ(analysis.Rows().ValueOf(kAnalysisExpenses, kFood, kJanuary), 150.0);
  // The share is counted on the income side only, so salary shows nothing as an expense.
  EXPECT_DOUBLE_EQ(analysis.Rows().ValueOf(kAnalysisExpenses, kSalary, kJanuary), 0.0);
}

// Without a view set, the contract filter's defaults select expense contracts, so only the rent is
// listed.
TEST_F(AnalysisTest, ContractAnalysisCountsALatePaymentOnceInItsDueMonth) {
  CContractAnalysisFilter filter;
  filter.firstMonth = kJanuary;
  filter.lastMonth = kMarch;
  CContractAnalysis analysis;
  analysis.Compute(ContractSources(), filter);
  const auto listed = analysis.Listed();
  ASSERT_EQ(listed.size(), 1u);  // the rent; the savings plan is a transfer
  const CAnalysisRow& rent = *listed[0];
  EXPECT_EQ(rent.name, "Miete");
  EXPECT_DOUBLE_EQ(rent.value, 1020.0);
  // February's rent, paid in March, is counted in February: 500 + 520 = 1020, with March left at
  // 0.
  EXPECT_DOUBLE_EQ(analysis.Rows().ValueOf(filter.contractType, kRent, kFebruary), 520.0);
  EXPECT_DOUBLE_EQ(analysis.Rows().ValueOf(filter.contractType, kRent, kMarch), 0.0);
  EXPECT_DOUBLE_EQ(rent.minimum, 500.0);
  EXPECT_DOUBLE_EQ(rent.maximum, 520.0);
  EXPECT_DOUBLE_EQ(rent.second, 500.0);  // no reserve: its amount
  EXPECT_DOUBLE_EQ(analysis.Expected(kRent, kMarch), 500.0);  // due on the 3rd

  // The deviation view pairs the expected value with the deviation from it.
  filter.view = kChartPairBars;
  // Each change to the filter needs a new Compute before FillChart reflects it.
  analysis.Compute(ContractSources(), filter);
  CGrafik chart;
  analysis.FillChart(chart);
  // Points come in pairs per month, the expected value first and then the deviation. Point 3 is
  // February's 520 − 500 = 20, and point 5 is March's 0 − 500.
  EXPECT_DOUBLE_EQ(chart.GetValue(kRent, 2), 500.0);
  EXPECT_DOUBLE_EQ(chart.GetValue(kRent, 3), 20.0);
  EXPECT_DOUBLE_EQ(chart.GetValue(kRent, 5), -500.0);
  filter.yearAverage = true;
  analysis.Compute(ContractSources(), filter);
  analysis.FillChart(chart);
  // With yearAverage, point 4 carries the average 1020 / 3 = 340.
  EXPECT_DOUBLE_EQ(chart.GetValue(kRent, 4), 340.0);

  // Transfers, and an account filter that matches no contract.
  filter.contractType = kAnalysisContractTransfers;
  analysis.Compute(ContractSources(), filter);
  ASSERT_EQ(analysis.Listed().size(), 1u);
  // The transfer total is the savings plan's 200.
  EXPECT_DOUBLE_EQ(analysis.Listed()[0]->value, 200.0);
  filter.account = kSavings;
  analysis.Compute(ContractSources(), filter);
  EXPECT_TRUE(analysis.Listed().empty());
}

// ExpectedAmount gives a plain contract its full amount. With a reserve it gives a twelfth, 1200 /
// 12 = 100, whether the contract is an expense or income.
TEST(ContractExpectation, AReserveContractExpectsItsMonthlyShare) {
  CVertragRow contract;
  contract.Typ = kContractExpense;
  contract.Betrag = 1200.0;
  contract.AnzZahlungen = 1;
  contract.ErsteFaelligkeit = CDate::FromYmd(2008, 5, 1);
  EXPECT_DOUBLE_EQ(ExpectedAmount(contract), 1200.0);
  contract.Rueckstellung = 1;
  EXPECT_DOUBLE_EQ(ExpectedAmount(contract), 100.0);
  contract.Typ = kContractIncome;
  EXPECT_DOUBLE_EQ(ExpectedAmount(contract), 100.0);
}

// Every account is given a start balance of 1000 × its month id and a month-end balance 10 higher.
// This leaves 10 per account and month that no booking explains.
TEST_F(AnalysisTest, ClosingChartShowsOneSeriesPerActiveAccount) {
  for (CBestandsdaten& account : *book_->Accounts()) {
    account.Betrag = 1000.0 * account.MonatId;
    account.BetragEndMonat = account.Betrag + 10.0;
  }
  CClosingChartFilter filter;
  filter.firstMonth = kJanuary;
  filter.lastMonth = kMarch;
  filter.statistic = kStatUncaptured;
  CClosingChart closing;
  // Compute returns whether the closing data could be built; the rest of the test relies on it.
  ASSERT_TRUE(closing.Compute(*book_, filter));
  CGrafik chart;
  closing.FillChart(chart);
  ASSERT_EQ(chart.ShownSeries().size(), 2u);  // Girokonto and Sparbuch; not the stock, not the inactive one
  EXPECT_EQ(chart.Series(1).name, "Girokonto");
  EXPECT_EQ(chart.Series(2).name, "Sparbuch");
  // Nothing booked on the savings account explains its 10 EUR in March.
  EXPECT_DOUBLE_EQ(chart.GetValue(kSavings, 2), 10.0);

  ASSERT_EQ(closing.Months().size(), 3u);
  const CClosingChartMonth& january = closing.Months()[0];
  EXPECT_TRUE(january.read);
  // Four accounts' start balances, the stock left out.
  EXPECT_DOUBLE_EQ(january.assets, 3 * 1000.0 * kJanuary);
  // Growth is the next month's assets minus this month's.
  EXPECT_DOUBLE_EQ(january.growth, closing.Months()[1].assets - january.assets);
  // The assets statistic draws a single series, number 0, with one point per month.
  filter.statistic = kStatAssets;
  closing.Compute(*book_, filter);
  closing.FillChart(chart);
  ASSERT_EQ(chart.ShownSeries().size(), 1u);
  EXPECT_DOUBLE_EQ(chart.GetValue(0, 1), closing.Months()[1].assets);

  // One printed row per month, with column 1 holding the month name.
  const auto rows = ClosingChartPrintRows(closing);
  ASSERT_EQ(rows.size(), 3u);
  CPrintCell cell;
  rows[2].GetPrintValue(1, cell);
  EXPECT_EQ(cell.text, "März 2008");
}

// One row per month for each listed key: one key over three months gives 3 rows.
TEST_F(AnalysisTest, PrintedRowsGiveEveryMonthOfEveryListedKey) {
  CEntryAnalysis analysis;
  analysis.Compute(EntrySources(), Expenses());
  const auto rows = EntryAnalysisPrintRows(analysis);
  ASSERT_EQ(rows.size(), 3u);
  const auto text = [](const IPrintRow& row, int variable) {
    CPrintCell cell;
    row.GetPrintValue(variable, cell);
    return PrintValueText(cell);
  };
  EXPECT_EQ(text(rows[0], 1), "Lebensmittel");
  EXPECT_EQ(text(rows[0], 2), "Ausgaben");
  EXPECT_EQ(text(rows[1], 3), "80.00");
  EXPECT_EQ(text(rows[1], 4), "Februar 2008");
  // Column 7 of the February row is 80 less January's 150.
  EXPECT_EQ(text(rows[1], 7), "-70.00");
  EXPECT_EQ(text(rows[2], 5), "01.03.2008");

  CContractAnalysisFilter filter;
  filter.firstMonth = kJanuary;
  filter.lastMonth = kMarch;
  CContractAnalysis contracts;
  contracts.Compute(ContractSources(), filter);
  const auto contractRows = ContractAnalysisPrintRows(contracts);
  ASSERT_EQ(contractRows.size(), 3u);
  // March paid no rent, so its columns give the 340 average and the 500 expected value, and 0 less
  // each of them.
  EXPECT_EQ(text(contractRows[2], 7), "340.00");
  EXPECT_EQ(text(contractRows[2], 8), "500.00");
  EXPECT_EQ(text(contractRows[2], 9), "-340.00");
  EXPECT_EQ(text(contractRows[2], 10), "-500.00");
}

// With nothing stored, each Read uses the month passed in as both ends and its own defaults.
TEST_F(AnalysisTest, SettingsStartAtTheCurrentMonthAndSurviveStoring) {
  CMaskDataList& masks = *book_->MaskData();
  // The entry reader's defaults are month bars over expenses, with unconfirmed entries, stocks and
  // contracts all included.
  const CEntryAnalysisFilter fresh = ReadEntryAnalysisFilter(masks, kMarch);
  EXPECT_EQ(fresh.firstMonth, kMarch);
  EXPECT_EQ(fresh.lastMonth, kMarch);
  EXPECT_EQ(fresh.view, kChartMonthBars);
  EXPECT_EQ(fresh.direction, kAnalysisExpenses);
  EXPECT_TRUE(fresh.unconfirmed && fresh.stocks && fresh.contracts);
  EXPECT_EQ(ReadContractAnalysisFilter(masks, kMarch).contractType, kAnalysisContractExpenses);
  EXPECT_EQ(ReadClosingChartFilter(masks, kMarch).statistic, kStatProfit);

  CEntryAnalysisFilter entries = Expenses();
  entries.view = kChartPie;
  WriteEntryAnalysisFilter(masks, entries);
  CContractAnalysisFilter contracts;
  contracts.firstMonth = kJanuary;
  contracts.lastMonth = kFebruary;
  contracts.view = kChartStackedDayBars;
  contracts.account = kGiro;
  WriteContractAnalysisFilter(masks, contracts);
  CClosingChartFilter closing;
  closing.firstMonth = closing.lastMonth = kFebruary;
  closing.statistic = kStatGrowth;
  closing.yearAverage = true;
  WriteClosingChartFilter(masks, closing);
  // The written filters reach the database only through Store, and are read back through a
  // separate list loaded under the same key.
  masks.Store(Database(), 1);

  CMaskDataList stored;
  stored.Load(Database(), 1);
  // Stored filters come back whole; the kMarch argument does not override their stored months.
  EXPECT_EQ(ReadEntryAnalysisFilter(stored, kMarch), entries);
  EXPECT_EQ(ReadContractAnalysisFilter(stored, kMarch), contracts);
  EXPECT_EQ(ReadClosingChartFilter(stored, kMarch), closing);
}

}  // namespace
