/*
 * Checks the bank-text helpers against tables of cases: the loose and strict number tests, reading
 * of German-form amounts, dates with two- or four-digit years, and sign markers. Each table pairs
 * an input text with the expected result. The input is streamed into every expectation, so a
 * failing case names its own text. One test switches the process locale to German and restores it
 * afterwards, and skips when that locale is not installed.
 */
#include "import/reading/BankText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace {

// Loose accepts texts that strict refuses, such as "1234.56", "1,2,3" and a lone "-". Neither
// accepts a unit, a leading plus, a doubled minus or thirty-one digits. The empty text passes
// both.
TEST(BankText, NumberTestsTellLooseFromStrictForms) {
  struct CCase {
    const char* text;
    bool loose;
    bool strict;
  };
  const CCase cases[] = {
      {"1.234,56", true, true},   {"1234.56", true, false}, {"-12,5", true, true},  {"12,50-", true, true},
      {"1-2", true, true},        {"--1", false, false},    {"1,2,3", true, false}, {"12 EUR", false, false},
      {"1.23,4", true, false},    {"", true, true},         {"+5", false, false},
      {"-", true, false},         {",", true, false},
      {"1234567890123456789012345678901", false, false},
  };
  for (const CCase& c : cases) {
    EXPECT_EQ(IsLooseNumber(c.text), c.loose) << c.text;
    EXPECT_EQ(IsStrictNumber(c.text), c.strict) << c.text;
  }
}

TEST(BankText, AmountsReadTheGermanFormOnly) {
  struct CCase {
    const char* text;
    std::optional<double> value;
  };
  const CCase cases[] = {
      {"1.234,56", 1234.56},  {"-12,5", -12.5},       {"12,50-", -12.5},     {" 3,80 ", 3.8},
      {"1234.56", 1234.56},   {"0,00", 0.0},          {"1.000.000,01", 1000000.01},
      {"-5.00", -5.0},        {"12.5", 12.5},         {"1.234", 1234.0},     {"+5,00", 5.0},
      {"-85,00 €", -85.0},    {"1.234,56 EUR", 1234.56}, {"EUR -3,10", -3.1}, {"200", 200.0},
      {"-62,3", -62.3},       {"1.2.3,4", std::nullopt}, {"12.34,00", std::nullopt},
      {"01.03.2024", std::nullopt}, {"1.5.00", std::nullopt}, {"NaN", std::nullopt},
      {"1e308", std::nullopt}, {"1e309", std::nullopt}, {"+", std::nullopt}, {"5 EURO", std::nullopt},
      {"1,2,3", std::nullopt}, {"5-5", std::nullopt}, {",", std::nullopt},   {"", std::nullopt},
      {"inf", std::nullopt},  {"nan", std::nullopt},  {"0x1A", std::nullopt}, {"1e5", std::nullopt},
      {"-12,5-", std::nullopt}, {"100.000.000.000,00", std::nullopt},
  };
  for (const CCase& c : cases) {
    const std::optional<double> value = ParseGermanAmount(c.text);
    // ASSERT ends the test on a mismatch, so the dereference below never meets an empty optional.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.value) << c.text;
    }
  }
}

TEST(BankText, AmountsIgnoreTheProcessLocale) {
  // The current locale name is copied into a string before switching, since the text setlocale
  // returns may be overwritten by the next call.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
  EXPECT_DOUBLE_EQ(*ParseGermanAmount("1.234,56"), 1234.56);
  EXPECT_DOUBLE_EQ(*ParseGermanAmount("-0,01"), -0.01);
  // The EXPECT checks above do not return on failure, so this restore runs whenever the locale was
  // switched.
  std::setlocale(LC_ALL, previous.c_str());
}

// Two-digit years 70 to 99 land in the 1900s and 00 to 69 in the 2000s: 1.1.70 gives 1970 but
// 31.12.69 gives 2069. Four-digit years outside 1900 to 2099 are refused. Text after a complete
// date, such as a time, is dropped, but an impossible day stays refused even when followed by a
// time.
TEST(BankText, DatesWithTwoDigitYearsFallIntoTheirCentury) {
  struct CCase {
    const char* text;
    const char* screen;  // nullptr: no date
  };
  const CCase cases[] = {
      {"31.12.05", "31.12.2005"},   {"1.1.85", "01.01.1985"},   {"1.1.70", "01.01.1970"},
      {"15.06.18", "15.06.2018"},   {"31.12.69", "31.12.2069"}, {"29.2.2004", "29.02.2004"},
      {"15.06.2018", "15.06.2018"}, {" 04.03.2024 ", "04.03.2024"},
      {"29.2.2001", nullptr},       {"1.13.2005", nullptr},     {"32.01.2024", nullptr},
      {"31.04.2024", nullptr},      {"29.02.2100", nullptr},    {"1.1.1899", nullptr},
      {"1.1.2100", nullptr},        {"1.1.999", nullptr},       {"2024-03-01", nullptr},
      {"01.03.2024 - 31.03.2024", nullptr}, {"Buchungstag", nullptr}, {"1..2024", nullptr},
      {"01.03.2024 12:00", "01.03.2024"}, {"01.03.2024x", "01.03.2024"},  {"1.3.24 Uhr", "01.03.2024"},
      {"1.2.3,50", nullptr},          {"31.04.2024 12:00", nullptr},
  };
  for (const CCase& c : cases) {
    const std::optional<CDate> date = ParseBankDate(c.text);
    ASSERT_EQ(date.has_value(), c.screen != nullptr) << c.text;
    if (date) {
      EXPECT_EQ(date->ToScreenText(), c.screen) << c.text;
    }
  }
  // IsBankDate accepts the empty text, as the number tests do.
  EXPECT_TRUE(IsBankDate(""));
  EXPECT_FALSE(IsBankDate("x"));
}

// In a two-marker format the first marker gives +1 and the second -1. An unlisted or empty cell
// gives 0, and with the single-marker "[S]" an S gives -1.
TEST(BankText, SignMarkersFollowTheirPlaceInTheFormat) {
  struct CCase {
    const char* format;
    const char* cell;
    int sign;
  };
  const CCase cases[] = {
      {"[H][S]", "S", -1}, {"[H][S]", "H", +1}, {"[H][S]", "X", 0}, {"[+][-]", "-", -1},
      {"[+][-]", "+", +1}, {"[+][-]", "x", 0},  {"[S]", "S", -1},   {"[H][S]", "", 0},
  };
  for (const CCase& c : cases) EXPECT_EQ(SignOfMarker(c.format, c.cell), c.sign) << c.format << " " << c.cell;
}

}  // namespace
