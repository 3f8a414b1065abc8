/*
 * Turns a band set into a range chart with one bar per band, drawn in its kind's series from lower
 * to upper limit. Open ends are clamped to plus or minus BandPictureEnd, so they reach past every
 * finite limit.
 */
#include "accounting/InterestBandPicture.h"

#include <algorithm>
#include <cmath>

#include "forecast/chart/Grafik.h"

namespace {

// Every kind can have its bar.
constexpr int kBandKinds = 5;
// An empty or all-zero band list is drawn as if 1000 were its widest limit.
constexpr int kDefaultWidestLimit = 1000;

bool IsFinite(double limit) { return limit > kNoLowerLimit && limit < kNoUpperLimit; }

double Drawn(double limit, int end) {
  if (limit >= kNoUpperLimit) return end;
  if (limit <= kNoLowerLimit) return -end;
  return limit;
}

}  // namespace

int BandPictureEnd(const CInterestBandSet& bands) {
  int widest = 0;
  for (const CEditedBand& band : bands.Bands()) {
    for (const double limit : {band.lower, band.upper})
      if (IsFinite(limit)) widest = std::max(widest, static_cast<int>(std::fabs(limit)));
  }
  if (widest == 0) widest = kDefaultWidestLimit;
  // Twice the widest limit less one puts the open ends well beyond every finite limit: with a
  // widest limit of 500 the ends sit at -999 and 999, and with the default 1000 at -1999 and 1999.
  return 2 * widest - 1;
}

void FillBandChart(CGrafik& chart, const CInterestBandSet& bands) {
  chart.Init(kChartRangeBars, kBandKinds, 2);
  const int end = BandPictureEnd(bands);
  for (const CEditedBand& band : bands.Bands()) {
    const int id = static_cast<int>(band.kind);
    chart.SetSeries(id, InterestKindName(band.kind), DefaultSeriesColor(id));
    chart.SetValue(id, 0, Drawn(band.lower, end));
    chart.SetValue(id, 1, Drawn(band.upper, end));
  }
  chart.UpdateRange();
}
