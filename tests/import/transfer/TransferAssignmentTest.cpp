/*
 * Checks CTransferAssignment, the transfer screen's state for one record. It covers which rules
 * are offered and the kind, date and texts they lead to, and the status text built from a rule's
 * checks. It also covers the input checks that must pass before an assignment is stored in a
 * UserImport row, and taking an assignment back after a question. TransferRecords is run
 * afterwards to show that the accounts chosen on the screen are the ones written. The free tests
 * at the end cover the helpers that suggest a name from a purpose text.
 */
#include <gtest/gtest.h>

#include "import/rules/ImportRegel.h"
#include "import/transfer/MappingTestSupport.h"
#include "import/transfer/RecordStatus.h"
#include "import/transfer/RecordTexts.h"
#include "import/transfer/Transfer.h"
#include "import/transfer/TransferAssignment.h"
#include "import/transfer/UserImport.h"
#include "storage/Format.h"

namespace {

// The transfer screen's work on one record of the import book.
class TransferAssignmentTest : public ImportBookFixture {
 protected:
  void SetUp() override {
    ImportBookFixture::SetUp();
    book_->Book().HauptKontoId = kGiro;
  }
  CImportRegelData& RentRule() {
    CImportRegelData& rule = AddRule(2, "MIETE");
    rule.VertragId = kMiete;
    return rule;
  }
  // Every call builds a new assignment over the record, so it sees the record's current fields and
  // rows.
  CTransferAssignment Assignment(CImportRecord& record) { return CTransferAssignment(record, Packet(), *book_); }
  // Runs the mapping phases over the records already in memory, without reading any files.
  void Map() { RunMappingPhases(Records(), Context()); }

  // Collects every message text shown and gives the answers queued with Answer.
  CScriptedMessages messages_;
};

// Contract and interest rules go first; entry rules with a transfer text
// before those without; a contract payment chooses among the due dates.
TEST_F(TransferAssignmentTest, RuleListTakesTheFirstPassThatFindsRulesAndTheKindFollowsTheRule) {
  const int rent = RentRule().ImportRegelId;
  // The entry rule "MIETE" would also match the payment, yet it is not offered because the
  // contract pass already found a rule. For "REWE" only the rule with a text is listed: the one
  // without a text and the unselected one are left out.
  AddRule(3, "MIETE", "Miete bar");
  const int withText = AddRule(3, "REWE", "Einkauf").ImportRegelId;
  AddRule(3, "REWE");
  AddRule(3, "REWE", "Inaktiv").Selected = 0;

  CImportRecord& payment = AddRecord(Day(30, 4), -500.0, "MIETE MAI");
  CTransferAssignment onRent = Assignment(payment);
  EXPECT_EQ(onRent.RuleEntries(), (std::vector<std::string>{"keine Regel verwenden", StrFormat("%d:MIETE", rent)}));
  EXPECT_EQ(onRent.RuleIndex(), 1);
  EXPECT_EQ(onRent.Kind(), kImportKindContractPayment);
  EXPECT_EQ(onRent.DateLabel(), "Fälligkeit vom");
  EXPECT_EQ(onRent.DueDate(), Day(1, 5));  // one day after: within the 3 days
  EXPECT_EQ(onRent.Input().transferText, "Miete");
  EXPECT_EQ(onRent.Input().vonKontoId, kGiro);  // the contract's account, whatever the rule kept
  // Without the rule a contract payment is a single entry on its own date.
  onRent.ChooseRule(0);
  EXPECT_EQ(onRent.Kind(), kImportKindEntry);
  EXPECT_EQ(onRent.DateLabel(), "Datum");
  // Without a contract there is no list of due dates, only the record's own date.
  EXPECT_EQ(onRent.DateEntries(), (std::vector<std::string>{"30.04.2007"}));

  CImportRecord& shopping = AddRecord(Day(2, 4), -20.0, "REWE SAGT DANKE");
  CTransferAssignment onShopping = Assignment(shopping);
  EXPECT_EQ(onShopping.RuleEntries(),
            (std::vector<std::string>{"keine Regel verwenden", StrFormat("%d:REWE", withText)}));
  EXPECT_EQ(onShopping.Kind(), kImportKindEntry);

  CImportRecord& unknown = AddRecord(Day(2, 4), 5.0, "UNBEKANNT");
  EXPECT_EQ(Assignment(unknown).RuleEntries(), (std::vector<std::string>{"keine Regel verwenden"}));
}

TEST_F(TransferAssignmentTest, StatusTextListsTheProblemsOfAWarningAndAnError) {
  // Both rules check the amount. The card rule with check level 1 produces a warning, and the
  // salary rule with level 2 produces an error.
  CImportRegelData& card = AddRule(3, "KARTE", "Kartenzahlung");
  card.UseBetrag = card.BetragPruef = 1;
  card.OpBetrag = 5;  // kleiner gleich
  card.Betrag = 50.0;
  card.UebernahmePruefung = 1;
  CImportRegelData& salary = AddRule(3, "GEHALT", "Gehalt");
  salary.UseBetrag = salary.BetragPruef = salary.BetragAbweichung = 1;
  salary.OpBetrag = 1;
  salary.Betrag = 2000.0;
  salary.BetragAbweichungEUR = 50.0;
  salary.UebernahmePruefung = 2;
  AddRule(1, "SPENDE");

  struct CCase {
    double amount;
    const char* text;
    std::string status;
  };
  const CCase cases[] = {
      {-80.0, "KARTE TANKSTELLE", "Warnung:\r\nDer Betrag ist gößer als 50,00 EUR!\r\n"},
      {-30.0, "KARTE BAECKER", "Ok"},
      {2100.0, "GEHALT APRIL", "Fehler:\r\nDer Betrag übersteigt die maximale Abweichung von 50,00 EUR!\r\n"
                               "Der Datensatz kann nicht importiert werden!"},
      {-10.0, "SPENDE", "Der Datensatz wird nicht importiert."},
      {-10.0, "UNBEKANNT", ""},
  };
  for (const CCase& c : cases) {
    CImportRecord& record = AddRecord(Day(3, 4), c.amount, c.text);
    EXPECT_EQ(Assignment(record).StatusText(), c.status) << c.text;
  }
}

TEST_F(TransferAssignmentTest, AssigningChecksTheInputFirst) {
  CImportRegelData& salary = AddRule(3, "GEHALT", "Gehalt");
  salary.UseBetrag = salary.BetragPruef = 1;
  salary.OpBetrag = 1;
  salary.Betrag = 2000.0;
  salary.UebernahmePruefung = 2;
  CImportRecord& tooMuch = AddRecord(Day(1, 4), 2100.0, "GEHALT");
  // The error of the salary rule blocks the assignment and shows the first message.
  EXPECT_EQ(Assignment(tooMuch).CheckAndAssign(), 0);

  CImportRecord& unknown = AddRecord(Day(2, 4), -5.0, "UNBEKANNT");
  CTransferAssignment emptied = Assignment(unknown);
  emptied.Input().transferText.clear();
  EXPECT_EQ(emptied.CheckAndAssign(), 0);

  RentRule();
  // The 15th is 14 days after the April due date and 16 days before the May one, so no due date
  // lies within reach and none is preset.
  CImportRecord& farFromDue = AddRecord(Day(15, 4), -500.0, "MIETE");
  CTransferAssignment rent = Assignment(farFromDue);
  EXPECT_EQ(rent.DueDate(), CDate());
  EXPECT_EQ(rent.CheckAndAssign(), 0);

  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"Sie müssen erst den benutzerdefinierten Fehler beseitigen.",
                                                         "Sie müssen einen Übernahmetext angeben. ",
                                                         "Sie müssen dem Eintrag einem Fälligkeitstermin zurordnen."}));
  // None of the three refused attempts opens the record's assignment or leaves a row behind.
  for (const CImportRecord* record : {&tooMuch, &unknown, &farFromDue}) {
    EXPECT_EQ(record->assignment, kAssignmentOpen);
    EXPECT_EQ(record->userImport, nullptr);
  }
  // Choosing a due date by hand makes it complete.
  const auto april = std::find(rent.DateEntries().begin(), rent.DateEntries().end(), "01.04.2007");
  ASSERT_NE(april, rent.DateEntries().end());
  // The index selects the April entry in the due-date list.
  rent.Input().dateIndex = static_cast<int>(april - rent.DateEntries().begin());
  ASSERT_EQ(rent.DueDate(), Day(1, 4));
  EXPECT_EQ(rent.CheckAndAssign(), 1);
  EXPECT_EQ(farFromDue.assignment, kAssignmentAssigned);
  EXPECT_EQ(farFromDue.dueDate, Day(1, 4));
  EXPECT_EQ(farFromDue.userImport->Faelligkeit, Day(1, 4));
  EXPECT_EQ(farFromDue.userImport->VertragId, kMiete);
  // Once assigned, the list holds just the assigned rule's entry, written as the id followed by a
  // colon, and the list cannot be changed.
  EXPECT_EQ(rent.RuleEntries(), (std::vector<std::string>{StrFormat("%d:", farFromDue.ruleId)}));
  EXPECT_FALSE(rent.RuleListEnabled());
}

// What the transfer screen assigns is what the transfer writes: the chosen
// account, else the main account; never no account.
TEST_F(TransferAssignmentTest, TransferWritesTheAccountTheScreenAssigned) {
  AddAccountRule(kGiro);
  AddRule(3, "GEHALT", "Gehalt");
  AddRule(3, "BAR", "Bargeld");
  CImportRecord& salary = AddRecord(Day(1, 4), 2000.0, "GEHALT");
  CImportRecord& cash = AddRecord(Day(2, 4), -50.0, "BAR");
  Map();
  // Clearing the account makes the screen fall back to the main account.
  cash.accountId = 0;  // read with no account the account rules know
  cash.account = nullptr;

  CTransferAssignment onSalary = Assignment(salary);
  // The account rule's Giro is the preset target of the incoming salary, overridden here with
  // Sparbuch.
  EXPECT_EQ(onSalary.Input().nachKontoId, kGiro);
  onSalary.Input().nachKontoId = kSparbuch;
  ASSERT_EQ(onSalary.CheckAndAssign(), 1);
  EXPECT_EQ(salary.userImport->NachKontoId, kSparbuch);
  CTransferAssignment onCash = Assignment(cash);
  ASSERT_EQ(onCash.CheckAndAssign(), 1);
  EXPECT_EQ(cash.userImport->VonKontoId, kGiro);

  // The account mapping runs again when the files are read again; the
  // assignment kept in the row still decides.
  Map();
  // This confirmation declines every question, yet both records still transfer, since both are
  // already assigned.
  struct CNoQuestions final : ITransferConfirmation {
    bool Confirm(CImportRecord&, int) override { return false; }
  } none;
  EXPECT_EQ(TransferRecords({*book_, Records(), Packet().UserImports(), Packet().Formats(), none}).imported, 2);
  EXPECT_EQ(CountRows("select count(*) as n from Vorgang where Bezeichnung = 'Gehalt' and BetrKontoId = 2;"), 1);
  EXPECT_EQ(CountRows("select count(*) as n from Vorgang where Bezeichnung = 'Bargeld' and BetrKontoId = 1;"), 1);
  // Types 1 and 2 are the only entries checked here for a missing account, and none of them has
  // account 0.
  EXPECT_EQ(CountRows("select count(*) as n from Vorgang where BetrKontoId = 0 and Typ in (1, 2);"), 0);
}

TEST_F(TransferAssignmentTest, TransferRuleWritesATransferBetweenTheChosenAccounts) {
  AddAccountRule(kGiro);
  CImportRegelData& rule = AddRule(3, "UMBUCHUNG", "Sparen");
  rule.VorgangsTyp = kEntryTransfer;
  rule.VonKontoId = kGiro;
  rule.NachKontoId = kGiro;  // corrected on the transfer screen
  rule.UebernahmeMeldung = 1;
  AddRecord(Day(5, 4), -300.0, "UMBUCHUNG SPARBUCH");
  Map();
  struct CSavings final : ITransferConfirmation {
    // Assigns the record with Sparbuch as target and confirms it; true only when both steps return
    // 1.
    bool Confirm(CImportRecord& record, int) override {
      CTransferAssignment assignment(record, packet, book);
      assignment.Input().nachKontoId = kSparbuch;
      return assignment.CheckAndAssign() == 1 && assignment.Confirm() == 1;
    }
    CSavings(CImportPacket& p, CBookData& b) : packet(p), book(b) {}
    CImportPacket& packet;
    CBookData& book;
  } savings(Packet(), *book_);
  EXPECT_EQ(TransferRecords({*book_, Records(), Packet().UserImports(), Packet().Formats(), savings}).imported, 1);
  // The -300 booking is written as a transfer of 300 from Giro (1) to Sparbuch (2).
  EXPECT_EQ(CountRows("select count(*) as n from Vorgang where Bezeichnung = 'Sparen' and Typ = 5 and "
                      "SrcKontoId = 1 and TarKontoId = 2 and Betrag = 300;"),
            1);
}

// A statement without rules is taken with one "OK" per booking: the
// description starts with the other side's name, the booking as confirmed,
// and "OK" assigns what passes the check or says why not.
TEST_F(TransferAssignmentTest, AnOpenRecordWithoutRuleStartsNamedAndConfirmedAndOkAssignsIt) {
  // The suggested text is the longest run of words without digits. The booking starts confirmed,
  // so a single Confirm stores the row.
  CImportRecord& card = AddRecord(Day(12, 4), -45.0, "KARTENZAHLUNG 4711 REWE Markt Berlin 12.04.2007 REF 9");
  CTransferAssignment onCard = Assignment(card);
  EXPECT_EQ(onCard.Input().transferText, "REWE Markt Berlin");
  EXPECT_EQ(onCard.Input().confirmed, 1);
  EXPECT_EQ(onCard.Confirm(), 1);
  EXPECT_EQ(card.assignment, kAssignmentAssigned);
  ASSERT_NE(card.userImport, nullptr);
  EXPECT_EQ(card.userImport->sUebernahmeText, "REWE Markt Berlin");
  EXPECT_EQ(card.userImport->iBestaetigt, 1);

  CImportRecord& power = AddRecord(Day(2, 4), -60.0, "ABSCHLAG 04/2007 KD-NR 123");
  // A counter-account name, with its spaces trimmed, is preferred over the purpose text.
  power.counterAccountText = " Stadtwerke Musterstadt ";
  EXPECT_EQ(Assignment(power).Input().transferText, "Stadtwerke Musterstadt");

  CImportRecord& emptied = AddRecord(Day(3, 4), -5.0, "UNBEKANNT");
  CTransferAssignment onEmptied = Assignment(emptied);
  onEmptied.Input().transferText.clear();
  // Confirm runs the same input check as CheckAndAssign, so the empty text keeps the record open.
  EXPECT_EQ(onEmptied.Confirm(), 0);
  EXPECT_EQ(emptied.assignment, kAssignmentOpen);
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"Sie müssen einen Übernahmetext angeben. "}));
}

TEST(RecordTextsTest, NamesAreTheLongestRunOfWordsWithoutDigits) {
  struct CCase {
    const char* purpose;
    const char* words;
  };
  const CCase cases[] = {
      {"KARTENZAHLUNG 4711 REWE Markt Berlin 12.04.2007", "REWE Markt Berlin"},
      {"Stadtwerke  Musterstadt GmbH ABSCHLAG 04/2007", "Stadtwerke  Musterstadt GmbH ABSCHLAG"},
      {"EREF+123 Gehalt April MREF+9", "Gehalt April"},
      {"12.04.2007 4711", ""},
      {"", ""},
  };
  for (const CCase& c : cases) EXPECT_EQ(WordsWithoutNumbers(c.purpose), c.words) << c.purpose;

  CImportRecord record;
  record.description = "4711 0815";
  // With no word free of digits, the whole purpose is suggested.
  EXPECT_EQ(SuggestedRuleText(record, 80), "4711 0815") << "all digits: the purpose as it is";
  record.description = "Überweisung " + std::string(90, 'x');
  // The length is counted in characters, not bytes, so "Ü" counts once.
  EXPECT_EQ(Utf8Length(SuggestedRuleText(record, 80)), 80u);
  record.counterAccountText = "DE02120300000000202051";
  record.description = "MIETE 04";
  // The counter-account text holds digits and gives no name, so the suggestion falls back to the
  // purpose's run.
  EXPECT_EQ(SuggestedTransferText(record, 80), "MIETE") << "an account number is no name";
}

TEST_F(TransferAssignmentTest, TakingBackAsksFirstAndNoChangesNothing) {
  AddRule(3, "GEHALT", "Gehalt");
  CImportRecord& salary = AddRecord(Day(1, 4), 2000.0, "GEHALT");
  CTransferAssignment assignment = Assignment(salary);
  ASSERT_EQ(assignment.CheckAndAssign(), 1);
  CUserImportData* row = salary.userImport;
  // Puts the row and record into the imported state that taking back must ask about.
  row->UserImportStatus = kUserImportImported;
  salary.assignment = kAssignmentImported;
  salary.checkState = kCheckImported;

  messages_.Answer(kAnswerNo);
  // Answering No leaves the assignment and the row as they were.
  EXPECT_EQ(assignment.ResetAssignment(), 0);
  EXPECT_EQ(salary.assignment, kAssignmentImported);
  EXPECT_FALSE(row->IsDeleted());
  EXPECT_EQ(assignment.Confirm(), 1);  // OK on an imported record changes nothing

  salary.assignment = kAssignmentAssigned;
  messages_.Answer(kAnswerYes);
  // Answering Yes deletes the row, opens the record and enables the rule list again.
  EXPECT_EQ(assignment.ResetAssignment(), 1);
  EXPECT_EQ(salary.assignment, kAssignmentOpen);
  EXPECT_TRUE(row->IsDeleted());
  EXPECT_TRUE(assignment.RuleListEnabled());
  ASSERT_EQ(messages_.Texts().size(), 2u);
  // rfind at position 0 checks that each message starts with the expected sentence.
  EXPECT_EQ(messages_.Texts()[0].rfind("Der Importdatensatz wurde schon importiert.", 0), 0u);
  EXPECT_EQ(messages_.Texts()[1].rfind("Die eingegebenen Daten der Zuweisung werden gelöscht.", 0), 0u);

  // NotToImport drops the rule and assigns the record as a record not to be imported.
  assignment.NotToImport();
  EXPECT_EQ(assignment.RuleIndex(), 0);
  EXPECT_EQ(salary.kind, kImportKindNoTransfer);
  EXPECT_EQ(salary.assignment, kAssignmentAssigned);
  EXPECT_EQ(assignment.StatusText(), "Der Datensatz wird nicht importiert.");
}

}  // namespace
