// The choice of the one rule for a record: conflicts, the concrete choice,
// inactive rules, the records left alone, and the indexed choice giving the
// same result as the walk over all rules on a generated set.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "import/transfer/ImportRecord.h"
#include "import/rules/ImportRegel.h"
#include "import/rules/RuleChoice.h"
#include "storage/Date.h"

namespace {

// Makes a rule of the given type whose only criterion is a mandatory text that the description
// must contain; the transfer text defaults to empty.
CImportRegelData& TextRule(CImportRegel& rules, int type, const char* text, const char* uebernahme = "") {
  CImportRegelData& rule = rules.New();
  rule.RegelTypId = type;
  rule.UseKennstring = 1;
  rule.KennstringPflicht = 1;
  rule.KennstringEnthalten = 1;
  rule.Kennstring = text;
  rule.UebernahmeText = uebernahme;
  return rule;
}

// All records share format 1 and the date 2006-05-03; only the description and amount vary.
CImportRecord Record(const char* description, double amount = -10.0) {
  CImportRecord record;
  record.description = description;
  record.amount = amount;
  record.formatId = 1;
  record.date = CDate::FromYmd(2006, 5, 3);
  return record;
}

class RuleChoiceTest : public ::testing::Test {
 protected:
  // Both ways of choosing must agree on every case of these tests.
  CImportRegelData* Choose(CImportRecord& record, int wanted, bool concrete) {
    // The walk runs on a copy, so both ways start from the same record state. Then the chosen
    // rules and the resulting checkStates are compared.
    CImportRecord walked = record;
    CImportRegelData* byWalk = ChooseRuleByWalk(rules, walked, wanted, concrete);
    // A fresh CRuleChoice is built on each call, so it sees changes made to the rules in between,
    // such as Selected set to 0.
    CImportRegelData* chosen = CRuleChoice(rules).Choose(record, wanted, concrete);
    EXPECT_EQ(chosen, byWalk);
    EXPECT_EQ(record.checkState, walked.checkState);
    return chosen;
  }
  CImportRegel rules;
};

TEST_F(RuleChoiceTest, OneMatchingRuleIsChosen) {
  TextRule(rules, kRegelVorgang, "strom", "Strom");
  CImportRegelData& miete = TextRule(rules, kRegelVorgang, "miete", "Miete");
  CImportRecord record = Record("MIETE MAI 2006");
  // "miete" is found in "MIETE MAI 2006" regardless of case, and the "strom" rule does not match.
  EXPECT_EQ(Choose(record, kWantEntry, true), &miete);
  EXPECT_EQ(record.checkState, kCheckOk);
}

TEST_F(RuleChoiceTest, TwoMatchingRulesAreAConflict) {
  TextRule(rules, kRegelVorgang, "miete", "Miete");
  TextRule(rules, kRegelKeineUebernahme, "mai", "kein Import");
  CImportRecord record = Record("Miete Mai");
  // Both texts are in "Miete Mai", and both rule types belong to the entry group, so nothing is
  // chosen and the record is marked as a conflict.
  EXPECT_EQ(Choose(record, kWantEntry, false), nullptr);
  EXPECT_EQ(record.checkState, kCheckRuleConflict);
  // Switching one off ends the conflict.
  rules.Find(1)->Selected = 0;
  // The state is reset so the second choice starts like a fresh record.
  record.checkState = kCheckUndetermined;
  EXPECT_EQ(Choose(record, kWantEntry, false), rules.Find(0));
  EXPECT_EQ(record.checkState, kCheckOk);
}

TEST_F(RuleChoiceTest, TypesAreAskedForInGroups) {
  CImportRegelData& zinsen = TextRule(rules, kRegelZinsen, "zins", "Zinsen");
  TextRule(rules, kRegelKontostand, "zins", "");
  CImportRecord record = Record("Zinsabschluss");
  // Asked for a contract, only the interest rule counts, though the balance rule matches the same
  // text.
  EXPECT_EQ(Choose(record, kWantContract, false), &zinsen);
  record.checkState = kCheckUndetermined;
  EXPECT_EQ(Choose(record, kWantEntry, false), nullptr);
  // A record that no rule matches is left undetermined, not marked as a conflict.
  EXPECT_EQ(record.checkState, kCheckUndetermined);
  // The balance rule is chosen concretely even with an empty transfer text.
  EXPECT_EQ(Choose(record, kWantBalance, true), rules.Find(1));
}

TEST_F(RuleChoiceTest, ConcreteChoiceNeedsATransferText) {
  CImportRegelData& withoutText = TextRule(rules, kRegelVorgang, "miete");
  CImportRecord record = Record("Miete");
  // With concrete set, a rule without a transfer text is passed over; without it, the same rule is
  // chosen.
  EXPECT_EQ(Choose(record, kWantEntry, true), nullptr);
  EXPECT_EQ(Choose(record, kWantEntry, false), &withoutText);
  // Account and balance rules have no transfer text and need none.
  CImportRegelData& konto = TextRule(rules, kRegelKontoInfo, "konto");
  CImportRecord line = Record("Konto 1234");
  EXPECT_EQ(Choose(line, kWantAccountInfo, true), &konto);
}

TEST_F(RuleChoiceTest, InactiveAndDeletedRulesTakeNoPart) {
  TextRule(rules, kRegelVorgang, "miete", "Miete").Selected = 0;
  TextRule(rules, kRegelVorgang, "miete", "Miete").MarkDeleted();
  CImportRecord record = Record("Miete");
  EXPECT_EQ(Choose(record, kWantEntry, false), nullptr);
  // Neither the inactive nor the deleted rule counts, so the record stays undetermined.
  EXPECT_EQ(record.checkState, kCheckUndetermined);
}

TEST_F(RuleChoiceTest, ImportedRecordsAndEarlierChoicesStayAsTheyAre) {
  TextRule(rules, kRegelVorgang, "miete", "Miete");
  CImportRecord imported = Record("Miete");
  imported.checkState = kCheckImported;
  // An imported record gets no rule and keeps its state.
  EXPECT_EQ(Choose(imported, kWantEntry, false), nullptr);
  EXPECT_EQ(imported.checkState, kCheckImported);
  // A record that found its contract rule keeps it in the entry phases.
  CImportRecord assigned = Record("Miete");
  assigned.checkState = kCheckOk;
  // In the entry phase a record already at kCheckOk gets no rule and keeps kCheckOk.
  EXPECT_EQ(Choose(assigned, kWantEntry, false), nullptr);
  EXPECT_EQ(assigned.checkState, kCheckOk);
  // Other phases start it again: no contract rule found means state 0.
  EXPECT_EQ(Choose(assigned, kWantContract, false), nullptr);
  // The contract phase recomputes the state; no contract rule matches, so the state drops to
  // kCheckUndetermined.
  EXPECT_EQ(assigned.checkState, kCheckUndetermined);
}

TEST_F(RuleChoiceTest, MatchingListsEveryMatchInListOrder) {
  CImportRegelData& first = TextRule(rules, kRegelVorgang, "", "Alles");
  TextRule(rules, kRegelVorgang, "strom", "Strom");
  CImportRegelData& third = TextRule(rules, kRegelKeineUebernahme, "mai", "kein Import");
  CImportRegelData& fourth = TextRule(rules, kRegelVorgang, "Miete Mai", "Miete");
  fourth.KennstringEnthalten = 0;
  const CImportRecord record = Record("MIETE MAI");
  // Matching returns every rule that fits, in list order, instead of a conflict. The first rule,
  // with an empty text, is in the result. The second fails on "strom". The fourth matches because,
  // with KennstringEnthalten 0, "Miete Mai" equals "MIETE MAI" ignoring case.
  EXPECT_EQ(CRuleChoice(rules).Matching(record, kWantEntry, true),
            (std::vector<CImportRegelData*>{&first, &third, &fourth}));
}

// A generated set: rules with overlapping texts, equal texts, no texts,
// amount, date and format criteria, inactive ones; records built from the
// same words. The index must choose exactly as the walk does.
class CGeneratedSet {
 public:
  // The same seed always yields the same rules and records, so a failure can be repeated.
  explicit CGeneratedSet(unsigned seed) : random_(seed) {}

  void MakeRules(CImportRegel& rules, int count) {
    for (int made = 0; made < count; ++made) {
      CImportRegelData& rule = rules.New();
      // Pick bounds are inclusive. For example, Pick(0, 60) > 0 holds in 60 of 61 draws, so almost
      // every rule uses its text and makes it mandatory.
      rule.RegelTypId = Pick(1, 6);
      rule.UseKennstring = Pick(0, 60) > 0 ? 1 : 0;
      rule.KennstringPflicht = Pick(0, 60) > 0 ? 1 : 0;
      rule.KennstringEnthalten = Pick(0, 3) > 0 ? 1 : 0;
      // Contained texts are single words; texts that must match exactly are one or two words.
      rule.Kennstring = rule.KennstringEnthalten ? Word() : Phrase();
      if (Pick(0, 60) == 0) rule.Kennstring.clear();
      if (Pick(0, 4) == 0) Lower(rule.Kennstring);
      rule.UebernahmeText = Pick(0, 3) > 0 ? "Text" : "";
      rule.Selected = Pick(0, 9) > 0 ? 1 : 0;
      rule.UseBetrag = Pick(0, 4) == 0 ? 1 : 0;
      // Amount, date and format are always mandatory when used, so they decide matching rather
      // than raise checks.
      rule.BetragPflicht = 1;
      rule.OpBetrag = Pick(0, 6);
      // The amount is a multiple of 5 between -100 and 100, the same grid the records use.
      rule.Betrag = Pick(-20, 20) * 5.0;
      rule.BetragAbweichung = Pick(0, 1);
      rule.BetragAbweichungEUR = Pick(0, 10);
      rule.UseDatum = Pick(0, 6) == 0 ? 1 : 0;
      rule.DatumPflicht = 1;
      rule.Datum = CDate::FromYmd(2006, 5, Pick(1, 28));
      rule.DatumAbweichung = Pick(0, 1);
      rule.DatumAnzahlTageAbweichung = Pick(0, 5);
      rule.UseImportFormat = Pick(0, 4) == 0 ? 1 : 0;
      rule.ImportFormatPflicht = 1;
      rule.ImportFormatId = Pick(-1, 3);
      if (Pick(0, 30) == 0) rule.MarkDeleted();
    }
  }

  CImportRecord MakeRecord() {
    CImportRecord record;
    record.description = Phrase() + " " + Word();
    if (Pick(0, 3) == 0) Lower(record.description);
    // A multiple of 5 plus 0 to 2, so amounts hit a rule's amount exactly or miss it by 1 or 2;
    // for example, 3 * 5.0 + 2 gives 17.
    record.amount = Pick(-20, 20) * 5.0 + Pick(0, 2);
    record.date = CDate::FromYmd(2006, 5, Pick(1, 28));
    record.formatId = Pick(1, 3);
    // About one record in nine starts at kCheckOk, to exercise the states that are kept.
    record.checkState = Pick(0, 8) == 0 ? kCheckOk : kCheckUndetermined;
    return record;
  }

 private:
  // Builds a new distribution on each call, drawing from the shared generator.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Words that hide in each other ("K1" in "K12" and "K120", "Ä" in
  // "ÄK7"), so contained texts overlap.
  std::string Word() { return (Pick(0, 5) == 0 ? "Ä" : "") + std::string("K") + std::to_string(Pick(1, 120)); }
  // One word or two, chosen with equal chance.
  std::string Phrase() { return Pick(0, 1) ? Word() : Word() + " " + Word(); }
  // Only ASCII A to Z change, so the bytes of "Ä" stay as they are: "ÄK12" becomes "Äk12".
  static void Lower(std::string& text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::mt19937 random_;
};

TEST(RuleChoiceEquivalence, IndexChoosesAsTheWalkOnAGeneratedSet) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    CGeneratedSet generated(seed);
    CImportRegel rules;
    generated.MakeRules(rules, 200);
    // Built once per seed, because the rules do not change while the records are chosen.
    const CRuleChoice choice(rules);
    int chosen = 0;
    int conflicts = 0;
    // 2000 records, each asked for 4 groups in both concrete modes, make 16000 comparisons per
    // seed.
    for (int n = 0; n < 2000; ++n) {
      const CImportRecord made = generated.MakeRecord();
      for (const int wanted : {kWantContract, kWantEntry, kWantAccountInfo, kWantBalance}) {
        for (const bool concrete : {true, false}) {
          CImportRecord walked = made;
          CImportRecord indexed = made;
          CImportRegelData* expected = ChooseRuleByWalk(rules, walked, wanted, concrete);
          // Each comparison starts from fresh copies of the same record, so one choice cannot
          // affect the next.
          ASSERT_EQ(choice.Choose(indexed, wanted, concrete), expected) << seed << " " << made.description;
          ASSERT_EQ(indexed.checkState, walked.checkState);
          chosen += expected != nullptr;
          conflicts += walked.checkState == kCheckRuleConflict;
        }
      }
    }
    // The set must exercise both outcomes, or it proves nothing.
    EXPECT_GT(chosen, 100);
    EXPECT_GT(conflicts, 100);
  }
}

}  // namespace
