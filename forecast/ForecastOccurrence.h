#pragma once
// When a dated forecast item falls: its reference date (`Datum`) and its
// frequency (`Haeufigkeit` 0 "einmalig", 1–3 every one to three weeks, 4–9
// every 1, 2, 3, 4, 6 or 12 months) give a schedule; the projection books
// the item on each of its days in the forecast months.

#include <optional>

#include "storage/Date.h"

// The first day of the item's schedule on or after `day`; nothing when there
// is none (a single item already past, a reference date that is no date, a
// frequency outside 0–9). A monthly schedule falls on the reference date's
// day, lowered to the last day of a shorter month, in every month whose
// distance to the reference month is a multiple of its step; the reference
// date bounds nothing, so a monthly item also falls in the months before it.
std::optional<CDate> NextOccurrence(int haeufigkeit, const CDate& datum, const CDate& day);
