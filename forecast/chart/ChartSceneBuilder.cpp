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
class CLegendLayout {
 public:
  CLegendLayout(const CChartScene& scene, const CGrafik& chart, const IChartTextMeasurer& measurer)
      : shown_(chart.ShownSeries()), margin_(std::max(2, scene.textHeight / 4)), textHeight_(scene.textHeight) {
    double widestName = 0.0;
    for (const int number : shown_) widestName = std::max(widestName, measurer.TextWidth(chart.Series(number).name));
    columnWidth_ = widestName + kSwatchWidth + 4 * margin_;
    columns_ = std::max(1, static_cast<int>(scene.plot.Width() / columnWidth_));
    rows_ = (static_cast<int>(shown_.size()) + columns_ - 1) / columns_;
    rowHeight_ = textHeight_ + 2 * margin_;
    left_ = scene.plot.left;
    top_ = scene.plot.bottom + kLegendTopGap + textHeight_ + margin_;
  }

  // Where the legend ends; the plot's bottom without a legend.
  double Bottom() const { return shown_.empty() ? top_ : top_ + rows_ * rowHeight_; }

  void AddTo(CChartScene& scene, const CGrafik& chart) const {
    if (shown_.empty()) return;
    const int usedColumns = std::min(columns_, static_cast<int>(shown_.size()));
    scene.boxes.push_back({{left_, top_, left_ + usedColumns * columnWidth_, Bottom()}, kChartTextColor});
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      const CChartSeries& series = chart.Series(shown_[i]);
      const double x = left_ + static_cast<double>(static_cast<int>(i) % columns_) * columnWidth_ + margin_;
      const double y = top_ + static_cast<double>(static_cast<int>(i) / columns_) * rowHeight_ + margin_;
      scene.boxes.push_back({{x, y, x + kSwatchWidth, y + textHeight_}, series.color, true, shown_[i]});
      scene.texts.push_back(
          {series.name, {x + kSwatchWidth + margin_, y + textHeight_ / 2.0}, EHAlign::Left, EVAlign::Centre});
    }
  }

 private:
  std::vector<int> shown_;
  double margin_;
  int textHeight_;
  double columnWidth_ = 0.0;
  int columns_ = 1;
  int rows_ = 0;
  double rowHeight_ = 0.0;
  double left_ = 0.0;
  double top_ = 0.0;
};

bool HasRoom(const CChartScene& scene) { return scene.plot.Height() > 0 && scene.plot.Width() > 0; }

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
  CRectF band{page.left, page.top, page.right, std::min(page.bottom, page.top + page.Width() / 2)};
  CChartScene scene = BuildChartScene(chart, band, PrintMedium(rowHeight), measurer);
  if (!HasRoom(scene)) return scene;
  // A legend of many series takes several rows: the plot gives up height
  // so that the legend ends inside the page rectangle, above what the page
  // prints below the chart.
  const double overflow = CLegendLayout(scene, chart, measurer).Bottom() - page.bottom;
  if (overflow > 0) {
    band.bottom -= overflow;
    scene = BuildChartScene(chart, band, PrintMedium(rowHeight), measurer);
    if (!HasRoom(scene)) return scene;
  }
  CLegendLayout(scene, chart, measurer).AddTo(scene, chart);
  return scene;
}
