// When a dated forecast item falls, for each frequency.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "forecast/ForecastOccurrence.h"

namespace {

struct COccurrenceCase {
  int haeufigkeit;
  const char* datum;
  const char* day;
  const char* expected;  // "" for none
};

std::string Next(const COccurrenceCase& c) {
  const std::optional<CDate> next =
      NextOccurrence(c.haeufigkeit, *CDate::FromScreenText(c.datum), *CDate::FromScreenText(c.day));
  return next ? next->ToScreenText() : std::string();
}

TEST(ForecastOccurrence, EachFrequencyGivesItsNextDayOnOrAfterTheDayAsked) {
  const COccurrenceCase cases[] = {
      {0, "15.03.2024", "01.03.2024", "15.03.2024"},  // once, still ahead
      {0, "15.03.2024", "15.03.2024", "15.03.2024"},
      {0, "15.03.2024", "16.03.2024", ""},            // once, past
      {1, "05.03.2024", "01.03.2024", "05.03.2024"},  // weekly from a later start
      {1, "05.03.2024", "06.03.2024", "12.03.2024"},
      {1, "05.03.2024", "12.03.2024", "12.03.2024"},
      {2, "05.03.2024", "06.03.2024", "19.03.2024"},
      {3, "05.03.2024", "27.03.2024", "16.04.2024"},
      {4, "31.01.2024", "01.02.2024", "29.02.2024"},  // monthly, day lowered
      {4, "31.01.2024", "01.04.2024", "30.04.2024"},
      {4, "10.01.2024", "11.03.2024", "10.04.2024"},  // this month's day passed
      {4, "15.12.2024", "01.03.2024", "15.03.2024"},  // the reference date bounds nothing
      {6, "15.01.2024", "16.01.2024", "15.04.2024"},  // quarterly
      {6, "15.01.2024", "01.03.2024", "15.04.2024"},
      {6, "15.01.2024", "15.10.2024", "15.10.2024"},
      {8, "30.11.2023", "01.01.2024", "30.05.2024"},  // half-yearly
      {9, "29.02.2024", "01.03.2024", "28.02.2025"},  // yearly, leap day lowered
      {9, "29.02.2024", "01.01.2028", "29.02.2028"},
      {5, "31.03.2024", "01.12.2024", "31.01.2025"},  // every two months, the year rolls over
      {7, "31.08.2024", "01.09.2024", "31.12.2024"},  // every four months
      {10, "15.03.2024", "01.03.2024", ""},           // no such frequency
  };
  for (const COccurrenceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.haeufigkeit) + " " + c.datum + " from " + c.day);
    EXPECT_EQ(Next(c), c.expected);
  }
}

TEST(ForecastOccurrence, AnItemWithoutAReferenceDateNeverFalls) {
  for (int haeufigkeit = 0; haeufigkeit <= 9; ++haeufigkeit)
    EXPECT_FALSE(NextOccurrence(haeufigkeit, CDate(), CDate::FromYmd(2024, 3, 1)).has_value()) << haeufigkeit;
}

}  // namespace
