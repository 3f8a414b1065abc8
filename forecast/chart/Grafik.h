#pragma once
// CGrafik: the values behind one chart of a graph screen. Per series (an
// account, a category, a contract ...) one value per point of a time axis of
// months or days; its users fill the values with the add, set and accumulate
// operations, and the scene builder (ChartScene.h) turns them into shapes.
// CGrafikView: the zoom and scroll window the charts of one screen share.
// User-interface thread only; no Qt.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "forecast/chart/ChartGeometry.h"

// Chart kinds.
inline constexpr int kChartDayLines = 1;
inline constexpr int kChartMonthBars = 2;
inline constexpr int kChartPie = 3;
inline constexpr int kChartStackedMonthBars = 4;
inline constexpr int kChartPairBars = 5;
inline constexpr int kChartDayBars = 6;
inline constexpr int kChartStackedDayBars = 7;
inline constexpr int kChartRangeBars = 8;

inline constexpr int kChartSeriesSlots = 40;
// A day chart gives every month this many points; only as many as the month
// has days carry a day.
inline constexpr int kPointsPerMonth = 32;

// Kinds 1, 6 and 7.
bool IsDayKind(int kind);
// Kinds 4 and 7: each series starts where the previous one ended.
bool IsStackedKind(int kind);
// Kinds 5 and 8 draw one position per two points.
bool IsPairKind(int kind);

// The colour slot a series number gets when its user gives none: 1-12 the
// twelve named colours, 13-39 slots 16-42, 40 slot 0.
int DefaultSeriesColor(int number);

struct CChartSeries {
  int id = 0;
  int color = 0;  // slot of the colour table
  std::string name;
  bool shown = false;
};

// The window a screen's charts show. Reset on every recomputation; the first
// chart laid out afterwards fills it with its full range.
struct CGrafikView {
  bool set = false;
  CValueRange shown;
  int firstMonth = 0;
  CValueRange full;
  int fullFirstMonth = 0;

  void Reset() { set = false; }
  friend bool operator==(const CGrafikView&, const CGrafikView&) = default;
};

enum class ENavigate {
  Full,   // "[*]"
  Upper,  // the upper up-down: the shown maximum
  Lower,  // the lower up-down: the shown minimum
  Month,  // the horizontal up-down: the first month shown
};

class CGrafik {
 public:
  // Name lengths are cut to this many characters.
  static constexpr int kNameChars = 51;

  // Sets the kind (1 ... 8) and a matrix of seriesCount (at most 40) rows of
  // points values, all 0. The series table, the id numbers and the value
  // range start again: every user registers its series after Init.
  void Init(int kind, int seriesCount, int points);
  // Every value 0.
  void Clear();
  // The first and last month of the axis (month ids).
  void SetMonths(int firstMonth, int lastMonth);

  // Numbers the id on first use (1, 2, ... in that order), stores the name
  // (cut to 51 characters) and the colour (0: DefaultSeriesColor of the
  // number) and shows the series. Returns the number, 0 when all 40 are
  // taken by other ids.
  int SetSeries(int id, std::string_view name, int color);
  // Numbers the id like SetSeries and hides its series.
  int HideSeries(int id);
  // The number of the id, 0 when it has none.
  int Number(int id) const;
  // The colour of the id's series, 0 when it has no number.
  int SeriesColor(int id) const;

  // The value operations ignore a point outside 0 ... points - 1 and an id
  // without a number or with one beyond the series count.
  void AddValue(int id, int point, double value);
  void SetValue(int id, int point, double value);
  // 0 where the guards above would ignore a change.
  double GetValue(int id, int point) const;
  // For a shown series: adds value to the points from ... to (to -1: the
  // last point), and widens the value range by the new values.
  void AddFromPoint(int id, double value, int from, int to);
  // Running sums: in every shown series every point after the first adds the
  // already summed point before it. Widens the value range by the sums.
  void Accumulate();
  // The value range anew from the shown series (ValueRange).
  void UpdateRange();
  // What the axis has to hold, over every point of the shown series, point 0
  // included, starting from 0: for stacked kinds the sums of each point, for
  // the others the single values.
  CValueRange ValueRange() const;
  // The range as the operations above left it.
  const CValueRange& Range() const { return range_; }

  int Kind() const { return kind_; }
  int SeriesCount() const { return seriesCount_; }
  int Points() const { return points_; }
  // Months for day kinds (32 points each), pairs of points for kinds 5 and
  // 8, else points.
  int Positions() const;
  int FirstMonth() const { return firstMonth_; }
  int LastMonth() const { return lastMonth_; }

  // Series 1 ... 40 as the screens read them; number 0 and numbers beyond 40
  // give an empty series.
  const CChartSeries& Series(int number) const;
  // The value of series number at point; 0 outside.
  double Value(int number, int point) const;
  // The sum of the series' values: its share in a pie.
  double SeriesSum(int number) const;
  // What a pie divides: the sums above 0 of the shown series.
  double PieTotal() const;
  // The series numbers with a shown flag, ascending.
  std::vector<int> ShownSeries() const;

  // The navigation view shared with the screen's other charts; not owned,
  // must outlive the chart's use. Null: the chart always shows its whole
  // range.
  void SetView(CGrafikView* view) { view_ = view; }
  CGrafikView* View() const { return view_; }
  // Where the last scene was laid out (kept for PointAtX, HitTest and
  // Navigate).
  const CChartGeometry& Geometry() const { return geometry_; }
  void SetGeometry(const CChartGeometry& geometry) { geometry_ = geometry; }

  // Changes the shared view by delta clicks (positive: up, later). Returns 1
  // when the view changed, 0 when it is not set or a limit stops the move.
  //  Full: shown maximum, minimum and first month become the full ones.
  //  Upper: the shown maximum moves by delta labelled steps of the current
  //   scale while it stays above the shown minimum and not above the full
  //   maximum; when that step does not fit, the smaller steps of the scale
  //   table are tried in turn.
  //  Lower: the shown minimum moves by delta labelled steps while it stays
  //   below the shown maximum and not below the full minimum.
  //  Month: the first month shown moves by delta months, not before the full
  //   first month and not after the chart's last month.
  int Navigate(ENavigate action, int delta);

 private:
  bool IsCell(int number, int point) const;
  double& Cell(int number, int point) { return values_[static_cast<std::size_t>(number) * points_ + point]; }
  double Cell(int number, int point) const { return values_[static_cast<std::size_t>(number) * points_ + point]; }
  int NumberOrNew(int id);
  void Widen(double value);

  int kind_ = kChartDayLines;
  int seriesCount_ = 0;
  int points_ = 0;
  int firstMonth_ = 0;
  int lastMonth_ = 0;
  std::array<CChartSeries, kChartSeriesSlots + 1> series_{};
  int numbered_ = 0;
  std::unordered_map<int, int> numbers_;
  // Row n holds series n (row 0 holds none), one block for the whole chart.
  std::vector<double> values_;
  CValueRange range_;
  CGrafikView* view_ = nullptr;
  CChartGeometry geometry_;
};
