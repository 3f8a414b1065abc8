/*
 * Turns a rule's check criteria into problem messages for one record already assigned to it.
 * CheckRecordAgainstRule runs the text, date, amount and format checks in that order, and each
 * appends to the same result only when its Use flag and its Pruef flag are set and its test from
 * RuleMatching fails. The rule's UebernahmePruefung becomes the severity only if at least one
 * check appended a problem. DueDateSearchDays gives the window in which the caller looks for the
 * due date that is later passed in here.
 */
#include "import/rules/RuleChecks.h"

#include <cmath>
#include <string>

#include "import/ImportFormat.h"
#include "import/transfer/ImportRecord.h"
#include "import/rules/ImportRegel.h"
#include "import/rules/RuleMatching.h"
#include "model/StringTable.h"
#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

// The final check looks this many days around a record's date for a due
// date when the rule allows no deviation of its own.
constexpr int kDefaultDueDateSearchDays = 3;

// Two decimals in the German form, which is the form every amount message uses.
std::string EuroText(double euros) { return FormatGermanNumber(euros, 2); }

// A null collection, or an id it lacks, gives an empty name, so message 150 is still built with a
// blank in that place.
std::string FormatName(const CImportFormat* formats, int formatId) {
  const CImportFormatData* format = formats ? formats->FindId(formatId) : nullptr;
  return format ? format->Bezeichnung : std::string();
}

void AddProblem(CRuleCheckResult& result, int stringId, std::string text) {
  result.problems.push_back({stringId, std::move(text)});
}

// Only a KennstringPruef of exactly 1 runs the check. The description is upper-cased here because
// RuleTextHolds expects it that way, and the message names the Kennstring.
void CheckText(const CImportRegelData& rule, const CImportRecord& record, CRuleCheckResult& result) {
  if (rule.UseKennstring == 0 || rule.KennstringPruef != 1) return;
  if (RuleTextHolds(rule, RuleUpperText(record.description))) return;
  const int id = rule.KennstringEnthalten != 0 ? kProblemTextNotContained : kProblemTextNotEqual;
  AddProblem(result, id, StringTableMessage(id, rule.Kennstring));
}

// The message names the tolerance the check applied.
void CheckDate(const CImportRegelData& rule, const CImportRecord& record, const CDate& dueDate,
               CRuleCheckResult& result) {
  if (rule.UseDatum == 0 || rule.DatumPruef == 0 || RuleDateHolds(rule, record.date, dueDate)) return;
  AddProblem(result, kProblemDate, StringTableMessage(kProblemDate, StrFormat("%d", RuleDateTolerance(rule))));
}

// "gleich" compares the signed amount, the other comparisons the absolute
// one; each failed comparison has its own message, 145 to 149.
void CheckAmount(const CImportRegelData& rule, const CImportRecord& record, CRuleCheckResult& result) {
  if (rule.UseBetrag == 0 || rule.BetragPruef == 0) return;
  if (rule.OpBetrag < kOpGleich || rule.OpBetrag > kOpKleinerGleich) return;
  // Example: kleiner with Betrag 100 and a record of -150 compares 150, fails, and reports the
  // kleiner message.
  const double compared = rule.OpBetrag == kOpGleich ? record.amount : std::fabs(record.amount);
  if (RuleAmountHolds(rule, compared)) return;
  // The comparison codes count up from kOpGleich, so kleiner, the third, gives 145 + 2 = 147.
  const int id = kProblemAmountDeviation + rule.OpBetrag - kOpGleich;
  // For gleich the message names the allowed deviation; every other comparison names the Betrag it
  // was measured against.
  const double shown = rule.OpBetrag == kOpGleich ? RuleAmountTolerance(rule) : rule.Betrag;
  AddProblem(result, id, StringTableMessage(id, EuroText(shown)));
}

void CheckFormat(const CImportRegelData& rule, const CImportRecord& record, const CImportFormat* formats,
                 CRuleCheckResult& result) {
  // The message names the rule's wanted format first and the record's format second.
  if (rule.UseImportFormat == 0 || rule.ImportFormatPruef == 0 || RuleFormatHolds(rule, record.formatId)) return;
  AddProblem(result, kProblemFormat,
             StringTableMessage(kProblemFormat, FormatName(formats, rule.ImportFormatId),
                                FormatName(formats, record.formatId)));
}

}  // namespace

CRuleCheckResult CheckRecordAgainstRule(const CImportRegelData& rule, const CImportRecord& record,
                                        const CImportFormat* formats, const CDate& dueDate) {
  CRuleCheckResult result;
  CheckText(rule, record, result);
  CheckDate(rule, record, dueDate, result);
  CheckAmount(rule, record, result);
  CheckFormat(rule, record, formats, result);
  // The severity stays 0 when every check passed, whatever UebernahmePruefung holds.
  if (!result.problems.empty()) result.severity = rule.UebernahmePruefung;
  return result;
}

// Unlike RuleDateTolerance, which gives 0 without DatumAbweichung, the search here still spans 3
// days on each side.
int DueDateSearchDays(const CImportRegelData& rule) {
  return rule.DatumAbweichung != 0 ? rule.DatumAnzahlTageAbweichung : kDefaultDueDateSearchDays;
}
