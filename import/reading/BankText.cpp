#include "import/reading/BankText.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "storage/Format.h"

namespace {

constexpr std::size_t kMaxNumberLength = 30;
constexpr double kLargestAmount = 1e11;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

int DigitsValue(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }

// A currency written before or after the number: "€" or a code of three
// capital letters ("EUR", "USD").
std::string_view WithoutCurrency(std::string_view text) {
  constexpr std::string_view kEuroSign = "\u20AC";
  if (text.starts_with(kEuroSign)) text = TrimBlanks(text.substr(kEuroSign.size()));
  if (text.ends_with(kEuroSign)) text = TrimBlanks(text.substr(0, text.size() - kEuroSign.size()));
  const auto isCode = [](std::string_view code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), IsUpperAscii);
  };
  if (text.size() > 3 && isCode(text.substr(0, 3))) text = TrimBlanks(text.substr(3));
  if (text.size() > 3 && isCode(text.substr(text.size() - 3))) text = TrimBlanks(text.substr(0, text.size() - 3));
  return text;
}

// Thousands points stand between groups of three digits: "1.234.567", never
// "1.2.3" or "12.34".
bool HasThousandsGroups(std::string_view digits) {
  const auto firstPoint = digits.find('.');
  if (firstPoint == std::string_view::npos) return AllDigits(digits);
  if (firstPoint == 0 || firstPoint > 3 || !AllDigits(digits.substr(0, firstPoint))) return false;
  for (std::size_t at = firstPoint; at < digits.size(); at += 4) {
    if (digits[at] != '.' || at + 4 > digits.size() || !AllDigits(digits.substr(at + 1, 3))) return false;
  }
  return true;
}

// A file that writes its amounts with a decimal point: no comma, one point,
// and one or two digits after it ("-5.00", "12.5"); three digits after a
// point are a thousands group.
bool HasDecimalPoint(std::string_view number) {
  const auto point = number.find('.');
  if (point == std::string_view::npos || number.find(',') != std::string_view::npos) return false;
  const std::size_t decimals = number.size() - point - 1;
  return number.find('.', point + 1) == std::string_view::npos && (decimals == 1 || decimals == 2);
}

// The unsigned number as digits with a decimal point for the number reader.
std::optional<std::string> CLocaleNumber(std::string_view unsigned_text) {
  std::string_view whole = unsigned_text;
  std::string_view fraction;
  const auto decimal = HasDecimalPoint(unsigned_text) ? unsigned_text.find('.') : unsigned_text.find(',');
  if (decimal != std::string_view::npos) {
    whole = unsigned_text.substr(0, decimal);
    fraction = unsigned_text.substr(decimal + 1);
    if (!fraction.empty() && !AllDigits(fraction)) return std::nullopt;
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!whole.empty() && !HasThousandsGroups(whole)) return std::nullopt;
  // Built by appending single characters only: GCC 12 reports a false
  // overlap (-Wrestrict) for string replacements here at -O3.
  std::string number;
  number.reserve(whole.size() + fraction.size() + 2);
  for (const char c : whole)
    if (c != '.') number.push_back(c);
  if (number.empty()) number.push_back('0');
  if (!fraction.empty()) {
    number.push_back('.');
    for (const char c : fraction) number.push_back(c);
  }
  return number;
}

}  // namespace

int FullYear(std::string_view digits) {
  if (!AllDigits(digits)) return 0;
  const int year = DigitsValue(digits);
  if (digits.size() <= 2) return year < 70 ? 2000 + year : 1900 + year;
  if (digits.size() == 4 && year >= 1900 && year <= 2099) return year;
  return 0;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsLooseNumber(std::string_view text) {
  if (text.size() > kMaxNumberLength) return false;
  int minus = 0;
  for (const char c : text) {
    if (c == '-') ++minus;
    else if (!IsDigit(c) && c != ',' && c != '.') return false;
  }
  return minus <= 1;
}

bool IsStrictNumber(std::string_view text) {
  if (text.size() > kMaxNumberLength) return false;
  int minus = 0;
  int commas = 0;
  int digitsInGroup = 0;
  bool anyDigit = text.empty();  // the empty text passes, as in the loose test
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const char c = *it;
    if (IsDigit(c)) {
      anyDigit = true;
      ++digitsInGroup;
    } else if (c == '-') {
      if (++minus > 1) return false;
    } else if (c == ',') {
      if (++commas > 1) return false;
      digitsInGroup = 0;
    } else if (c == '.') {
      if (digitsInGroup == 0 || digitsInGroup % 3 != 0) return false;
      digitsInGroup = 0;
    } else {
      return false;
    }
  }
  // A lone "-" or "," is a sign or a filler, not a number: a "+"/"-" sign
  // column must stay recognisable.
  return anyDigit;
}

std::string_view AmountCore(std::string_view text) {
  text = WithoutCurrency(TrimBlanks(text));
  if (text.size() > 1 && text.front() == '+' && IsDigit(text[1])) text.remove_prefix(1);
  return text;
}

std::optional<double> ParseGermanAmount(std::string_view text) {
  text = AmountCore(text);
  if (text.size() > kMaxNumberLength) return std::nullopt;
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  } else if (text.ends_with('-')) {
    negative = true;
    text.remove_suffix(1);
  }
  // Checked here, converted by the program's one number reader.
  const std::optional<std::string> number = CLocaleNumber(text);
  if (!number) return std::nullopt;
  const double value = ParseNumber(*number);
  if (!(value < kLargestAmount)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<CDate> ParseBankDate(std::string_view text) {
  // The year is widened to four digits; day, month and the calendar are the
  // screen form's. Banks write a time or a mark after the year ("01.03.2024
  // 12:00"): the year is its leading digits. What follows must not hold a
  // further point or comma, which would make the text a period of two dates
  // ("01.03.2024 - 31.03.2024") or a number.
  text = TrimBlanks(text);
  const auto firstPoint = text.find('.');
  const auto secondPoint = firstPoint == std::string_view::npos ? firstPoint : text.find('.', firstPoint + 1);
  if (secondPoint == std::string_view::npos) return std::nullopt;
  const std::string_view afterPoints = text.substr(secondPoint + 1);
  const std::string_view year = afterPoints.substr(0, std::min(afterPoints.find_first_not_of("0123456789"),
                                                               afterPoints.size()));
  if (afterPoints.substr(year.size()).find_first_of(".,") != std::string_view::npos) return std::nullopt;
  const int fullYear = FullYear(year);
  if (fullYear == 0) return std::nullopt;
  return CDate::FromScreenText(std::string(text.substr(0, secondPoint + 1)) + std::to_string(fullYear));
}

bool IsBankDate(std::string_view text) { return text.empty() || ParseBankDate(text).has_value(); }

int SignOfMarker(std::string_view signFormat, std::string_view cell) {
  // Appended piece by piece: GCC 12 at -O3 mistakes "[" + std::string for
  // an overlapping copy (-Wrestrict).
  std::string marker(1, '[');
  marker.append(cell).push_back(']');
  const auto occurrence = signFormat.find(marker);
  if (occurrence == std::string_view::npos) return 0;
  const auto divider = signFormat.find("][");
  return divider == std::string_view::npos || divider < occurrence ? -1 : +1;
}

bool ContainsWordIgnoringCase(std::string_view text, std::string_view word) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == b; }) != text.end();
}

bool MarksPending(std::string_view text) { return ContainsWordIgnoringCase(text, "vorgemerkt"); }

bool NamesBookingState(std::string_view text) { return MarksPending(text) || ContainsWordIgnoringCase(text, "gebucht"); }
