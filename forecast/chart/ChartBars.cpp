// The 3D bars of kinds 2, 4, 5, 6, 7 and 8.

#include <algorithm>
#include <vector>

#include "forecast/chart/ChartParts.h"
#include "forecast/chart/Grafik.h"
#include "model/MonthMath.h"

namespace {

// The pixels between the bars of neighbouring days, where a day is wider.
constexpr double kDayGap = 2.0;

// One bar of a series in a position: from one value to another.
struct CBarSpan {
  // from and to are values, not pixels; shade is added to the face shade, 1 giving the lighter
  // second bar of a pair.
  double from = 0.0;
  double to = 0.0;
  int shade = 0;
};

// Kind 2: from 0 to the value; kind 5: the pair's two values from 0, the
// second in a lighter shade; kind 8: from the lower bound (the pair's first
// point) to the upper one.
std::vector<CBarSpan> SpansOf(const CGrafik& chart, int number, int position) {
  // Pair kinds store two points for each position, at 2 * position and 2 * position + 1.
  switch (chart.Kind()) {
    case kChartPairBars:
      return {{0.0, chart.Value(number, 2 * position), 0}, {0.0, chart.Value(number, 2 * position + 1), 1}};
    case kChartRangeBars: return {{chart.Value(number, 2 * position), chart.Value(number, 2 * position + 1), 0}};
    default: return {{0.0, chart.Value(number, position), 0}};
  }
}

// One bar of the given width with the shown series stacked at point.
void AddStack(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry, const std::vector<int>& shown,
              int point, double x, double width) {
  // Each series starts where the one before ended; a negative value is drawn downward from the
  // running total and lowers it for the next series.
  double reached = 0.0;
  for (const int number : shown) {
    const double value = chart.Value(number, point);
    AddBar(scene, geometry, x, width, geometry.Y(reached), geometry.Y(reached + value), chart.Series(number).color, 0,
           number);
    reached += value;
  }
}

// Kind 6: the series that are not 0 at point share the width.
void AddDaySideBySide(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry,
                      const std::vector<int>& shown, int point, double x, double width) {
  // Series that are 0 at the point get no share. Example: three shown series, one of them 0, and a
  // width of 10 give two bars 5 pixels wide.
  std::vector<int> present;
  for (const int number : shown)
    if (chart.Value(number, point) != 0.0) present.push_back(number);
  if (present.empty()) return;
  const double barWidth = width / static_cast<double>(present.size());
  for (const int number : present) {
    AddBar(scene, geometry, x, barWidth, geometry.Y(0.0), geometry.Y(chart.Value(number, point)),
           chart.Series(number).color, 0, number);
    x += barWidth;
  }
}

}  // namespace

// Clips the bar to the plot on all sides and drops it when nothing is left, then adds the front
// face, the top face and the right side face, the last two shifted by medium.depth.
void AddBar(CChartScene& scene, const CChartGeometry& geometry, double x, double width, double yFrom, double yTo,
            int color, int shade, int series) {
  const CRectF& plot = geometry.plot;
  const double left = std::max(x, plot.left);
  const double right = std::min(x + width, plot.right);
  const double top = std::clamp(std::min(yFrom, yTo), plot.top, plot.bottom);
  const double bottom = std::clamp(std::max(yFrom, yTo), plot.top, plot.bottom);
  // Written as negated comparisons so that NaN coordinates are dropped as well.
  if (!(right > left) || !(bottom > top)) return;
  const CPointF d = geometry.medium.depth;
  // Screen y grows downward, so yTo > yFrom means the bar goes below its base. Its front face
  // takes kChartDownwardColor while top and side keep the series colour.
  const int front = yTo > yFrom ? kChartDownwardColor : color;
  scene.faces.push_back({{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}, front, shade, series});
  scene.faces.push_back(
      {{{{left, top}, {left + d.x, top + d.y}, {right + d.x, top + d.y}, {right, top}}}, color, shade, series});
  // The side face is kChartSideShade darker or lighter than the front, by the shade scale used for
  // drawing.
  scene.faces.push_back({{{{right, top}, {right + d.x, top + d.y}, {right + d.x, bottom + d.y}, {right, bottom}}},
                         color,
                         shade + kChartSideShade,
                         series});
}

void AddSideBySideBars(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry) {
  const std::vector<int> shown = chart.ShownSeries();
  if (shown.empty()) return;
  // Pair kinds draw two bars for each series.
  const int bars = static_cast<int>(shown.size()) * (chart.Kind() == kChartPairBars ? 2 : 1);
  const double slot = geometry.pixelsPerPosition;
  // One bar's width of the slot is left free, and the width is capped at maxBarWidth. Example: a
  // slot of 60 and two series of kind 5 give 4 bars of min(20, 12) = 12 pixels; the group of 48
  // starts 6 pixels into the slot.
  const double width = std::min(geometry.medium.maxBarWidth, slot / (bars + 1));
  for (int position = geometry.firstPosition; position < chart.Positions(); ++position) {
    double x = geometry.PositionX(position) + (slot - bars * width) / 2;
    for (const int number : shown) {
      for (const CBarSpan& span : SpansOf(chart, number, position)) {
        AddBar(scene, geometry, x, width, geometry.Y(span.from), geometry.Y(span.to), chart.Series(number).color,
               span.shade, number);
        x += width;
      }
    }
  }
}

void AddStackedBars(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry) {
  const std::vector<int> shown = chart.ShownSeries();
  const double slot = geometry.pixelsPerPosition;
  // Half the slot, capped; with no shown series AddStack draws nothing.
  const double width = std::min(geometry.medium.maxBarWidth, slot / 2);
  for (int position = geometry.firstPosition; position < chart.Positions(); ++position)
    AddStack(scene, chart, geometry, shown, position, geometry.PositionX(position) + (slot - width) / 2, width);
}

void AddDayBars(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry) {
  const std::vector<int> shown = chart.ShownSeries();
  if (shown.empty()) return;
  for (int position = geometry.firstPosition; position < chart.Positions(); ++position) {
    const int days = DaysInMonthOfId(AddMonths(chart.FirstMonth(), position));
    const double dayWidth = geometry.pixelsPerPosition / days;
    // Days too narrow for the gap give their bars the whole day.
    const double width = dayWidth > kDayGap ? dayWidth - kDayGap : dayWidth;
    for (int day = 0; day < days; ++day) {
      // Each month owns kPointsPerMonth points; only the first `days` of them are drawn.
      const int point = position * kPointsPerMonth + day;
      const double x = geometry.PositionX(position) + day * dayWidth + (dayWidth - width) / 2;
      // Stacked day bars pile up the series; the other day kind splits the day among the series
      // that are not 0.
      if (chart.Kind() == kChartStackedDayBars)
        AddStack(scene, chart, geometry, shown, point, x, width);
      else
        AddDaySideBySide(scene, chart, geometry, shown, point, x, width);
    }
  }
}
