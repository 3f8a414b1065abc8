#pragma once
// Evaluating one month as the month closing screen shows it: the month's
// records are brought into memory first (a month outside the loading window
// through the planner), so sums are never taken from records that are not
// there. User-interface thread only.

#include <optional>

#include "accounting/MonthClosing.h"

class CBookData;
class CMonat;

// Brings the month's records into memory: a month outside the loading window
// is loaded through the planner. False when that fails.
bool BringIntoMemory(CBookData& bookData, const CMonat& month);
// The same for every month first ... last that exists and is not deleted;
// false when one of them cannot be brought in.
bool BringMonthsIntoMemory(CBookData& bookData, int first, int last);

// The closing of the month with the options; its sums go into the month's
// record, and its growth (Zuwachs) against the month after it when there is
// one. The accounts' sums of the month are computed first where no screen
// has computed them. None, with the month's record untouched, when the month does not
// exist or its records cannot be brought into memory.
std::optional<CMonthClosing> EvaluateMonth(CBookData& bookData, int monthId, const CClosingOptions& options);

// The month records carry the closing of the whole book again (no account
// filter, no options), with the growth chained over the loaded months; what
// the closing screen evaluated with a filter does not stay in them.
void RefreshClosingFigures(CBookData& bookData);

class CMaskDataList;

// What the closing screen keeps in its MaskData row (MaskId 105): the month
// (FirstFilterMonatId), the account filter and the three options.
struct CClosingChoice {
  int monthId = 0;
  CClosingOptions options;
};

inline constexpr int kClosingScreenMask = 105;

// The row's choice; without a row the current month with no filter and no
// options (a row is made with them).
CClosingChoice ReadClosingChoice(CMaskDataList& masks, int currentMonthId);
void WriteClosingChoice(CMaskDataList& masks, const CClosingChoice& choice);
