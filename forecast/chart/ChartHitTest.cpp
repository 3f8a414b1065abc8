/*
 * Maps a pointer position over the chart's last layout, as returned by chart.Geometry(), back to a
 * series and a data point, and formats the texts shown for them. The series comes from the colour
 * slot under the pointer. The point comes from x alone: PositionAtX uses the geometry's
 * firstPosition and pixelsPerPosition, and DayPointAtX then finds the day within that month.
 * HitTest chooses the texts by chart kind.
 */
#include "forecast/chart/ChartHitTest.h"

#include <algorithm>
#include <cmath>

#include "forecast/chart/Grafik.h"
#include "model/MonthMath.h"
#include "storage/StrFormat.h"

namespace {

// The position under x (x within the plot).
int PositionAtX(const CGrafik& chart, const CChartGeometry& geometry, double x) {
  // Example: plot.left 50, 30 pixels per position, firstPosition 2, x 125: floor(2.5) = 2, so
  // position 4. The clamp keeps the right edge on the last position.
  const int offset = static_cast<int>(std::floor((x - geometry.plot.left) / geometry.pixelsPerPosition));
  return std::clamp(geometry.firstPosition + offset, 0, std::max(0, chart.Positions() - 1));
}

int DayPointAtX(const CGrafik& chart, const CChartGeometry& geometry, double x) {
  const int position = PositionAtX(chart, geometry, x);
  const int days = DaysInMonthOfId(AddMonths(chart.FirstMonth(), position));
  const double dayWidth = geometry.pixelsPerPosition / days;
  const int day = static_cast<int>(std::floor((x - geometry.PositionX(position)) / dayWidth));
  // The clamp keeps x at the month's right edge on its last day.
  return position * kPointsPerMonth + std::clamp(day, 0, days - 1);
}

std::string Euro(double value) { return StrFormat("EUR %0.2f", value); }

std::string DayText(const CGrafik& chart, int point) {
  const CYearMonth month = YearMonthOfId(AddMonths(chart.FirstMonth(), point / kPointsPerMonth));
  return StrFormat("%02d.%02d.%04d", point % kPointsPerMonth + 1, month.month, month.year);
}

std::string ShareText(const CGrafik& chart, int number) {
  const double value = chart.SeriesSum(number);
  const double total = chart.PieTotal();
  // Zero, negative and NaN totals all fall back to the amount alone.
  if (!(total > 0.0)) return Euro(value);
  return StrFormat("EUR %0.2f (%0.2f %s)", value, value / total * 100.0, "%");
}

}  // namespace

int SeriesOfColor(const CGrafik& chart, int colorSlot) {
  // kNoColorSlot and any other negative slot give 0, which HitTest treats as no series.
  if (colorSlot < 0) return 0;
  for (const int number : chart.ShownSeries())
    if (chart.Series(number).color == colorSlot) return number;
  return 0;
}

int PointAtX(const CGrafik& chart, double x) {
  const CChartGeometry& geometry = chart.Geometry();
  if (!geometry.HasPlot() || x < geometry.plot.left || x > geometry.plot.right) return -1;
  const int kind = chart.Kind();
  if (IsDayKind(kind)) return DayPointAtX(chart, geometry, x);
  if (kind == kChartPie) return 0;
  const int position = PositionAtX(chart, geometry, x);
  // Pair kinds return the pair's first point; HitTest reads point + 1 for the second.
  return IsPairKind(kind) ? 2 * position : position;
}

std::vector<std::string> HitTest(const CGrafik& chart, double x, double y, int colorSlot) {
  const CChartGeometry& geometry = chart.Geometry();
  const int number = SeriesOfColor(chart, colorSlot);
  if (number == 0 || !geometry.HasPlot() || !geometry.plot.Contains(x, y)) return {};
  const std::string& name = chart.Series(number).name;
  const int point = PointAtX(chart, x);
  const int kind = chart.Kind();
  if (IsDayKind(kind)) return {name, DayText(chart, point), Euro(chart.Value(number, point))};
  if (kind == kChartPie) return {name, ShareText(chart, number)};
  // Here point is the lower bound and point + 1 the upper one.
  if (kind == kChartRangeBars)
    return {name, StrFormat("Obere Schranke EUR %0.2f", chart.Value(number, point + 1)),
            StrFormat("Untere Schranke EUR %0.2f", chart.Value(number, point))};
  // Pair kinds halve the point back to its month position.
  const int position = IsPairKind(kind) ? point / 2 : point;
  return {name, MonthLabel(AddMonths(chart.FirstMonth(), position)), Euro(chart.Value(number, point))};
}
