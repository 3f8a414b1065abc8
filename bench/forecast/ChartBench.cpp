// Building chart scenes (the drawing itself is the screens' part): the
// forecast's day chart over five years with 20 accounts, and the most
// crowded chart there is, day bars over ten years with 40 series, both into
// a 1280 x 720 frame.

#include <benchmark/benchmark.h>

#include <cmath>

#include "forecast/chart/ChartLayout.h"
#include "forecast/chart/Grafik.h"
#include "model/MonthMath.h"

namespace {

const CRectF kFrame{0, 0, 1280, 720};

// Every series with a value on every day, varying from day to day and
// between series; day charts of balances are accumulated.
CGrafik FilledChart(int kind, int months, int series) {
  CGrafik chart;
  const int first = MonthId(2010, 1);
  chart.Init(kind, series, months * kPointsPerMonth);
  chart.SetMonths(first, first + months - 1);
  for (int id = 1; id <= series; ++id) {
    chart.SetSeries(id, "Konto", 0);
    for (int point = 0; point < chart.Points(); ++point)
      chart.SetValue(id, point, 40.0 * std::sin(point * 0.1 + id) + (id % 3) * 5.0);
  }
  if (kind == kChartDayLines) chart.Accumulate();
  chart.UpdateRange();
  return chart;
}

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
