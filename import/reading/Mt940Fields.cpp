#include "import/reading/Mt940Fields.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "import/ImportTexts.h"
#include "import/reading/BankText.h"
#include "storage/StrFormat.h"

namespace {

constexpr std::string_view kTextNoMark = "Das Kennzeichen für Soll oder Haben fehlt.";
constexpr std::string_view kTextUnreadableLine = "Die Umsatzzeile \":61:%s\" ist nicht lesbar.";
constexpr std::string_view kTextBadBalance = "Der Saldo \"%s\" ist nicht lesbar.";
// Banks write this where they have no reference of their own.
constexpr std::string_view kNoReference = "NONREF";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAlnum(char c) { return IsDigit(c) || IsUpper(c) || (c >= 'a' && c <= 'z'); }

std::size_t LeadingDigits(std::string_view text) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  return count;
}

int TwoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// "DD.MM.YYYY" of the digits as the bank wrote them, for a message.
std::string ShownDate(int year, std::string_view monthAndDay) {
  return StrFormat("%s.%s.%d", monthAndDay.substr(2, 2), monthAndDay.substr(0, 2), year);
}

// The booking date MMDD lies in the value date's year, the year before or
// the year after: the one nearest the value date, so that a booking on 30
// December valued on 2 January belongs to the old year, and vice versa.
CDate BookingDateNear(const CDate& valueDate, std::string_view monthAndDay) {
  const int month = TwoDigits(monthAndDay, 0);
  const int day = TwoDigits(monthAndDay, 2);
  CDate nearest;
  int nearestDistance = 0;
  for (const int year : {valueDate.Year() - 1, valueDate.Year(), valueDate.Year() + 1}) {
    const CDate candidate = CDate::FromYmd(year, month, day);
    if (candidate.IsZero()) continue;
    const int distance = std::abs(candidate.DayNumber() - valueDate.DayNumber());
    if (nearest.IsZero() || distance < nearestDistance) {
      nearest = candidate;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void AddProblem(std::string& problems, const std::string& problem) {
  if (!problems.empty()) problems += ' ';
  problems += problem;
}

// The amount: digits with one decimal comma, no sign, no thousands points.
std::optional<double> Mt940Amount(std::string_view text) {
  if (LeadingDigits(text) == 0 || text.find_first_not_of("0123456789,") != std::string_view::npos ||
      text.find(',') != text.rfind(','))
    return std::nullopt;
  return ParseGermanAmount(text);
}

// The amount runs up to the transaction type's letter; points and signs
// belong to it, so that "12.50" is a damaged amount, not 12.
std::size_t AmountLength(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && (IsDigit(text[length]) || text[length] == ',' || text[length] == '.' ||
                                  text[length] == '-' || text[length] == '+'))
    ++length;
  return length;
}

// Value date and booking date at the start of the line; returns what is
// left of it.
std::string_view ReadDates(std::string_view rest, CMt940Entry& entry) {
  const std::size_t digits = LeadingDigits(rest);
  if (digits != 6 && digits != 10) {
    AddProblem(entry.problem, StrFormat(kTextBadDate, rest.substr(0, digits)));
    return rest.substr(digits);
  }
  entry.valueDate = Mt940Date(rest.substr(0, 6));
  if (entry.valueDate.IsZero())
    AddProblem(entry.problem, StrFormat(kTextBadDate, ShownDate(FullYear(rest.substr(0, 2)), rest.substr(2, 4))));
  const bool hasBookingDate = digits == 10;
  if (hasBookingDate && !entry.valueDate.IsZero()) {
    entry.bookingDate = BookingDateNear(entry.valueDate, rest.substr(6, 4));
    if (entry.bookingDate.IsZero())
      AddProblem(entry.problem, StrFormat(kTextBadDate, ShownDate(entry.valueDate.Year(), rest.substr(6, 4))));
  } else if (!hasBookingDate) {
    entry.bookingDate = entry.valueDate;
  }
  return rest.substr(hasBookingDate ? 10 : 6);
}

// The mark "C", "D", "RC" or "RD": +1 or -1, 0 when there is none.
int ReadMark(std::string_view& rest) {
  const bool reversal = rest.starts_with('R') && rest.size() > 1 && (rest[1] == 'C' || rest[1] == 'D');
  if (reversal) rest.remove_prefix(1);
  if (rest.empty() || (rest.front() != 'C' && rest.front() != 'D')) return 0;
  const int sign = rest.front() == 'C' ? 1 : -1;
  rest.remove_prefix(1);
  return reversal ? -sign : sign;
}

void ReadReferences(std::string_view rest, CMt940Entry& entry) {
  if (rest.size() >= 4 && IsUpper(rest[0]) && IsAlnum(rest[1]) && IsAlnum(rest[2]) && IsAlnum(rest[3])) {
    entry.transactionType = rest.substr(0, 4);
    rest.remove_prefix(4);
  }
  const std::size_t slashes = rest.find("//");
  entry.customerReference = TrimBlanks(rest.substr(0, slashes));
  if (slashes == std::string_view::npos) return;
  const std::string_view bankReference = TrimBlanks(rest.substr(slashes + 2));
  if (bankReference != kNoReference) entry.bankReference = bankReference;
}

}  // namespace

CDate Mt940Date(std::string_view digits) {
  if (digits.size() != 6 || LeadingDigits(digits) != 6) return {};
  return CDate::FromYmd(FullYear(digits.substr(0, 2)), TwoDigits(digits, 2), TwoDigits(digits, 4));
}

CMt940Entry ParseMt940Entry(std::string_view line) {
  CMt940Entry entry;
  line = TrimBlanks(line);
  if (LeadingDigits(line) == 0) {
    entry.problem = StrFormat(kTextUnreadableLine, line);
    return entry;
  }
  std::string_view rest = ReadDates(line, entry);
  const int sign = ReadMark(rest);
  if (sign == 0) AddProblem(entry.problem, std::string(kTextNoMark));
  // The third letter of the currency code, written by some banks.
  if (rest.size() > 1 && IsUpper(rest[0]) && IsDigit(rest[1])) rest.remove_prefix(1);
  const std::string_view amountText = rest.substr(0, AmountLength(rest));
  const std::optional<double> amount = Mt940Amount(amountText);
  if (amount && sign != 0) {
    entry.amount = sign * *amount;
    entry.amountRead = true;
  } else if (!amount) {
    AddProblem(entry.problem, amountText.empty() ? std::string(kTextMissingAmount) : StrFormat(kTextBadAmount, amountText));
  }
  ReadReferences(rest.substr(amountText.size()), entry);
  return entry;
}

CMt940Balance ParseMt940Balance(std::string_view text) {
  CMt940Balance balance;
  text = TrimBlanks(text);
  const std::string_view mark = text.substr(0, 1);
  const std::string_view date = text.substr(std::min<std::size_t>(1, text.size()), 6);
  const std::string_view currency = text.substr(std::min<std::size_t>(7, text.size()), 3);
  const std::optional<double> amount = Mt940Amount(text.substr(std::min<std::size_t>(10, text.size())));
  balance.date = Mt940Date(date);
  const bool currencyRead = currency.size() == 3 && IsUpper(currency[0]) && IsUpper(currency[1]) && IsUpper(currency[2]);
  if ((mark != "C" && mark != "D") || balance.date.IsZero() || !currencyRead || !amount) {
    balance.problem = StrFormat(kTextBadBalance, text);
    return balance;
  }
  balance.currency = currency;
  balance.amount = mark == "D" ? -*amount : *amount;
  return balance;
}
