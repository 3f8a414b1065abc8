#include <algorithm>

#include "forecast/chart/ChartLayout.h"
#include "forecast/chart/ChartParts.h"
#include "forecast/chart/Grafik.h"

namespace {

constexpr double kSwatchWidth = 60.0;
// The gap under the month labels before the legend.
constexpr double kLegendTopGap = 15.0;

bool HasAxes(int kind) { return kind != kChartPie && kind != kChartRangeBars; }

void AddKindDrawing(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry) {
  switch (chart.Kind()) {
    case kChartDayLines: AddDayLines(scene, chart, geometry); break;
    case kChartPie: AddPie(scene, chart, geometry); break;
    case kChartStackedMonthBars: AddStackedBars(scene, chart, geometry); break;
    case kChartDayBars:
    case kChartStackedDayBars: AddDayBars(scene, chart, geometry); break;
    case kChartMonthBars:
    case kChartPairBars:
    case kChartRangeBars: AddSideBySideBars(scene, chart, geometry); break;
    default: break;
  }
}

// Under the plot: a framed box with a swatch and the name of every shown
// series, in as many columns of the widest entry as fit the plot's width,
// filled row by row.
void AddLegend(CChartScene& scene, const CGrafik& chart, const IChartTextMeasurer& measurer) {
  const std::vector<int> shown = chart.ShownSeries();
  if (shown.empty()) return;
  const double margin = std::max(2, scene.textHeight / 4);
  double widestName = 0.0;
  for (const int number : shown) widestName = std::max(widestName, measurer.TextWidth(chart.Series(number).name));
  const double columnWidth = widestName + kSwatchWidth + 4 * margin;
  const int columns = std::max(1, static_cast<int>(scene.plot.Width() / columnWidth));
  const int rows = (static_cast<int>(shown.size()) + columns - 1) / columns;
  const double rowHeight = scene.textHeight + 2 * margin;
  const double left = scene.plot.left;
  const double top = scene.plot.bottom + kLegendTopGap + scene.textHeight + margin;
  const int usedColumns = std::min(columns, static_cast<int>(shown.size()));
  scene.boxes.push_back({{left, top, left + usedColumns * columnWidth, top + rows * rowHeight}, kChartTextColor});
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const CChartSeries& series = chart.Series(shown[i]);
    const double x = left + static_cast<double>(i % columns) * columnWidth + margin;
    const double y = top + static_cast<double>(i / columns) * rowHeight + margin;
    scene.boxes.push_back({{x, y, x + kSwatchWidth, y + scene.textHeight}, series.color, true, shown[i]});
    scene.texts.push_back(
        {series.name, {x + kSwatchWidth + margin, y + scene.textHeight / 2.0}, EHAlign::Left, EVAlign::Centre});
  }
}

}  // namespace

CChartScene BuildChartScene(CGrafik& chart, const CRectF& frame, const CChartMedium& medium,
                            const IChartTextMeasurer& measurer) {
  const CChartGeometry geometry = LayOutChart(chart, frame, medium, measurer);
  CChartScene scene;
  scene.frame = frame;
  scene.plot = geometry.plot;
  scene.textHeight = medium.textHeight;
  if (!geometry.HasPlot()) return scene;
  if (HasAxes(chart.Kind())) {
    AddValueAxis(scene, chart, geometry);
    AddMonthAxis(scene, chart, geometry);
  }
  AddKindDrawing(scene, chart, geometry);
  return scene;
}

CChartScene BuildPrintScene(CGrafik& chart, const CRectF& page, int rowHeight, const IChartTextMeasurer& measurer) {
  const CRectF band{page.left, page.top, page.right, std::min(page.bottom, page.top + page.Width() / 2)};
  CChartScene scene = BuildChartScene(chart, band, PrintMedium(rowHeight), measurer);
  if (scene.plot.Height() > 0 && scene.plot.Width() > 0) AddLegend(scene, chart, measurer);
  return scene;
}
