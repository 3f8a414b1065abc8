/*
 * Drives import records from mapping through TransferRecords into the book. For each case it
 * checks the in-memory state of each CImportRecord and the rows written to Vorgang, Bestandsdaten
 * and UserImport. TransferTest builds on ImportBookFixture: a test adds rules, then either creates
 * records directly or reads CSV files, maps them and calls Transfer, which passes the fixture's
 * book, records, user imports, formats and a scripted confirmation to TransferRecords.
 * CScriptedConfirmation stands in for the transfer screen and counts its calls.
 * TransferScenarioTest adds a CSV format and the account rule at setup, then checks that reading
 * the same file again after a restart leaves the book rows unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "import/recognition/FormatAnalysis.h"
#include "import/recognition/FormatAnalysisAutoFormat.h"
#include "import/rules/ImportRegel.h"
#include "import/transfer/Transfer.h"
#include "import/transfer/UserImport.h"
#include "import/transfer/MappingTestSupport.h"
#include "storage/DatabaseError.h"
#include "tests/import/recognition/RecognitionTestSupport.h"

namespace {

// The transfer screen as a script: each call answers with `answer`, which
// may assign the record first.
class CScriptedConfirmation final : public ITransferConfirmation {
 public:
  // Keeps the call count and the findings so tests can tell whether the screen was reached. With
  // no answer scripted it declines, which leaves a record open, as the first transfer in
  // RecordsWithFindingsGoThroughTheTransferScreen relies on.
  bool Confirm(CImportRecord& record, int findings) override {
    ++calls;
    lastFindings = findings;
    return answer ? answer(record) : false;
  }
  // Empty by default, so every confirmation is cancelled until a test sets it. The function may
  // change the record it is shown before returning.
  std::function<bool(CImportRecord&)> answer;
  int calls = 0;
  int lastFindings = 0;
};

class TransferTest : public ImportBookFixture {
 protected:
  // Builds the transfer input anew on each call, so a second Transfer sees rules, records or a
  // reloaded packet changed since the first.
  CTransferResult Transfer() {
    return TransferRecords({*book_, Records(), Packet().UserImports(), Packet().Formats(), confirmation_});
  }
  // Rent payments of Giro, confirmed directly.
  void AddRentRule() {
    // Binds the rule to the rent contract kMiete. With UebernahmeDirekt set, the contract test
    // imports both payments even though the scripted screen would cancel.
    CImportRegelData& rule = AddRule(2, "MIETE");
    rule.VertragId = kMiete;
    rule.UebernahmeDirekt = 1;
  }
  void Map() { RunMappingPhases(Records(), Context()); }
  // The condition is pasted verbatim into the SQL, so callers pass literal SQL fragments; the
  // count is read from the column aliased n.
  int Rows(const std::string& table, const std::string& condition) {
    return CountRows(StrFormat("select count(*) as n from %s where %s;", table, condition));
  }
  // Counts UserImport rows of one kImportKind with status 2, the status this helper treats as
  // imported.
  int ImportedRows(int kind) {
    return Rows("UserImport", StrFormat("UserImportStatus = 2 and ImportType = %d", kind));
  }
  // An open record whose assignment needs no rule: the test passes it at once.
  CImportRecord& Assigned(int kind, const CDate& date, double amount, const std::string& text) {
    // Kind, transfer text and account are set by hand, so the record reaches the write step
    // without Map or any rule. The failure test uses this to hit each write error directly.
    CImportRecord& record = AddRecord(date, amount, text);
    record.kind = kind;
    record.transferText = text;
    record.accountId = kGiro;
    return record;
  }
  // Imported means three things that must agree: check state, assignment, and a linked user import
  // with imported status. The ASSERT stops before a null pointer is dereferenced.
  void ExpectImported(const CImportRecord& record) {
    EXPECT_EQ(record.checkState, kCheckImported);
    EXPECT_EQ(record.assignment, kAssignmentImported);
    ASSERT_NE(record.userImport, nullptr);
    EXPECT_EQ(record.userImport->UserImportStatus, kUserImportImported);
  }

  // Shared by every Transfer call within one test, so calls and lastFindings carry over from one
  // transfer to the next.
  CScriptedConfirmation confirmation_;
};

TEST_F(TransferTest, SingleEntryBecomesANewEntryOfItsMonth) {
  AddAccountRule(kGiro);
  // The written entry takes the rule's text Einkauf as Bezeichnung, while the UserImport row keeps
  // the statement text, as the checks below show.
  AddRule(3, "REWE", "Einkauf").UebernahmeDirekt = 1;
  CImportRecord& record = AddRecord(Day(2, 4), -20.0, "REWE SAGT DANKE");
  Map();
  const CTransferResult result = Transfer();
  EXPECT_EQ(result.imported, 1);
  ExpectImported(record);
  // The outgoing 20 is stored as Betrag 20 with Typ 2, while the UserImport row keeps the signed
  // -20.
  EXPECT_EQ(Rows("Vorgang", "Bezeichnung = 'Einkauf' and Typ = 2 and Betrag = 20 and MonatId = 76 and "
                            "BetrKontoId = 1 and Bestaetigt = 1 and Datum = '20070402'"),
            1);
  EXPECT_EQ(ImportedRows(kImportKindEntry), 1);
  EXPECT_EQ(Rows("UserImport", "sBeschreibung = 'REWE SAGT DANKE' and Datum = '20070402' and Betrag = -20"), 1);
}

TEST_F(TransferTest, ContractPaymentConfirmsTheDueEntryAndMovesItIntoTheBookingMonth) {
  AddAccountRule(kGiro);
  AddRentRule();
  CImportRecord& april = AddRecord(Day(3, 4), -480.0, "MIETE APRIL");
  CImportRecord& may = AddRecord(Day(30, 4), -500.0, "MIETE MAI");
  Map();
  // The payment of 30 April is mapped to the due date 1 May, so it settles May's due entry; the
  // payment of 3 April settles April's.
  ASSERT_EQ(may.dueDate, Day(1, 5));
  EXPECT_EQ(Transfer().imported, 2);
  ExpectImported(april);
  ExpectImported(may);
  // April's due entry is settled in place: its amount becomes the paid 480, its date becomes the
  // payment day, it is confirmed, and it gets no link to another month.
  EXPECT_EQ(Rows("Vorgang", "PostenId = 176 and MonatId = 76 and Datum = '20070403' and Betrag = 480 and "
                            "Bestaetigt = 1 and TerminMonatId = 0"),
            1);
  // Paid in April for May: the due record points to April, April's record back.
  EXPECT_EQ(Rows("Vorgang", "PostenId = 177 and MonatId = 77 and TerminMonatId = 76"), 1);
  // The record booked in April carries the negated May month id, -77, in TerminMonatId. The May
  // due entry carries April's 76, so the pair is linked both ways.
  EXPECT_EQ(Rows("Vorgang", "MonatId = 76 and RefVertragPostenId = 10 and TerminMonatId = -77 and "
                            "Datum = '20070430' and Bestaetigt = 1"),
            1);
  EXPECT_EQ(ImportedRows(kImportKindContractPayment), 2);
}

TEST_F(TransferTest, InterestAndFeesAreSetInTheMonthOfTheirOwnDate) {
  AddAccountRule(kGiro);
  AddRule(4, "ABSCHLUSS", "Zinsen");
  CImportRecord& record = AddRecord(Day(30, 4), 3.5, "ABSCHLUSS ZINSEN");
  Map();
  EXPECT_EQ(record.checkState, kCheckOk);
  EXPECT_EQ(Transfer().imported, 1);
  ExpectImported(record);
  // Interest goes into the month of its own date, marked by RefVertragPostenId -3, on the read
  // account. Typ 1 goes with the positive 3.5 here.
  EXPECT_EQ(Rows("Vorgang", "MonatId = 76 and RefVertragPostenId = -3 and Typ = 1 and Betrag = 3.5 and "
                            "BetrKontoId = 1"),
            1);
  EXPECT_EQ(ImportedRows(kImportKindInterest), 1);
}

TEST_F(TransferTest, ComputedBalanceConfirmsTheAccountAndNoTransferWritesNothing) {
  AddCsvFormat();
  AddAccountRule(kGiro);
  AddOpeningBalanceRule();
  AddRule(1, "REWE");
  AddRule(3, "GEHALT", "Gehalt");
  // Two bookings, then a stated balance of 1000 for 1 March. Rule kind 1 on the shop line makes it
  // a record that is not transferred.
  dir_.Write("a.csv", "15.03.2007;REWE MARKT;-100,00\n02.04.2007;GEHALT;50,00\n;;;SALDO;1000,00;01.03.2007\n");
  ReadFiles({"a.csv"});
  const int entriesBefore = Rows("Vorgang", "1 = 1");
  EXPECT_EQ(Transfer().imported, 3);
  // The stated 1000 for 1 March minus the 100 booked on 15 March gives 900, confirmed for MonatId
  // 76. The April salary does not enter this sum.
  EXPECT_EQ(Rows("Bestandsdaten", "PostenId = 1 and MonatId = 76 and Betrag = 900 and Bestaetigt = 1"), 1);
  EXPECT_EQ(ImportedRows(kImportKindBalance), 1);
  EXPECT_EQ(ImportedRows(kImportKindNoTransfer), 1);
  EXPECT_EQ(Rows("Vorgang", "Bezeichnung like 'REWE%'"), 0);
  // Gehalt, and the correction entry of March that leads to the confirmed balance.
  EXPECT_EQ(Rows("Vorgang", "1 = 1"), entriesBefore + 2);
}

TEST_F(TransferTest, TheSameFileReadAgainTransfersNothing) {
  AddCsvFormat();
  AddAccountRule(kGiro);
  AddOpeningBalanceRule();
  AddRule(3, "REWE", "Einkauf");
  AddRule(3, "GEHALT", "Gehalt");
  dir_.Write("a.csv", "15.03.2007;REWE MARKT;-100,00\n02.04.2007;GEHALT;50,00\n;;;SALDO;1000,00;01.03.2007\n");
  ReadFiles({"a.csv"});
  ASSERT_EQ(Transfer().imported, 3);
  const int entries = Rows("Vorgang", "1 = 1");
  // A fresh packet loaded from the folder forces the second read to work only from what the first
  // transfer stored.
  packet_.reset();
  packet_ = std::make_unique<CImportPacket>(Database(), book_->DebugLog());
  packet_->Load(dir_.Path().string());
  dir_.Write("copy.csv", "15.03.2007;REWE MARKT;-100,00\n02.04.2007;GEHALT;50,00\n;;;SALDO;1000,00;01.03.2007\n");

  ReadFiles({"copy.csv"});
  // Everything but the stated balance line, which is never transferred.
  for (const auto& record : Records()) {
    if (record->description == "SALDO") continue;
    // Reading alone already matches each line to its stored UserImport, so the records arrive
    // imported before any transfer.
    EXPECT_EQ(record->checkState, kCheckImported) << record->description;
  }
  const CTransferResult again = Transfer();
  EXPECT_EQ(again.imported, 0);
  // With nothing open the screen is never asked. The three UserImport rows are those of the first
  // run.
  EXPECT_EQ(confirmation_.calls, 0);
  EXPECT_EQ(Rows("Vorgang", "1 = 1"), entries);
  EXPECT_EQ(Rows("UserImport", "1 = 1"), 3);
}

// A record is imported only when its write into the book succeeded.
TEST_F(TransferTest, ARecordThatCannotBeWrittenStaysOpenWithItsReason) {
  // July 2007 is not a loaded month, which gives the first failure.
  CImportRecord& july = Assigned(kImportKindEntry, CDate::FromYmd(2007, 7, 2), -20.0, "Einkauf");
  CImportRecord& noDueEntry = Assigned(kImportKindContractPayment, Day(2, 4), -500.0, "Miete");
  noDueEntry.contractId = kMiete;
  noDueEntry.dueDate = Day(1, 4);
  // Deleting April's due entry of the rent contract and rebuilding the index leaves this payment
  // with no due entry to settle.
  book_->Entries()->FindContractEntry(kMiete, kApril2007, false)->MarkDeleted();
  book_->Entries()->InvalidateIndex();
  CImportRecord& noAccountMonth = Assigned(kImportKindBalance, Day(1, 4), 900.0, "Kontostand");
  noAccountMonth.checkState = kCheckComputedBalance;
  noAccountMonth.accountId = kSparbuch;
  // Deleting the savings account's April row leaves the computed balance with no month balance to
  // confirm.
  book_->Accounts()->FindLiveAccount(kSparbuch, kApril2007)->MarkDeleted();
  CImportRecord& fine = Assigned(kImportKindEntry, Day(2, 4), -20.0, "Einkauf");

  const CTransferResult result = Transfer();

  EXPECT_EQ(result.imported, 1);
  ExpectImported(fine);
  // Failures come in record order, and the fine record after them still imports, so one failing
  // record does not stop the others.
  ASSERT_EQ(result.failures.size(), 3u);
  EXPECT_EQ(result.failures[0].reason, "Der Monat Juli 2007 ist nicht geladen.");
  EXPECT_EQ(result.failures[1].reason, "Der Vertrag Miete hat am 01.04.2007 keine Fälligkeit.");
  EXPECT_EQ(result.failures[2].reason, "Das Konto Sparbuch hat im Monat April 2007 keinen Kontostand.");
  for (const CImportRecord* record : {&july, &noDueEntry, &noAccountMonth}) {
    EXPECT_EQ(record->checkState, kCheckError);
    EXPECT_EQ(record->assignment, kAssignmentOpen);
    EXPECT_EQ(record->userImport, nullptr);
    // A failed record gets no UserImport, neither in the packet nor in the table; the single row
    // counted below belongs to the fine record.
    EXPECT_EQ(Packet().UserImports().FindForRecord(*record), nullptr);
  }
  EXPECT_EQ(Rows("UserImport", "1 = 1"), 1);
}

TEST_F(TransferTest, AFailingStoreLeavesMemoryAndDatabaseAsTheyWere) {
  AddAccountRule(kGiro);
  AddRentRule();
  AddRule(3, "REWE", "Einkauf");
  CImportRecord& rent = AddRecord(Day(3, 4), -480.0, "MIETE APRIL");
  CImportRecord& shop = AddRecord(Day(2, 4), -20.0, "REWE");
  Map();
  const int entriesInMemory = book_->Entries()->Count();
  const int entryRows = Rows("Vorgang", "1 = 1");
  // The trigger aborts every UserImport insert, so the store throws after the transfer has
  // prepared both records.
  Database().Execute("create trigger Voll before insert on UserImport begin select raise(abort, 'voll'); end;");

  EXPECT_THROW(Transfer(), CDatabaseError);

  // After the throw, the due entry keeps its date of 1 April, its amount of 500 and its
  // unconfirmed state, no entry is added, and both records are open again. The transfer therefore
  // undoes its memory changes as well as its database ones.
  EXPECT_EQ(book_->Entries()->Count(), entriesInMemory);
  const CVorgang* due = book_->Entries()->FindContractEntry(kMiete, kApril2007, false);
  ASSERT_NE(due, nullptr);
  EXPECT_EQ(due->Datum, Day(1, 4));
  EXPECT_EQ(due->Bestaetigt, 0);
  EXPECT_DOUBLE_EQ(due->Betrag, 500.0);
  for (const CImportRecord* record : {&rent, &shop}) {
    EXPECT_EQ(record->assignment, kAssignmentOpen);
    EXPECT_EQ(record->checkState, kCheckOk);
    EXPECT_EQ(record->userImport, nullptr);
  }
  EXPECT_EQ(Packet().UserImports().Count(), 0);
  EXPECT_EQ(Rows("Vorgang", "1 = 1"), entryRows);
  EXPECT_EQ(Rows("Vorgang", "PostenId = 176 and Bestaetigt = 0 and Datum = '20070401'"), 1);

  Database().Execute("drop trigger Voll;");
  // With the trigger gone the same records transfer. One new entry is written for the shop line,
  // and the rent due entry is confirmed on 3 April, so the failed run left nothing half done.
  EXPECT_EQ(Transfer().imported, 2);
  EXPECT_EQ(Rows("Vorgang", "1 = 1"), entryRows + 1);
  EXPECT_EQ(Rows("Vorgang", "PostenId = 176 and Bestaetigt = 1 and Datum = '20070403'"), 1);
}

TEST_F(TransferTest, RecordsWithFindingsGoThroughTheTransferScreen) {
  AddAccountRule(kGiro);
  // UebernahmeMeldung gives the record one finding, so it is sent to the confirmation.
  AddRule(3, "REWE", "Einkauf").UebernahmeMeldung = 1;
  CImportRecord& record = AddRecord(Day(2, 4), -20.0, "REWE");
  Map();

  // No answer is scripted, so the screen cancels and the record stays open, counted as left.
  EXPECT_EQ(Transfer().left, 1);
  EXPECT_EQ(confirmation_.lastFindings, 1);
  EXPECT_EQ(record.assignment, kAssignmentOpen);
  EXPECT_EQ(Rows("Vorgang", "Bezeichnung = 'Einkauf'"), 0);

  // The answer assigns the shown record and accepts it, as a user would on the screen, so the next
  // transfer imports it.
  confirmation_.answer = [](CImportRecord& shown) {
    shown.assignment = kAssignmentAssigned;
    return true;
  };
  EXPECT_EQ(Transfer().imported, 1);
  ExpectImported(record);
  EXPECT_EQ(Rows("Vorgang", "Bezeichnung = 'Einkauf'"), 1);
}

// What an import writes, after a store and a fresh start; reading and
// transferring the same statement again changes nothing.
class TransferScenarioTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    // Every scenario reads through the CSV format and the account rule of the giro account.
    AddCsvFormat();
    AddAccountRule(kGiro);
  }
  // Reads the files and transfers, the transfer screen cancelled.
  CTransferResult ReadAndTransfer(const std::vector<std::string>& files) {
    ReadFiles(files);
    return Transfer();
  }
  // Takes a snapshot of the book rows, reads and transfers again, restarts, then compares. This
  // checks both the zero import count and the stored state after a fresh start.
  void ExpectNothingChangesWhenReadAgain(const std::vector<std::string>& files) {
    const std::string before = BookRows();
    EXPECT_EQ(ReadAndTransfer(files).imported, 0);
    Restart();
    EXPECT_EQ(BookRows(), before);
  }
};

TEST_F(TransferScenarioTest, InterestAndFeesOfOneMonthAddUp) {
  AddRule(4, "ZINSEN", "Zinsen und Gebühren");
  AddRule(4, "ENTGELT", "Zinsen und Gebühren");
  dir_.Write("april.csv", "30.04.2007;ZINSEN;1,23\n30.04.2007;ENTGELT;-4,50\n");
  EXPECT_EQ(ReadAndTransfer({"april.csv"}).imported, 2);
  Restart();
  const std::string interestOfApril = "MonatId = 76 and RefVertragPostenId = -3 and BetrKontoId = 1";
  EXPECT_EQ(Rows("Vorgang", interestOfApril), 1);
  // Both records fall in the same month and account and add up in one entry: 1.23 - 4.50 = -3.27,
  // stored as Betrag 3.27 with Typ 2.
  EXPECT_EQ(Rows("Vorgang", interestOfApril + " and Typ = 2 and abs(Betrag - 3.27) < 0.000001"), 1);
  EXPECT_EQ(ImportedRows(kImportKindInterest), 2);
  ExpectNothingChangesWhenReadAgain({"april.csv"});

  // A later statement with a further fee of April adds to what was imported.
  dir_.Write("nachtrag.csv", "30.04.2007;ENTGELT PORTO;-0,50\n");
  EXPECT_EQ(ReadAndTransfer({"nachtrag.csv"}).imported, 1);
  // The late fee is added to the existing entry: 3.27 + 0.50 = 3.77, still a single row.
  EXPECT_EQ(Rows("Vorgang", interestOfApril + " and Typ = 2 and abs(Betrag - 3.77) < 0.000001"), 1);
}

TEST_F(TransferScenarioTest, TheRuleOfASingleEntryGivesItsCategoryAndAccount) {
  CImportRegelData& shop = AddRule(3, "REWE", "Einkauf");
  shop.KategorieId = 7;
  shop.UebernahmeDirekt = 1;
  CImportRegelData& savings = AddRule(3, "SPARPLAN", "Sparplan");
  savings.KategorieId = 8;
  // VonKontoId moves this booking to the savings account; the shop rule has none, so its entry
  // stays on the read account.
  savings.VonKontoId = kSparbuch;
  dir_.Write("april.csv", "02.04.2007;REWE MARKT;-20,00\n05.04.2007;SPARPLAN;-50,00\n");
  EXPECT_EQ(ReadAndTransfer({"april.csv"}).imported, 2);
  Restart();
  EXPECT_EQ(Rows("Vorgang", "Bezeichnung = 'Einkauf' and KategorieId = 7 and BetrKontoId = 1 and Bestaetigt = 1"), 1);
  EXPECT_EQ(Rows("Vorgang", "Bezeichnung = 'Sparplan' and KategorieId = 8 and BetrKontoId = 2"), 1);
  // The UserImport rows also keep the rule's text, category and account, with VonKontoId 1 for the
  // rule that names none.
  EXPECT_EQ(Rows("UserImport", "sUebernahmeText = 'Einkauf' and KategorieId = 7 and VonKontoId = 1"), 1);
  EXPECT_EQ(Rows("UserImport", "sUebernahmeText = 'Sparplan' and KategorieId = 8 and VonKontoId = 2"), 1);
  ExpectNothingChangesWhenReadAgain({"april.csv"});
}

// Without its rule's computation a stated balance confirms the month whose
// start it states: a closing balance of 30 April is the start of May.
TEST_F(TransferScenarioTest, AStatedBalanceConfirmsTheMonthItStartsWithoutComputation) {
  // With its account set, rule kind 6 makes both SALDO lines stated balances of the giro account.
  CImportRegelData& closing = AddRule(6, "SALDO");
  closing.KontoStandKontoId = kGiro;
  closing.UebernahmeDirekt = 1;
  dir_.Write("april.csv", "02.04.2007;REWE MARKT;-20,00\n;;;SALDO;1.234,00;30.04.2007\n");
  dir_.Write("mitte.csv", ";;;SALDO MITTE;999,00;15.04.2007\n");
  const CTransferResult result = ReadAndTransfer({"april.csv", "mitte.csv"});
  // Only the balance of 30 April imports. The shop line has no booking rule, and the mid-month
  // balance fails.
  EXPECT_EQ(result.imported, 1);
  ASSERT_EQ(result.failures.size(), 1u);
  EXPECT_EQ(result.failures[0].reason, "Der Kontostand vom 15.04.2007 gilt nicht für den Anfang eines Monats.");
  Restart();
  // The balance of 30 April is stored as the start of the next month, MonatId 77, and it is the
  // only confirmed balance.
  EXPECT_EQ(Rows("Bestandsdaten", "PostenId = 1 and MonatId = 77 and Betrag = 1234 and Bestaetigt = 1"), 1);
  EXPECT_EQ(Rows("Bestandsdaten", "PostenId = 1 and Bestaetigt = 1"), 1);
  EXPECT_EQ(ImportedRows(kImportKindBalance), 1);
  ExpectNothingChangesWhenReadAgain({"april.csv"});
}

TEST_F(TransferScenarioTest, DatesWithATimeAreReadAndAnImpossibleOneKeepsItsLine) {
  AddRule(3, "REWE", "Einkauf");
  AddRule(3, "ALDI", "Einkauf");
  AddRule(3, "KIOSK", "Kiosk");
  // A time after the date and a trailing x are both read past. 31 April is no real day, so its
  // line is kept with a read problem.
  dir_.Write("april.csv", "02.04.2007 12:00;REWE MARKT;-20,00\n03.04.2007x;ALDI SUED;-5,00\n"
                          "31.04.2007 09:00;KIOSK;-1,00\n");
  const CTransferResult result = ReadAndTransfer({"april.csv"});
  EXPECT_EQ(result.imported, 2);
  // The line with the impossible date is left open, not counted as a failure.
  EXPECT_EQ(result.left, 1);
  ASSERT_EQ(Records().Count(), 3);
  // The unreadable line comes first among the records.
  const CImportRecord& impossible = *Records().At(0);
  EXPECT_EQ(impossible.description, "KIOSK");
  EXPECT_EQ(impossible.readProblem, "Das Datum \"31.04.2007 09:00\" ist ungültig.");
  Restart();
  EXPECT_EQ(Rows("Vorgang", "Bezeichnung = 'Einkauf' and MonatId = 76 and Datum in ('20070402', '20070403')"), 2);
  EXPECT_EQ(Rows("Vorgang", "Bezeichnung = 'Kiosk'"), 0);
  ExpectNothingChangesWhenReadAgain({"april.csv"});
}

// A recognised statement whose closing balance line carries a date: the
// line is the balance, not a booking, and confirms the balance once the
// user gave the prepared balance rule its account.
TEST_F(TransferScenarioTest, TheDatedClosingBalanceOfARecognisedStatementConfirmsTheAccount) {
  dir_.Write("umsatz_april.csv",
             "Buchungstag;Valuta;Auftraggeber/Zahlungsempfänger;Vorgang/Verwendungszweck;Währung;Umsatz;Soll/Haben\n"
             "02.04.2007;02.04.2007;Stadtwerke Musterstadt;Abschlag Strom April;EUR;85,00;S\n"
             "03.04.2007;03.04.2007;Muster AG;Gehalt April Personalnummer;EUR;2.480,15;H\n"
             "10.04.2007;10.04.2007;Hausverwaltung Becker;Miete April Wohnung 3;EUR;750,00;S\n"
             "22.04.2007;22.04.2007;Telefonanbieter Nord;Rechnung 0407 Kundennummer;EUR;39,99;S\n"
             "29.04.2007;29.04.2007;Max Mustermann;Sparen monatlich Sparkonto;EUR;200,00;S\n"
             "Endsaldo;30.04.2007;;;;3.115,00;H\n");
  // Recognition runs on the parsed table to obtain the auto format and the balance rule bound to
  // it.
  CCsvTable table;
  ASSERT_EQ(table.Read(dir_.File("umsatz_april.csv"), ';'), ECsvRead::Ok);
  CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
  const CImportFormatData* format =
      RecogniseAutoFormat(Packet().Formats(), Packet().Rules(), table, analysis, kGiro);
  ASSERT_NE(format, nullptr);
  CImportRegelData* balanceRule = Packet().Rules().FindFirstActiveBound(6, format->ImportFormatId);
  ASSERT_NE(balanceRule, nullptr);
  EXPECT_EQ(balanceRule->Kennstring, "Endsaldo");
  // The prepared rule names no account until this line sets one. KontoStandRechnung 0 turns off
  // computation, so the stated 3,115 is taken as it is.
  balanceRule->KontoStandKontoId = kGiro;
  balanceRule->KontoStandRechnung = 0;

  // Only the dated Endsaldo line imports; none of the five bookings has a rule.
  EXPECT_EQ(ReadAndTransfer({"umsatz_april.csv"}).imported, 1);
  Restart();
  EXPECT_EQ(Rows("Bestandsdaten", "PostenId = 1 and MonatId = 77 and Betrag = 3115 and Bestaetigt = 1"), 1);
  ExpectNothingChangesWhenReadAgain({"umsatz_april.csv"});
}

}  // namespace
