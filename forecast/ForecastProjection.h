#pragma once
// The projection of the forecast into the forecast screen's two charts: the
// day chart (kind 1, 32 points per month, one series per charted account)
// receives the actual entries of the data basis and the items' amounts for
// the forecast months day by day, becomes running balances, is anchored on
// the confirmed month balances and takes the forecast interest; the month
// chart (kind 2) shows the first day of every month. Every run clears and
// refills both charts; nothing else is kept. No Qt.

#include "forecast/Ausblick.h"
#include "storage/Date.h"

class CDebugLog;
class CGrafik;

// The day chart's point of a date, for a chart starting with month
// firstMonth: 32 points per month, day 1 on the month's first point. A date
// before firstMonth (or the zero date) gives a negative point, which the
// chart ignores.
int DayChartPoint(int firstMonth, const CDate& date);

class CForecastProjection final : public IForecastProjection {
 public:
  // The charts belong to the forecast screen and must outlive this object;
  // log (may be null) is told about accounts the chart cannot hold.
  CForecastProjection(CGrafik& dayChart, CGrafik& monthChart, CDebugLog* log = nullptr);

  // Fills both charts from the current items. A data basis whose first month
  // lies after its last leaves both charts empty.
  void Project(const CAusblickList& forecast, CForecastSources& sources) override;

 private:
  CGrafik& dayChart_;
  CGrafik& monthChart_;
  CDebugLog* log_;
};
