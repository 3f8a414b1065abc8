#pragma once
// Laying a chart out in its frame (the control on screen, the chart band of
// a printed page) and building its scene.

#include <string_view>

#include "forecast/chart/ChartScene.h"

class CGrafik;

// Measures texts in the font the painter will use (injected, so the core
// needs no font).
class IChartTextMeasurer {
 public:
  virtual ~IChartTextMeasurer() = default;
  virtual double TextWidth(std::string_view text) const = 0;
};

// A measurer that gives every character the same width: for charts drawn
// without a font at hand, and for tests.
class CFixedCharMeasurer : public IChartTextMeasurer {
 public:
  explicit CFixedCharMeasurer(double charWidth) : charWidth_(charWidth) {}
  double TextWidth(std::string_view text) const override;

 private:
  double charWidth_;
};

// The insets of the plot within its frame.
inline constexpr double kPlotTopInset = 27.0;
inline constexpr double kPlotBottomInset = 32.0;
inline constexpr double kPlotLeftInset = 60.0;
inline constexpr double kRangePlotLeftInset = 40.0;  // kind 8
inline constexpr double kPlotRightInset = 40.0;

// The geometry of the chart in frame: the value range (ValueRange), the
// plot within the insets (in print after the width of the widest value
// label), the shared view (filled from this chart when it is not set, else
// giving the shown range and first month), the scale and the widths of the
// positions. Stored in the chart as well.
CChartGeometry LayOutChart(CGrafik& chart, const CRectF& frame, const CChartMedium& medium,
                           const IChartTextMeasurer& measurer);

// The chart's shapes in frame: axes (except kinds 3 and 8), then the
// kind's drawing. Empty but for frame and plot when the plot has no height
// or width.
CChartScene BuildChartScene(CGrafik& chart, const CRectF& frame, const CChartMedium& medium,
                            const IChartTextMeasurer& measurer);
// The chart on a printed page: the scene in the chart band (from the page's
// top to the smaller of its bottom and half its width) with print sizes,
// and a legend of the shown series under the plot.
CChartScene BuildPrintScene(CGrafik& chart, const CRectF& page, int rowHeight, const IChartTextMeasurer& measurer);
