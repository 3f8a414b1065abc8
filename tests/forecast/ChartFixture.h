#pragma once
// Charts for the chart tests: frames sized by the plot they give, and a
// measurer of 10 pixels per character.

#include <initializer_list>
#include <string>
#include <utility>

#include "forecast/chart/ChartLayout.h"
#include "forecast/chart/Grafik.h"
#include "model/MonthMath.h"

inline const int kJanuary2008 = MonthId(2008, 1);

// The frame whose plot (screen insets) is plotWidth x plotHeight at (60, 27).
inline CRectF FrameForPlot(double plotWidth, double plotHeight) {
  return {0.0, 0.0, kPlotLeftInset + plotWidth + kPlotRightInset, kPlotTopInset + plotHeight + kPlotBottomInset};
}

inline const CFixedCharMeasurer& TenPixelMeasurer() {
  static const CFixedCharMeasurer measurer(10.0);
  return measurer;
}

// Series id i + 1 named by names[i], default colours, values at points 0, 1 ...
struct CSeriesValues {
  std::string name;
  std::initializer_list<double> values;
};
inline void FillSeries(CGrafik& chart, std::initializer_list<CSeriesValues> series) {
  int id = 0;
  for (const CSeriesValues& s : series) {
    chart.SetSeries(++id, s.name, 0);
    int point = 0;
    for (const double value : s.values) chart.SetValue(id, point++, value);
  }
}

inline CChartScene ScreenScene(CGrafik& chart, double plotWidth, double plotHeight) {
  return BuildChartScene(chart, FrameForPlot(plotWidth, plotHeight), kScreenMedium, TenPixelMeasurer());
}
