#include "forecast/ForecastProjection.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "accounting/AccountInterest.h"
#include "accounting/Bestandsdaten.h"
#include "accounting/DueDates.h"
#include "accounting/InterestMath.h"
#include "accounting/Vertrag.h"
#include "accounting/Vorgang.h"
#include "forecast/ForecastOccurrence.h"
#include "forecast/chart/Grafik.h"
#include "model/DebugLog.h"
#include "model/MonthMath.h"

namespace {

constexpr const char* kAccountLeftOutLine =
    "Prognose: Konto %d (%s) nicht in der Grafik, die Grafik fasst nur %d Konten";

// A monthly amount is spread over the days its month has in a common year:
// February always counts 28 days, and a 29 February gets no share.
constexpr int kCommonYear = 2001;
int SpreadDays(int monthId) { return DaysInMonth(kCommonYear, YearMonthOfId(monthId).month); }

// The months the charts cover and the forecast months among them (none when
// last < first).
struct CChartMonths {
  int first = 0;
  int last = 0;
  int firstForecast = 0;
  int lastForecast = -1;

  int Count() const { return last - first + 1; }
  bool HasForecast() const { return lastForecast >= firstForecast; }
  int PointOf(int monthId) const { return (monthId - first) * kPointsPerMonth; }
};

// The charts end with the last forecast month, or with the data basis when
// there are no forecast months.
CChartMonths ChartMonthsOf(const CAusblickList& forecast) {
  CChartMonths months{forecast.FirstDataMonth(), forecast.LastDataMonth(), forecast.FirstForecastMonth(),
                      forecast.LastForecastMonth()};
  if (months.HasForecast()) months.last = months.lastForecast;
  return months;
}

// The accounts that get a series: every live account item with an id, in
// list order, at most the chart's 40.
std::vector<const CAusblick*> ChartedAccounts(const CAusblickList& forecast, CDebugLog* log) {
  std::vector<const CAusblick*> accounts;
  for (const CAusblick& item : forecast.Items()) {
    if (item.IsDeleted() || item.AusblickTyp != kItemAccount || item.PostenId == 0) continue;
    if (static_cast<int>(accounts.size()) == kChartSeriesSlots) {
      if (log) log->WriteFormatted(kAccountLeftOutLine, item.PostenId, item.Bezeichnung, kChartSeriesSlots);
      continue;
    }
    accounts.push_back(&item);
  }
  return accounts;
}

// Series colours go by the account's position: colour 0 asks the chart for
// the default colour of the series number, which is that position. An
// ignored account's series is there, hidden.
void SetUpDayChart(CGrafik& chart, const CChartMonths& months, const CAusblickList& forecast, CDebugLog* log) {
  const std::vector<const CAusblick*> accounts = ChartedAccounts(forecast, log);
  chart.Init(kChartDayLines, static_cast<int>(accounts.size()), months.Count() * kPointsPerMonth);
  chart.SetMonths(months.first, months.last);
  for (const CAusblick* account : accounts) {
    chart.SetSeries(account->PostenId, account->Bezeichnung, 0);
    if (account->Ignorieren) chart.HideSeries(account->PostenId);
  }
}

// An amount moving into one account and out of another (0: none).
struct CBookingSides {
  int into = 0;
  int outOf = 0;
};

void Book(CGrafik& chart, const CBookingSides& sides, int point, double amount) {
  if (sides.into != 0) chart.AddValue(sides.into, point, amount);
  if (sides.outOf != 0) chart.AddValue(sides.outOf, point, -amount);
}

// An entry without a date counts on the first day of its month.
int EntryPoint(const CChartMonths& months, const CVorgang& entry) {
  if (entry.Datum.IsZero()) return months.PointOf(entry.MonatId);
  return DayChartPoint(months.first, entry.Datum);
}

CBookingSides EntrySides(const CVorgang& entry) {
  switch (entry.Typ) {
    case kEntryIncome: return {entry.BetrKontoId, 0};
    case kEntryExpense: return {0, entry.BetrKontoId};
    case kEntryTransfer: return {entry.TarKontoId, entry.SrcKontoId};
    default: return {};
  }
}

// The entries of the data basis as they moved the accounts; a payment made
// in another month counts once, in the month it was made.
void BookActualEntries(CGrafik& chart, const CChartMonths& months, CVorgangList& entries, int lastDataMonth) {
  for (int monthId = months.first; monthId <= lastDataMonth; ++monthId)
    for (const CVorgang* entry : entries.EntriesOfMonth(monthId))
      if (entry->CountsForAccounts()) Book(chart, EntrySides(*entry), EntryPoint(months, *entry), entry->Betrag);
}

CBookingSides DirectionSides(const CAusblick& item) {
  return item.IsIncoming() ? CBookingSides{item.KontoId, 0} : CBookingSides{0, item.KontoId};
}

// A transfer books on the item's account and takes from the other one.
CBookingSides ItemSides(const CAusblick& item) {
  if (item.AusblickTyp == kItemTransfer || (item.AusblickTyp == kItemSpecial && item.TarKontoId != 0))
    return {item.KontoId, item.TarKontoId};
  return DirectionSides(item);
}

CBookingSides ContractSides(const CVertragRow& contract) {
  switch (contract.Typ) {
    case kContractIncome: return {contract.KontoId, 0};
    case kContractExpense: return {0, contract.KontoId};
    case kContractTransfer: return {contract.TarKontoId, contract.KontoId};
    default: return {};
  }
}

void BookSpread(CGrafik& chart, const CChartMonths& months, const CBookingSides& sides, double monthlyAmount) {
  for (int monthId = months.firstForecast; monthId <= months.lastForecast; ++monthId) {
    const int days = SpreadDays(monthId);
    const int first = months.PointOf(monthId);
    for (int day = 0; day < days; ++day) Book(chart, sides, first + day, monthlyAmount / days);
  }
}

// Due dates through the contract's own due-date function, each with one
// payment; a contract without account (or a transfer without target)
// moves nothing.
void BookContract(CGrafik& chart, const CChartMonths& months, const CAusblick& item) {
  if (!item.contract) return;
  const CVertragRow& contract = *item.contract;
  if (contract.KontoId <= 0 || (contract.Typ == kContractTransfer && contract.TarKontoId <= 0)) return;
  const CBookingSides sides = ContractSides(contract);
  for (int monthId = months.firstForecast; monthId <= months.lastForecast; ++monthId)
    for (const CDate& due : DueDatesInMonth(contract, monthId))
      Book(chart, sides, DayChartPoint(months.first, due), item.AmountPerPayment());
}

// One walk over the whole forecast, so each occurrence is booked once.
void BookDated(CGrafik& chart, const CChartMonths& months, const CAusblick& item) {
  const CBookingSides sides = ItemSides(item);
  CDate from = ClampedDayOfMonth(months.firstForecast, 1);
  while (const std::optional<CDate> next = NextOccurrence(item.Haeufigkeit, item.Datum, from)) {
    if (MonthIdOfDate(*next) > months.lastForecast) break;
    Book(chart, sides, DayChartPoint(months.first, *next), item.Betrag);
    from = next->AddDays(1);
  }
}

// The outgoing side of a transfer is booked through its incoming twin.
bool IsProjected(const CAusblick& item) {
  return !item.IsDeleted() && item.Ignorieren == 0 && !(item.IsTransferSide() && !item.IsIncoming());
}

// Items without a source (PostenId -1, the uncaptured income and expenses
// among them) are not projected.
void BookItem(CGrafik& chart, const CChartMonths& months, const CAusblick& item) {
  const bool placed = item.KontoId != -1 && item.PostenId != CAusblick::kUnsavedPostenId;
  switch (item.AusblickTyp) {
    case kItemCategory:
    case kItemUncaptured:
    case kItemTransfer:
      if (placed) BookSpread(chart, months, ItemSides(item), item.Betrag);
      break;
    case kItemContract:
      if (item.KontoId != -1) BookContract(chart, months, item);
      break;
    case kItemSpecial:
      if (item.Verteilt)
        BookSpread(chart, months, ItemSides(item), item.Betrag);
      else
        BookDated(chart, months, item);
      break;
    default: break;
  }
}

void BookForecastItems(CGrafik& chart, const CChartMonths& months, const CAusblickList& forecast) {
  if (!months.HasForecast()) return;
  for (const CAusblick& item : forecast.Items())
    if (IsProjected(item)) BookItem(chart, months, item);
}

// A confirmed start balance pins its month: the curve is shifted so that it
// enters the month's first day at that balance (the day's own movements
// still count), and the shift holds up to the next pin, so later months go
// on from the real balance.
struct CPin {
  int point = 0;
  double balance = 0.0;
  bool operator<(const CPin& other) const { return point < other.point; }
};

std::vector<CPin> PinsOf(const CBestandsdatenList& accounts, const CChartMonths& months, int accountId,
                         int lastDataMonth) {
  std::vector<CPin> pins;
  for (const CBestandsdaten& row : accounts)
    if (row.PostenId == accountId && !row.IsDeleted() && row.Typ != kAccountStock && row.Bestaetigt &&
        row.MonatId >= months.first && row.MonatId <= lastDataMonth)
      pins.push_back({months.PointOf(row.MonatId), row.Betrag});
  std::sort(pins.begin(), pins.end());
  return pins;
}

// Later pins first: each one reads the curve as the bookings left it.
void PinConfirmedBalances(CGrafik& chart, const CChartMonths& months, const CBestandsdatenList& accounts,
                          int accountId, int lastDataMonth) {
  const std::vector<CPin> pins = PinsOf(accounts, months, accountId, lastDataMonth);
  int end = -1;
  for (auto pin = pins.rbegin(); pin != pins.rend(); ++pin) {
    const double before = pin->point > 0 ? chart.GetValue(accountId, pin->point - 1) : 0.0;
    chart.AddFromPoint(accountId, pin->balance - before, pin->point, end);
    end = pin->point - 1;
  }
}

// The chart's balances of a month as the interest arithmetic reads them:
// day d is point d - 1, the days past the month's end repeat its last day.
CDailyBalances ChartBalances(const CGrafik& chart, const CChartMonths& months, int accountId, int monthId) {
  CDailyBalances balances{};
  const int first = months.PointOf(monthId);
  const int days = DaysInMonthOfId(monthId);
  balances[0] = first > 0 ? chart.GetValue(accountId, first - 1) : 0.0;
  for (int day = 1; day < static_cast<int>(balances.size()); ++day)
    balances[day] = chart.GetValue(accountId, first + std::min(day, days) - 1);
  return balances;
}

// The interest periods that end within the forecast, with the settings of
// the account's last data month: each period's interest and fees (minus
// the fixed costs, plus the interest of its months: booked for the months
// of the data basis, computed from the curve for the forecast months) move
// the curve from the first day of the period's last month on. Without
// interest computation, a known period or a record of the last data month
// nothing is added.
void AddForecastInterest(CGrafik& chart, const CChartMonths& months, CForecastSources& sources, int accountId,
                         int lastDataMonth) {
  const CBestandsdaten* row = sources.accounts.FindAccount(accountId, lastDataMonth);
  if (!row || row->IsDeleted() || !row->CalcZins) return;
  int monthId = months.firstForecast;
  while (const std::optional<CMonthRange> period = InterestPeriodOf(row->BerechnungAm, monthId)) {
    if (period->last > months.lastForecast) break;
    std::vector<double> interestAmounts;
    for (int month = period->first; month < months.firstForecast; ++month)
      if (const CVorgang* booked = FindComputedInterestEntry(sources.entries, accountId, month))
        interestAmounts.push_back(booked->Betrag);
    for (int month = std::max(period->first, months.firstForecast); month <= period->last; ++month)
      interestAmounts.push_back(
          ComputedInterestAmount(MonthInterest(*row, ChartBalances(chart, months, accountId, month))));
    const double amount = InterestPeriodAmount(row->BetragFixKosten, interestAmounts);
    chart.AddFromPoint(accountId, amount, months.PointOf(period->last), -1);
    monthId = period->last + 1;
  }
}

void FillMonthChart(CGrafik& monthChart, const CGrafik& dayChart, const CChartMonths& months) {
  monthChart.Init(kChartMonthBars, dayChart.SeriesCount(), months.Count());
  monthChart.SetMonths(months.first, months.last);
  for (int number = 1; number <= dayChart.SeriesCount(); ++number) {
    const CChartSeries& series = dayChart.Series(number);
    monthChart.SetSeries(series.id, series.name, series.color);
    if (!series.shown) monthChart.HideSeries(series.id);
    for (int month = 0; month < months.Count(); ++month)
      monthChart.SetValue(series.id, month, dayChart.Value(number, month * kPointsPerMonth));
  }
  monthChart.UpdateRange();
}

void ResetView(CGrafik& chart) {
  if (CGrafikView* view = chart.View()) view->Reset();
}

}  // namespace

int DayChartPoint(int firstMonth, const CDate& date) {
  const int monthId = MonthIdOfDate(date);
  if (monthId == kNoMonth) return -1;
  return (monthId - firstMonth) * kPointsPerMonth + date.Day() - 1;
}

CForecastProjection::CForecastProjection(CGrafik& dayChart, CGrafik& monthChart, CDebugLog* log)
    : dayChart_(dayChart), monthChart_(monthChart), log_(log) {}

void CForecastProjection::Project(const CAusblickList& forecast, CForecastSources& sources) {
  ResetView(dayChart_);
  ResetView(monthChart_);
  const CChartMonths months = ChartMonthsOf(forecast);
  if (months.first < 1 || forecast.FirstDataMonth() > forecast.LastDataMonth()) {
    dayChart_.Init(kChartDayLines, 0, 0);
    monthChart_.Init(kChartMonthBars, 0, 0);
    return;
  }
  const int lastDataMonth = forecast.LastDataMonth();
  SetUpDayChart(dayChart_, months, forecast, log_);
  BookActualEntries(dayChart_, months, sources.entries, lastDataMonth);
  BookForecastItems(dayChart_, months, forecast);
  dayChart_.Accumulate();
  for (const int number : dayChart_.ShownSeries()) {
    const int accountId = dayChart_.Series(number).id;
    PinConfirmedBalances(dayChart_, months, sources.accounts, accountId, lastDataMonth);
    if (months.HasForecast()) AddForecastInterest(dayChart_, months, sources, accountId, lastDataMonth);
  }
  dayChart_.UpdateRange();
  FillMonthChart(monthChart_, dayChart_, months);
}
