/*
 * Builds the printable rows for the entry analysis, the contract analysis, the closing chart and
 * the forecast chart, and answers each print variable of a row by its number. The builders walk
 * the analysis rows or the chart's series month by month. They copy each point's value and date
 * into a figures record and work out its rise against the point before. The row classes then map
 * variable ids onto print cells, with ids 1 to 6 shared by the two analysis rows. The closing
 * chart rows keep a pointer to the chart's month, so they must not outlive the chart.
 */
#include "forecast/AnalysisPrint.h"

#include "forecast/ContractAnalysis.h"
#include "forecast/EntryAnalysis.h"
#include "forecast/chart/Grafik.h"
#include "model/MonthMath.h"

namespace {

// Turns a month id into the date of its first day; rows without a date of their own print this
// date.
CDate FirstDateOf(int month) {
  const CDate::CYmd day = FirstDayOfMonth(month);
  return CDate::FromYmd(day.year, day.month, day.day);
}

// Every month of the range for every key, with its rise against the month
// before.
std::vector<CAnalysisPrintFigures> Figures(const CAnalysisRows& rows, const std::vector<const CAnalysisRow*>& keys,
                                           int first, int last, const std::string& type) {
  // Figures are laid out key by key, and each key runs through every month from first to last, so
  // there are keys times months figures in all. A month without a row prints 0. The rise restarts
  // for every key: with values 10, 0 and 25, the rises are 0, -10 and 25.
  std::vector<CAnalysisPrintFigures> figures;
  for (const CAnalysisRow* total : keys) {
    double before = 0.0;
    for (int month = first; month <= last; ++month) {
      const CAnalysisRow* row = rows.Find(total->group, total->key, month);
      CAnalysisPrintFigures made;
      made.total = total;
      made.type = type;
      made.month = month;
      made.value = row ? row->value : 0.0;
      // A row whose date is zero falls back to the first day of the month, the same as a missing
      // row.
      made.date = row && !row->date.IsZero() ? row->date : FirstDateOf(month);
      made.rise = month == first ? 0.0 : made.value - before;
      before = made.value;
      figures.push_back(made);
    }
  }
  return figures;
}

// Variables 1 ... 6 are the same on both screens.
bool SetCommonValue(const CAnalysisPrintFigures& figures, int variableId, CPrintCell& cell) {
  // Returns false for any other id, so the caller can go on to its own variables; variable 1
  // passes the key along with the name.
  switch (variableId) {
    case 1: SetPrintText(cell, figures.total->name, figures.total->key); return true;
    case 2: SetPrintText(cell, figures.type); return true;
    case 3: SetPrintAmount(cell, figures.value); return true;
    case 4: SetPrintMonth(cell, figures.month); return true;
    case 5: SetPrintDate(cell, figures.date); return true;
    case 6: SetPrintYesNo(cell, figures.total->selected); return true;
    default: return false;
  }
}

}  // namespace

// Any id other than 1 to 7 leaves the cell untouched.
void CEntryAnalysisPrintRow::GetPrintValue(int variableId, CPrintCell& cell) const {
  if (SetCommonValue(figures_, variableId, cell)) return;
  if (variableId == 7) SetPrintAmount(cell, figures_.rise);
}

// The deviations are the month's value less the average (id 9) or less the expected value (id 10).
// For example, a value of 120 with an average of 100 prints 20.
void CContractAnalysisPrintRow::GetPrintValue(int variableId, CPrintCell& cell) const {
  if (SetCommonValue(figures_, variableId, cell)) return;
  switch (variableId) {
    case 7: SetPrintAmount(cell, figures_.average); break;
    case 8: SetPrintAmount(cell, figures_.expected); break;
    case 9: SetPrintAmount(cell, figures_.value - figures_.average); break;
    case 10: SetPrintAmount(cell, figures_.value - figures_.expected); break;
    case 12: SetPrintAmount(cell, figures_.rise); break;
    default: break;
  }
}

// Reads straight through the stored month pointer, so the chart's months must still exist when
// this row is printed.
void CClosingChartPrintRow::GetPrintValue(int variableId, CPrintCell& cell) const {
  switch (variableId) {
    case 1: SetPrintMonth(cell, month_->month); break;
    case 2: SetPrintAmount(cell, month_->profit); break;
    case 3: SetPrintAmount(cell, month_->assets); break;
    case 4: SetPrintAmount(cell, month_->growth); break;
    default: break;
  }
}

// Variable 5 prints text together with 1 for a forecast point and 0 for base data. Variable 6
// always prints yes, since rows are made only for shown series.
void CForecastPrintRow::GetPrintValue(int variableId, CPrintCell& cell) const {
  switch (variableId) {
    case 1: SetPrintText(cell, figures_.account, figures_.accountId); break;
    case 2: SetPrintAmount(cell, figures_.value); break;
    case 3: SetPrintMonth(cell, figures_.month); break;
    case 4: SetPrintDate(cell, figures_.date); break;
    case 5: SetPrintText(cell, figures_.forecast ? "Prognose" : "Basisdaten", figures_.forecast ? 1 : 0); break;
    case 6: SetPrintYesNo(cell, true); break;
    case 7: SetPrintAmount(cell, figures_.rise); break;
    default: break;
  }
}

// In a day chart each month gives as many rows as it has days, and each month starts a new block
// of kPointsPerMonth points, so the spare points at a month's end are never read. If
// kPointsPerMonth is 32, day 3 of the second month is point 34. In a month chart the point is the
// month's offset from the first month.
std::vector<CForecastPrintRow> ForecastPrintRows(const CGrafik& chart, int lastDataMonth) {
  const bool days = chart.Kind() == kChartDayLines;
  std::vector<CForecastPrintRow> rows;
  for (int number : chart.ShownSeries()) {
    const CChartSeries& series = chart.Series(number);
    double before = 0.0;
    bool first = true;
    for (int month = chart.FirstMonth(); month <= chart.LastMonth(); ++month) {
      const CDate start = FirstDateOf(month);
      const int dayCount = days ? DaysInMonthOfId(month) : 1;
      for (int day = 0; day < dayCount; ++day) {
        const int point = days ? (month - chart.FirstMonth()) * kPointsPerMonth + day : month - chart.FirstMonth();
        CForecastPrintFigures figures{series.id, series.name, chart.Value(number, point), month,
                                      start.AddDays(day), month > lastDataMonth, 0.0};
        // Unlike the analysis rows, the rise carries on across month boundaries and restarts only
        // with the next series.
        figures.rise = first ? 0.0 : figures.value - before;
        before = figures.value;
        first = false;
        rows.emplace_back(std::move(figures));
      }
    }
  }
  return rows;
}

// The name of the filter's direction becomes the type of every row.
std::vector<CEntryAnalysisPrintRow> EntryAnalysisPrintRows(const CEntryAnalysis& analysis) {
  const CEntryAnalysisFilter& filter = analysis.Filter();
  std::vector<CEntryAnalysisPrintRow> rows;
  for (CAnalysisPrintFigures& figures : Figures(analysis.Rows(), analysis.Listed(), filter.firstMonth,
                                                filter.lastMonth, DirectionName(filter.direction)))
    rows.emplace_back(std::move(figures));
  return rows;
}

std::vector<CContractAnalysisPrintRow> ContractAnalysisPrintRows(const CContractAnalysis& analysis) {
  const CContractAnalysisFilter& filter = analysis.Filter();
  std::vector<CContractAnalysisPrintRow> rows;
  for (CAnalysisPrintFigures& figures : Figures(analysis.Rows(), analysis.Listed(), filter.firstMonth,
                                                filter.lastMonth, ContractTypeName(filter.contractType))) {
    // The average and the expected value are asked of the analysis for each row, after the shared
    // figures are built.
    figures.average = analysis.Average(*figures.total);
    figures.expected = analysis.Expected(figures.total->key, figures.month);
    rows.emplace_back(std::move(figures));
  }
  return rows;
}

// One row per chart month, in the chart's order, each pointing at that month.
std::vector<CClosingChartPrintRow> ClosingChartPrintRows(const CClosingChart& chart) {
  std::vector<CClosingChartPrintRow> rows;
  for (const CClosingChartMonth& month : chart.Months()) rows.emplace_back(month);
  return rows;
}
