#include "forecast/chart/ChartLayout.h"

#include <algorithm>

#include "forecast/chart/Grafik.h"
#include "model/MonthMath.h"
#include "storage/Format.h"

namespace {

bool HasMonthAxis(int kind) { return kind != kChartPie && kind != kChartRangeBars; }

// The width of the wider of the axis' end labels, as the value axis writes
// them (sign included), so that no label runs into the frame.
double ValueLabelWidth(const CValueRange& axis, const IChartTextMeasurer& measurer) {
  return std::max(measurer.TextWidth(ValueLabel(axis.maximum)), measurer.TextWidth(ValueLabel(axis.minimum)));
}

CRectF PlotIn(const CRectF& frame, int kind, double labelWidth) {
  const double left = kind == kChartRangeBars ? kRangePlotLeftInset : kPlotLeftInset;
  return {frame.left + left + labelWidth, frame.top + kPlotTopInset, frame.right - kPlotRightInset,
          frame.bottom - kPlotBottomInset};
}

// The range and first month to show: the view's, once the first chart laid
// out after a reset has filled it with its own.
void TakeView(const CGrafik& chart, const CValueRange& range, CValueRange& shown, int& firstMonth) {
  shown = range;
  firstMonth = chart.FirstMonth();
  CGrafikView* view = chart.View();
  if (view == nullptr) return;
  if (!view->set) {
    *view = {true, range, chart.FirstMonth(), range, chart.FirstMonth()};
    return;
  }
  shown = view->shown;
  firstMonth = view->firstMonth;
}

// The widest month label among the first year shown: every month name and
// the year the labels start in.
double WidestMonthLabel(const CGrafik& chart, int firstPosition, const IChartTextMeasurer& measurer) {
  double widest = 0.0;
  for (int position = firstPosition; position < firstPosition + 12; ++position)
    widest = std::max(widest, measurer.TextWidth(MonthLabel(AddMonths(chart.FirstMonth(), position))));
  return widest;
}

// The step table reckons with a screen's pixels per month; a printer's
// pixels are several times finer while its labels are as wide on paper, so
// on a page the next coarser step is taken until the labels no longer run
// into each other.
int FittingMonthLabelStep(int step, double pixelsPerMonth, double labelWidth) {
  constexpr double kLabelGap = 4.0;
  for (const int coarser : {1, 2, 3, 4, 6, 12}) {
    if (coarser < step) continue;
    if (coarser * pixelsPerMonth >= labelWidth + kLabelGap) return coarser;
  }
  return std::max(step, 12);
}

void LayOutPositions(const CGrafik& chart, int firstMonth, CChartGeometry& geometry) {
  const int positions = std::max(1, chart.Positions());
  geometry.firstPosition = HasMonthAxis(chart.Kind()) ? std::clamp(firstMonth - chart.FirstMonth(), 0, positions - 1) : 0;
  geometry.positionsShown = positions - geometry.firstPosition;
  geometry.pixelsPerPosition = geometry.plot.Width() / geometry.positionsShown;
  geometry.monthLabelStep = MonthLabelStep(geometry.pixelsPerPosition);
}

void FitMonthLabels(const CGrafik& chart, const IChartTextMeasurer& measurer, CChartGeometry& geometry) {
  if (!HasMonthAxis(chart.Kind())) return;
  geometry.monthLabelStep = FittingMonthLabelStep(geometry.monthLabelStep, geometry.pixelsPerPosition,
                                                  WidestMonthLabel(chart, geometry.firstPosition, measurer));
}

}  // namespace

double CFixedCharMeasurer::TextWidth(std::string_view text) const {
  return charWidth_ * static_cast<double>(Utf8Length(text));
}

CChartGeometry LayOutChart(CGrafik& chart, const CRectF& frame, const CChartMedium& medium,
                           const IChartTextMeasurer& measurer) {
  const CValueRange range = chart.ValueRange();
  CChartGeometry geometry;
  geometry.laidOut = true;
  geometry.medium = medium;
  geometry.frame = frame;
  geometry.plot = PlotIn(frame, chart.Kind(), 0.0);

  CValueRange shown;
  int firstMonth = 0;
  TakeView(chart, range, shown, firstMonth);
  geometry.scale = ChooseScale(shown, geometry.plot.Height());
  geometry.axis = AxisRange(shown, geometry.scale.labelled);
  if (medium.print) {
    geometry.labelWidth = ValueLabelWidth(geometry.axis, measurer);
    geometry.plot = PlotIn(frame, chart.Kind(), geometry.labelWidth);
  }
  geometry.pixelsPerUnit = geometry.plot.Height() / std::max(1, geometry.axis.maximum - geometry.axis.minimum);
  LayOutPositions(chart, firstMonth, geometry);
  if (medium.print) FitMonthLabels(chart, measurer, geometry);
  chart.SetGeometry(geometry);
  return geometry;
}
