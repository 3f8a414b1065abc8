// The rule screen (139) and the rule list (137) on the first book of 15 March
// 2009 (the Girokonto as main account, the contracts "Lohn/Gehalt" and
// "Miete") with an import manager over the book's database and a few bank
// records made as a read file would make them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QTreeView>
#include <algorithm>
#include <fstream>
#include <functional>

#include "accounting/Kategorie.h"
#include "accounting/Vertrag.h"
#include "accounting/screens/ContractScreen.h"
#include "import/ImportPacket.h"
#include "import/rules/RuleMatching.h"
#include "import/rules/RulesMadeByProgram.h"
#include "import/screens/RuleListScreen.h"
#include "import/screens/RuleScreen.h"
#include "model/MonthMath.h"
#include "model/StringTable.h"
#include "ui/EditExt.h"
#include "ui/RowDelegate.h"
#include "ui/ScreenRowsModel.h"
#include "ui/ScreenTestSupport.h"
#include "ui/Screenshot.h"

namespace {

using S = CRuleScreen;

class RuleScreenTest : public ::testing::Test {
 protected:
  RuleScreenTest() {
    // The account and contract lookups below ask for March 2009, so the book's current month is
    // set to the same month before anything is built on it.
    book_.Book().Book().AktMonatId = MonthId(2009, 3);
    // The packet is built over the book's own database and debug log, and then loaded from the
    // book's folder. The rules and records the tests add therefore belong to the same book the
    // screens read.
    packet_ = std::make_unique<CImportPacket>(*book_.Book().Database(), book_.Book().DebugLog());
    packet_->Load(book_.Folder().Path().string());
    // The tests below expect this format, chosen by its name, to be saved with id 2.
    packet_->Formats().New().Bezeichnung = "Sparkasse";
    // The lookup's result is dereferenced unchecked, so the book must have a Girokonto in March
    // 2009. Records and the income case compare against this id.
    giroId_ = book_.Book().Accounts()->FindAccountByName("Girokonto", MonthId(2009, 3))->PostenId;
  }

  // Appends a record filled as a read file fills one: format 1, the Girokonto by id and by text,
  // plus the given text, amount and date. Callers keep the returned reference to pass to screens
  // or to compare with what they find.
  CImportRecord& AddRecord(const char* description, double amount, CDate date) {
    CImportRecord& record = packet_->Records().New();
    record.description = description;
    record.amount = amount;
    record.date = date;
    record.formatId = 1;
    record.accountId = giroId_;
    record.accountText = "Girokonto";
    return record;
  }

  static void Click(CRuleScreen& screen, int id) { screen.ControlAs<QAbstractButton>(id)->click(); }
  static bool Enabled(CRuleScreen& screen, int id) { return screen.Control(id)->isEnabled(); }

  // Ends the book first, then reads debug.log from the book's folder line by line. The book is
  // over afterwards, so tests call this only once their screens are done.
  std::vector<std::string> LogLines() {
    book_.End();
    std::ifstream log(book_.Folder().Path() / "debug.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  }

  CScreenBook book_;
  std::unique_ptr<CImportPacket> packet_;
  int giroId_ = 0;
};

// One row per behaviour of the field rules: the clicks, then what is
// enabled and ticked.
struct CRuleCase {
  const char* name;
  // Control ids clicked in this order, starting from the fresh rule each case builds.
  std::vector<int> clicks;
  // Control ids expected usable, greyed, ticked and unticked after the clicks. An id may appear in
  // more than one list, such as greyed and unticked.
  std::vector<int> enabled, disabled, checked, unchecked;
  // Fields whose label is usable, and whose label is greyed with them.
  std::vector<int> labelEnabled = {}, labelDisabled = {};
};

// Whether the label naming the field is usable.
bool LabelEnabled(CRuleScreen& screen, int id) {
  // Takes the first label whose buddy is the control. If none has it, it records a non-fatal
  // failure and returns false, so a missing label fails the case rather than passing as greyed.
  for (const QLabel* label : screen.findChildren<QLabel*>())
    if (label->buddy() == screen.Control(id)) return label->isEnabled();
  ADD_FAILURE() << "no label for " << id;
  return false;
}

TEST_F(RuleScreenTest, TheFieldRulesFollowTheClicks) {
  // For example, in "a balance disables date and amount", ticking date and amount and then
  // choosing the balance type leaves both boxes greyed and unticked. The balance account and
  // computation become usable instead.
  const std::vector<CRuleCase> cases = {
      {"the text box governs its fields", {S::kUseTextId}, {S::kTextId, S::kTextMandatoryId, S::kTextCheckedId}, {},
       {}, {}},
      {"Prüf unticks Pflicht", {S::kUseTextId, S::kTextMandatoryId, S::kTextCheckedId}, {}, {},
       {S::kTextCheckedId}, {S::kTextMandatoryId}},
      {"Pflicht unticks Prüf", {S::kUseTextId, S::kTextCheckedId, S::kTextMandatoryId}, {}, {},
       {S::kTextMandatoryId}, {S::kTextCheckedId}},
      {"a balance disables date and amount",
       {S::kUseDateId, S::kUseAmountId, S::kBalanceTypeId},
       {S::kBalanceAccountId, S::kBalanceComputeId},
       {S::kUseDateId, S::kUseAmountId, S::kDateId, S::kAmountId, S::kNameId, S::kCategoryId},
       {S::kBalanceTypeId},
       {S::kUseDateId, S::kUseAmountId, S::kContractTypeId},
       {S::kBalanceAccountId},
       {S::kNameId, S::kFromAccountId, S::kInfoAccountId, S::kBalanceOldId, S::kRepetitionId}},
      {"a single entry leaves the date usable but unticks it",
       {S::kEntryTypeId, S::kUseDateId},
       {S::kUseDateId, S::kNameId, S::kIncomeId},
       {S::kDateId, S::kContractButtonId},
       {},
       {S::kUseDateId}},
      {"an income has no 'von Konto'", {S::kEntryTypeId, S::kIncomeId}, {S::kToAccountId}, {S::kFromAccountId},
       {S::kIncomeId}, {S::kExpenseId}},
      {"no Prüf box leaves the check mode off", {S::kUseTextId, S::kTextMandatoryId}, {},
       {S::kCheckAsId, S::kWarningId, S::kErrorId}, {}, {S::kCheckAsId}},
      {"a Prüf box offers the check mode", {S::kUseTextId, S::kTextCheckedId, S::kCheckAsId, S::kErrorId},
       {S::kCheckAsId, S::kWarningId, S::kErrorId}, {}, {S::kErrorId}, {S::kWarningId}},
      {"the computation offers old or new balance", {S::kBalanceTypeId, S::kBalanceComputeId, S::kBalanceNewId},
       {S::kBalanceOldId, S::kBalanceNewId}, {}, {S::kBalanceNewId}, {S::kBalanceOldId}, {S::kBalanceOldId}},
      {"a contract rule shows the contract list", {S::kContractTypeId}, {S::kContractButtonId},
       {S::kCategoryId, S::kFromAccountId, S::kRepetitionId}, {}, {},
       {S::kNameId, S::kRepetitionId}, {S::kFromAccountId}},
  };
  for (const CRuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same state: text unused, not mandatory, type
    // kRegelKeineUebernahme. So the first click on kUseTextId is what makes the text, Pflicht and
    // Prüf boxes usable.
    std::unique_ptr<CImportRegelData> rule = NewScreenRule();
    rule->UseKennstring = 0;
    rule->KennstringPflicht = 0;
    rule->RegelTypId = kRegelKeineUebernahme;
    CRuleScreen screen({.rule = rule.get()});
    screen.show();
    for (int id : c.clicks) Click(screen, id);
    for (int id : c.enabled) EXPECT_TRUE(Enabled(screen, id)) << id;
    for (int id : c.disabled) EXPECT_FALSE(Enabled(screen, id)) << id;
    for (int id : c.checked) EXPECT_TRUE(screen.IsChecked(id)) << id;
    for (int id : c.unchecked) EXPECT_FALSE(screen.IsChecked(id)) << id;
    for (int id : c.labelEnabled) EXPECT_TRUE(LabelEnabled(screen, id)) << id;
    for (int id : c.labelDisabled) EXPECT_FALSE(LabelEnabled(screen, id)) << id;
    // Closing by reject leaves the rule as the case found it.
    screen.reject();
  }
}

TEST_F(RuleScreenTest, TheContractListShowsTheContractAndHidesTheName) {
  std::unique_ptr<CImportRegelData> rule = NewScreenRule();
  // The rule names the book's "Miete" contract, so the screen fills its contract fields from that
  // contract: expense, Girokonto, 400,00, monthly.
  rule->VertragId = book_.Book().Contracts()->FindContractByName("Miete", MonthId(2009, 3))->PostenId;
  CRuleScreen screen({.rule = rule.get()});
  screen.show();
  EXPECT_EQ(screen.ControlText(S::kContractId), "Miete");
  EXPECT_TRUE(screen.Control(S::kContractId)->isVisible());
  EXPECT_FALSE(screen.Control(S::kNameId)->isVisible());
  EXPECT_EQ(screen.ControlText(S::kContractButtonId), "Vertrag bearbeiten");
  EXPECT_TRUE(screen.IsChecked(S::kExpenseId));
  // The income button is greyed while a contract is chosen, because the kind comes from the
  // contract.
  EXPECT_FALSE(Enabled(screen, S::kIncomeId)) << "the kind is the contract's";
  EXPECT_EQ(screen.ControlText(S::kFromAccountId), "Girokonto");
  EXPECT_EQ(screen.ControlText(S::kContractAmountId), "400,00");
  EXPECT_EQ(screen.ControlText(S::kRepetitionId), "monatlich");
  // Three entries: the two contracts of the book plus "Neuer Vertrag".
  EXPECT_EQ(screen.ItemCount(S::kContractId), 3);
  // Switching to "Neuer Vertrag" relabels the button. On save it clears both the contract id and
  // the take-over text.
  screen.ChooseContract("Neuer Vertrag");
  EXPECT_EQ(screen.ControlText(S::kContractButtonId), "neuen Vertrag");
  screen.Save();
  EXPECT_EQ(rule->VertragId, 0);
  EXPECT_EQ(rule->UebernahmeText, "");
}

// A contract rule books under its contract's category and no other: the
// list offers "none" first, a new rule for a record opens on it, and what
// the list shows when saving is what the rule keeps.
TEST_F(RuleScreenTest, AContractRuleShowsAndKeepsItsContractsCategoryOrNone) {
  // The record is given "Lebensmittel" while the Miete contract books under "Wohnen". The screen
  // must not carry the record's category over to a contract rule.
  const CKategorie& other = book_.Book().Categories()->New("Lebensmittel");
  const CKategorie& rentCategory = book_.Book().Categories()->New("Wohnen");
  CVertrag& rent = *book_.Book().Contracts()->FindContractByName("Miete", MonthId(2009, 3));
  rent.KategorieId = rentCategory.KategorieId;
  CImportRecord& record = AddRecord("MIETE MAERZ", -400.0, CDate::FromYmd(2009, 3, 2));
  record.categoryId = other.KategorieId;  // what an earlier mapping may have left

  // A rule made for a record starts as a contract rule on "Neuer Vertrag", as the checking test
  // below also expects. That is why the category list opens on its empty entry.
  std::unique_ptr<CImportRegelData> rule = NewRuleForRecord(record);
  CRuleScreen screen({.rule = rule.get(), .record = &record});
  screen.show();
  EXPECT_EQ(screen.ItemCount(S::kCategoryId), 3);
  EXPECT_EQ(screen.SelectedIndex(S::kCategoryId), 0) << "the empty entry, no category";
  // A category chosen for a single entry does not stay with a contract rule.
  Click(screen, S::kEntryTypeId);
  ASSERT_TRUE(screen.SelectText(S::kCategoryId, QString::fromStdString(other.Beschreibung)));
  Click(screen, S::kContractTypeId);
  EXPECT_EQ(screen.ControlText(S::kContractId), "Neuer Vertrag");
  EXPECT_EQ(screen.ControlText(S::kCategoryId), "");
  // Choosing "Miete" shows that contract's category, and Save writes that same id into the rule.
  screen.ChooseContract("Miete");
  EXPECT_EQ(screen.ControlText(S::kCategoryId), QString::fromStdString(rentCategory.Beschreibung));
  screen.Save();
  EXPECT_EQ(rule->KategorieId, rentCategory.KategorieId);

  // Back to "Neuer Vertrag": the list empties and the rule gives none.
  CRuleScreen again({.rule = rule.get()});
  again.show();
  again.ChooseContract("Neuer Vertrag");
  EXPECT_EQ(again.ControlText(S::kCategoryId), "");
  again.Save();
  EXPECT_EQ(rule->VertragId, 0);
  EXPECT_EQ(rule->KategorieId, 0);
}

// What saving makes of the controls, case by case.
struct CSaveCase {
  const char* name;
  // Changes the fresh rule before the screen opens, so the screen's fill from the rule is what
  // gets tested.
  std::function<void(CImportRegelData&)> before;
  // Works the controls of the open screen and may check what they show before saving.
  std::function<void(CRuleScreen&)> act;
  // Looks at the rule after Save has written the controls into it.
  std::function<void(const CImportRegelData&)> check;
};

TEST_F(RuleScreenTest, SavingTakesTheControlsIntoTheRule) {
  // A copy of the id, so the income case's lambda can capture it by value.
  const int giro = giroId_;
  const std::vector<CSaveCase> cases = {
      {"amounts are kept to the cent",
       [](CImportRegelData& r) {
         r.UseBetrag = 1;
         r.OpBetrag = kOpGleich;
         r.Betrag = -12.34;
         r.BetragAbweichung = 1;
         r.BetragAbweichungEUR = 0.5;
       },
       [](CRuleScreen& s) {
         EXPECT_EQ(s.ControlText(S::kAmountId), "-12,34");
         EXPECT_EQ(s.ControlText(S::kToleranceId), "0,50");
       },
       [](const CImportRegelData& r) {
         EXPECT_DOUBLE_EQ(r.Betrag, -12.34);
         EXPECT_DOUBLE_EQ(r.BetragAbweichungEUR, 0.5);
         EXPECT_EQ(r.OpBetrag, kOpGleich);
       }},
      {"an interest rule has its own text and is an expense",
       [](CImportRegelData&) {},
       [](CRuleScreen& s) {
         // The name typed and the income click are both overruled. An interest rule saves the
         // fixed text "Zinsen/Gebühren" and kind 2, the kind that in the income case below pairs 1
         // with income.
         Click(s, S::kInterestTypeId);
         s.SetControlText(S::kNameId, "Sparbuch");
         Click(s, S::kIncomeId);
       },
       [](const CImportRegelData& r) {
         EXPECT_EQ(r.RegelTypId, kRegelZinsen);
         EXPECT_EQ(r.UebernahmeText, "Zinsen/Gebühren");
         EXPECT_EQ(r.VorgangsTyp, 2);
       }},
      {"no format chosen is -1", [](CImportRegelData& r) { r.ImportFormatId = 1; },
       [](CRuleScreen& s) { EXPECT_FALSE(s.IsChecked(S::kUseFormatId)); },
       [](const CImportRegelData& r) { EXPECT_EQ(r.ImportFormatId, -1); }},
      {"a chosen format is its id", [](CImportRegelData&) {},
       [](CRuleScreen& s) {
         // Ticking the box and picking "Sparkasse" saves the box as 1 and the format's id, 2.
         Click(s, S::kUseFormatId);
         s.SelectText(S::kFormatId, "Sparkasse");
       },
       [](const CImportRegelData& r) {
         EXPECT_EQ(r.UseImportFormat, 1);
         EXPECT_EQ(r.ImportFormatId, 2);
       }},
      {"an income entry has no source account", [](CImportRegelData&) {},
       [](CRuleScreen& s) {
         // With income chosen, the source account is saved as 0 and the Girokonto becomes the
         // target account.
         Click(s, S::kEntryTypeId);
         s.SetControlText(S::kNameId, "Erstattung");
         Click(s, S::kIncomeId);
         s.SelectText(S::kToAccountId, "Girokonto");
       },
       [giro](const CImportRegelData& r) {
         EXPECT_EQ(r.RegelTypId, kRegelVorgang);
         EXPECT_EQ(r.UebernahmeText, "Erstattung");
         EXPECT_EQ(r.VorgangsTyp, 1);
         EXPECT_EQ(r.VonKontoId, 0);
         EXPECT_EQ(r.NachKontoId, giro);
       }},
      {"a Prüf box without the check mode saves 0", [](CImportRegelData&) {},
       [](CRuleScreen& s) { Click(s, S::kTextCheckedId); },
       [](const CImportRegelData& r) {
         EXPECT_EQ(r.KennstringPruef, 1);
         EXPECT_EQ(r.UebernahmePruefung, 0);
       }},
      {"the check mode alone is a warning", [](CImportRegelData&) {},
       [](CRuleScreen& s) {
         Click(s, S::kTextCheckedId);
         Click(s, S::kCheckAsId);
       },
       [](const CImportRegelData& r) { EXPECT_EQ(r.UebernahmePruefung, 1); }},
      {"the spins stop at 1 and step whole euros",
       [](CImportRegelData& r) {
         r.UseDatum = 1;
         r.DatumAbweichung = 1;
         r.DatumAnzahlTageAbweichung = 1;
         r.UseBetrag = 1;
         r.BetragAbweichung = 1;
         r.BetragAbweichungEUR = 3.75;
       },
       [](CRuleScreen& s) {
         // One step down from 1 day stays at 1.
         s.StepDays(-1);
         EXPECT_EQ(s.ControlText(S::kDaysId), "1");
         // Stepping rounds to whole euros: 3.75 up gives 4,00. Then four steps down go 3, 2, 1 and
         // stay at 1, so "1,00" and a saved 1.0.
         s.StepTolerance(+1);
         EXPECT_EQ(s.ControlText(S::kToleranceId), "4,00");
         s.StepTolerance(-1);
         s.StepTolerance(-1);
         s.StepTolerance(-1);
         s.StepTolerance(-1);
         EXPECT_EQ(s.ControlText(S::kToleranceId), "1,00");
       },
       [](const CImportRegelData& r) {
         EXPECT_EQ(r.DatumAnzahlTageAbweichung, 1);
         EXPECT_DOUBLE_EQ(r.BetragAbweichungEUR, 1.0);
       }},
  };
  for (const CSaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CImportRegelData> rule = NewScreenRule();
    // Every case starts from an entry rule that recognises "MIETE", and only its before step
    // changes more.
    rule->RegelTypId = kRegelVorgang;
    rule->Kennstring = "MIETE";
    c.before(*rule);
    CRuleScreen screen({.rule = rule.get()});
    screen.show();
    c.act(screen);
    screen.Save();
    // Save reports 1 as the screen's result; reject, in the next test, leaves 0.
    EXPECT_EQ(screen.Result(), 1);
    c.check(*rule);
  }
}

TEST_F(RuleScreenTest, CancelAndReloadLeaveTheRuleAsItWas) {
  std::unique_ptr<CImportRegelData> rule = NewScreenRule();
  rule->Kennstring = "MIETE";
  CRuleScreen screen({.rule = rule.get()});
  screen.show();
  screen.SetControlText(S::kTextId, "STROM");
  // Reload refills the controls from the rule and throws the typed "STROM" away.
  screen.Reload();
  EXPECT_EQ(screen.ControlText(S::kTextId), "MIETE");
  screen.SetControlText(S::kTextId, "STROM");
  // A cancelled screen leaves the rule's text as it was, even with a changed control.
  screen.reject();
  EXPECT_EQ(screen.Result(), 0);
  EXPECT_EQ(rule->Kennstring, "MIETE");
}

TEST_F(RuleScreenTest, CheckingFindsTheRecordsTheControlsRecognise) {
  std::unique_ptr<CImportRegelData> rule = NewScreenRule();
  {
    CRuleScreen screen({.rule = rule.get()});
    screen.show();
    screen.SetControlText(S::kTextId, "MIETE");
    screen.CheckRecords();
    EXPECT_EQ(screen.ControlText(S::kFoundCountId), "0") << "nothing read yet";
    screen.reject();
  }
  AddRecord("MIETE MAERZ WOHNUNG", -400.0, CDate::FromYmd(2009, 3, 2));
  CImportRecord& salary = AddRecord("LOHN MAERZ", 1200.0, CDate::FromYmd(2009, 3, 30));
  AddRecord("MIETE APRIL WOHNUNG", -400.0, CDate::FromYmd(2009, 4, 1));
  rule->Selected = 0;  // "prüfen" does not care
  CRuleScreen screen({.rule = rule.get(), .record = &salary});
  screen.show();
  // The tester checks the found-records model for consistency on every change and stops the test
  // at the first fault.
  QAbstractItemModelTester tester(&screen.FoundModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  // The record handed to the screen fills the purpose field from its text.
  EXPECT_EQ(screen.ControlText(S::kPurposeId), "LOHN MAERZ");
  // With "contained" ticked, the lowercase "miete" finds both MIETE records but not "LOHN MAERZ".
  // Row 1 is the April one, with its text in column 1 and its date, as dd.MM.yyyy, in column 3.
  Click(screen, S::kContainedId);
  screen.SetControlText(S::kTextId, "miete");
  screen.CheckRecords();
  EXPECT_EQ(screen.ControlText(S::kFoundCountId), "2");
  ASSERT_EQ(screen.FoundModel().rowCount(), 2);
  EXPECT_EQ(screen.FoundModel().index(1, 1).data().toString(), "MIETE APRIL WOHNUNG");
  EXPECT_EQ(screen.FoundModel().index(1, 3).data().toString(), "01.04.2009");
  // Showing a found row puts that row's text into the purpose field, replacing the salary's.
  screen.ShowPurposeOfRow(1);
  EXPECT_EQ(screen.ControlText(S::kPurposeId), "MIETE APRIL WOHNUNG");
  EXPECT_EQ(salary.listRow, -1) << "the records' own list rows stay the import screen's";
  screen.reject();

  // A new rule for a record starts from its purpose text and finds it.
  std::unique_ptr<CImportRegelData> forSalary = NewRuleForRecord(salary);
  CRuleScreen fromRecord({.rule = forSalary.get(), .record = &salary});
  fromRecord.show();
  EXPECT_EQ(fromRecord.ControlText(S::kTextId), "LOHN MAERZ");
  EXPECT_TRUE(fromRecord.IsChecked(S::kContractTypeId));
  fromRecord.CheckRecords();
  ASSERT_EQ(fromRecord.FoundRecords().size(), 1u);
  EXPECT_EQ(fromRecord.FoundRecords().front(), &salary);
  fromRecord.reject();

  // Card numbers and dates are left out: the rule finds the counterpart.
  CImportRecord& card = AddRecord("KARTENZAHLUNG 4711 FITNESS STUDIO 05.03.2009", -39.9, CDate::FromYmd(2009, 3, 5));
  std::unique_ptr<CImportRegelData> forCard = NewRuleForRecord(card);
  EXPECT_EQ(forCard->Kennstring, "FITNESS STUDIO");
  EXPECT_TRUE(RuleMatches(*forCard, card));
}

TEST_F(RuleScreenTest, TheContractButtonHandsBackTheNewContract) {
  // The record's amount of -39.9 and its date are what the new contract should take over.
  CImportRecord& record = AddRecord("FITNESS STUDIO BEITRAG", -39.9, CDate::FromYmd(2009, 3, 5));
  std::unique_ptr<CImportRegelData> rule = NewScreenRule();
  CRuleScreen screen({.rule = rule.get(), .record = &record});
  screen.show();
  ASSERT_EQ(screen.ControlText(S::kContractId), "Neuer Vertrag");
  bool opened = false;
  // The handler runs on the contract screen that EditContract opens modally. An ASSERT inside it
  // only leaves the lambda, so the flag is checked again after the call.
  OnNextModal([&](QWidget& modal) {
    auto* contracts = qobject_cast<CContractScreen*>(&modal);
    ASSERT_NE(contracts, nullptr);
    opened = true;
    EXPECT_EQ(contracts->CurrentMode(), CContractScreen::Mode::Creating);
    // The contract screen opens in creating mode with the record's amount shown as 39,90.
    EXPECT_EQ(contracts->ControlText(CContractScreen::kExpenseAmountId), "39,90");
    contracts->SetControlText(CContractScreen::kNameId, "Fitness");
    EXPECT_EQ(contracts->ApplyDetails(), 1);
    // The contract screen is accepted only if saving succeeded, so a failed save leaves the rule
    // screen on "Neuer Vertrag".
    if (contracts->SaveAndClose()) contracts->accept();
  });
  screen.EditContract();
  ASSERT_TRUE(opened);
  // Once the contract screen closes, the rule screen chooses the new contract and shows its amount
  // and the record's date as the due date.
  EXPECT_EQ(screen.ControlText(S::kContractId), "Fitness");
  EXPECT_EQ(screen.ControlText(S::kContractButtonId), "Vertrag bearbeiten");
  EXPECT_EQ(screen.ControlText(S::kContractAmountId), "39,90");
  EXPECT_EQ(screen.ControlText(S::kDueFromId), "05.03.2009");
  screen.Save();
  const CVertrag* fitness = book_.Book().Contracts()->FindContractByName("Fitness", MonthId(2009, 3));
  ASSERT_NE(fitness, nullptr);
  // Saving binds the rule to the contract just stored, as an expense paid from the Girokonto.
  EXPECT_EQ(rule->VertragId, fitness->PostenId);
  EXPECT_EQ(rule->UebernahmeText, "Fitness");
  EXPECT_EQ(rule->VorgangsTyp, 2);
  EXPECT_EQ(rule->VonKontoId, giroId_);
  // Both the fill and the successful save are written to the debug log as whole lines.
  const std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Regelmaske füllen"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Speichern der Regel erfolgreich"), log.end());
}

// While the transfer screen assigns a record, an existing contract is
// first compared with it (STRING 151); then the contract screen opens on it.
TEST_F(RuleScreenTest, TheContractButtonComparesAnExistingContractWithTheRecordBeingAssigned) {
  // The record's amount, -410, differs from the contract's 400, which is what makes the screen ask
  // before editing.
  CImportRecord& record = AddRecord("MIETE MAERZ", -410.0, CDate::FromYmd(2009, 3, 1));
  std::unique_ptr<CImportRegelData> rule = NewScreenRule();
  CVertrag& rent = *book_.Book().Contracts()->FindContractByName("Miete", MonthId(2009, 3));
  rule->VertragId = rent.PostenId;
  // The record is passed as the one being assigned, not as a plain record, so the contract is
  // compared with it first.
  CRuleScreen screen({.rule = rule.get(), .assigning = &record});
  screen.show();
  book_.Messages().Answer(kAnswerOther);  // Cancel ends the comparison
  QString opened;
  // The contract screen still opens after the answer. The handler notes which contract it shows
  // and leaves without changes.
  OnNextModal([&opened](QWidget& modal) {
    auto& contracts = static_cast<CContractScreen&>(modal);
    opened = contracts.ControlText(CContractScreen::kNameId);
    contracts.CancelEdit();
    if (contracts.SaveAndClose()) contracts.accept();
  });
  screen.EditContract();
  // Exactly one message is shown, the comparison, and no other.
  ASSERT_EQ(book_.Messages().Texts().size(), 1u);
  EXPECT_NE(book_.Messages().Texts().front().find("des Importdatensatzes unterscheidet sich von"), std::string::npos);
  EXPECT_EQ(opened, "Miete");
  EXPECT_EQ(screen.ControlText(S::kContractId), "Miete") << "a contract only edited stays chosen";
  // Neither the cancelled comparison nor the cancelled edit changes the contract's amount.
  EXPECT_DOUBLE_EQ(rent.Betrag, 400.0);
  screen.reject();
}

}  // namespace

namespace {

// Fills most parts of the screen at once: a contained text, the Miete contract, an amount with
// tolerance and check, a rule number and two found MIETE records. The picture then shows them all.
TEST_F(RuleScreenTest, TheRuleScreenIsDrawnWithSampleData) {
  AddRecord("MIETE MAERZ WOHNUNG 12", -400.0, CDate::FromYmd(2009, 3, 2));
  AddRecord("MIETE APRIL WOHNUNG 12", -400.0, CDate::FromYmd(2009, 4, 1));
  std::unique_ptr<CImportRegelData> rule = NewScreenRule();
  rule->Kennstring = "MIETE";
  rule->KennstringEnthalten = 1;
  rule->VertragId = book_.Book().Contracts()->FindContractByName("Miete", MonthId(2009, 3))->PostenId;
  rule->UseBetrag = 1;
  rule->OpBetrag = kOpGleich;
  rule->Betrag = -400.0;
  rule->BetragAbweichung = 1;
  rule->BetragAbweichungEUR = 5.0;
  rule->BetragPruef = 1;
  rule->UebernahmePruefung = 1;
  rule->ImportRegelId = 7;
  // The record passed is the first one added, the March record.
  CRuleScreen screen({.rule = rule.get(), .record = packet_->Records().At(0)});
  screen.show();
  screen.CheckRecords();
  // SaveScreenshot is expected to return a non-empty name for the file it wrote.
  EXPECT_FALSE(SaveScreenshot(screen, "dialog139-regel").empty());
  screen.reject();
}

}  // namespace

// --- The rule list

namespace {

// Seven entry rules, "TEXT 1" to "TEXT 7". The tests take rule n to sit in row n-1 with id n.
// Rules 1 to 6 are for all formats, and rule 7 has kRegelKeinFormat, which the list shows as an
// empty cell.
class RuleListScreenTest : public RuleScreenTest {
 protected:
  RuleListScreenTest() {
    for (int id = 1; id <= 7; ++id) {
      CImportRegelData& rule = packet_->Rules().New();
      rule.RegelTypId = kRegelVorgang;
      rule.Kennstring = "TEXT " + std::to_string(id);
      rule.UseImportFormat = 1;
      rule.ImportFormatId = id == 7 ? kRegelKeinFormat : kRegelAlleFormate;
    }
  }
  QString Cell(CRuleListScreen& screen, int row, int column) {
    // Reads a cell's display text straight from the list's model.
    return screen.Model().index(row, column).data().toString();
  }
};

TEST_F(RuleListScreenTest, RowsShowTheRulesAndTheirCheckBoxesSwitchThem) {
  CRuleListScreen screen;
  screen.show();
  // The tester checks the list model on every change for as long as the test runs.
  QAbstractItemModelTester tester(&screen.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(screen.Model().rowCount(), 7);
  EXPECT_EQ(Cell(screen, 0, 2), "alle Formate");
  EXPECT_EQ(Cell(screen, 6, 1), "7");
  EXPECT_EQ(Cell(screen, 6, 2), "") << "a rule without a format";
  EXPECT_EQ(Cell(screen, 6, 4), "TEXT 7");
  // With true, ClickRow makes row 2 current and flips rule 3's Selected from 1 to 0. The second
  // click below sets it back to 1.
  screen.ClickRow(2, true);
  EXPECT_EQ(screen.CurrentRule(), packet_->Rules().FindId(3));
  EXPECT_EQ(packet_->Rules().FindId(3)->Selected, 0);
  // Column 4 has no check box. It shows whether a rule is switched on through its colour slot:
  // inactive while unselected, 0 once selected again.
  const QModelIndex grey = screen.Model().index(2, 4);
  EXPECT_EQ(grey.data(Qt::CheckStateRole), QVariant()) << "only the first column has the check box";
  EXPECT_EQ(screen.Model().index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(grey.data(kColourSlotRole).toInt(), CRuleListScreen::kInactiveColour);
  screen.ClickRow(2, true);
  EXPECT_EQ(packet_->Rules().FindId(3)->Selected, 1);
  EXPECT_EQ(grey.data(kColourSlotRole).toInt(), 0);
  screen.accept();
}

TEST_F(RuleListScreenTest, DeletingAsksWithTheRuleNumber) {
  CRuleListScreen screen;
  screen.show();
  // Without a current rule, deleting returns 0 and asks nothing.
  EXPECT_EQ(screen.DeleteRule(), 0) << "no current rule";
  for (int id : {CRuleListScreen::kEditId, CRuleListScreen::kDeleteId}) {
    EXPECT_FALSE(screen.Control(id)->isEnabled()) << "no rule chosen: " << id;
    EXPECT_EQ(screen.Control(id)->toolTip(), QString::fromUtf8("Erst eine Regel in der Liste wählen."));
  }
  // Setting the current index directly, as keyboard navigation does, also makes rule 2 current and
  // enables deleting.
  screen.List()->setCurrentIndex(screen.Model().index(1, 1));
  EXPECT_EQ(screen.CurrentRule(), packet_->Rules().FindId(2)) << "a row reached by keyboard is chosen";
  EXPECT_TRUE(screen.Control(CRuleListScreen::kDeleteId)->isEnabled());
  screen.ClickRow(6);
  // Two answers are queued, one per question. The first delete is refused, and the second, asked
  // with the same rule number 7, goes through.
  book_.Messages().Answer({kAnswerNo, kAnswerYes});
  EXPECT_EQ(screen.DeleteRule(), 0);
  EXPECT_EQ(book_.Messages().Texts().back(), "Wollen Sie die Regel 7 wirklich löschen ?");
  EXPECT_EQ(screen.Model().rowCount(), 7);
  EXPECT_EQ(screen.DeleteRule(), 1);
  // The row and the rule both go away, and no rule is current afterwards.
  EXPECT_EQ(screen.Model().rowCount(), 6);
  EXPECT_EQ(packet_->Rules().FindId(7), nullptr);
  EXPECT_EQ(screen.CurrentRule(), nullptr);
  screen.accept();
}

TEST_F(RuleListScreenTest, ANewRuleIsAddedWhenSavedAndDiscardedWhenCancelled) {
  CRuleListScreen screen;
  screen.show();
  // The rule screen opened for the new rule is rejected, so nothing is added to the list or the
  // packet.
  OnNextModal([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
  EXPECT_EQ(screen.NewRule(), 0);
  EXPECT_EQ(screen.Model().rowCount(), 7);
  EXPECT_EQ(packet_->Rules().Count(), 7);
  // This time the text is typed and saved, so the rule gets the next id, 8. It appears in a new
  // row, with "Vertrag" as the type a new rule starts with.
  OnNextModal([](QWidget& modal) {
    auto& rule = static_cast<CRuleScreen&>(modal);
    rule.SetControlText(S::kTextId, "STADTWERKE");
    rule.Save();
  });
  EXPECT_EQ(screen.NewRule(), 1);
  ASSERT_EQ(screen.Model().rowCount(), 8);
  EXPECT_EQ(Cell(screen, 7, 1), "8");
  EXPECT_EQ(Cell(screen, 7, 4), "STADTWERKE");
  EXPECT_EQ(Cell(screen, 7, 3), "Vertrag");
  screen.accept();
  // The cancelled new rule logs "Regel nicht übernommen", and the saved one logs "Regel
  // aufgenommen" after it. The first "open Dialog 139." is preceded by an empty line. Six fill
  // lines at two per fill make three fills.
  const std::vector<std::string> log = LogLines();
  const auto cancelled = std::find(log.begin(), log.end(), "Regel nicht übernommen");
  ASSERT_NE(cancelled, log.end());
  EXPECT_EQ(*(std::find(log.begin(), log.end(), "open Dialog 139.") - 1), "") << "an empty line before the rule";
  EXPECT_NE(std::find(cancelled, log.end(), "Regel aufgenommen"), log.end());
  EXPECT_EQ(std::count(log.begin(), log.end(), "Begin FillListbox Regelmaske"), 6) << "twice per fill";
}

}  // namespace

namespace {

TEST_F(RuleListScreenTest, TheRuleListIsDrawnWithSampleData) {
  // Rule 2 becomes a contract rule for Miete, rule 4 is switched off, and rules 5 and 6 become
  // interest and balance rules. The picture thus shows each type and an inactive row, with row 1
  // current.
  CImportRegelData& rent = *packet_->Rules().FindId(2);
  rent.RegelTypId = kRegelVertrag;
  rent.VorgangsTyp = 2;
  rent.Kennstring = "MIETE";
  rent.UebernahmeText = "Miete";
  rent.Betrag = -400.0;
  packet_->Rules().FindId(4)->Selected = 0;
  packet_->Rules().FindId(5)->RegelTypId = kRegelZinsen;
  packet_->Rules().FindId(6)->RegelTypId = kRegelKontostand;
  CRuleListScreen screen;
  screen.show();
  screen.List()->setCurrentIndex(screen.Model().index(1, 0));
  EXPECT_FALSE(SaveScreenshot(screen, "dialog137-regel-auflistung").empty());
  screen.accept();
}

}  // namespace
