/*
 * Picks the value axis's labelled step from kScaleSteps, finds the next finer row for zooming,
 * rounds axis bounds outward to step multiples and sets the months per label. ChooseScale and
 * FinerScale rely on the table running from coarsest to finest.
 */
#include "forecast/chart/ChartScale.h"

#include <algorithm>

#include "storage/Format.h"

namespace {

// The scale table's coarsest row, for ranges beyond the search.
constexpr std::size_t kCoarsest = 0;

bool Accepts(const CScaleStep& step, int range, double pixelsPerUnit) {
  const int steps = range / step.labelled;
  return steps == 0 || (steps <= 10 && step.labelled * pixelsPerUnit >= kMinPixelsPerStep);
}

}  // namespace

CScaleStep ChooseScale(const CValueRange& range, double plotHeight) {
  const int span = std::max(1, range.maximum - range.minimum);
  const double pixelsPerUnit = plotHeight / span;
  std::size_t chosen = kCoarsest;
  // Example: 0 to 3000 in 300 pixels: 5000 and 1000 pass, 500 gives 6 steps of 50 pixels, 100
  // gives 30 steps and ends the search, so 500 is used.
  for (std::size_t i = kCoarsest + 1; i < kScaleSteps.size(); ++i) {
    if (!Accepts(kScaleSteps[i], span, pixelsPerUnit)) break;
    chosen = i;
  }
  return kScaleSteps[chosen];
}

const CScaleStep* FinerScale(int labelled) {
  const auto it = std::find_if(kScaleSteps.begin(), kScaleSteps.end(),
                               [labelled](const CScaleStep& s) { return s.labelled == labelled; });
  if (it == kScaleSteps.end() || it + 1 == kScaleSteps.end()) return nullptr;
  return &*(it + 1);
}

CValueRange AxisRange(const CValueRange& range, int step) {
  // Truncating division, then one step outward: a minimum of -2500 with step 1000 gives -2 - 1, so
  // -3000.
  const int top = range.maximum > 0 ? (range.maximum / step + 1) * step : range.maximum / step * step;
  const int bottom = range.minimum < 0 ? (range.minimum / step - 1) * step : range.minimum / step * step;
  return {top, bottom};
}

int MonthLabelStep(double pixelsPerMonth) {
  if (pixelsPerMonth <= 4) return 12;
  if (pixelsPerMonth <= 9) return 6;
  if (pixelsPerMonth < 20) return 4;
  if (pixelsPerMonth < 30) return 3;
  if (pixelsPerMonth >= 50) return 1;
  return 2;
}

std::string ValueLabel(int value) { return FormatFixed(value, 0); }
