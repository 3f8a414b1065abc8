#pragma once
// The figures behind the analysis screens ("Analyse Einahmen/Ausgaben",
// "Analyse Verträge", "Grafik Abschluss"): one row per (group, key, month),
// where the group is the direction, contract type or statistic, the key the
// category, contract or account, and month 0 the key's total row. The rows
// are computed anew on every filter change; only which keys the user
// switched off survives a computation. No Qt.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "storage/Date.h"

class CGrafik;

struct CAnalysisRow {
  int group = 0;
  int key = 0;
  int month = 0;  // 0: the key's total row
  std::string name;
  CDate date;
  double value = 0.0;
  // A second figure of the screen (117: the expected amount).
  double second = 0.0;
  // Total rows: the smallest and largest month value that is not 0 (0: none).
  double minimum = 0.0;
  double maximum = 0.0;
  int months = 0;  // total rows: the months of the range
  bool selected = true;
  int total = -1;  // month rows: index of the key's total row

  bool IsTotal() const { return month == 0; }
};

// A counted value at its point of a day chart, kept for the day chart.
struct CAnalysisDayValue {
  int key = 0;
  int point = 0;
  double value = 0.0;
};

class CAnalysisRows {
 public:
  // Names are cut to this many characters.
  static constexpr int kNameChars = 47;

  // Drops every row; the keys switched off stay switched off.
  void Clear();
  // The key's total row, made with the name when it is new.
  CAnalysisRow& Total(int group, int key, std::string_view name);
  // The key's row of the month, made (with its total row) when it is new.
  CAnalysisRow& Month(int group, int key, std::string_view name, int month);
  // Adds value to the key's month row and to its total row; a date that is
  // not zero becomes the month row's date.
  void Add(int group, int key, std::string_view name, int month, double value, CDate date);
  // Every total row takes the smallest and largest value of its month rows
  // (months with 0 do not count) and the number of months of the range.
  void CloseTotals(int months);

  const std::vector<CAnalysisRow>& Rows() const { return rows_; }
  // The total rows in the order the keys first appeared.
  std::vector<const CAnalysisRow*> Totals() const;
  const CAnalysisRow* Find(int group, int key, int month) const;
  // The value of the key's month, 0 when the month has no row.
  double ValueOf(int group, int key, int month) const;

  // Whether the key's series is shown; new keys are.
  bool IsSelected(int key) const { return !hidden_.contains(key); }
  void Select(int key, bool selected);
  void SelectAll();

 private:
  std::vector<CAnalysisRow> rows_;
  std::map<std::tuple<int, int, int>, int> index_;
  std::set<int> hidden_;
};

// The months first ... last (0 when last lies before first).
int MonthsInRange(int first, int last);
// How a filter description begins: the label of the month when both are
// equal, else "von März 2007 bis Mai 2007".
std::string RangeDescription(int first, int last);
// The message when months of the range could not be brought into memory.
std::string RangeNotReadText(int first, int last);
// The chart's point of a day of a month in a day chart starting with
// firstMonth: 32 points per month; a day beyond the month's end falls on its
// last day, a zero date on its first.
int DayPoint(int firstMonth, int month, CDate date);
// The keys' series of the chart in the order of the total rows, shown when
// selected, named after the key, coloured by their number.
void RegisterSeries(CGrafik& chart, const std::vector<const CAnalysisRow*>& totals);
