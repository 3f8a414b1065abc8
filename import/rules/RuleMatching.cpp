/*
 * Tests one rule's criteria against one record. RuleMatches upper-cases the description and passes
 * it to RuleMatchesUpper, which tests the identifying text when it is mandatory and then hands the
 * date, amount and format criteria to RuleMatchesBesidesText. Each criterion there counts only
 * when both its Use flag and its Pflicht flag are set. The single tests (RuleTextHolds,
 * RuleDateHolds, RuleAmountHolds, RuleFormatHolds) leave the flags to their callers, so the checks
 * after assignment can reuse them.
 */
#include "import/rules/RuleMatching.h"

#include <cmath>
#include <cstdlib>

#include "import/transfer/ImportRecord.h"
#include "import/rules/ImportRegel.h"

namespace {

// The lead byte of the UTF-8 sequences of U+00C0 ... U+00FF.
constexpr unsigned char kLatin1Lead = 0xC3;

// The second byte of a lower-case Latin-1 letter (U+00E0 ... U+00FE without
// the division sign U+00F7); its upper-case letter lies 0x20 below.
bool IsLatin1LowerTail(unsigned char tail) { return tail >= 0xA0 && tail <= 0xBE && tail != 0xB7; }

// Amounts compare in whole cents, so 0.1 + 0.2 equals 0.3.
long long Cents(double euros) { return std::llround(euros * 100.0); }

}  // namespace

std::string RuleUpperText(std::string_view text) {
  std::string upper(text);
  // A byte at or above 0x80, other than the handled lead, is never in 'a'..'z', so other multibyte
  // characters pass unchanged.
  for (std::size_t at = 0; at < upper.size(); ++at) {
    const auto byte = static_cast<unsigned char>(upper[at]);
    if (byte >= 'a' && byte <= 'z') {
      upper[at] = static_cast<char>(byte - 'a' + 'A');
    } else if (byte == kLatin1Lead && at + 1 < upper.size()) {
      const auto tail = static_cast<unsigned char>(upper[at + 1]);
      if (IsLatin1LowerTail(tail)) upper[at + 1] = static_cast<char>(tail - 0x20);
      ++at;
    }
  }
  return upper;
}

bool RuleTextHolds(const CImportRegelData& rule, std::string_view upperPurpose) {
  // The Kennstring is upper-cased on every call, so both sides are compared in the same case.
  const std::string wanted = RuleUpperText(rule.Kennstring);
  if (rule.KennstringEnthalten != 0) return upperPurpose.find(wanted) != std::string_view::npos;
  return upperPurpose == wanted;
}

bool RuleTextIsMandatory(const CImportRegelData& rule) {
  // Only a KennstringPflicht of exactly 1 makes the text mandatory.
  return rule.UseKennstring != 0 && rule.KennstringPflicht == 1;
}

int RuleDateTolerance(const CImportRegelData& rule) {
  return rule.DatumAbweichung != 0 ? rule.DatumAnzahlTageAbweichung : 0;
}

bool RuleDateHolds(const CImportRegelData& rule, const CDate& recordDate, const CDate& dueDate) {
  if (recordDate.IsZero()) return false;
  const CDate& compared = dueDate.IsZero() ? rule.Datum : dueDate;
  // Subtracting as long long keeps a large gap between day numbers from overflowing int. Example:
  // record day 10, compared day 13 and tolerance 3 give |-3| <= 3, which holds; without
  // DatumAbweichung the tolerance is 0 and only the same day holds.
  const long long days = static_cast<long long>(recordDate.DayNumber()) - compared.DayNumber();
  return std::llabs(days) <= RuleDateTolerance(rule);
}

double RuleAmountTolerance(const CImportRegelData& rule) {
  return rule.BetragAbweichung != 0 ? rule.BetragAbweichungEUR : 0.0;
}

bool RuleAmountHolds(const CImportRegelData& rule, double amount) {
  const long long value = Cents(amount);
  const long long reference = Cents(rule.Betrag);
  switch (rule.OpBetrag) {
    case kOpGleich:
      // Example: Betrag 50.00, tolerance 0.50 and amount 49.60 give |5000 - 4960| = 40 <= 50,
      // which holds; an amount of 49.40 gives 60 and fails.
      return std::llabs(reference - value) <= Cents(RuleAmountTolerance(rule));
    case kOpGroesser:
      return value > reference;
    case kOpKleiner:
      return value < reference;
    case kOpGroesserGleich:
      return value >= reference;
    case kOpKleinerGleich:
      return value <= reference;
    default:
      return false;
  }
}

bool RuleFormatHolds(const CImportRegelData& rule, int recordFormatId) {
  return rule.ImportFormatId == kRegelAlleFormate || rule.ImportFormatId == recordFormatId;
}

bool RuleMatches(const CImportRegelData& rule, const CImportRecord& record) {
  return RuleMatchesUpper(rule, record, RuleUpperText(record.description));
}

bool RuleMatchesUpper(const CImportRegelData& rule, const CImportRecord& record,
                      std::string_view upperPurpose) {
  // A text that is not mandatory never rejects here, even when UseKennstring is set.
  if (RuleTextIsMandatory(rule) && !RuleTextHolds(rule, upperPurpose)) return false;
  return RuleMatchesBesidesText(rule, record);
}

bool RuleMatchesBesidesText(const CImportRegelData& rule, const CImportRecord& record) {
  // Called without a due date, so the rule's own Datum is compared. The amount is the signed one,
  // unlike the absolute amount the checks use.
  if (rule.UseDatum != 0 && rule.DatumPflicht != 0 && !RuleDateHolds(rule, record.date)) return false;
  if (rule.UseBetrag != 0 && rule.BetragPflicht != 0 && !RuleAmountHolds(rule, record.amount)) return false;
  if (rule.UseImportFormat != 0 && rule.ImportFormatPflicht != 0 && !RuleFormatHolds(rule, record.formatId))
    return false;
  return true;
}
