// Zooming the value axis and scrolling the months of the shared view.

#include "forecast/chart/Grafik.h"

namespace {

// The maximum moved by delta steps of the scale, or by a finer step where
// the scale's own overshoots a limit.
void MoveUpper(CGrafikView& view, int delta, int labelledStep) {
  for (int step = labelledStep; step != 0;) {
    const long long moved = view.shown.maximum + static_cast<long long>(delta) * step;
    if (moved > view.shown.minimum && moved <= view.full.maximum) {
      view.shown.maximum = static_cast<int>(moved);
      return;
    }
    const CScaleStep* finer = FinerScale(step);
    step = finer ? finer->labelled : 0;
  }
}

void MoveLower(CGrafikView& view, int delta, int labelledStep) {
  const long long moved = view.shown.minimum + static_cast<long long>(delta) * labelledStep;
  if (moved < view.shown.maximum && moved >= view.full.minimum) view.shown.minimum = static_cast<int>(moved);
}

void MoveMonth(CGrafikView& view, int delta, int lastMonth) {
  const long long moved = view.firstMonth + static_cast<long long>(delta);
  if (moved >= view.fullFirstMonth && moved <= lastMonth) view.firstMonth = static_cast<int>(moved);
}

}  // namespace

int CGrafik::Navigate(ENavigate action, int delta) {
  if (view_ == nullptr || !view_->set) return 0;
  CGrafikView& view = *view_;
  const CGrafikView before = view;
  switch (action) {
    case ENavigate::Full:
      view.shown = view.full;
      view.firstMonth = view.fullFirstMonth;
      break;
    case ENavigate::Upper: MoveUpper(view, delta, geometry_.scale.labelled); break;
    case ENavigate::Lower: MoveLower(view, delta, geometry_.scale.labelled); break;
    case ENavigate::Month: MoveMonth(view, delta, lastMonth_); break;
  }
  return view == before ? 0 : 1;
}
