// The rules made for a recognised format, the screen's new rule, the
// collection's searches and the rule list line.
#include <gtest/gtest.h>

#include "import/ImportFormat.h"
#include "import/transfer/ImportRecord.h"
#include "import/rules/ImportRegel.h"
#include "import/rules/RuleChoice.h"
#include "import/rules/RuleListLine.h"
#include "import/rules/RulesMadeByProgram.h"

namespace {

// Arbitrary ids. The tests only compare against them.
constexpr int kFormat = 4;
constexpr int kOtherFormat = 5;
constexpr int kMainAccount = 17;

// On an empty collection, the balance rule is made first (index 0) and the account-information
// rule second (index 1). prepared points at both.
TEST(PrepareRulesForFormat, MakesTheFormatsOwnRules) {
  CImportRegel rules;
  const CPreparedRules prepared = PrepareRulesForFormat(rules, kFormat, "Alter Kontostand", kBalanceOld, kMainAccount);
  ASSERT_EQ(rules.Count(), 2);
  EXPECT_EQ(prepared.created, 2);
  const CImportRegelData& balance = *rules.Find(0);
  EXPECT_EQ(prepared.kontostand, &balance);
  EXPECT_EQ(balance.RegelTypId, kRegelKontostand);
  EXPECT_EQ(balance.Kennstring, "Alter Kontostand");
  // A sum of 3 means all three text flags are set.
  EXPECT_EQ(balance.UseKennstring + balance.KennstringPflicht + balance.KennstringEnthalten, 3);
  // The balance is computed, and kBalanceOld yields m_iKontoStandAltNeu 1.
  EXPECT_EQ(balance.KontoStandRechnung, 1);
  EXPECT_EQ(balance.m_iKontoStandAltNeu, 1);
  // The stated balance is the main account's, so that it reaches the book.
  EXPECT_EQ(balance.KontoStandKontoId, kMainAccount);
  EXPECT_EQ(balance.Selected, 1);
  const CImportRegelData& account = *rules.Find(1);
  EXPECT_EQ(prepared.kontoInfo, &account);
  EXPECT_EQ(account.RegelTypId, kRegelKontoInfo);
  // The account-information rule gets a single space as its text, in contained mode.
  EXPECT_EQ(account.Kennstring, " ");
  EXPECT_EQ(account.KennstringEnthalten, 1);
  EXPECT_EQ(account.KontoInfoDatei, 1);
  EXPECT_EQ(account.KontoInfoKontoId, kMainAccount);
  // Every rule made here is bound to the format as a mandatory criterion.
  for (const CImportRegelData& rule : rules) {
    EXPECT_EQ(rule.ImportFormatId, kFormat);
    EXPECT_EQ(rule.UseImportFormat, 1);
    EXPECT_EQ(rule.ImportFormatPflicht, 1);
  }
}

// The other format gets its own pair at indexes 2 and 3. Preparing kFormat again creates nothing:
// its balance rule takes the new text, and kBalanceNew turns m_iKontoStandAltNeu to 0. The account
// the user chose is kept, and the other format's rules are untouched.
TEST(PrepareRulesForFormat, ANewRecognitionUpdatesTheFormatsRulesOnly) {
  CImportRegel rules;
  PrepareRulesForFormat(rules, kFormat, "Alter Kontostand", kBalanceOld, kMainAccount);
  PrepareRulesForFormat(rules, kOtherFormat, "Saldo", kBalanceNew, kMainAccount);
  ASSERT_EQ(rules.Count(), 4);
  rules.Find(1)->KontoInfoKontoId = 3;  // the user chose another account
  const CPreparedRules again = PrepareRulesForFormat(rules, kFormat, "Neuer Kontostand", kBalanceNew, kMainAccount);
  EXPECT_EQ(again.created, 0);
  EXPECT_EQ(rules.Count(), 4);
  EXPECT_EQ(rules.Find(0)->Kennstring, "Neuer Kontostand");
  EXPECT_EQ(rules.Find(0)->m_iKontoStandAltNeu, 0);
  EXPECT_EQ(rules.Find(1)->KontoInfoKontoId, 3);
  EXPECT_EQ(rules.Find(2)->Kennstring, "Saldo");
  EXPECT_EQ(rules.Find(2)->ImportFormatId, kOtherFormat);
}

// An active balance rule of the user's that is not bound to a format stands in for the format's
// own. It is left unchanged, prepared.kontostand stays null, and only the account-information rule
// is added.
TEST(PrepareRulesForFormat, LeavesTheUsersRulesForAllFormatsAlone) {
  CImportRegel rules;
  CImportRegelData& general = rules.New();
  general.RegelTypId = kRegelKontostand;
  general.UseKennstring = 1;
  general.KennstringPflicht = 1;
  general.Kennstring = "Kontostand am";
  general.KontoStandKontoId = 9;
  const CPreparedRules prepared = PrepareRulesForFormat(rules, kFormat, "Saldo", kBalanceNew, kMainAccount);
  EXPECT_EQ(general.Kennstring, "Kontostand am");
  EXPECT_EQ(general.KontoStandRechnung, 0);
  EXPECT_EQ(prepared.kontostand, nullptr);
  // Only the missing account-information rule is made.
  EXPECT_EQ(prepared.created, 1);
  EXPECT_EQ(rules.Count(), 2);
  EXPECT_EQ(rules.Find(1)->RegelTypId, kRegelKontoInfo);

  // A rule saved on the screen without "nur aus Importformat" has -1 and
  // serves every format as well.
  CImportRegel screenRules;
  // A rule bound to kRegelKeinFormat also stands in. Only the balance rule is added, and the
  // existing rule's text flags stay off.
  CImportRegelData& unrestricted = screenRules.New();
  unrestricted.RegelTypId = kRegelKontoInfo;
  unrestricted.ImportFormatId = kRegelKeinFormat;
  unrestricted.KontoInfoKontoId = 9;
  PrepareRulesForFormat(screenRules, kFormat, "Saldo", kBalanceNew, kMainAccount);
  EXPECT_EQ(screenRules.Count(), 2);
  EXPECT_EQ(unrestricted.UseKennstring, 0);
  EXPECT_EQ(screenRules.Find(1)->RegelTypId, kRegelKontostand);
}

// A switched-off balance rule does not count, so a second one is made at index 2. With an empty
// balance text, the new rule has no text criterion, while the old one keeps its text. Format id 0
// makes no rules at all.
TEST(PrepareRulesForFormat, InactiveRulesDoNotCountAndNoBalanceKeepsTheText) {
  CImportRegel rules;
  PrepareRulesForFormat(rules, kFormat, "Kontostand", kBalanceNew, kMainAccount);
  rules.Find(0)->Selected = 0;
  PrepareRulesForFormat(rules, kFormat, "", kBalanceNew, kMainAccount);
  ASSERT_EQ(rules.Count(), 3);
  EXPECT_EQ(rules.Find(0)->Kennstring, "Kontostand");
  EXPECT_EQ(rules.Find(2)->RegelTypId, kRegelKontostand);
  EXPECT_EQ(rules.Find(2)->UseKennstring, 0);
  EXPECT_EQ(PrepareRulesForFormat(rules, 0, "Saldo", kBalanceNew, kMainAccount).created, 0);
  EXPECT_EQ(rules.Count(), 3);
}

// Both the balance choice and the account-information search find the prepared rules only for
// records of kFormat.
TEST(PrepareRulesForFormat, TheFormatsRulesServeOnlyItsRecords) {
  CImportRegel rules;
  PrepareRulesForFormat(rules, kFormat, "Kontostand", kBalanceNew, kMainAccount);
  CImportRecord balance;
  balance.description = "Kontostand vom 01.05.2006";
  balance.formatId = kFormat;
  EXPECT_EQ(CRuleChoice(rules).Choose(balance, kWantBalance, true), rules.Find(0));
  balance.formatId = kOtherFormat;
  EXPECT_EQ(CRuleChoice(rules).Choose(balance, kWantBalance, true), nullptr);
  EXPECT_EQ(rules.FindKontoInfoRule("Konto 1234 Giro", kFormat), rules.Find(1));
  EXPECT_EQ(rules.FindKontoInfoRule("Konto 1234 Giro", kOtherFormat), nullptr);
}

// The format of a structured statement gets an account rule for every
// account text and a balance rule for each of its two balances, computing
// nothing; rules the user switched off are not made again.
TEST(PrepareRulesForStatementFormat, MakesTheAccountAndBothBalanceRulesOnce) {
  // Unlike PrepareRulesForFormat, the user's balance rule for all formats does not stop the
  // creation here. An account rule and two balance rules are made.
  CImportRegel rules;
  rules.New().RegelTypId = kRegelKontostand;  // the user's, for all formats
  const CPreparedRules prepared = PrepareRulesForStatementFormat(rules, kFormat, kMainAccount);
  EXPECT_EQ(prepared.created, 3);
  ASSERT_EQ(rules.Count(), 4);
  const CImportRegelData& account = *rules.Find(1);
  EXPECT_EQ(prepared.kontoInfo, &account);
  EXPECT_EQ(account.RegelTypId, kRegelKontoInfo);
  EXPECT_EQ(account.KontoInfoKontoId, kMainAccount);
  // The account rule matches an account number for kFormat but not for the other format.
  EXPECT_EQ(rules.FindKontoInfoRule("DE44500105175407324931", kFormat), &account);
  EXPECT_EQ(rules.FindKontoInfoRule("DE44500105175407324931", kOtherFormat), nullptr);
  struct CBalanceRule {
    const char* text;
    int oldBalance;
  };
  // The opening balance is the old balance (1) and the closing balance the new one (0). Neither is
  // computed.
  const CBalanceRule expected[] = {{"Anfangssaldo", 1}, {"Schlusssaldo", 0}};
  for (int i = 0; i < 2; ++i) {
    const CImportRegelData& balance = *rules.Find(2 + i);
    EXPECT_EQ(balance.RegelTypId, kRegelKontostand);
    EXPECT_EQ(balance.Kennstring, expected[i].text);
    EXPECT_EQ(balance.m_iKontoStandAltNeu, expected[i].oldBalance);
    EXPECT_EQ(balance.KontoStandRechnung, 0);
    EXPECT_EQ(balance.KontoStandKontoId, kMainAccount);
    EXPECT_TRUE(balance.BoundToFormat(kFormat));
  }
  // Unlike PrepareRulesForFormat, switched-off statement rules still count, so preparing again
  // creates nothing.
  rules.Find(2)->Selected = 0;
  rules.Find(3)->Selected = 0;
  EXPECT_EQ(PrepareRulesForStatementFormat(rules, kFormat, kMainAccount).created, 0);
  EXPECT_EQ(rules.Count(), 4);
}

// FindFirstActive skips the switched-off rule and the one mandatorily bound to kRegelKeinFormat,
// and returns giro.
TEST(ImportRegelSearches, FirstActiveUsableRuleAndKontoInfoByText) {
  CImportRegel rules;
  CImportRegelData& inactive = rules.New();
  inactive.RegelTypId = kRegelKontoInfo;
  inactive.Selected = 0;
  CImportRegelData& noFormat = rules.New();
  noFormat.RegelTypId = kRegelKontoInfo;
  noFormat.ImportFormatId = kRegelKeinFormat;
  noFormat.UseImportFormat = 1;
  noFormat.ImportFormatPflicht = 1;
  CImportRegelData& giro = rules.New();
  giro.RegelTypId = kRegelKontoInfo;
  giro.UseKennstring = 1;
  giro.KennstringPflicht = 1;
  giro.Kennstring = "giro";
  giro.KennstringEnthalten = 1;
  CImportRegelData& exact = rules.New();
  exact.RegelTypId = kRegelKontoInfo;
  exact.UseKennstring = 1;
  exact.KennstringPflicht = 1;
  exact.Kennstring = "Sparbuch";
  EXPECT_EQ(rules.FindFirstActive(kRegelKontoInfo, kFormat), &giro);
  // exact is in equal mode: it matches "SPARBUCH" regardless of case, but not "Sparbuch 2". giro,
  // in contained mode, matches "Girokonto 1".
  EXPECT_EQ(rules.FindKontoInfoRule("SPARBUCH", kFormat), &exact);
  EXPECT_EQ(rules.FindKontoInfoRule("Girokonto 1", kFormat), &giro);
  EXPECT_EQ(rules.FindKontoInfoRule("Sparbuch 2", kFormat), nullptr);
  exact.KennstringPflicht = 0;  // without mandatory text it takes any
  // giro does not contain-match "Sparbuch 2", so the search goes on to exact, which now takes any
  // text.
  EXPECT_EQ(rules.FindKontoInfoRule("Sparbuch 2", kFormat), &exact);
  giro.listRow = 4;
  // FindListRow looks rules up by listRow, and -1 finds none.
  EXPECT_EQ(rules.FindListRow(4), &giro);
  EXPECT_EQ(rules.FindListRow(-1), nullptr);
}

// The screen's new rule starts as an active contract rule with a mandatory text criterion and id
// 0.
TEST(NewScreenRule, StartsAsAContractRuleWithMandatoryText) {
  const auto rule = NewScreenRule();
  EXPECT_EQ(rule->RegelTypId, kRegelVertrag);
  EXPECT_EQ(rule->UseKennstring, 1);
  EXPECT_EQ(rule->KennstringPflicht, 1);
  EXPECT_EQ(rule->Selected, 1);
  EXPECT_EQ(rule->ImportRegelId, 0);
}

// The format name comes from the first format created, whose id is 1 here. The amount is shown
// with two decimals, so 2345.5 reads "2345.50".
TEST(RuleListLine, ColumnsAndImages) {
  CImportFormat formats;
  formats.New().Bezeichnung = "Sparkasse";
  CImportRegelData rule;
  rule.ImportRegelId = 12;
  rule.RegelTypId = kRegelVertrag;
  rule.VorgangsTyp = 1;
  rule.Kennstring = "GEHALT";
  rule.UebernahmeText = "Gehalt";
  rule.Betrag = 2345.5;
  rule.ImportFormatId = 1;
  const CRuleListLine line = MakeRuleListLine(rule, formats);
  EXPECT_EQ(line.number, "12");
  EXPECT_EQ(line.formatName, "Sparkasse");
  EXPECT_EQ(line.typeText, "Vertrag");
  EXPECT_EQ(line.kennstring, "GEHALT");
  EXPECT_EQ(line.uebernahmeText, "Gehalt");
  EXPECT_EQ(line.betrag, "2345.50");
  EXPECT_EQ(line.image, 18);

  // The two special ids read "alle Formate" and an empty name.
  rule.ImportFormatId = kRegelAlleFormate;
  EXPECT_EQ(MakeRuleListLine(rule, formats).formatName, "alle Formate");
  rule.ImportFormatId = kRegelKeinFormat;
  EXPECT_EQ(MakeRuleListLine(rule, formats).formatName, "");

  struct CImageCase { int type; int vorgangsTyp; double betrag; int image; };
  // The image depends on the rule type and VorgangsTyp. For type 6 it depends on the sign of
  // Betrag (0 gives 12, -1 gives 13), and type 7 has no image (-1).
  const CImageCase images[] = {{1, 0, 0, 3},  {2, 2, 0, 17}, {2, 5, 0, 19}, {3, 1, 0, 14}, {3, 2, 0, 15},
                               {3, 5, 0, 16}, {4, 2, 0, 31}, {5, 0, 0, 9},  {6, 0, 0, 12}, {6, 0, -1, 13},
                               {7, 0, 0, -1}};
  for (const CImageCase& c : images) {
    rule.RegelTypId = c.type;
    rule.VorgangsTyp = c.vorgangsTyp;
    rule.Betrag = c.betrag;
    EXPECT_EQ(RuleImage(rule), c.image) << c.type << " " << c.vorgangsTyp;
  }
  // The type and comparison texts are fixed German labels for the list and the screen.
  EXPECT_EQ(RuleTypeListText(kRegelKontoInfo), "Kontoinformation");
  EXPECT_EQ(RuleTypeScreenText(kRegelVertrag), "Verträge / regelmäßige Einahmen/Ausgaben");
  EXPECT_EQ(AmountComparisonText(kOpGroesserGleich), "grösser gleich");
}

}  // namespace
