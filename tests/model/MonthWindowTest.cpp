/*
 * Tests the month arithmetic of MonthWindow directly, without a book: the load window of loaded
 * months, a month's state from its confirmation counts, the plan of months to delete and create
 * when the range moves, and the current-month update at start-up. Months are plain integer ids and
 * consecutive months differ by one, so every expected result can be worked out by hand.
 */
#include "model/MonthWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadWindow, UnloadingCutsTheWindowOnTheSideOfTheMonth) {
  const CLoadWindow window{70, 80};
  const int current = 75;
  // With window 70..80 and current month 75, unloading 72 cuts everything up to 72 (73..80), and
  // unloading 78 cuts everything from 78 on (70..77). Unloading the current month leaves the
  // window unchanged.
  EXPECT_EQ(WindowWithoutMonth(window, 72, current), (CLoadWindow{73, 80}));
  EXPECT_EQ(WindowWithoutMonth(window, 78, current), (CLoadWindow{70, 77}));
  EXPECT_EQ(WindowWithoutMonth(window, current, current), window);
}

TEST(LoadWindow, LoadingGrowsTheWindowToTheMonth) {
  const CLoadWindow window{73, 80};
  const int current = 75;
  // A month below the window moves its start, one above moves its end, and a month inside changes
  // nothing.
  EXPECT_EQ(WindowWithMonth(window, 70, current), (CLoadWindow{70, 80}));
  EXPECT_EQ(WindowWithMonth(window, 84, current), (CLoadWindow{73, 84}));
  EXPECT_EQ(WindowWithMonth(window, 76, current), window);
  EXPECT_TRUE(window.Contains(73));
  EXPECT_TRUE(window.IsOutside(72));
  EXPECT_TRUE(window.IsOutside(81));
}

TEST(LoadWindow, DeletedMonthsMoveItsBoundsOntoTheMonthsLeft) {
  const CLoadWindow window{70, 80};
  // The bounds are clamped into the existing months 72..78; existing months that span the window
  // leave it as it is.
  EXPECT_EQ(WindowWithinMonths(window, 72, 78), (CLoadWindow{72, 78}));
  EXPECT_EQ(WindowWithinMonths(window, 60, 90), window);
  // A window of deleted months only keeps the nearest month left.
  EXPECT_EQ(WindowWithinMonths(window, 85, 90), (CLoadWindow{85, 85}));
  EXPECT_EQ(WindowWithinMonths(window, 60, 65), (CLoadWindow{65, 65}));
}

TEST(MonthState, FollowsTheConfirmedAndUnconfirmedCounts) {
  const struct {
    // Each case gives the unconfirmed count first, then the confirmed count.
    int unconfirmed, confirmed, state;
    const char* text;
  } cases[] = {{0, 0, kMonthNotCreated, "nicht angelegt"}, {3, 0, kMonthInitialised, "initialisiert"},
               {2, 1, kMonthEdited, "bearbeitet"},         {0, 4, kMonthEdited, "bearbeitet"},
               {2, 2, kMonthClosed, "abgeschlossen"}};
  for (const auto& c : cases) {
    EXPECT_EQ(MonthStateOf(c.unconfirmed, c.confirmed), c.state) << c.unconfirmed << "/" << c.confirmed;
    EXPECT_EQ(MonthStateText(c.state), c.text);
  }
  // A state outside the known ones has no text.
  EXPECT_EQ(MonthStateText(4), "");
}

TEST(MonthRange, ShiftingTheRangeDeletesBeforeAndCreatesAfter) {
  // January ... June to March ... August.
  const CMonthRangePlan plan = PlanMonthRange(1, 6, 3, 8);
  EXPECT_TRUE(plan.valid);
  // Months before the new range are deleted in ascending order, and months after the old range are
  // created in ascending order.
  EXPECT_EQ(plan.deleteIds, (std::vector<int>{1, 2}));
  EXPECT_EQ(plan.createIds, (std::vector<int>{7, 8}));
}

TEST(MonthRange, DeletionsAfterTheRangeAreAskedFromTheLastMonth) {
  const CMonthRangePlan plan = PlanMonthRange(3, 10, 1, 7);
  // Months after the new range are deleted from the top down (10, 9, 8), while the new earlier
  // months are still created upward.
  EXPECT_EQ(plan.deleteIds, (std::vector<int>{10, 9, 8}));
  EXPECT_EQ(plan.createIds, (std::vector<int>{1, 2}));
}

TEST(MonthRange, ARangeApartFromTheOldOneCreatesOnlyItsOwnMonths) {
  const CMonthRangePlan later = PlanMonthRange(1, 3, 6, 8);
  EXPECT_EQ(later.deleteIds, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(later.createIds, (std::vector<int>{6, 7, 8}));
  const CMonthRangePlan earlier = PlanMonthRange(10, 12, 1, 2);
  EXPECT_EQ(earlier.deleteIds, (std::vector<int>{12, 11, 10}));
  EXPECT_EQ(earlier.createIds, (std::vector<int>{1, 2}));
}

TEST(MonthRange, ABookWithoutMonthsCreatesTheWholeRange) {
  // A first and last of 0 stand for a book without months.
  const CMonthRangePlan plan = PlanMonthRange(0, 0, 5, 7);
  EXPECT_TRUE(plan.deleteIds.empty());
  EXPECT_EQ(plan.createIds, (std::vector<int>{5, 6, 7}));
}

TEST(MonthRange, AnEmptyNewRangeChangesNothing) {
  // The plan is invalid when the new range ends before it starts or starts at 0 or below; then
  // both lists stay empty.
  for (const auto& [first, last] : {std::pair{5, 4}, std::pair{0, 6}, std::pair{-3, 2}}) {
    const CMonthRangePlan plan = PlanMonthRange(1, 6, first, last);
    EXPECT_FALSE(plan.valid);
    EXPECT_TRUE(plan.deleteIds.empty());
    EXPECT_TRUE(plan.createIds.empty());
  }
}

TEST(CurrentMonthAtStart, ANewCalendarMonthMovesTheCurrentMonthAndTheRange) {
  // Today is 75, so the current month moves from 74 to 75. With 3 months ahead, the range end
  // becomes 75 + 3 = 78 and the start 60 stays.
  const CCurrentMonthUpdate update = PlanCurrentMonthAtStart({1, 74, 3}, 60, 77, 75);
  EXPECT_EQ(update.settings, (CCurrentMonthSettings{1, 75, 3}));
  EXPECT_EQ(update.rangeFirst, 60);
  EXPECT_EQ(update.rangeLast, 78);
}

TEST(CurrentMonthAtStart, FirstStartTakesTheMonthsAheadWithinOneToTwelve) {
  // On a first start, the months ahead are the existing last month minus today, clamped to 1..12:
  // 80 - 75 = 5, 75 - 75 = 0 becomes 1, and 99 - 75 = 24 becomes 12.
  EXPECT_EQ(PlanCurrentMonthAtStart({0, 70, 0}, 60, 80, 75).settings, (CCurrentMonthSettings{1, 75, 5}));
  EXPECT_EQ(PlanCurrentMonthAtStart({0, 70, 0}, 60, 75, 75).settings.AnzAngelegteMonate, 1);
  EXPECT_EQ(PlanCurrentMonthAtStart({0, 70, 0}, 60, 99, 75).settings.AnzAngelegteMonate, 12);
}

TEST(CurrentMonthAtStart, AUserChosenMonthStays) {
  // The chosen month 70 and the range end 77 are kept, even though today is 75.
  const CCurrentMonthUpdate update = PlanCurrentMonthAtStart({2, 70, 2}, 60, 77, 75);
  EXPECT_EQ(update.settings, (CCurrentMonthSettings{2, 70, 2}));
  EXPECT_EQ(update.rangeLast, 77);
}

}  // namespace
