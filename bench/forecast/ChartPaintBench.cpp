// Charts drawn with Qt into a 1280 x 720 image as the chart widget draws
// them (antialiased, the chart font): redrawing the cached scene of the
// forecast's five-year day chart with 20 accounts, building that scene
// with the font's metrics, building and drawing the most crowded chart
// (day bars over ten years with 40 series), and naming what lies under the
// pointer from a rendered pick image.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "bench/forecast/FilledChart.h"
#include "forecast/screens/ChartPainter.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const CRectF kFrame{0, 0, kWidth, kHeight};

CChartScene ScreenScene(CGrafik& chart) {
  const CQtTextMeasurer measurer(ChartScreenFont());
  return BuildChartScene(chart, kFrame, kScreenMedium, measurer);
}

void Draw(QImage& image, const CChartScene& scene) {
  image.fill(kChartBackground);
  QPainter painter(&image);
  painter.setFont(ChartScreenFont());
  PaintChartScene(painter, scene, ProcessColorTable());
}

void BM_RedrawCachedFiveYearDayLineScene(benchmark::State& state) {
  CGrafik chart = FilledChart(kChartDayLines, 60, 20);
  const CChartScene scene = ScreenScene(chart);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    Draw(image, scene);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RedrawCachedFiveYearDayLineScene)->Unit(benchmark::kMillisecond);

void BM_BuildFiveYearDayLineSceneWithFontMetrics(benchmark::State& state) {
  CGrafik chart = FilledChart(kChartDayLines, 60, 20);
  for (auto _ : state) {
    const CChartScene scene = ScreenScene(chart);
    benchmark::DoNotOptimize(scene.polylines.data());
  }
}
BENCHMARK(BM_BuildFiveYearDayLineSceneWithFontMetrics)->Unit(benchmark::kMillisecond);

void BM_BuildAndDrawTenYearDayBarsOf40Series(benchmark::State& state) {
  CGrafik chart = FilledChart(kChartDayBars, 120, 40);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    const CChartScene scene = ScreenScene(chart);
    Draw(image, scene);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_BuildAndDrawTenYearDayBarsOf40Series)->Unit(benchmark::kMillisecond);

void BM_HitTestOnARenderedPickImage(benchmark::State& state) {
  CGrafik chart = FilledChart(kChartDayLines, 60, 20);
  const CChartScene scene = ScreenScene(chart);
  const QImage pick = RenderPickImage(scene, chart, ProcessColorTable());
  const CPointF vertex = scene.polylines.front().points[scene.polylines.front().points.size() / 2];
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = PickTexts(pick, chart, ProcessColorTable(), vertex.x, vertex.y).size();
    benchmark::DoNotOptimize(lines);
  }
  if (lines == 0) state.SkipWithError("the pick image named no series");
}
BENCHMARK(BM_HitTestOnARenderedPickImage)->Unit(benchmark::kMicrosecond);

}  // namespace

// Fonts and painting need a GUI application; no display is needed.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  ProcessColorTable().FillStandard();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
