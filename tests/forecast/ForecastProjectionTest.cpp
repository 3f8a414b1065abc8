// The projection of the forecast into the day and month charts, over
// collections filled in memory (and once over a book started from its
// database).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "accounting/Bestandsdaten.h"
#include "accounting/InterestMath.h"
#include "accounting/Kategorie.h"
#include "accounting/Vertrag.h"
#include "accounting/Vorgang.h"
#include "forecast/ForecastFixture.h"
#include "forecast/ForecastProjection.h"
#include "forecast/chart/Grafik.h"
#include "model/DebugLog.h"
#include "model/MonthMath.h"
#include "support/TemporaryDirectory.h"

namespace {

// One after the fixture's kMarch in the same numbering; its 30 days are what the
// special-transaction cases divide by.
constexpr int kApril = 88;  // 2008
// Account ids apart from the fixture's, used only by the special-transaction test.
constexpr int kPaying = 5;
constexpr int kReceiving = 6;

// Turns a month id and a day of that month into a date; Day(kApril, 10) is 10 April 2008.
CDate Day(int monthId, int day) {
  const CYearMonth month = YearMonthOfId(monthId);
  return CDate::FromYmd(month.year, month.month, day);
}

// A forecast over accounts and entries held in memory, projected into its
// own two charts.
class ForecastProjectionTest : public ::testing::Test {
 protected:
  // Adds the record of one account for one month. Unconfirmed, the curve starts at 0; confirmed,
  // its Betrag is the balance the curve is anchored to in that month.
  CBestandsdaten& Account(int id, int monthId, int confirmedBalance = 0, bool confirmed = false) {
    CBestandsdaten& account = accounts_.AppendNew();
    account.PostenId = id;
    account.MonatId = monthId;
    account.Bezeichnung = "Konto " + std::to_string(id);
    account.Typ = kAccountAssets;
    account.KontoAktiv = 1;
    account.Betrag = confirmedBalance;
    account.Bestaetigt = confirmed ? 1 : 0;
    return account;
  }
  // Entry ids count up from 1 in each test, and the month id is taken from the date, so the two
  // always agree.
  CVorgang& Entry(int typ, double amount, const CDate& date, int account, int category = 1) {
    CVorgang& entry = entries_.AppendNew();
    entry.PostenId = ++lastEntryId_;
    entry.MonatId = MonthIdOfDate(date);
    entry.Typ = typ;
    entry.Betrag = amount;
    entry.Datum = date;
    entry.Bestaetigt = 1;
    entry.KategorieId = category;
    entry.BetrKontoId = account;
    return entry;
  }
  // Start projects at once, filling both charts before the test reads them.
  void Project(int firstData, int lastData, int forecastMonths) {
    forecast_.Start({firstData, lastData, forecastMonths}, sources_, &projection_);
  }
  // The balance at the end of the day.
  double At(int account, int monthId, int day) const {
    // The day chart has kPointsPerMonth points per month, counted from the first data month; with
    // January first, 10 February is point kPointsPerMonth + 9.
    return dayChart_.GetValue(account, (monthId - forecast_.FirstDataMonth()) * kPointsPerMonth + day - 1);
  }
  // What the day moved.
  double MovementOn(int account, int monthId, int day) const {
    const int point = (monthId - forecast_.FirstDataMonth()) * kPointsPerMonth + day - 1;
    // Point 0 has no earlier point, so its movement is the balance itself.
    return dayChart_.GetValue(account, point) - (point > 0 ? dayChart_.GetValue(account, point - 1) : 0.0);
  }
  std::vector<double> MonthValues(int account) const {
    std::vector<double> values;
    for (int point = 0; point < monthChart_.Points(); ++point) values.push_back(monthChart_.GetValue(account, point));
    return values;
  }

  CBestandsdatenList accounts_;
  CVorgangList entries_;
  CVertragList contracts_;
  CKategorieList categories_;
  // Declared after the four lists it refers to, so they exist when it is built; projection_
  // likewise comes after both charts and the log.
  CForecastSources sources_{accounts_, entries_, contracts_, categories_};
  CAusblickList forecast_;
  CGrafik dayChart_;
  CGrafik monthChart_;
  CDebugLog log_;
  CForecastProjection projection_{dayChart_, monthChart_, &log_};
  int lastEntryId_ = 0;
};

// Worked values. 310 is spent on 15 January. The forecast spreads the monthly 310 over February's
// 28 common days, leaving the leap day out, and gives 310 / 31 = 10 a day in March. Each month bar
// is the balance at the end of its first day: 0 on 1 January, -310 - 310 / 28 = -321.0714 on 1
// February, and -310 - 310 - 10 = -630 on 1 March.
TEST_F(ForecastProjectionTest, AMonthlyExpenseSpreadsOverTheCommonYearDaysOfEachForecastMonth) {
  Account(kGiro, kJanuary);  // unconfirmed: the curve starts at 0
  Entry(kEntryExpense, 310.0, Day(kJanuary, 15), kGiro);
  Project(kJanuary, kJanuary, 2);

  EXPECT_EQ(dayChart_.Points(), 3 * kPointsPerMonth);
  EXPECT_EQ(dayChart_.FirstMonth(), kJanuary);
  EXPECT_EQ(dayChart_.LastMonth(), kMarch);
  EXPECT_DOUBLE_EQ(At(kGiro, kJanuary, 14), 0.0);
  EXPECT_DOUBLE_EQ(At(kGiro, kJanuary, 15), -310.0);
  for (int day = 1; day <= 28; ++day) EXPECT_NEAR(MovementOn(kGiro, kFebruary, day), -310.0 / 28, 1e-9) << day;
  EXPECT_DOUBLE_EQ(MovementOn(kGiro, kFebruary, 29), 0.0) << "2008 is a leap year; the 29th gets no share";
  for (int day = 1; day <= 31; ++day) EXPECT_NEAR(MovementOn(kGiro, kMarch, day), -10.0, 1e-9) << day;

  const std::vector<double> months = MonthValues(kGiro);
  ASSERT_EQ(months.size(), 3u);
  EXPECT_NEAR(months[0], 0.0, 1e-9);
  EXPECT_NEAR(months[1], -321.0714, 1e-4);
  EXPECT_NEAR(months[2], -630.0, 1e-9);
  EXPECT_EQ(monthChart_.Kind(), kChartMonthBars);
  EXPECT_EQ(monthChart_.Series(1).name, "Konto 1");
  EXPECT_EQ(monthChart_.Series(1).color, dayChart_.Series(1).color);
  EXPECT_LE(dayChart_.Range().minimum, -630);
}

// Savings is added first yet Giro gets series 1, so series follow the item order, not the order of
// the records. Ignoring savings keeps its series and colour on both charts but removes it from the
// shown series.
TEST_F(ForecastProjectionTest, SeriesFollowTheAccountItemsInOrderAndAnIgnoredAccountIsHidden) {
  for (const int id : {kSavings, kGiro}) Account(id, kJanuary);
  Project(kJanuary, kJanuary, 1);
  forecast_.FindAccount(kSavings)->Ignorieren = 1;
  forecast_.Recompute(EForecastChange::ItemEdit, sources_, &projection_);

  for (const CGrafik* chart : {&dayChart_, &monthChart_}) {
    ASSERT_EQ(chart->SeriesCount(), 2);
    EXPECT_EQ(chart->Series(1).id, kGiro);
    EXPECT_EQ(chart->Series(1).color, DefaultSeriesColor(1));
    EXPECT_EQ(chart->Series(2).id, kSavings);
    EXPECT_EQ(chart->Series(2).color, DefaultSeriesColor(2));
    EXPECT_EQ(chart->ShownSeries(), std::vector<int>{1});
  }
}

// A special transaction from the paying to the receiving account in April
// (30 days).
TEST_F(ForecastProjectionTest, ASpecialTransactionMovesItsAmountBetweenTheTwoAccounts) {
  struct CCase {
    const char* name;
    int verteilt;
    int haeufigkeit;
    int forecastMonths;
    double perDay;      // moved on every April day when spread
    double onThe10th;   // moved on 10 April when dated
    double atTheEnd;    // received by the end of the forecast
  };
  // Spread: 100 / 30 on every April day, the 10th included. Dated once: all 100 on the 10th. Dated
  // monthly over three forecast months: 100 on each 10th from April to June, 300 in all.
  const CCase cases[] = {
      {"spread", 1, 0, 1, 100.0 / 30, 100.0 / 30, 100.0},
      {"dated once", 0, 0, 1, 0.0, 100.0, 100.0},
      {"dated monthly, once per occurrence", 0, 4, 3, 0.0, 100.0, 300.0},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from empty accounts and an empty forecast, so the previous case's items add
    // nothing to this one's movements.
    accounts_ = {};
    forecast_ = {};
    for (const int id : {kPaying, kReceiving}) Account(id, kMarch);
    Project(kMarch, kMarch, c.forecastMonths);
    CAusblick& item = forecast_.NewSpecialItem(kPaying);
    item.Betrag = 100.0;
    item.Verteilt = c.verteilt;
    item.Haeufigkeit = c.haeufigkeit;
    item.Datum = Day(kApril, 10);
    // Turns the new special item into a transaction from the paying to the receiving account; the
    // following ItemEdit recompute projects it.
    forecast_.ApplySpecialEdit(item, ESpecialKind::Transaction, kPaying, kReceiving);
    forecast_.Recompute(EForecastChange::ItemEdit, sources_, &projection_);

    EXPECT_NEAR(MovementOn(kReceiving, kApril, 10), c.onThe10th, 1e-9);
    EXPECT_NEAR(MovementOn(kPaying, kApril, 10), -c.onThe10th, 1e-9);
    for (const int day : {1, 30}) {
      EXPECT_NEAR(MovementOn(kReceiving, kApril, day), c.perDay, 1e-9) << day;
      EXPECT_NEAR(MovementOn(kPaying, kApril, day), -c.perDay, 1e-9) << day;
    }
    const int lastMonth = forecast_.LastForecastMonth();
    EXPECT_NEAR(At(kReceiving, lastMonth, DaysInMonthOfId(lastMonth)), c.atTheEnd, 1e-9);
    EXPECT_NEAR(At(kPaying, lastMonth, DaysInMonthOfId(lastMonth)), -c.atTheEnd, 1e-9);
  }
}

// January starts at the confirmed 1000 and drops to 800 on the 10th. February is anchored again at
// its confirmed 500 instead of carrying on from 800, and the income on its 1st lifts it to 550.
// March is forecast from 550, with food 200 and income 50 spread over 31 days: 550 - 150 = 400 at
// the end, and 550 - 150 / 31 on 1 March.
TEST_F(ForecastProjectionTest, ConfirmedBalancesAnchorTheCurveUpToTheNextOne) {
  Account(kGiro, kJanuary, 1000, true);
  Account(kGiro, kFebruary, 500, true);
  Entry(kEntryExpense, 200.0, Day(kJanuary, 10), kGiro);
  Entry(kEntryIncome, 50.0, Day(kFebruary, 1), kGiro, 2);
  Project(kJanuary, kFebruary, 1);

  EXPECT_DOUBLE_EQ(At(kGiro, kJanuary, 1), 1000.0);
  EXPECT_DOUBLE_EQ(At(kGiro, kJanuary, 10), 800.0);
  EXPECT_DOUBLE_EQ(At(kGiro, kJanuary, 31), 800.0);
  EXPECT_DOUBLE_EQ(At(kGiro, kFebruary, 1), 550.0) << "the month starts at 500; its first day's income counts";
  EXPECT_DOUBLE_EQ(At(kGiro, kFebruary, 29), 550.0);
  // The forecast goes on from the real balance: -200 and +50 spread over
  // March.
  EXPECT_NEAR(At(kGiro, kMarch, 31), 400.0, 1e-9);
  const std::vector<double> months = MonthValues(kGiro);
  ASSERT_EQ(months.size(), 3u);
  EXPECT_DOUBLE_EQ(months[0], 1000.0);
  EXPECT_DOUBLE_EQ(months[1], 550.0);
  EXPECT_NEAR(months[2], 550.0 - 150.0 / 31, 1e-9);
}

// An account with 511 all the time at 0.5 % earns 31 x 0.005 x 511 / 360 =
// 0.2200 in March; January and February booked 0.20 and 0.21 (computed
// interest entries of -0.20 and -0.21); fixed costs 3.00 a period.
TEST_F(ForecastProjectionTest, ForecastInterestMovesTheCurveFromTheFirstDayOfThePeriodsLastMonth) {
  // The case names tie BerechnungAm to the period: 1 monthly, 2 quarterly, while 0 and 5 forecast
  // no interest. The quarterly shift adds the booked 0.20 and 0.21 to March's computed 0.22; the
  // monthly shift takes 0.22 alone; both then subtract 3.00 of fixed costs.
  struct CCase {
    const char* name;
    int calcZins;
    int berechnungAm;
    bool februaryRecord;
    double shift;  // added from 1 March on
  };
  const CCase cases[] = {
      {"quarterly: 0.63 - 3.00", 1, 2, true, -2.37},
      {"monthly: 0.22 - 3.00", 1, 1, true, -2.78},
      {"no interest computation", 0, 2, true, 0.0},
      {"no interest period", 1, 0, true, 0.0},
      {"unknown interest period", 1, 5, true, 0.0},
      {"no record in the last data month", 1, 2, false, 0.0},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    accounts_ = {};
    entries_ = {};
    forecast_ = {};
    // Only January's record is confirmed. Without February's record, the last data month has none,
    // and no interest is forecast.
    for (const int month : {kJanuary, kFebruary}) {
      if (month == kFebruary && !c.februaryRecord) continue;
      CBestandsdaten& account = Account(kGiro, month, 511, month == kJanuary);
      account.CalcZins = c.calcZins;
      account.BerechnungAm = c.berechnungAm;
      account.BetragFixKosten = 3.0;
      account.Zins_Grenze_0 = 0.0;
      account.Zins_Proz_0 = 0.5;
      account.Zins_Grenze_1 = account.Zins_Grenze_2 = kNoLowerLimit;
    }
    // The 511 still holds on 29 February, so these booked interest entries do not move the curve
    // themselves.
    for (const auto& [month, amount] : {std::pair{kJanuary, -0.20}, std::pair{kFebruary, -0.21}}) {
      CVorgang& interest = Entry(kEntryReserveShare, amount, Day(month, 28), kGiro, 0);
      interest.RefVertragPostenId = kInterestEntryRef;
    }
    Project(kJanuary, kFebruary, 1);

    EXPECT_DOUBLE_EQ(At(kGiro, kFebruary, 29), 511.0);
    // The same shift on 1 and on 31 March shows that the interest is booked whole on the first day
    // of the month rather than spread over it.
    EXPECT_NEAR(At(kGiro, kMarch, 1), 511.0 + c.shift, 1e-3);
    EXPECT_NEAR(At(kGiro, kMarch, 31), 511.0 + c.shift, 1e-3);
  }
}

// Zero forecast months chart the data basis alone; 100000 is cut to kMaxForecastMonths; a basis
// whose first month lies after its last leaves both charts without points or series.
TEST_F(ForecastProjectionTest, MonthsOutsideTheChartProjectNothingAndTheForecastIsCapped) {
  Account(kGiro, kJanuary);
  Entry(kEntryExpense, 310.0, Day(kJanuary, 15), kGiro);

  Project(kJanuary, kJanuary, 0);
  EXPECT_EQ(dayChart_.Points(), kPointsPerMonth) << "no forecast months: the data basis alone";
  EXPECT_EQ(monthChart_.Points(), 1);

  Project(kJanuary, kJanuary, 100000);
  EXPECT_EQ(dayChart_.Points(), (1 + kMaxForecastMonths) * kPointsPerMonth);
  EXPECT_EQ(monthChart_.Points(), 1 + kMaxForecastMonths);
  EXPECT_EQ(dayChart_.LastMonth(), kJanuary + kMaxForecastMonths);

  Project(kFebruary, kJanuary, 2);
  EXPECT_EQ(dayChart_.Points(), 0) << "a data basis ending before it starts";
  EXPECT_EQ(dayChart_.SeriesCount(), 0);
  EXPECT_EQ(monthChart_.Points(), 0);
}

// 41 accounts meet a chart of kChartSeriesSlots series. The last account gets no series (Number 0)
// even though it has an entry, and the debug log names it.
TEST_F(ForecastProjectionTest, AccountsBeyondTheChartsFortyAreLeftOutAndLogged) {
  CTemporaryDirectory dir;
  log_.Open(dir.File("debug.log"));
  for (int id = 1; id <= kChartSeriesSlots + 1; ++id) Account(id, kJanuary);
  Entry(kEntryExpense, 10.0, Day(kJanuary, 2), kChartSeriesSlots + 1);
  Project(kJanuary, kJanuary, 1);

  EXPECT_EQ(dayChart_.SeriesCount(), kChartSeriesSlots);
  EXPECT_EQ(dayChart_.Number(kChartSeriesSlots + 1), 0);
  EXPECT_EQ(monthChart_.SeriesCount(), kChartSeriesSlots);
  std::ifstream file(dir.File("debug.log"));
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Prognose: Konto 41 (Konto 41) nicht in der Grafik, die Grafik fasst nur 40 Konten"),
            std::string::npos)
      << text;
}

// The book of ForecastFixture opened with the projection: the rent of
// February, paid in March, moves the current account once; the contracts
// fall due on the 3rd of every forecast month.
class ForecastProjectionBookTest : public ForecastFixture {};

// The fixture dates every entry on the 10th of its month, so the movement on day 10 is that
// month's actual bookings.
TEST_F(ForecastProjectionBookTest, ActualEntriesCountOnceAndContractsFallDueInTheForecast) {
  CGrafik dayChart;
  CGrafik monthChart;
  CForecastProjection projection(dayChart, monthChart, &book_->DebugLog());
  Forecast().Open(Database(), 1, {kJanuary, kMarch, 2}, Sources(), &projection);

  // Reads point - 1, so it is used only for days after 1 January.
  auto movement = [&](int account, int monthId, int day) {
    const int point = (monthId - kJanuary) * kPointsPerMonth + day - 1;
    return dayChart.GetValue(account, point) - dayChart.GetValue(account, point - 1);
  };
  // February: food 80, salary 2100, savings plan 100, transfer 45, correction +20.
  EXPECT_NEAR(movement(kGiro, kFebruary, 10), -80.0 + 2100.0 - 100.0 - 45.0 + 20.0, 1e-9);
  // March: the rent paid for February and the entry of the missing contract.
  EXPECT_NEAR(movement(kGiro, kMarch, 10), -520.0 - 7.0, 1e-9);

  // Spread items move every day of a month alike; the due dates stand out.
  const double rent = Item(kItemContract, kGiro, kRent, kOutgoing).Betrag;
  // Both contracts fall due on the 3rd (first due 3 December 2007, twelve payments a year). Day 3
  // minus day 2 cancels the spread items and leaves only these due amounts: the rent and the plan
  // leave Giro, and the plan reaches Savings.
  const double plan = Item(kItemContract, kSavings, kSavingsPlan, kIncoming).Betrag;
  for (const int month : {kApril, kApril + 1}) {
    EXPECT_NEAR(movement(kGiro, month, 3) - movement(kGiro, month, 2), -rent - plan, 1e-9) << month;
    EXPECT_NEAR(movement(kSavings, month, 3) - movement(kSavings, month, 2), plan, 1e-9) << month;
  }
  // Two forecast months after March end in May.
  EXPECT_EQ(dayChart.LastMonth(), kApril + 1);
}

// A cleaner paid 25 every Tuesday: five payments in January 2008, four in
// February and March. The forecast books one payment of 25 on each of its
// due dates, about 108 a month, not the month's maximum of 125 on each.
TEST_F(ForecastProjectionBookTest, AWeeklyContractFallsDueWithOnePaymentOnEachDueDate) {
  // The records are added in memory to the loaded contracts for each data month. ZahlungInTagen 1
  // with AnzZahlungen 7 gives the weekly cycle, from Tuesday 1 January 2008.
  constexpr int kCleaner = 12;
  for (int monthId = kJanuary; monthId <= kMarch; ++monthId) {
    CVertrag& cleaner = book_->Contracts()->AppendNew();
    cleaner.PostenId = kCleaner;
    cleaner.MonatId = monthId;
    cleaner.Bezeichnung = "Putzhilfe";
    cleaner.Typ = kContractExpense;
    cleaner.Betrag = 25.0;
    cleaner.KontoId = kGiro;
    cleaner.ZahlungInTagen = 1;
    cleaner.AnzZahlungen = 7;
    cleaner.ErsteFaelligkeit = CDate::FromYmd(2008, 1, 1);
  }
  // Five, four and four payments of 25 give month sums of 125, 100 and 100.
  for (const auto& [monthId, payments] : {std::pair{kJanuary, 5}, std::pair{kFebruary, 4}, std::pair{kMarch, 4}})
    for (int i = 0; i < payments; ++i) AddEntry({.month = monthId, .amount = 25.0, .contract = kCleaner});
  CGrafik dayChart;
  CGrafik monthChart;
  CForecastProjection projection(dayChart, monthChart, &book_->DebugLog());
  Forecast().Open(Database(), 1, {kJanuary, kMarch, 2}, Sources(), &projection);

  // The item's amount is the largest month sum, 5 x 25 = 125, while the projection books 25 on
  // each due date.
  EXPECT_DOUBLE_EQ(Item(kItemContract, kGiro, kCleaner, kOutgoing).Betrag, 125.0);
  auto movement = [&](int monthId, int day) {
    const int point = (monthId - kJanuary) * kPointsPerMonth + day - 1;
    return dayChart.GetValue(kGiro, point) - dayChart.GetValue(kGiro, point - 1);
  };
  // Tuesday 8 April against Monday 7 April: one payment more.
  EXPECT_NEAR(movement(kApril, 8) - movement(kApril, 7), -25.0, 1e-9);
}

}  // namespace
