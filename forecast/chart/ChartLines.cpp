// The day lines of kind 1 and the pie of kind 3.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "forecast/chart/ChartParts.h"
#include "forecast/chart/Grafik.h"
#include "model/MonthMath.h"

namespace {

// The pie's first sector starts here; CChartSector angles run counter-clockwise from three
// o'clock.
constexpr double kPieStartDegrees = 90.0;  // twelve o'clock

// The part of the segment a-b between the rows top and bottom; none when it
// lies wholly above or below.
std::optional<std::pair<CPointF, CPointF>> ClipToBand(CPointF a, CPointF b, double top, double bottom) {
  // A non-finite row yields no segment, so the collector flushes and the line resumes as a new
  // polyline after the gap.
  if (!std::isfinite(a.y) || !std::isfinite(b.y)) return std::nullopt;
  if ((a.y < top && b.y < top) || (a.y > bottom && b.y > bottom)) return std::nullopt;
  // The point where the segment crosses row y: a=(0,0), b=(10,20), y=5 gives (2.5,5). Only used
  // when one end lies outside the band and the other not beyond the same edge, so b.y - a.y is not
  // 0.
  auto at = [&](double y) { return CPointF{a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), y}; };
  auto inside = [&](CPointF p) { return p.y < top ? at(top) : (p.y > bottom ? at(bottom) : p); };
  return std::pair{inside(a), inside(b)};
}

// Collects a series' segments into polylines, starting a new one wherever
// the line left the plot.
class CPolylineCollector {
 public:
  CPolylineCollector(CChartScene& scene, int color, int series) : scene_(scene), line_{{}, color, series} {}
  // Flushing here emits the last polyline, so each series' line is finished when its collector
  // goes out of scope.
  ~CPolylineCollector() { Flush(); }

  void Add(CPointF a, CPointF b, const CRectF& plot) {
    const auto clipped = ClipToBand(a, b, plot.top, plot.bottom);
    if (!clipped) return Flush();
    // A segment extends the polyline only when its start equals the last point; a start moved onto
    // the band's edge by clipping begins a new one.
    if (line_.points.empty() || !(line_.points.back() == clipped->first)) {
      Flush();
      line_.points.push_back(clipped->first);
    }
    line_.points.push_back(clipped->second);
  }

 private:
  void Flush() {
    // A run of a single point draws nothing and is dropped.
    if (line_.points.size() >= 2) scene_.polylines.push_back(line_);
    line_.points.clear();
  }

  CChartScene& scene_;
  CChartPolyline line_;
};

}  // namespace

void AddDayLines(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry) {
  for (const int number : chart.ShownSeries()) {
    CPolylineCollector collector(scene, chart.Series(number).color, number);
    // previous lives across months, so the line runs on from one month's last day to the next
    // month's first.
    std::optional<CPointF> previous;
    for (int position = geometry.firstPosition; position < chart.Positions(); ++position) {
      // Only the month's real days: no 30 February.
      const int days = DaysInMonthOfId(AddMonths(chart.FirstMonth(), position));
      // Each month's slot is split into its real days: 62 pixels for February's 28 days gives
      // about 2.21 pixels a day, and points 28 to 31 of its block are skipped.
      const double dayWidth = geometry.pixelsPerPosition / days;
      for (int day = 0; day < days; ++day) {
        const CPointF vertex{geometry.PositionX(position) + day * dayWidth,
                             geometry.Y(chart.Value(number, position * kPointsPerMonth + day))};
        if (previous) collector.Add(*previous, vertex, geometry.plot);
        previous = vertex;
      }
    }
  }
}

void AddPie(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry) {
  const double total = chart.PieTotal();
  const CRectF& plot = geometry.plot;
  const double radius = std::min(plot.Width(), plot.Height()) / 2;
  if (!(total > 0.0) || !(radius > 0.0)) return;
  const CPointF centre{(plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2};
  double start = kPieStartDegrees;
  for (const int number : chart.ShownSeries()) {
    const double value = chart.SeriesSum(number);
    // PieTotal counts sums at or below 0 as 0 and they draw no sector, so the drawn spans add up
    // to 360: sums 300 and 100 give 270 degrees from 90, then 90 degrees from 360.
    if (!(value > 0.0)) continue;
    const double span = value / total * 360.0;
    scene.sectors.push_back({centre, radius, start, span, chart.Series(number).color, number});
    start += span;
  }
}
