/*
 * Tests the mapping phases that give read import records their accounts, kinds, rules and check
 * states, each phase on its own and then all in a row. Restoring takes over earlier stored
 * assignments. The account-information phase sets accounts from IBANs, account rules and account
 * lines. The contract phase runs before the two entry phases, the first of which leaves rules
 * without a transfer text to the second. A final check looks at dates and amounts, and the balance
 * phase makes balance records. The fixture's Choice() builds one rule choice over the packet's
 * rules on first use, and each test adds its rules before that.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "import/transfer/BalanceRecords.h"
#include "import/rules/ImportRegel.h"
#include "import/transfer/MappingPhases.h"
#include "import/transfer/Restore.h"
#include "import/rules/RuleChoice.h"
#include "import/rules/RuleScreenValues.h"
#include "import/transfer/UserImport.h"
#include "import/transfer/MappingTestSupport.h"

namespace {

class MappingPhasesTest : public ImportBookFixture {
 protected:
  // Built once per test, after the test has added its rules, then shared by every phase the test
  // runs.
  CRuleChoice& Choice() {
    if (!choice_) choice_ = std::make_unique<CRuleChoice>(Packet().Rules());
    return *choice_;
  }
  // A new format with m_iKontoInfoEinzelZeile set. Tests point records at it so that
  // account-information lines act on the records of their file.
  CImportFormatData& SeparateAccountLines() {
    CImportFormatData& format = Packet().Formats().New();
    format.m_iKontoInfoEinzelZeile = 1;
    return format;
  }
  std::unique_ptr<CRuleChoice> choice_;
};

TEST_F(MappingPhasesTest, RestoreTakesOverTheRowsOfEarlierAssignmentsByKind) {
  CImportRegelData& rentRule = AddRule(2, "MIETE");
  CImportRecord& bought = AddRecord(Day(2, 4), -20.0, "REWE SAGT DANKE");
  CImportRecord& rent = AddRecord(Day(2, 4), -500.0, "MIETE APRIL");
  CImportRecord& unknown = AddRecord(Day(3, 4), -7.0, "KIOSK");
  // The shop booking is stored as imported, with type 3, a text and category 4. The rent is stored
  // as assigned, with type 2, a contract, a due date and its rule.
  CUserImportData& imported = Packet().UserImports().NewForRecord(bought);
  imported.UserImportStatus = kUserImportImported;
  imported.ImportType = 3;
  imported.sUebernahmeText = "Einkauf";
  imported.KategorieId = 4;
  CUserImportData& assigned = Packet().UserImports().NewForRecord(rent);
  assigned.UserImportStatus = kUserImportAssigned;
  assigned.ImportType = 2;
  assigned.VertragId = kMiete;
  assigned.Faelligkeit = Day(1, 4);
  assigned.RegelId = rentRule.ImportRegelId;
  // The rows are stored and read into a second packet, so restoring works from what the database
  // holds rather than from these objects.
  Packet().Store();
  CImportPacket reloaded(Database(), book_->DebugLog());
  reloaded.Load(dir_.Path().string());

  // Restricted to balance records, nothing is taken over, since none of these records is a
  // balance. With all kinds, both stored assignments are.
  EXPECT_EQ(RestoreAssignments(Records(), reloaded.UserImports(), reloaded.Rules(), kImportKindBalance), 0);
  EXPECT_EQ(RestoreAssignments(Records(), reloaded.UserImports(), reloaded.Rules(), kRestoreAllKinds), 2);

  EXPECT_EQ(bought.assignment, kAssignmentImported);
  EXPECT_EQ(bought.checkState, kCheckImported);
  EXPECT_EQ(bought.transferText, "Einkauf");
  EXPECT_EQ(bought.categoryId, 4);
  EXPECT_EQ(rent.assignment, kAssignmentAssigned);
  EXPECT_EQ(rent.checkState, kCheckOk);
  // Type 2 makes the restored rent a contract payment, and its rule id is found again among the
  // reloaded rules.
  EXPECT_EQ(rent.kind, kImportKindContractPayment);
  EXPECT_EQ(rent.contractId, kMiete);
  EXPECT_EQ(rent.dueDate, Day(1, 4));
  ASSERT_NE(rent.rule, nullptr);
  EXPECT_EQ(rent.rule->ImportRegelId, rentRule.ImportRegelId);
  // The kiosk booking has no stored row and stays open.
  EXPECT_EQ(unknown.userImport, nullptr);
  EXPECT_EQ(unknown.assignment, kAssignmentOpen);
}

TEST_F(MappingPhasesTest, RestoreLeavesTheRuleOfAnInactiveRuleUnset) {
  CImportRegelData& rule = AddRule(3, "KIOSK", "Zeitung");
  // For a rule that is not selected, restoring keeps the rule's id on the record but gives the
  // record no rule pointer.
  rule.Selected = 0;
  CImportRecord& record = AddRecord(Day(3, 4), -7.0, "KIOSK");
  Packet().UserImports().NewForRecord(record).RegelId = rule.ImportRegelId;
  RestoreAssignments(Records(), Packet().UserImports(), Packet().Rules(), kRestoreAllKinds);
  EXPECT_EQ(record.ruleId, rule.ImportRegelId);
  EXPECT_EQ(record.rule, nullptr);
}

TEST_F(MappingPhasesTest, AccountLinesGiveTheirAccountToTheFileOrToTheLinesAfterThem) {
  const CImportFormatData& format = SeparateAccountLines();
  // Rule "4711" gives its account to the whole file of its line; rule "0815" gives its account
  // only to the lines after its line.
  CImportRegelData& wholeFile = AddRule(5, "4711");
  wholeFile.KontoInfoKontoId = kSparbuch;
  wholeFile.KontoInfoDatei = 1;
  CImportRegelData& afterLine = AddRule(5, "0815");
  afterLine.KontoInfoKontoId = kGiro;
  afterLine.KontoInfoAbZeile = 1;
  auto accountLine = [&](int file, const char* text) -> CImportRecord& {
    CImportRecord& record = AddRecord(CDate(), 0.0, text, file);
    record.kind = kImportKindAccountInfo;
    return record;
  };
  // `before` stands in file 2 ahead of that file's account line, so it gets no account. `inFile1`
  // belongs to the file 1 line, and `after` follows the file 2 line.
  CImportRecord& before = AddRecord(Day(2, 4), -1.0, "VOR DER KONTOZEILE", 2);
  before.format = &format;
  CImportRecord& line1 = accountLine(1, "KONTO 4711");
  CImportRecord& line2 = accountLine(2, "KONTO 0815");
  CImportRecord& inFile1 = AddRecord(Day(3, 4), -2.0, "BUCHUNG", 1);
  CImportRecord& after = AddRecord(Day(4, 4), -3.0, "NACH DER KONTOZEILE", 2);
  for (CImportRecord* record : {&line1, &line2, &inFile1, &after}) record->format = &format;

  MapAccountInformation(Records(), Context(), Choice());

  EXPECT_EQ(inFile1.accountId, kSparbuch);
  EXPECT_EQ(inFile1.accountText, "Sparbuch");
  EXPECT_EQ(after.accountId, kGiro);
  EXPECT_EQ(before.accountId, 0);
  // The account lines themselves are skipped once they have given their account.
  EXPECT_EQ(line1.skip, 1);
  EXPECT_EQ(line2.skip, 1);
}

TEST_F(MappingPhasesTest, AccountTextsOfBookingLinesFindTheirAccountRule) {
  AddRule(5, "4711").KontoInfoKontoId = kGiro;
  CImportRecord& known = AddRecord(Day(2, 4), -1.0, "A");
  // An account text on a booking line is matched against the account rules. A match replaces the
  // text with the account's name; no match leaves text and id as read.
  known.accountText = "Konto 4711";
  CImportRecord& unknown = AddRecord(Day(2, 4), -1.0, "B");
  unknown.accountText = "Konto 999";
  MapAccountInformation(Records(), Context(), Choice());
  EXPECT_EQ(known.accountId, kGiro);
  EXPECT_EQ(known.accountText, "Giro");
  EXPECT_EQ(unknown.accountId, 0);
  EXPECT_EQ(unknown.accountText, "Konto 999");
}

TEST_F(MappingPhasesTest, AStatementNamingTheIbanOfAnAccountGoesToItBeforeAnyRule) {
  // Only Sparbuch gets an IBAN, written with spaces. The rule on "DE89" would send all these
  // records to Giro.
  for (auto& account : Context().accounts)
    if (account.PostenId == kSparbuch) account.IBAN = "DE89 3704 0044 0532 0130 00";
  AddRule(5, "DE89").KontoInfoKontoId = kGiro;
  CImportRecord& booking = AddRecord(Day(2, 4), -1.0, "A");
  booking.accountText = "DE89370400440532013000";
  CImportRecord& balance = AddRecord(Day(30, 4), 812.5, "Schlusssaldo");
  balance.kind = kImportKindBalance;
  balance.accountText = "Konto DE89 3704 0044 0532 0130 00";
  CImportRecord& byBankCode = AddRecord(Day(2, 4), -1.0, "C");
  byBankCode.accountText = "37040044/0532013000";  // an MT940 statement's ":25:"
  CImportRecord& otherIban = AddRecord(Day(2, 4), -1.0, "B");
  otherIban.accountText = "DE89 3704 0044 0532 0130 01";  // not sound: the rule decides

  // An account line naming the IBAN, in a file of its own, passes Sparbuch on to the booking after
  // it.
  const CImportFormatData& format = SeparateAccountLines();
  CImportRecord& accountLine = AddRecord(CDate(), 0.0, "Kontonummer: DE89 3704 0044 0532 0130 00", 2);
  accountLine.kind = kImportKindAccountInfo;
  CImportRecord& inFile2 = AddRecord(Day(3, 4), -2.0, "BUCHUNG", 2);
  for (CImportRecord* record : {&accountLine, &inFile2}) record->format = &format;

  MapAccountInformation(Records(), Context(), Choice());

  // The compact IBAN, the IBAN inside longer text and the bank-code form all reach Sparbuch ahead
  // of the rule.
  EXPECT_EQ(booking.accountId, kSparbuch);
  EXPECT_EQ(balance.accountId, kSparbuch);
  EXPECT_EQ(byBankCode.accountId, kSparbuch);
  EXPECT_EQ(otherIban.accountId, kGiro);
  EXPECT_EQ(inFile2.accountId, kSparbuch);
  EXPECT_EQ(accountLine.skip, 1);
}

TEST_F(MappingPhasesTest, ContractAndInterestRulesGiveKindTextContractAndItsAccount) {
  CImportRegelData& rent = AddRule(2, "MIETE");
  rent.VertragId = kMiete;
  rent.UebernahmeDirekt = 1;
  rent.KategorieId = 4;  // left over, the contract has none
  rent.VonKontoId = kSparbuch;  // left over from a contract chosen before
  // Both MIETE rules match the rent booking. The contract phase runs first, so its rule wins over
  // this kind-3 rule with the same key string.
  AddRule(3, "MIETE", "Einmalige Miete");
  AddRule(4, "ZINSEN", "Zinsen Giro").KategorieId = 5;
  // A contract rule for contract id 99 that also carries a category and an account.
  CImportRegelData& phantomRule = AddRule(2, "PHANTOM");
  phantomRule.VertragId = 99;
  phantomRule.KategorieId = 4;
  phantomRule.VonKontoId = kSparbuch;
  CImportRecord& rentRecord = AddRecord(Day(2, 4), -500.0, "MIETE APRIL");
  CImportRecord& interest = AddRecord(Day(30, 4), 3.5, "ZINSEN");
  CImportRecord& phantom = AddRecord(Day(2, 4), -9.0, "PHANTOM");

  // Contracts first, then the entry phase for concrete rules, then the one for rules without text.
  MapContracts(Records(), Context(), Choice());
  MapEntries(Records(), Context(), Choice(), true);
  MapEntries(Records(), Context(), Choice(), false);

  EXPECT_EQ(rentRecord.kind, kImportKindContractPayment);
  EXPECT_EQ(rentRecord.contractId, kMiete);
  // The transfer text is the name of contract kMiete, and the rule's direct-transfer flag becomes
  // the record's direct confirmation.
  EXPECT_EQ(rentRecord.transferText, "Miete");
  EXPECT_EQ(rentRecord.directConfirmation, 1);
  EXPECT_EQ(rentRecord.ruleId, rent.ImportRegelId);  // kept through the entry phases
  EXPECT_EQ(rentRecord.categoryId, 0) << "a contract rule gives its contract's category";
  EXPECT_EQ(rentRecord.accountId, kGiro) << "and its contract's account";
  EXPECT_EQ(interest.kind, kImportKindInterest);
  EXPECT_EQ(interest.categoryId, 5);
  EXPECT_EQ(interest.transferText, "Zinsen Giro");
  EXPECT_EQ(phantom.kind, kImportKindEntry);  // the contract does not exist
  EXPECT_EQ(phantom.contractId, 0);
  EXPECT_TRUE(phantom.transferText.empty());
  EXPECT_EQ(phantom.categoryId, 0);
  EXPECT_EQ(phantom.accountId, 0);
}

// A contract rule saved with "Neuer Vertrag" keeps no accounts of the
// contract chosen before; saved with a contract it takes that contract's.
TEST_F(MappingPhasesTest, AContractRuleSavedWithANewContractKeepsNoOldAccounts) {
  CImportRegelData& rule = AddRule(2, "MIETE");
  rule.VertragId = kMiete;
  rule.VonKontoId = kSparbuch;
  rule.NachKontoId = kSparbuch;
  CRuleScreenBook book{Packet().Formats(), *book_->Contracts(), *book_->Categories(), *book_->Accounts(),
                       kApril2007};
  // The rule's screen values are read, the contract name is replaced, and the values are written
  // back.
  CRuleScreenValues values = RuleScreenValuesOf(rule, book);
  // Choosing a new contract clears the contract and both accounts. Choosing "Miete" again sets
  // that contract and takes its account, Giro, as the from-account.
  values.contractName = CVertragList::kNewContract;
  TakeRuleScreenValues(values, book, rule);
  EXPECT_EQ(rule.VertragId, 0);
  EXPECT_EQ(rule.VonKontoId, 0);
  EXPECT_EQ(rule.NachKontoId, 0);
  values.contractName = "Miete";
  TakeRuleScreenValues(values, book, rule);
  EXPECT_EQ(rule.VertragId, kMiete);
  EXPECT_EQ(rule.VonKontoId, kGiro);
}

TEST_F(MappingPhasesTest, EntryRulesConcreteFirstThenWithoutText) {
  // REWE has a text and direct transfer; kind 1 STORNO means no transfer; ALDI's rule has no
  // transfer text; the two EDEKA rules differ only in their text.
  AddRule(3, "REWE", "Einkauf").UebernahmeDirekt = 1;
  AddRule(1, "STORNO");
  CImportRegelData& noText = AddRule(3, "ALDI");
  AddRule(3, "EDEKA", "Lebensmittel");
  AddRule(3, "EDEKA", "Haushalt");
  CImportRecord& rewe = AddRecord(Day(2, 4), -20.0, "REWE");
  CImportRecord& storno = AddRecord(Day(2, 4), 20.0, "STORNO BUCHUNG");
  CImportRecord& aldi = AddRecord(Day(2, 4), -8.0, "ALDI");
  CImportRecord& edeka = AddRecord(Day(2, 4), -12.0, "EDEKA");

  MapEntries(Records(), Context(), Choice(), true);
  // After the concrete pass ALDI still has no rule, because its rule has no text.
  EXPECT_EQ(aldi.rule, nullptr);
  MapEntries(Records(), Context(), Choice(), false);

  EXPECT_EQ(rewe.transferText, "Einkauf");
  EXPECT_EQ(rewe.kind, kImportKindEntry);
  EXPECT_EQ(rewe.directConfirmation, 1);
  EXPECT_EQ(storno.kind, kImportKindNoTransfer);
  EXPECT_EQ(storno.transferText, "kein Import");
  EXPECT_EQ(aldi.rule, &noText);
  // Two rules matching EDEKA with different texts give a conflict and no rule at all.
  EXPECT_EQ(edeka.checkState, kCheckRuleConflict);
  EXPECT_EQ(edeka.rule, nullptr);
}

TEST_F(MappingPhasesTest, FinalCheckFindsDueDatesAndMarksWarningsAndIncompleteRecords) {
  CImportRegelData& rent = AddRule(2, "MIETE");
  rent.VertragId = kMiete;
  // The date is checked against the due date found, two days either way.
  rent.UseDatum = rent.DatumPruef = rent.DatumAbweichung = 1;
  rent.DatumAnzahlTageAbweichung = 2;
  rent.UebernahmePruefung = 1;
  CImportRegelData& shop = AddRule(3, "REWE", "Einkauf");
  shop.UseBetrag = shop.BetragPruef = 1;
  shop.OpBetrag = 3;  // smaller
  shop.Betrag = 50.0;
  shop.UebernahmePruefung = 1;
  AddRule(4, "ZINSEN", "Zinsen");
  CImportRecord& nearDue = AddRecord(Day(2, 4), -500.0, "MIETE");
  CImportRecord& threeDaysOff = AddRecord(Day(4, 4), -500.0, "MIETE");
  // The booking of -80,00 is expected to fail the shop rule's amount check against 50 and get a
  // warning.
  CImportRecord& tooMuch = AddRecord(Day(2, 4), -80.0, "REWE");
  CImportRecord& interest = AddRecord(Day(30, 4), 3.5, "ZINSEN");
  MapContracts(Records(), Context(), Choice());
  MapEntries(Records(), Context(), Choice(), true);

  CheckAssignedRecords(Records(), Context());

  // 2 April lies one day after the due date of 1 April, within the two days allowed. 4 April lies
  // three days off, so no due date is found and the record is incomplete.
  EXPECT_EQ(nearDue.dueDate, Day(1, 4));
  EXPECT_EQ(nearDue.checkState, kCheckOk);
  EXPECT_TRUE(threeDaysOff.dueDate.IsZero());
  EXPECT_EQ(threeDaysOff.checkState, kCheckIncomplete);
  // The date check used the due date; the rule keeps the date it was saved
  // with, so no record's due date reaches the stored rule.
  EXPECT_TRUE(rent.Datum.IsZero());
  EXPECT_EQ(tooMuch.checkState, kCheckWarning);
  // Interest and fees are booked in the month of their own date.
  EXPECT_EQ(interest.checkState, kCheckOk);
}

TEST_F(MappingPhasesTest, MonthBalancesCarryForwardsAndBackwards) {
  CImportRecord& march = AddRecord(Day(15, 3), -100.0, "A");
  CImportRecord& april = AddRecord(Day(2, 4), 50.0, "B");
  AddRecord(Day(3, 4), 70.0, "other account").accountId = kSparbuch;
  march.accountId = april.accountId = kGiro;

  // Forwards from a start balance of 1000, the Sparbuch booking is left out. March is dated by its
  // 15 March booking and holds 1000. April opens on 1 April with 1000 - 100 = 900.
  const auto forwards = MonthBalances(Records(), 1, kGiro, 1000.0, true);
  ASSERT_EQ(forwards.size(), 2u);
  EXPECT_EQ(forwards[0].monthId, kMarch2007);
  EXPECT_EQ(forwards[0].date, Day(15, 3));
  EXPECT_DOUBLE_EQ(forwards[0].balance, 1000.0);
  EXPECT_EQ(forwards[1].monthId, kApril2007);
  EXPECT_EQ(forwards[1].date, Day(1, 4));
  EXPECT_DOUBLE_EQ(forwards[1].balance, 900.0);

  std::swap(Records().Records()[0], Records().Records()[1]);  // newest first
  // Backwards over newest-first records, the first entry is April at its 2 April booking. The next
  // is April on 1 April with 1000 - 50 = 950.
  const auto backwards = MonthBalances(Records(), 1, kGiro, 1000.0, false);
  ASSERT_EQ(backwards.size(), 2u);
  EXPECT_EQ(backwards[0].monthId, kApril2007);
  EXPECT_EQ(backwards[0].date, Day(2, 4));
  EXPECT_EQ(backwards[1].monthId, kApril2007);
  EXPECT_EQ(backwards[1].date, Day(1, 4));
  EXPECT_DOUBLE_EQ(backwards[1].balance, 950.0);
}

TEST_F(MappingPhasesTest, BalancePhaseMakesBalanceRecordsAndDropsTheBookingsOfTheBalanceLine) {
  // A kind-6 rule on "SALDO" that gives Giro and computes balances.
  CImportRegelData& rule = AddRule(6, "SALDO");
  rule.KontoStandKontoId = kGiro;
  rule.KontoStandRechnung = 1;
  rule.m_iKontoStandAltNeu = 1;
  AddRecord(Day(2, 4), 50.0, "B").accountId = kGiro;
  AddRecord(Day(15, 3), -100.0, "A").accountId = kGiro;
  CImportRecord& balance = AddRecord(Day(1, 3), 1000.0, "SALDO ALT");
  balance.kind = kImportKindBalance;
  // A booking read from the same line as the balance; the phase removes it.
  CImportRecord& sameLine = AddRecord(Day(1, 3), 1000.0, "SALDO ALT");
  sameLine.lineNumber = balance.lineNumber;
  // A balance that no rule matches ends up skipped.
  CImportRecord& unknownBalance = AddRecord(Day(1, 3), 5.0, "ANDERER STAND");
  unknownBalance.kind = kImportKindBalance;

  MapBalances(Records(), Context(), Choice());

  // Five records went in. The booking of the balance line is removed and one computed balance is
  // added, so five remain.
  ASSERT_EQ(Records().Count(), 5);  // the booking of the balance line went
  EXPECT_EQ(balance.accountId, kGiro);
  EXPECT_EQ(balance.accountText, "Giro");
  // The read balance takes the date of the March booking. The computed one, on 1 April, is 1000 -
  // 100 = 900. Sorting by date puts it fourth: the 1 March balance, the two 15 March records, then
  // 1 April, then 2 April.
  EXPECT_EQ(balance.date, Day(15, 3));
  EXPECT_EQ(unknownBalance.skip, 1);
  EXPECT_EQ(Records().At(0), &unknownBalance);  // sorted by date
  const CImportRecord& computed = *Records().At(3);
  EXPECT_EQ(computed.description, "Kontostand vom");
  EXPECT_EQ(computed.transferText, "Kontostand");
  EXPECT_EQ(computed.kind, kImportKindBalance);
  EXPECT_EQ(computed.checkState, kCheckComputedBalance);
  EXPECT_EQ(computed.date, Day(1, 4));
  EXPECT_DOUBLE_EQ(computed.amount, 900.0);
  EXPECT_EQ(computed.accountId, kGiro);
  EXPECT_EQ(computed.rule, &rule);
}

TEST_F(MappingPhasesTest, ThePhasesRunInTheirOrderAndLogEach) {
  AddRecord(Day(2, 4), -20.0, "REWE");
  // All phases run over a single booking.
  RunMappingPhases(Records(), Context());
  const std::vector<std::string> lines = LogLines();
  const std::vector<std::string> phases = {"RegelMappingKontoInfo abgeschlossen",
                                           "RegelMappingVertrag abgeschlossen",
                                           "RegelMappingVorgang (konkret) abgeschlossen",
                                           "RegelMappingVorgang (unkonkret) abgeschlossen",
                                           "letzte RegelPruefung abgeschlossen",
                                           "RegelMappingKontostand abgeschlossen"};
  auto at = lines.begin();
  for (const std::string& phase : phases) {
    // Each search starts where the previous phase was found, so the log lines must appear in this
    // order.
    at = std::find(at, lines.end(), phase);
    ASSERT_NE(at, lines.end()) << phase;
  }
}

}  // namespace
