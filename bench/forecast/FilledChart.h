#pragma once
// The charts the chart benchmarks draw: every series with a value on every
// point, varying from point to point and between series; day charts of
// balances are accumulated.

#include <cmath>

#include "forecast/chart/Grafik.h"
#include "model/MonthMath.h"

inline CGrafik FilledChart(int kind, int months, int series) {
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
