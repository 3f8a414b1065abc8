/*
 * Keeps the analysis rows in one vector, with a map from (group, key, month) to the row's index,
 * and holds the helpers that the analysis screens share for ranges, day points and chart series.
 * Total and Month make rows on demand, Add feeds a month row and its total together, and
 * CloseTotals runs once all the values are in. Month rows refer to their total by index rather
 * than by pointer, because the vector reallocates as it grows.
 */
#include "forecast/AnalysisRows.h"

#include <algorithm>
#include <utility>

#include "forecast/chart/Grafik.h"
#include "model/MonthMath.h"
#include "storage/StrFormat.h"

void CAnalysisRows::Clear() {
  rows_.clear();
  index_.clear();
}

// try_emplace stores the index the new row is about to get. When the key already exists, the
// existing row is returned and the name passed in is ignored.
CAnalysisRow& CAnalysisRows::Total(int group, int key, std::string_view name) {
  const auto [found, made] = index_.try_emplace({group, key, 0}, static_cast<int>(rows_.size()));
  if (!made) return rows_[static_cast<std::size_t>(found->second)];
  CAnalysisRow& row = rows_.emplace_back();
  row.group = group;
  row.key = key;
  row.name = std::string(name.substr(0, kNameChars));
  row.selected = IsSelected(key);
  return row;
}

CAnalysisRow& CAnalysisRows::Month(int group, int key, std::string_view name, int month) {
  // The total's position is kept as an index, because appending the month row may move every row.
  const int total = static_cast<int>(&Total(group, key, name) - rows_.data());
  const auto [found, made] = index_.try_emplace({group, key, month}, static_cast<int>(rows_.size()));
  if (!made) return rows_[static_cast<std::size_t>(found->second)];
  CAnalysisRow copy = rows_[static_cast<std::size_t>(total)];  // the vector may grow
  // The month row starts as a copy of its total, so it inherits the name and selection, and then
  // has its own figures cleared.
  CAnalysisRow& row = rows_.emplace_back(std::move(copy));
  row.month = month;
  row.value = 0.0;
  row.second = 0.0;
  row.total = total;
  return row;
}

void CAnalysisRows::Add(int group, int key, std::string_view name, int month, double value, CDate date) {
  CAnalysisRow& row = Month(group, key, name, month);
  row.value += value;
  if (!date.IsZero()) row.date = date;
  // Every Add reaches both rows, so a total's value is the sum of its month rows.
  rows_[static_cast<std::size_t>(row.total)].value += value;
}

void CAnalysisRows::CloseTotals(int months) {
  for (CAnalysisRow& row : rows_) {
    if (row.IsTotal()) {
      row.months = months;
      continue;
    }
    // A minimum or maximum of 0 means not set yet, and month rows of 0 are skipped. With month
    // values 5, -3 and 8, the total ends with minimum -3 and maximum 8.
    if (row.value == 0.0) continue;
    CAnalysisRow& total = rows_[static_cast<std::size_t>(row.total)];
    if (total.minimum == 0.0 || row.value < total.minimum) total.minimum = row.value;
    if (total.maximum == 0.0 || row.value > total.maximum) total.maximum = row.value;
  }
}

std::vector<const CAnalysisRow*> CAnalysisRows::Totals() const {
  std::vector<const CAnalysisRow*> totals;
  for (const CAnalysisRow& row : rows_)
    if (row.IsTotal()) totals.push_back(&row);
  return totals;
}

const CAnalysisRow* CAnalysisRows::Find(int group, int key, int month) const {
  const auto found = index_.find({group, key, month});
  return found == index_.end() ? nullptr : &rows_[static_cast<std::size_t>(found->second)];
}

double CAnalysisRows::ValueOf(int group, int key, int month) const {
  const CAnalysisRow* row = Find(group, key, month);
  return row ? row->value : 0.0;
}

// The hidden set survives Clear, so a key switched off stays off when the rows are rebuilt and
// Total reads it back.
void CAnalysisRows::Select(int key, bool selected) {
  if (selected)
    hidden_.erase(key);
  else
    hidden_.insert(key);
  for (CAnalysisRow& row : rows_)
    if (row.key == key) row.selected = selected;
}

void CAnalysisRows::SelectAll() {
  hidden_.clear();
  for (CAnalysisRow& row : rows_) row.selected = true;
}

int MonthsInRange(int first, int last) { return last >= first ? last - first + 1 : 0; }

std::string RangeDescription(int first, int last) {
  if (first == last) return MonthLabel(first);
  return StrFormat("von %s bis %s", MonthLabel(first).c_str(), MonthLabel(last).c_str());
}

std::string RangeNotReadText(int first, int last) {
  return "Nicht alle Monate " + RangeDescription(first, last) +
         " konnten geladen werden. Ihre Zahlen fehlen in der Auswertung.";
}

// A zero date falls on day 1, and days are clamped to the month's length, so day 31 of a 30-day
// month lands on day 30. Day 5 of the second month gives kPointsPerMonth + 4.
int DayPoint(int firstMonth, int month, CDate date) {
  const int days = DaysInMonthOfId(month);
  const int day = date.IsZero() ? 1 : std::clamp(date.ToYmd().day, 1, std::max(days, 1));
  return (month - firstMonth) * kPointsPerMonth + day - 1;
}

// Series are addressed by key alone, so two groups with the same key drive one series.
void RegisterSeries(CGrafik& chart, const std::vector<const CAnalysisRow*>& totals) {
  for (const CAnalysisRow* total : totals) {
    if (total->selected)
      chart.SetSeries(total->key, total->name, 0);
    else
      chart.HideSeries(total->key);
  }
}
