// Rule matching on the mandatory criteria: one table of cases, each a rule
// change, a record and whether the rule matches.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "import/transfer/ImportRecord.h"
#include "import/rules/ImportRegel.h"
#include "import/rules/RuleMatching.h"
#include "storage/Date.h"

namespace {

// Every date case measures from this day: a record's date is kRuleDate.AddDays(daysAfterRuleDate),
// so an offset of -3 puts the record three days before the rule date.
const CDate kRuleDate = CDate::FromYmd(2006, 5, 1);

// One row of the table. setRule changes a default-constructed CImportRegelData, the next four
// fields fill a CImportRecord, and matches is the result RuleMatches must give. name is streamed
// into a failing expectation so that the row can be found.
struct CMatchCase {
  const char* name;
  std::function<void(CImportRegelData&)> setRule;
  std::string description;
  double amount;
  // Negative offsets put the record before the rule date.
  int daysAfterRuleDate;  // the record's date
  // Only the format rows give the rule a format criterion, so in most rows the value 1 plays no
  // part.
  int formatId;
  bool matches;
};

// Switches the text criterion on, makes it mandatory and sets it to "contained" mode. The table
// shows that the comparison ignores case, umlauts included.
void TextContained(CImportRegelData& rule, const char* text) {
  rule.UseKennstring = 1;
  rule.KennstringPflicht = 1;
  rule.KennstringEnthalten = 1;
  rule.Kennstring = text;
}

// Builds on TextContained and then clears only KennstringEnthalten, so the whole description must
// equal the text. "miete" against "MIETE MAI" then fails.
void TextEqual(CImportRegelData& rule, const char* text) {
  TextContained(rule, text);
  rule.KennstringEnthalten = 0;
}

// The tolerance counts only when deviationAllowed is set. With false and 3 days, a record one day
// off fails. With true, offsets from -3 to +3 match and +4 does not.
void DateMandatory(CImportRegelData& rule, int toleranceDays, bool deviationAllowed) {
  rule.UseDatum = 1;
  rule.DatumPflicht = 1;
  rule.Datum = kRuleDate;
  rule.DatumAnzahlTageAbweichung = toleranceDays;
  rule.DatumAbweichung = deviationAllowed ? 1 : 0;
}

// BetragAbweichung is set only for a positive tolerance, so the default 0.0 leaves an exact
// comparison against betrag under op.
void AmountMandatory(CImportRegelData& rule, int op, double betrag, double tolerance = 0.0) {
  rule.UseBetrag = 1;
  rule.BetragPflicht = 1;
  rule.OpBetrag = op;
  rule.Betrag = betrag;
  rule.BetragAbweichungEUR = tolerance;
  rule.BetragAbweichung = tolerance > 0.0 ? 1 : 0;
}

void FormatMandatory(CImportRegelData& rule, int formatId) {
  rule.UseImportFormat = 1;
  rule.ImportFormatPflicht = 1;
  rule.ImportFormatId = formatId;
}

// Each row is checked separately in TableOfCases. For gleich 50 with tolerance 5, the rows show
// that 46 and 55 match, 44 and -50 do not: the band is inclusive and the sign is kept. The cents
// row needs 0.1 + 0.2 to match 0.3, although the two doubles differ in binary. Operator 6 is none
// of the named ones and never matches.
const CMatchCase kCases[] = {
    {"contained text ignores case", [](auto& r) { TextContained(r, "miete"); }, "MIETE MAI 2006", 0, 0, 1, true},
    {"contained text in the middle", [](auto& r) { TextContained(r, "Mai"); }, "Miete Mai 2006", 0, 0, 1, true},
    {"contained text missing", [](auto& r) { TextContained(r, "Strom"); }, "Miete Mai 2006", 0, 0, 1, false},
    {"umlauts compare without case", [](auto& r) { TextContained(r, "gebühr"); }, "KONTOGEBÜHR", 0, 0, 1, true},
    {"equal text ignores case", [](auto& r) { TextEqual(r, "miete mai"); }, "MIETE MAI", 0, 0, 1, true},
    {"equal text is not contained", [](auto& r) { TextEqual(r, "miete"); }, "MIETE MAI", 0, 0, 1, false},
    {"text only as check criterion",
     [](auto& r) {
       // Once KennstringPflicht is cleared and KennstringPruef is set, the text is only a check
       // criterion, so "Miete" still matches a rule that looks for "Strom".
       TextContained(r, "Strom");
       r.KennstringPflicht = 0;
       r.KennstringPruef = 1;
     },
     "Miete", 0, 0, 1, true},
    {"text not used", [](auto& r) { TextContained(r, "Strom"); r.UseKennstring = 0; }, "Miete", 0, 0, 1, true},
    {"date on the day without deviation", [](auto& r) { DateMandatory(r, 3, false); }, "", 0, 0, 1, true},
    {"date a day off without deviation", [](auto& r) { DateMandatory(r, 3, false); }, "", 0, 1, 1, false},
    {"date 3 days after with 3 allowed", [](auto& r) { DateMandatory(r, 3, true); }, "", 0, 3, 1, true},
    {"date 3 days before with 3 allowed", [](auto& r) { DateMandatory(r, 3, true); }, "", 0, -3, 1, true},
    {"date 4 days after with 3 allowed", [](auto& r) { DateMandatory(r, 3, true); }, "", 0, 4, 1, false},
    {"gleich within tolerance below", [](auto& r) { AmountMandatory(r, kOpGleich, 50, 5); }, "", 46, 0, 1, true},
    {"gleich on the tolerance", [](auto& r) { AmountMandatory(r, kOpGleich, 50, 5); }, "", 55, 0, 1, true},
    {"gleich outside tolerance", [](auto& r) { AmountMandatory(r, kOpGleich, 50, 5); }, "", 44, 0, 1, false},
    {"gleich keeps the sign", [](auto& r) { AmountMandatory(r, kOpGleich, 50, 5); }, "", -50, 0, 1, false},
    {"gleich in cents", [](auto& r) { AmountMandatory(r, kOpGleich, 0.3); }, "", 0.1 + 0.2, 0, 1, true},
    {"grösser signed", [](auto& r) { AmountMandatory(r, kOpGroesser, 50); }, "", -60, 0, 1, false},
    {"grösser", [](auto& r) { AmountMandatory(r, kOpGroesser, 50); }, "", 50.01, 0, 1, true},
    {"grösser not on equal", [](auto& r) { AmountMandatory(r, kOpGroesser, 50); }, "", 50, 0, 1, false},
    {"kleiner", [](auto& r) { AmountMandatory(r, kOpKleiner, 50); }, "", -60, 0, 1, true},
    {"kleiner not on equal", [](auto& r) { AmountMandatory(r, kOpKleiner, 50); }, "", 50, 0, 1, false},
    {"grösser gleich on equal", [](auto& r) { AmountMandatory(r, kOpGroesserGleich, 50); }, "", 50, 0, 1, true},
    {"grösser gleich below", [](auto& r) { AmountMandatory(r, kOpGroesserGleich, 50); }, "", 49.99, 0, 1, false},
    {"kleiner gleich on equal", [](auto& r) { AmountMandatory(r, kOpKleinerGleich, 50); }, "", 50, 0, 1, true},
    {"kleiner gleich above", [](auto& r) { AmountMandatory(r, kOpKleinerGleich, 50); }, "", 50.01, 0, 1, false},
    {"unknown comparison never matches", [](auto& r) { AmountMandatory(r, 6, 50); }, "", 50, 0, 1, false},
    {"amount only as check criterion",
     [](auto& r) {
       // Without BetragPflicht, a record of 10 passes a rule of "gleich 50", in the same way as
       // the text row above.
       AmountMandatory(r, kOpGleich, 50);
       r.BetragPflicht = 0;
     },
     "", 10, 0, 1, true},
    {"format for all formats", [](auto& r) { FormatMandatory(r, kRegelAlleFormate); }, "", 0, 0, 7, true},
    {"format of the record", [](auto& r) { FormatMandatory(r, 7); }, "", 0, 0, 7, true},
    {"format of another record", [](auto& r) { FormatMandatory(r, 7); }, "", 0, 0, 8, false},
    {"no format chosen serves none", [](auto& r) { FormatMandatory(r, kRegelKeinFormat); }, "", 0, 0, 7, false},
    {"format not used", [](auto& r) { FormatMandatory(r, 7); r.UseImportFormat = 0; }, "", 0, 0, 8, true},
    {"all criteria together",
     [](auto& r) {
       // All four criteria are mandatory. -500.5 lies within -500 ± 1, -2 days lies within 2, the
       // text is contained and the format is 7, so the rule matches.
       TextContained(r, "miete");
       DateMandatory(r, 2, true);
       AmountMandatory(r, kOpGleich, -500, 1);
       FormatMandatory(r, 7);
     },
     "Dauerauftrag Miete", -500.5, -2, 7, true},
    {"one failing criterion of all",
     [](auto& r) {
       // The same rule, but -502 lies 2 away from -500, beyond the tolerance of 1. One failing
       // mandatory criterion is enough to reject the rule.
       TextContained(r, "miete");
       DateMandatory(r, 2, true);
       AmountMandatory(r, kOpGleich, -500, 1);
       FormatMandatory(r, 7);
     },
     "Dauerauftrag Miete", -502, -2, 7, false},
};

// A fresh rule and record are made for each case, so no setting from one row carries into the
// next.
TEST(RuleMatching, TableOfCases) {
  for (const CMatchCase& testCase : kCases) {
    CImportRegelData rule;
    testCase.setRule(rule);
    CImportRecord record;
    record.description = testCase.description;
    record.amount = testCase.amount;
    record.date = kRuleDate.AddDays(testCase.daysAfterRuleDate);
    record.formatId = testCase.formatId;
    // If the expectation fails, the case name is printed with the message.
    EXPECT_EQ(RuleMatches(rule, record), testCase.matches) << testCase.name;
  }
}

// The record gets no date. Even a 400-day tolerance does not let it match, so a missing date fails
// a mandatory date criterion.
TEST(RuleMatching, RecordWithoutDateFailsADateCriterion) {
  CImportRegelData rule;
  DateMandatory(rule, 400, true);
  CImportRecord record;
  EXPECT_FALSE(RuleMatches(rule, record));
}

// Plain letters and ä, ö, ü, é, à are upper-cased. ß, digits, punctuation, € and ÷ come through
// unchanged.
TEST(RuleMatching, UpperCaseLeavesSharpSAndOtherBytes) {
  EXPECT_EQ(RuleUpperText("straße äöü éà 12,50 €"), "STRAßE ÄÖÜ ÉÀ 12,50 €");
  EXPECT_EQ(RuleUpperText("a÷b"), "A÷B");
}

}  // namespace
