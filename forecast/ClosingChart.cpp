/*
 * Reads and writes the closing-chart filter in the screen's mask row, creating that row with
 * defaults on first use, and computes the chart's figures from the filter. Compute brings the
 * range into memory and closes each loaded month with the filter's options. It takes the growth of
 * assets from the assets of consecutive months and collects the closing difference of each active,
 * non-stock account month. FillChart plots either those per-account differences or one series of
 * the chosen statistic. Statistic and FillChart read filter_, months_ and accounts_, so they show
 * what the last Compute left there.
 */
#include "forecast/ClosingChart.h"

#include "accounting/MonthClosing.h"
#include "accounting/MonthEvaluation.h"
#include "forecast/chart/Grafik.h"
#include "model/BookData.h"
#include "storage/MaskData.h"

namespace {

// Every read and every write goes through here, so the row of kClosingChartScreenId exists
// afterwards. A new row starts with the filter defaults and a one-month range at the given month.
CMaskData& ClosingChartRecord(CMaskDataList& masks, int currentMonthId) {
  if (CMaskData* found = masks.FindMask(kClosingChartScreenId)) return *found;
  CMaskData& made = masks.NewMask(kClosingChartScreenId);
  const CClosingChartFilter defaults;
  made.FirstFilterMonatId = currentMonthId;
  made.LastFilterMonatId = currentMonthId;
  made.FilterKontoId = defaults.account;
  made.Jahresdurschnitt = defaults.yearAverage;
  made.VertragTermingenau = defaults.onDueDates;
  made.StatTyp = defaults.statistic;
  made.InclUnchecked = defaults.unconfirmed;
  return made;
}

// Each text starts with a space so that it can follow the range description directly. Any value
// other than growth, assets or uncaptured reads as profit.
const char* StatisticText(int statistic) {
  switch (statistic) {
    case kStatGrowth: return " Vermögenszuwachs";
    case kStatAssets: return " Vermögen";
    case kStatUncaptured: return " Nicht erfaßte Einahmen/Ausgaben";
    default: return " Gewinn";
  }
}

}  // namespace

CClosingChartFilter ReadClosingChartFilter(CMaskDataList& masks, int currentMonthId) {
  const CMaskData& record = ClosingChartRecord(masks, currentMonthId);
  CClosingChartFilter filter;
  // A month of 0 in the row means unset. The first month falls back to the current month and the
  // last month to the first, which gives a one-month range.
  filter.firstMonth = record.FirstFilterMonatId != 0 ? record.FirstFilterMonatId : currentMonthId;
  filter.lastMonth = record.LastFilterMonatId != 0 ? record.LastFilterMonatId : filter.firstMonth;
  filter.account = record.FilterKontoId;
  filter.yearAverage = record.Jahresdurschnitt != 0;
  filter.onDueDates = record.VertragTermingenau != 0;
  // A stored statistic outside kStatProfit ... kStatUncaptured keeps the default profit.
  if (record.StatTyp >= kStatProfit && record.StatTyp <= kStatUncaptured) filter.statistic = record.StatTyp;
  filter.unconfirmed = record.InclUnchecked != 0;
  return filter;
}

void WriteClosingChartFilter(CMaskDataList& masks, const CClosingChartFilter& filter) {
  // A missing row is created at the filter's first month, and every field is overwritten just
  // below.
  CMaskData& record = ClosingChartRecord(masks, filter.firstMonth);
  record.FirstFilterMonatId = filter.firstMonth;
  record.LastFilterMonatId = filter.lastMonth;
  record.FilterKontoId = filter.account;
  record.Jahresdurschnitt = filter.yearAverage;
  record.VertragTermingenau = filter.onDueDates;
  record.StatTyp = filter.statistic;
  record.InclUnchecked = filter.unconfirmed;
}

std::string ClosingChartDescription(const CClosingChartFilter& filter) {
  std::string text = RangeDescription(filter.firstMonth, filter.lastMonth) + StatisticText(filter.statistic);
  if (filter.onDueDates) text += ", Verträge termingenau";
  return text;
}

bool CClosingChart::Compute(CBookData& bookData, const CClosingChartFilter& filter) {
  filter_ = filter;
  months_.clear();
  accounts_.Clear();
  CClosingOptions options;
  options.evenedOut = filter.yearAverage;
  options.onDueDates = filter.onDueDates;
  CMonatList& monthList = *bookData.Months();
  // The month after the range gives the last month's growth.
  const int next = filter.lastMonth + 1;
  const CMonat* following = monthList.FindMonth(next);
  // The following month is read only when it exists and is not deleted. Without it, the last month
  // of the range keeps its stored Zuwachs as its growth.
  const bool withNext = following && !following->IsDeleted();
  // This flag becomes Compute's result. Months that are still not loaded stay in the list with
  // zero figures and read false.
  const bool all = BringMonthsIntoMemory(bookData, filter.firstMonth, withNext ? next : filter.lastMonth);
  const CMonthCollections collections = bookData.MonthCollections();
  for (int monthId = filter.firstMonth; monthId <= (withNext ? next : filter.lastMonth); ++monthId) {
    const CMonat* month = monthList.FindMonth(monthId);
    CClosingChartMonth shown;
    shown.month = monthId;
    if (month && !month->IsDeleted() && month->loaded) {
      const CMonthClosing closing(collections, monthId, options);
      shown.profit = closing.Profit();
      shown.assets = closing.Sums().assets;
      shown.growth = month->Zuwachs;
      shown.read = true;
    }
    months_.push_back(shown);
  }
  // Where a month and its successor were both read, growth becomes the difference of their assets:
  // assets of 1000 in March and 1200 in April give March a growth of 200. Otherwise the month's
  // stored Zuwachs stands.
  for (std::size_t at = 0; at + 1 < months_.size(); ++at)
    if (months_[at].read && months_[at + 1].read) months_[at].growth = months_[at + 1].assets - months_[at].assets;
  // The extra month was read only to give the last month its growth, so it leaves the list here.
  if (withNext) months_.pop_back();
  for (const CBestandsdaten& account : collections.accounts) {
    // Stocks stay out, as in the month closing without its stock option.
    if (account.IsDeleted() || account.PostenId == 0 || account.KontoAktiv == 0 || account.Typ == kAccountStock)
      continue;
    // Only account months inside the filter's range count, so the extra month adds no account
    // rows.
    if (account.MonatId < filter.firstMonth || account.MonatId > filter.lastMonth) continue;
    if (filter.account != 0 && account.PostenId != filter.account) continue;
    // Each account month becomes one undated row of its account, valued at its closing difference.
    accounts_.Add(kStatUncaptured, account.PostenId, account.Bezeichnung, account.MonatId,
                  CloseAccount(account).difference, CDate());
  }
  accounts_.CloseTotals(MonthsInRange(filter.firstMonth, filter.lastMonth));
  return all;
}

double CClosingChart::Statistic(const CClosingChartMonth& month) const {
  switch (filter_.statistic) {
    case kStatGrowth: return month.growth;
    case kStatAssets: return month.assets;
    default: return month.profit;
  }
}

void CClosingChart::FillChart(CGrafik& chart) const {
  const int count = MonthsInRange(filter_.firstMonth, filter_.lastMonth);
  if (filter_.statistic == kStatUncaptured) {
    const std::vector<const CAnalysisRow*> totals = accounts_.Totals();
    // The chart gets one series per account total, capped at kChartSeriesSlots. A value's point is
    // its month minus the first month.
    chart.Init(kChartMonthBars, std::min<int>(kChartSeriesSlots, static_cast<int>(totals.size())), count);
    chart.SetMonths(filter_.firstMonth, filter_.lastMonth);
    RegisterSeries(chart, totals);
    for (const CAnalysisRow& row : accounts_.Rows())
      if (!row.IsTotal()) chart.AddValue(row.key, row.month - filter_.firstMonth, row.value);
  } else {
    chart.Init(kChartMonthBars, 1, count);
    chart.SetMonths(filter_.firstMonth, filter_.lastMonth);
    // A single unnamed series is used; months that were not read plot as 0.
    chart.SetSeries(0, "", 0);
    for (const CClosingChartMonth& month : months_)
      chart.SetValue(0, month.month - filter_.firstMonth, Statistic(month));
  }
  chart.UpdateRange();
}
