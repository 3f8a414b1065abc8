/*
 * Derives suggested texts from a record's counter account and purpose text. WordsWithoutNumbers
 * splits on blank, tab, CR and LF and returns the longest digit-free run of words as a view into
 * its input. SuggestedTransferText prefers a counterpart name and otherwise falls back to
 * SuggestedRuleText. Each result is cut to maxChars with TruncateUtf8 and then trimmed.
 */
#include "import/transfer/RecordTexts.h"

#include <algorithm>

#include "import/transfer/ImportRecord.h"
#include "storage/Format.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsDigit); }

// A counter account column may hold the other side's name or its account
// number; only a name (letters, no digit) is taken.
bool IsName(std::string_view text) {
  const bool letters = std::any_of(text.begin(), text.end(), [](char c) {
    // Bytes from 0x80 up count as letters, so names written with UTF-8 umlauts pass.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
  });
  return letters && !HasDigit(text);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// At most maxChars characters, without the blank a cut may leave at the end.
std::string Cut(std::string_view text, std::size_t maxChars) {
  // Trimming follows the cut because a cut can end on a blank.
  const std::string cut = TruncateUtf8(text, maxChars);
  return std::string(Trimmed(cut));
}

}  // namespace

std::string_view WordsWithoutNumbers(std::string_view text) {
  std::string_view longest;
  std::size_t runStart = std::string_view::npos;
  std::size_t runEnd = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    const std::size_t wordStart = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    const std::string_view word = text.substr(wordStart, i - wordStart);
    // An empty word occurs only after trailing blanks, which ends the scan.
    if (word.empty()) break;
    if (HasDigit(word)) {
      runStart = std::string_view::npos;
      continue;
    }
    if (runStart == std::string_view::npos) runStart = wordStart;
    runEnd = i;
    // Strict > keeps the first of equally long runs. Example: "Karte 1234 REWE Markt 05.03" gives
    // "Karte" (5), then 1234 resets the run, then "REWE Markt" (10) wins, and 05.03 resets again.
    if (runEnd - runStart > longest.size()) longest = text.substr(runStart, runEnd - runStart);
  }
  return longest;
}

std::string SuggestedTransferText(const CImportRecord& record, std::size_t maxChars) {
  const std::string_view counterpart = Trimmed(record.counterAccountText);
  // A counter account number holds digits, so it falls through to the purpose text.
  if (IsName(counterpart)) return Cut(counterpart, maxChars);
  return SuggestedRuleText(record, maxChars);
}

std::string SuggestedRuleText(const CImportRecord& record, std::size_t maxChars) {
  const std::string_view words = WordsWithoutNumbers(record.description);
  // When every word holds a digit, the whole trimmed purpose is cut instead.
  return Cut(words.empty() ? Trimmed(record.description) : words, maxChars);
}
