/*
 * Reads the local moment from the installed clock, or from the system clock when none is
 * installed, and derives today's date and month id from it.
 */
#include "model/Clock.h"

#include <ctime>

CLocalMoment CSystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so March 2009 reads as 109 and 2.
  return {CDate::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), local.tm_hour, local.tm_min};
}

CLocalMoment Now() {
  if (const IClock* clock = CProcessWide<IClock>::Installed()) return clock->Now();
  return CSystemClock().Now();
}

CDate Today() { return Now().date; }

int TodayMonthId() { return MonthIdOfDate(Today()); }
