// The month axis, the value axis and the back wall.

#include "forecast/chart/ChartParts.h"
#include "forecast/chart/Grafik.h"
#include "model/MonthMath.h"

namespace {

constexpr double kLongTick = 15.0;
constexpr double kMiddleTick = 11.0;
constexpr double kShortTick = 6.0;
constexpr double kFifthDayTick = 6.0;
constexpr double kDayTick = 3.0;
constexpr double kValueLabelGap = 10.0;
// Small ticks closer than this many pixels are left out.
constexpr double kMinSmallTickPixels = 0.2;

void AddTickBelow(CChartScene& scene, double x, double y, double length) {
  scene.lines.push_back({{x, y}, {x, y + length}});
}

// A tick under every day of the month: the 1st long, every 5th middle.
void AddDayTicks(CChartScene& scene, double x, double monthWidth, int days, double y) {
  // The month's width is spread over its real number of days, so the day ticks of a 28-day month
  // lie farther apart than those of a 31-day one.
  const double dayWidth = monthWidth / days;
  for (int day = 1; day <= days; ++day) {
    // Day 1 gets 15 pixels, days 5, 10, 15, 20, 25 and 30 get 6, all other days get 3.
    const double length = day == 1 ? kLongTick : (day % 5 == 0 ? kFifthDayTick : kDayTick);
    AddTickBelow(scene, x + (day - 1) * dayWidth, y, length);
  }
}

// The tick of a multiple of the smallest step drawn, with its length.
double TickLength(long long value, const CScaleStep& scale) {
  // value is a multiple of the drawn step. Labelled multiples get the long tick and middle
  // multiples the middle one; a middle step of 0 means there is none and also guards the modulo.
  if (value % scale.labelled == 0) return kLongTick;
  if (scale.middle != 0 && value % scale.middle == 0) return kMiddleTick;
  return kShortTick;
}

// The finest step whose ticks are drawn: the small step unless its ticks
// would crowd, else the middle, else the labelled step.
int TickStep(const CChartGeometry& geometry) {
  const CScaleStep& scale = geometry.scale;
  // Example: a small step of 10 at 0.05 pixels per unit is 0.5 pixels, above 0.2, so every
  // multiple of 10 gets a tick.
  if (scale.small * geometry.pixelsPerUnit > kMinSmallTickPixels) return scale.small;
  return scale.middle != 0 ? scale.middle : scale.labelled;
}

// The wall sits behind the plot, shifted by medium.depth. It has a left edge and a floor, two
// lines joining the front floor corners to the back, and for each labelled value a line up the
// left side and one along the wall.
void AddBackWall(CChartScene& scene, const CChartGeometry& geometry) {
  const CRectF& plot = geometry.plot;
  const CPointF d = geometry.medium.depth;
  const int wall = kChartBackWallColor;
  scene.lines.push_back({{plot.left + d.x, plot.top + d.y}, {plot.left + d.x, plot.bottom + d.y}, wall});
  scene.lines.push_back({{plot.left + d.x, plot.bottom + d.y}, {plot.right + d.x, plot.bottom + d.y}, wall});
  scene.lines.push_back({{plot.left, plot.bottom}, {plot.left + d.x, plot.bottom + d.y}, wall});
  scene.lines.push_back({{plot.right, plot.bottom}, {plot.right + d.x, plot.bottom + d.y}, wall});
  const int step = geometry.scale.labelled;
  for (long long value = geometry.axis.minimum; value <= geometry.axis.maximum; value += step) {
    const double y = geometry.Y(static_cast<double>(value));
    scene.lines.push_back({{plot.left, y}, {plot.left + d.x, y + d.y}, wall});
    scene.lines.push_back({{plot.left + d.x, y + d.y}, {plot.right + d.x, y + d.y}, wall});
  }
}

}  // namespace

void AddMonthAxis(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry) {
  const CRectF& plot = geometry.plot;
  // The baseline is drawn even when the slots are too narrow for ticks and labels.
  scene.lines.push_back({{plot.left, plot.bottom}, {plot.right, plot.bottom}});
  const int step = geometry.monthLabelStep;
  const double slot = step * geometry.pixelsPerPosition;
  // Slots of kMinLabelSlotPixels or less get neither ticks nor labels.
  if (slot <= kMinLabelSlotPixels) return;
  const bool days = IsDayKind(chart.Kind());
  // Every step-th month from firstPosition gets marks. Day kinds tick each day of that month only,
  // not of the months skipped in between.
  for (int position = geometry.firstPosition; position < chart.Positions(); position += step) {
    const int month = AddMonths(chart.FirstMonth(), position);
    const double x = geometry.PositionX(position);
    if (days)
      AddDayTicks(scene, x, geometry.pixelsPerPosition, DaysInMonthOfId(month), plot.bottom);
    else
      AddTickBelow(scene, x, plot.bottom, kLongTick);
    // The label is centred over the slot of step months, hanging below the long tick.
    scene.texts.push_back({MonthLabel(month), {x + slot / 2, plot.bottom + kLongTick}, EHAlign::Centre, EVAlign::Top});
  }
}

void AddValueAxis(CChartScene& scene, const CGrafik& chart, const CChartGeometry& geometry) {
  const CRectF& plot = geometry.plot;
  // Every kind but day lines gets the back wall.
  if (chart.Kind() != kChartDayLines) AddBackWall(scene, geometry);
  scene.lines.push_back({{plot.left, plot.top}, {plot.left, plot.bottom}});
  const int step = TickStep(geometry);
  // Ticks come at every TickStep from the axis minimum; only labelled multiples get a label,
  // right-aligned kValueLabelGap pixels left of the axis.
  for (long long value = geometry.axis.minimum; value <= geometry.axis.maximum; value += step) {
    const double y = geometry.Y(static_cast<double>(value));
    const double length = TickLength(value, geometry.scale);
    scene.lines.push_back({{plot.left - length, y}, {plot.left, y}});
    if (value % geometry.scale.labelled == 0)
      scene.texts.push_back({ValueLabel(static_cast<int>(value)), {plot.left - kValueLabelGap, y}, EHAlign::Right,
                             EVAlign::Centre});
  }
}
