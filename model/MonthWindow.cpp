/*
 * Pure month rules over ids. The window functions take a copy of the window, adjust its bounds and
 * return it. MonthStateOf and MonthStateText turn item counts into a state and its text.
 * PlanMonthRange builds its delete and create lists from the two range helpers, which append
 * nothing when from is greater than to. PlanCurrentMonthAtStart fills in missing settings and
 * derives the range from today's month.
 */
#include "model/MonthWindow.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 4> kMonthStateTexts = {"nicht angelegt", "initialisiert", "bearbeitet",
                                                              "abgeschlossen"};

constexpr int kMinMonthsAhead = 1;
constexpr int kMaxMonthsAhead = 12;

void AppendRange(std::vector<int>& ids, int from, int to) {
  // Appends nothing for from > to, which PlanMonthRange uses to express empty parts.
  for (int id = from; id <= to; ++id) ids.push_back(id);
}

void AppendRangeDescending(std::vector<int>& ids, int from, int to) {
  for (int id = to; id >= from; --id) ids.push_back(id);
}

}  // namespace

CLoadWindow WindowWithoutMonth(CLoadWindow window, int monthId, int currentMonthId) {
  // Window 70 ... 80 with current month 75: unloading 72 gives 73 ... 80, and unloading 78 gives
  // 70 ... 77. The current month itself leaves the window as it is.
  if (monthId < currentMonthId) window.first = monthId + 1;
  if (monthId > currentMonthId) window.last = monthId - 1;
  return window;
}

CLoadWindow WindowWithMonth(CLoadWindow window, int monthId, int currentMonthId) {
  if (monthId == currentMonthId) return window;
  // Window 70 ... 80: loading 65 gives 65 ... 80, and loading 74 changes nothing.
  if (monthId < window.first) window.first = monthId;
  if (monthId > window.last) window.last = monthId;
  return window;
}

CLoadWindow WindowWithinMonths(CLoadWindow window, int firstExist, int lastExist) {
  // std::clamp needs firstExist <= lastExist.
  return {std::clamp(window.first, firstExist, lastExist), std::clamp(window.last, firstExist, lastExist)};
}

int MonthStateOf(int unconfirmedCount, int confirmedCount) {
  if (unconfirmedCount + confirmedCount == 0) return kMonthNotCreated;
  // Traces: counts 4, 4 give closed; 4, 2 give edited; 4, 0 give initialised; 0, 3 give edited.
  if (unconfirmedCount != 0 && confirmedCount == unconfirmedCount) return kMonthClosed;
  if (confirmedCount > 0) return kMonthEdited;
  return kMonthInitialised;
}

std::string_view MonthStateText(int state) {
  if (state < 0 || state >= static_cast<int>(kMonthStateTexts.size())) return {};
  return kMonthStateTexts[static_cast<std::size_t>(state)];
}

CMonthRangePlan PlanMonthRange(int firstExist, int lastExist, int newFirst, int newLast) {
  CMonthRangePlan plan;
  if (newFirst < 1 || newLast < newFirst) return plan;
  plan.valid = true;
  const bool hasMonths = firstExist >= 1 && lastExist >= firstExist;
  if (!hasMonths) {
    AppendRange(plan.createIds, newFirst, newLast);
    return plan;
  }
  // Existing 70 ... 80 and new 75 ... 85: delete 70 ... 74 and create 81 ... 85. Existing 70 ...
  // 80 and new 90 ... 95: delete 70 ... 80 and create 90 ... 95.
  AppendRange(plan.deleteIds, firstExist, std::min(lastExist, newFirst - 1));
  AppendRangeDescending(plan.deleteIds, std::max(firstExist, newLast + 1), lastExist);
  // Both parts stay inside the new range, also when it does not overlap the
  // old one at all.
  AppendRange(plan.createIds, newFirst, std::min(newLast, firstExist - 1));
  AppendRange(plan.createIds, std::max(newFirst, lastExist + 1), newLast);
  return plan;
}

CCurrentMonthUpdate PlanCurrentMonthAtStart(CCurrentMonthSettings settings, int firstExist, int lastExist,
                                            int todayMonthId) {
  if (settings.AktMonatUser == 0) {
    // With lastExist 80 and today 75, 5 months are kept ahead. With lastExist 70, the count is
    // raised to 1.
    settings.AnzAngelegteMonate = std::clamp(lastExist - todayMonthId, kMinMonthsAhead, kMaxMonthsAhead);
    settings.AktMonatUser = 1;
  }
  if (settings.AktMonatUser == 1) settings.AktMonatId = todayMonthId;
  // For a user-chosen month (2), AktMonatId stays, but the range still ends at today's month plus
  // the months ahead.
  return {settings, firstExist, todayMonthId + settings.AnzAngelegteMonate};
}
