/*
 * Normalizes, validates and finds IBANs. Text is compacted by dropping blanks and tabs and
 * converting to capitals. A candidate must have the right shape (country letters, two check
 * digits, alphanumeric rest, length 15 to 34, or the exact length for listed countries) and must
 * pass the mod-97 check. IbanInText slides over the compacted text looking for the first candidate
 * that passes both tests. The other functions build on NormalizedIban.
 */
#include "accounting/Iban.h"

#include <cctype>

#include "storage/StrFormat.h"

namespace {

constexpr std::size_t kShortestIban = 15;  // Norway
constexpr std::size_t kLongestIban = 34;

inline constexpr const char* kIbanInvalidText =
    "\"%s\" ist keine gültige IBAN: sie beginnt mit dem Länderkennzeichen und zwei Prüfziffern "
    "(z. B. DE89 3704 0044 0532 0130 00), und die Prüfziffern müssen stimmen.";

// Only spaces and tabs are dropped. Other characters stay, so punctuation makes the shape check
// fail.
std::string Compacted(std::string_view text) {
  std::string compact;
  for (const char c : text) {
    if (c == ' ' || c == '\t') continue;
    compact.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return compact;
}

// The lengths of the IBANs of the countries whose accounts a German
// household meets most; 0 for the others.
std::size_t CountryLength(std::string_view country) {
  static constexpr struct {
    std::string_view country;
    std::size_t length;
  } kLengths[] = {{"DE", 22}, {"AT", 20}, {"CH", 21}, {"LI", 21}, {"NL", 18}, {"BE", 16}, {"LU", 20},
                  {"FR", 27}, {"IT", 27}, {"ES", 24}, {"PT", 25}, {"PL", 28}, {"CZ", 24}, {"DK", 18},
                  {"SE", 24}, {"NO", 15}, {"FI", 18}, {"GB", 22}, {"IE", 22}, {"GR", 27}, {"HU", 28},
                  {"SK", 24}, {"SI", 19}, {"HR", 21}, {"MC", 27}};
  for (const auto& entry : kLengths)
    if (entry.country == country) return entry.length;
  return 0;
}

// A country missing from the table is checked only against the general length range.
bool HasIbanShape(const std::string& iban) {
  if (iban.size() < kShortestIban || iban.size() > kLongestIban) return false;
  const std::size_t known = CountryLength(std::string_view(iban).substr(0, 2));
  if (known != 0 && iban.size() != known) return false;
  for (std::size_t i = 0; i < iban.size(); ++i) {
    const auto c = static_cast<unsigned char>(iban[i]);
    const bool letter = c >= 'A' && c <= 'Z';
    const bool digit = c >= '0' && c <= '9';
    // Positions 0–1 must be letters, 2–3 digits, and the rest letters or digits.
    if (i < 2 ? !letter : i < 4 ? !digit : !(letter || digit)) return false;
  }
  return true;
}

// ISO 13616: the four first characters moved to the end, letters as 10..35,
// the whole number modulo 97 is 1.
bool CheckDigitsHold(const std::string& iban) {
  int remainder = 0;
  for (std::size_t i = 0; i < iban.size(); ++i) {
    // Reading from index (i + 4) wraps around, which moves the first four characters to the end
    // without building a new string.
    const char c = iban[(i + 4) % iban.size()];
    const int value = c >= 'A' ? c - 'A' + 10 : c - '0';
    // A letter stands for two decimal digits, so the remainder is shifted by 100; a digit shifts
    // it by 10. Keeping the value mod 97 at every step keeps it small.
    remainder = value >= 10 ? (remainder * 100 + value) % 97 : (remainder * 10 + value) % 97;
  }
  return remainder == 1;
}

}  // namespace

std::string NormalizedIban(std::string_view text) {
  std::string iban = Compacted(text);
  if (!HasIbanShape(iban) || !CheckDigitsHold(iban)) return {};
  return iban;
}

std::string IbanInText(std::string_view text) {
  // Blanks are gone in the compacted text, so the IBAN's length comes from
  // its country where it is known; a longer run of letters and digits
  // would otherwise pass the check digits by chance now and then.
  const std::string compact = Compacted(text);
  // Each start offset takes the longest alphanumeric run, capped at 34 characters.
  for (std::size_t start = 0; start + kShortestIban <= compact.size(); ++start) {
    std::size_t end = start;
    while (end < compact.size() && end - start < kLongestIban &&
           std::isalnum(static_cast<unsigned char>(compact[end])) != 0)
      ++end;
    const std::size_t run = end - start;
    if (run < kShortestIban) continue;
    const std::size_t known = CountryLength(compact.substr(start, 2));
    // For a known country only its exact length is tried. Otherwise lengths from the whole run
    // down to 15 are tried, longest first. The lower-bound check also stops the unsigned counter
    // before it can wrap.
    for (std::size_t length = known != 0 ? known : run; length >= kShortestIban && length <= run; --length) {
      const std::string candidate = compact.substr(start, length);
      if (HasIbanShape(candidate) && CheckDigitsHold(candidate)) return candidate;
      if (known != 0) break;
    }
  }
  return {};
}

namespace {

std::string_view LeadingDigits(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return text.substr(0, end);
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

}  // namespace

bool GermanIbanHoldsAccount(std::string_view iban, std::string_view text) {
  const std::string normalized = NormalizedIban(iban);
  // A German IBAN has 22 characters: "DE", two check digits, an 8-digit bank code and a 10-digit
  // account number.
  if (normalized.size() != 22 || normalized.compare(0, 2, "DE") != 0) return false;
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  const std::string_view bankCode = LeadingDigits(text);
  // Exactly eight digits must be followed by '/'. Example: "50050201/0123456789" gives bank code
  // 50050201.
  if (bankCode.size() != 8 || text.size() <= 8 || text[8] != '/') return false;
  const std::string_view account = WithoutLeadingZeros(LeadingDigits(text.substr(9)));
  // Leading zeros are stripped on both sides before comparing, so "123456789" matches an IBAN
  // ending in 0123456789. An all-zero account number never matches.
  return !account.empty() && std::string_view(normalized).substr(4, 8) == bankCode &&
         WithoutLeadingZeros(std::string_view(normalized).substr(12)) == account;
}

std::string IbanRefusal(std::string_view text) {
  // No refusal is given when the text is blank after compaction, or when it normalizes to a sound
  // IBAN.
  if (Compacted(text).empty() || !NormalizedIban(text).empty()) return {};
  return StrFormat(kIbanInvalidText, text);
}
