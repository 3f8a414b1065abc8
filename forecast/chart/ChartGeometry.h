#pragma once
// Where a chart was laid out: the plot rectangle, the value scale and the
// widths of the x positions, in the pixels of the device drawn on.

#include "forecast/chart/ChartScale.h"

struct CPointF {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const CPointF&, const CPointF&) = default;
};

struct CRectF {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  bool Contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  friend bool operator==(const CRectF&, const CRectF&) = default;
};

// What differs between the screen and a printed page.
struct CChartMedium {
  double maxBarWidth = 20.0;
  CPointF depth{10.0, -5.0};  // the 3D offset of top and side faces
  int textHeight = 20;
  bool print = false;
};
inline constexpr CChartMedium kScreenMedium{};
// The print medium for a print row height.
inline constexpr CChartMedium PrintMedium(int rowHeight) { return {100.0, {40.0, -20.0}, rowHeight, true}; }

struct CChartGeometry {
  bool laidOut = false;
  CChartMedium medium;
  CRectF frame;
  CRectF plot;
  double labelWidth = 0.0;
  CScaleStep scale;
  // The value axis from its top to its bottom (the shown range, rounded to
  // the scale).
  CValueRange axis;
  double pixelsPerUnit = 0.0;
  // The first x position shown and the pixels each position is wide.
  int firstPosition = 0;
  int positionsShown = 1;
  double pixelsPerPosition = 0.0;
  // Months one month label covers.
  int monthLabelStep = 1;

  // Where value lies; outside the plot for values beyond the axis.
  double Y(double value) const { return plot.top + (axis.maximum - value) * pixelsPerUnit; }
  double PositionX(int position) const { return plot.left + (position - firstPosition) * pixelsPerPosition; }
  bool HasPlot() const { return laidOut && plot.Height() > 0 && plot.Width() > 0; }
};
