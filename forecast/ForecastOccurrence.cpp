/*
 * Works out the next day of a forecast item's schedule: NextOccurrence sends a single date, a
 * weekly frequency or a monthly frequency to its own rule, and each rule returns the first
 * schedule day on or after `day`.
 */
#include "forecast/ForecastOccurrence.h"

#include <array>

#include "accounting/DueDates.h"
#include "model/MonthMath.h"

namespace {

constexpr int kOnce = 0;
constexpr int kLastWeekly = 3;
constexpr int kFirstMonthly = 4;
constexpr int kLastMonthly = 9;
// Month steps for frequencies 4 to 9, indexed by haeufigkeit - 4.
constexpr std::array<int, 6> kMonthSteps{1, 2, 3, 4, 6, 12};

std::optional<CDate> NextWeekly(int weeks, const CDate& datum, const CDate& day) {
  if (datum >= day) return datum;
  const int cycle = 7 * weeks;
  // Rounds the day gap up to whole cycles. For example, weeks 2 and a gap of 15 days give cycle 14
  // and (15 + 13) / 14 = 2 cycles, so the result is 28 days after datum.
  const int cycles = (day.DayNumber() - datum.DayNumber() + cycle - 1) / cycle;
  return datum.AddDays(cycles * cycle);
}

std::optional<CDate> NextMonthly(int step, const CDate& datum, const CDate& day) {
  const int datumMonth = MonthIdOfDate(datum);
  int month = MonthIdOfDate(day);
  // Keeps the offset within 0 ... step-1 even when `day` lies before the reference month. For
  // example, step 3 and a month difference of -1 give (-1 % 3 + 3) % 3 = 2, and the month then
  // moves forward by 1.
  const int offset = ((month - datumMonth) % step + step) % step;
  if (offset != 0)
    month += step - offset;
  else if (day.Day() > datum.Day())
    month += step;
  return ClampedDayOfMonth(month, datum.Day());
}

}  // namespace

std::optional<CDate> NextOccurrence(int haeufigkeit, const CDate& datum, const CDate& day) {
  if (datum.IsZero()) return std::nullopt;
  if (haeufigkeit == kOnce) return datum >= day ? std::optional<CDate>(datum) : std::nullopt;
  if (haeufigkeit >= 1 && haeufigkeit <= kLastWeekly) return NextWeekly(haeufigkeit, datum, day);
  if (haeufigkeit >= kFirstMonthly && haeufigkeit <= kLastMonthly)
    return NextMonthly(kMonthSteps[haeufigkeit - kFirstMonthly], datum, day);
  return std::nullopt;
}
