/*
 * Holds one chart's values in a flat matrix, one row per series number and one column per point,
 * and numbers caller ids 1 to 40 in the order they first appear. Init resets matrix, numbering and
 * range, so series are registered after it; the value operations reach rows through Number and
 * ignore cells outside the matrix. AddFromPoint and Accumulate widen the stored range as they
 * change values, while UpdateRange recomputes it from ValueRange.
 */
#include "forecast/chart/Grafik.h"

#include <algorithm>
#include <cmath>

#include "storage/Format.h"

namespace {

// Values are kept as whole numbers this far from 0 at most, so that the
// scale arithmetic never overflows an int.
constexpr double kRangeLimit = 1e9;

constexpr std::array<int, 12> kNamedSeriesColors = {2, 4, 5, 3, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int kFirstTableSeries = 13;
constexpr int kFirstTableSeriesColor = 16;

int WholeNumber(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), -kRangeLimit, kRangeLimit));
}

// Series returns this for an invalid number, so callers always get a reference.
const CChartSeries kNoSeries{};

}  // namespace

bool IsDayKind(int kind) { return kind == kChartDayLines || kind == kChartDayBars || kind == kChartStackedDayBars; }
bool IsStackedKind(int kind) { return kind == kChartStackedMonthBars || kind == kChartStackedDayBars; }
bool IsPairKind(int kind) { return kind == kChartPairBars || kind == kChartRangeBars; }

int DefaultSeriesColor(int number) {
  if (number >= 1 && number < kFirstTableSeries) return kNamedSeriesColors[number - 1];
  // 13 takes slot 16 and 39 slot 42; 40 fails this bound and falls through to 0.
  if (number >= kFirstTableSeries && number < kChartSeriesSlots)
    return kFirstTableSeriesColor + number - kFirstTableSeries;
  return 0;
}

void CGrafik::Init(int kind, int seriesCount, int points) {
  kind_ = kind;
  seriesCount_ = std::clamp(seriesCount, 0, kChartSeriesSlots);
  points_ = std::max(0, points);
  // seriesCount + 1 rows, since numbers start at 1 and row 0 stays unused.
  values_.assign(static_cast<std::size_t>(seriesCount_ + 1) * points_, 0.0);
  series_.fill(CChartSeries{});
  numbers_.clear();
  numbered_ = 0;
  range_ = {};
}

void CGrafik::Clear() { std::fill(values_.begin(), values_.end(), 0.0); }

void CGrafik::SetMonths(int firstMonth, int lastMonth) {
  firstMonth_ = firstMonth;
  lastMonth_ = lastMonth;
}

int CGrafik::Positions() const {
  if (IsDayKind(kind_)) return points_ / kPointsPerMonth;
  if (IsPairKind(kind_)) return points_ / 2;
  return points_;
}

int CGrafik::Number(int id) const {
  const auto it = numbers_.find(id);
  return it == numbers_.end() ? 0 : it->second;
}

int CGrafik::NumberOrNew(int id) {
  if (const int number = Number(id)) return number;
  // numbered_ is also the last number given, so the next id takes numbered_ + 1 until all 40 slots
  // are used.
  if (numbered_ == kChartSeriesSlots) return 0;
  numbers_.emplace(id, ++numbered_);
  series_[numbered_].id = id;
  return numbered_;
}

int CGrafik::SetSeries(int id, std::string_view name, int color) {
  const int number = NumberOrNew(id);
  if (number == 0) return 0;
  CChartSeries& series = series_[number];
  series.name = TruncateUtf8(name, kNameChars);
  series.color = color != 0 ? color : DefaultSeriesColor(number);
  series.shown = true;
  return number;
}

int CGrafik::HideSeries(int id) {
  const int number = NumberOrNew(id);
  if (number != 0) series_[number].shown = false;
  return number;
}

int CGrafik::SeriesColor(int id) const { return Series(Number(id)).color; }

const CChartSeries& CGrafik::Series(int number) const {
  return number >= 1 && number <= kChartSeriesSlots ? series_[number] : kNoSeries;
}

bool CGrafik::IsCell(int number, int point) const {
  return number >= 1 && number <= seriesCount_ && point >= 0 && point < points_;
}

double CGrafik::Value(int number, int point) const { return IsCell(number, point) ? Cell(number, point) : 0.0; }

void CGrafik::AddValue(int id, int point, double value) {
  const int number = Number(id);
  if (IsCell(number, point)) Cell(number, point) += value;
}

void CGrafik::SetValue(int id, int point, double value) {
  const int number = Number(id);
  if (IsCell(number, point)) Cell(number, point) = value;
}

double CGrafik::GetValue(int id, int point) const { return Value(Number(id), point); }

std::vector<int> CGrafik::ShownSeries() const {
  std::vector<int> shown;
  for (int number = 1; number <= seriesCount_; ++number)
    if (series_[number].shown) shown.push_back(number);
  return shown;
}

double CGrafik::SeriesSum(int number) const {
  double sum = 0.0;
  // The IsCell test in the loop condition makes an invalid number sum to 0 without reading
  // values_.
  for (int point = 0; point < points_ && IsCell(number, point); ++point) sum += Cell(number, point);
  return sum;
}

double CGrafik::PieTotal() const {
  double total = 0.0;
  for (const int number : ShownSeries()) total += std::max(0.0, SeriesSum(number));
  return total;
}

void CGrafik::Widen(double value) {
  const int whole = WholeNumber(value);
  range_.maximum = std::max(range_.maximum, whole);
  range_.minimum = std::min(range_.minimum, whole);
}

void CGrafik::AddFromPoint(int id, double value, int from, int to) {
  const int number = Number(id);
  if (!IsCell(number, std::max(from, 0)) || !series_[number].shown) return;
  // A negative to, or one past the end, means the last point: with 24 points, from 3 and to -1
  // covers 3 to 23.
  const int last = to < 0 || to >= points_ ? points_ - 1 : to;
  for (int point = std::max(from, 0); point <= last; ++point) Widen(Cell(number, point) += value);
}

void CGrafik::Accumulate() {
  for (const int number : ShownSeries()) {
    // Point 0 has nothing before it but still widens the range.
    if (points_ > 0) Widen(Cell(number, 0));
    // Sums in place: 5, -2, 4 become 5, 3, 7.
    for (int point = 1; point < points_; ++point) Widen(Cell(number, point) += Cell(number, point - 1));
  }
}

CValueRange CGrafik::ValueRange() const {
  const std::vector<int> shown = ShownSeries();
  // Starting both bounds at 0 keeps the zero line on the axis even when every value is positive.
  double maximum = 0.0;
  double minimum = 0.0;
  auto take = [&](double value) {
    maximum = std::max(maximum, value);
    minimum = std::min(minimum, value);
  };
  for (int point = 0; point < points_; ++point) {
    // For stacked kinds a point's shown series add up: 300 and -100 count as 200.
    if (IsStackedKind(kind_)) {
      double sum = 0.0;
      for (const int number : shown) sum += Cell(number, point);
      take(sum);
    } else {
      for (const int number : shown) take(Cell(number, point));
    }
  }
  return {WholeNumber(maximum), WholeNumber(minimum)};
}

void CGrafik::UpdateRange() { range_ = ValueRange(); }
