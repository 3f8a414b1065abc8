#pragma once
// The parts the scene builder puts together (ChartSceneBuilder.cpp); each
// adds its shapes to the scene from the chart's values and the geometry it
// was laid out with. REQUIRES: geometry.HasPlot().

#include "forecast/chart/ChartScene.h"

class CGrafik;

// The month axis along the plot's bottom with its labels and ticks.
void AddMonthAxis(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry);
// The value axis with ticks and labels; for kinds other than 1 the back
// wall behind the plot.
void AddValueAxis(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry);

// Kind 1.
void AddDayLines(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry);
// Kinds 2, 5 and 8: the shown series side by side in each position.
void AddSideBySideBars(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry);
// Kind 4: one bar per position, the series stacked.
void AddStackedBars(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry);
// Kinds 6 and 7: bars in every day of every month.
void AddDayBars(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry);
// Kind 3.
void AddPie(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry);

// A 3D bar from pixel row yFrom (its start: the zero line or where the
// previous stacked series ended) to yTo, clipped to the plot; a bar wholly
// outside or without height or width adds nothing. Its front is in colour
// 0 when it grows downwards.
void AddBar(CChartScene& scene, const CChartGeometry& geometry, double x, double width, double yFrom, double yTo,
            int color, int shade, int series);
