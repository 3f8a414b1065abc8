#pragma once

// "Today" for the whole core. Code asks Today() instead of reading the system
// time, so that a test can say "on 15 March 2009" by installing a CFixedClock.
// User-interface thread only.

#include "model/MonthMath.h"
#include "model/ProcessWide.h"
#include "storage/Date.h"

// A local date with its time of day, read together so that the two belong
// to the same moment (just after midnight a date read apart from its time
// could pair the new day with the old day's hour).
struct CLocalMoment {
  CDate date;
  int hour = 0;
  int minute = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual CLocalMoment Now() const = 0;
  // The current local date (no time of day).
  CDate Today() const { return Now().date; }
};

// The local date and time of the machine, read at every call.
class CSystemClock final : public IClock {
 public:
  CLocalMoment Now() const override;
};

// A moment that stays put until it is set again.
class CFixedClock final : public IClock {
 public:
  explicit CFixedClock(CDate today, int hour = 0, int minute = 0) : now_{today, hour, minute} {}
  CLocalMoment Now() const override { return now_; }
  // Keeps the time of day.
  void SetToday(CDate today) { now_.date = today; }

 private:
  CLocalMoment now_;
};

// Installing: CScopedClock installed(clock). Without an installed clock the
// system clock is used.
using CScopedClock = CScopedInstall<IClock>;

// Today's date from the installed clock.
CDate Today();

// The date and time of day from the installed clock.
CLocalMoment Now();

// The month id of today (MonthIdOfDate of Today()).
int TodayMonthId();
