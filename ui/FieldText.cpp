/*
 * Implements the text rules of input fields by field type: AcceptsFieldText decides whether a text
 * may stand in a field while the user types, and NormaliseFieldText gives the final form when the
 * user leaves it. Acceptance checks only the allowed characters and how often commas, minus signs
 * and points occur, so partial entries such as "12." pass. Normalising rebuilds numbers through
 * ReadFieldNumber and the German number formatter, and it rebuilds dates through ParseFieldDate
 * with two-digit years widened. DateInfoLines builds the three lines of the date information box.
 */
#include "ui/FieldText.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

// The array is indexed by DayOfWeek, so Sunday must come first, at index 0.
constexpr std::array<const char*, 7> kWeekdayNames = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                      "Donnerstag", "Freitag", "Samstag"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool OnlyCharacters(std::string_view text, std::string_view allowedNonDigits) {
  return std::all_of(text.begin(), text.end(),
                     [&](char c) { return IsDigit(c) || allowedNonDigits.find(c) != std::string_view::npos; });
}

// A field of whole numbers (no decimals shown) takes no comma: a fraction
// typed into it would only be rounded away on leaving.
bool AcceptsNumberText(std::string_view text, bool withSign, bool wholeNumber) {
  const auto commas = std::count(text.begin(), text.end(), ',');
  const auto minus = std::count(text.begin(), text.end(), '-');
  // "1.234,5" passes for a field with decimals, while "1,2,3" fails because it has two commas.
  // Points are unlimited, since they serve as group marks.
  return OnlyCharacters(text, withSign ? ".,-" : ".,") && commas <= (wholeNumber ? 0 : 1) && minus <= 1;
}

bool AcceptsDateText(std::string_view text) {
  // "1.2.24" passes and "1.2.2024.5" fails with three points. Digit counts are not checked.
  return OnlyCharacters(text, ".") && std::count(text.begin(), text.end(), '.') <= 2;
}

// The year of a date text with four digits; two digits are put into the
// window 1930 ... 2029.
std::optional<std::string> FourDigitYearText(std::string_view text) {
  const auto lastPoint = text.rfind('.');
  if (lastPoint == std::string_view::npos) return std::nullopt;
  const std::string_view year = text.substr(lastPoint + 1);
  if (year.size() == 4) return std::string(text);
  if (year.size() != 2 || !IsDigit(year[0]) || !IsDigit(year[1])) return std::nullopt;
  const int twoDigits = (year[0] - '0') * 10 + (year[1] - '0');
  // "3.4.29" becomes "3.4.2029" and "3.4.30" becomes "3.4.1930".
  const int century = twoDigits < 30 ? 2000 : 1900;
  return std::string(text.substr(0, lastPoint + 1)) + std::to_string(century + twoDigits);
}

}  // namespace

bool AcceptsFieldText(FieldType type, int limit, std::string_view text) {
  switch (type) {
    // A limit of 0 or less means no length limit.
    case FieldType::Text: return limit <= 0 || Utf8Length(text) <= static_cast<std::size_t>(limit);
    case FieldType::Number: return AcceptsNumberText(text, false, limit <= 0);
    case FieldType::SignedNumber: return AcceptsNumberText(text, true, limit <= 0);
    case FieldType::Date: return AcceptsDateText(text);
    // A field of type Other accepts only the empty text.
    case FieldType::Other: return text.empty();
  }
  return false;
}

double ReadFieldNumber(std::string_view text) {
  // Rebuilt as a plain number text, so the one number parser reads it.
  std::string integerDigits, fractionDigits;
  bool inFraction = false, negative = false;
  // Points and any other characters are ignored. A '-' anywhere makes the value negative, and
  // digits after the first comma form the fraction, so "1.234,56" becomes "1234.56" and "-,5"
  // becomes "-0.5".
  for (char c : text) {
    if (IsDigit(c))
      (inFraction ? fractionDigits : integerDigits).push_back(c);
    else if (c == ',')
      inFraction = true;
    else if (c == '-')
      negative = true;
  }
  // A text without digits reads as 0.
  if (integerDigits.empty() && fractionDigits.empty()) return 0.0;
  // Piece by piece: GCC 12 at -O3 mistakes "-" + std::string for an
  // overlapping copy (-Wrestrict).
  std::string plain(negative ? "-" : "");
  plain += integerDigits.empty() ? "0" : integerDigits;
  plain += '.';
  plain += fractionDigits.empty() ? "0" : fractionDigits;
  return ParseNumber(plain);
}

std::optional<CDate> ParseFieldDate(std::string_view text) {
  const std::optional<std::string> fourDigitYear = FourDigitYearText(text);
  if (!fourDigitYear) return std::nullopt;
  return CDate::FromScreenText(*fourDigitYear);
}

std::string NormaliseFieldText(FieldType type, int limit, std::string_view text) {
  switch (type) {
    case FieldType::Text: return limit <= 0 ? std::string(text) : TruncateUtf8(text, static_cast<std::size_t>(limit));
    // std::abs drops any sign typed into an unsigned field.
    case FieldType::Number: return FormatGermanNumber(std::abs(ReadFieldNumber(text)), std::clamp(limit, 0, 3));
    case FieldType::SignedNumber: {
      const double value = ReadFieldNumber(text);
      // "-0,00" would read as a negative amount that is none.
      const std::string zero = FormatGermanNumber(0.0, std::clamp(limit, 0, 3));
      const std::string shown = FormatGermanNumber(value, std::clamp(limit, 0, 3));
      // A value that is shown as minus zero is replaced by the plain zero text.
      return shown == "-" + zero ? zero : shown;
    }
    case FieldType::Date: {
      const std::optional<CDate> date = ParseFieldDate(text);
      // A text that is no date normalises to the empty text.
      return date ? date->ToScreenText() : std::string();
    }
    case FieldType::Other: return std::string(text);
  }
  return std::string(text);
}

std::vector<std::string> DateInfoLines(CDate date, std::string_view fieldText) {
  // The week is DayOfYear / 7 + 1, so day 14 gives week 3.
  return {StrFormat("%s, den %s", kWeekdayNames[static_cast<std::size_t>(date.DayOfWeek())], fieldText),
          StrFormat("%d.Kalenderwoche", date.DayOfYear() / 7 + 1), StrFormat("%d.Tag im Jahr", date.DayOfYear())};
}
