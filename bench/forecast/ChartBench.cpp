// Building chart scenes (the drawing itself is the screens' part): the
// forecast's day chart over five years with 20 accounts, and the most
// crowded chart there is, day bars over ten years with 40 series, both into
// a 1280 x 720 frame.

#include <benchmark/benchmark.h>

#include "bench/forecast/FilledChart.h"
#include "forecast/chart/ChartLayout.h"

namespace {

const CRectF kFrame{0, 0, 1280, 720};

void BuildScenes(benchmark::State& state, CGrafik& chart) {
  const CFixedCharMeasurer measurer(7.0);
  std::size_t shapes = 0;
  for (auto _ : state) {
    const CChartScene scene = BuildChartScene(chart, kFrame, kScreenMedium, measurer);
    shapes = scene.faces.size() + scene.polylines.size() + scene.lines.size();
    benchmark::DoNotOptimize(shapes);
  }
  state.counters["shapes"] = static_cast<double>(shapes);
}

void BM_BuildFiveYearDayLineScene(benchmark::State& state) {
  CGrafik chart = FilledChart(kChartDayLines, 60, 20);
  BuildScenes(state, chart);
}
BENCHMARK(BM_BuildFiveYearDayLineScene)->Unit(benchmark::kMillisecond);

void BM_BuildTenYearDayBarScene(benchmark::State& state) {
  CGrafik chart = FilledChart(kChartDayBars, 120, 40);
  BuildScenes(state, chart);
}
BENCHMARK(BM_BuildTenYearDayBarScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
