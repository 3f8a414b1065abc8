/*
 * Tests the contract list, due-entry generation, the change checks, applying screen values and the
 * import helpers on a standalone CVertragList and CVorgangList backed by a temporary database,
 * without a loaded book. Context bundles the entry list, database and book id that
 * CreateDueEntries works on. Due and Share pick out, for contract 3 in a month, the due entries
 * and the reserve-share entry. Dialog answers are queued in asking order, and the texts shown are
 * recorded for comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ContractChecks.h"
#include "accounting/ContractDueEntries.h"
#include "accounting/ContractImport.h"
#include "accounting/Vertrag.h"
#include "accounting/Vorgang.h"
#include "model/StringTable.h"
#include "storage/Schema.h"
#include "storage/Tables.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryDirectory.h"

namespace {

constexpr int kBook = 1;
// Consecutive ids for consecutive months, so January plus 11 is December 2007.
constexpr int kJanuary2007 = 73;
constexpr int kFebruary2007 = 74;
constexpr int kMarch2007 = 75;

// Rounds to cents so a computed reserve share can be compared exactly, for example -40.0 for the
// quarterly 120.
double Cents(double amount) { return std::round(amount * 100.0) / 100.0; }
CDate Ymd(int y, int m, int d) { return CDate::FromYmd(y, m, d); }

// A monthly rent of 500 from account 1, due on the 31st from January 2007,
// valid January to December 2007.
CVertrag Rent() {
  CVertrag rent;
  // Id 3 matches the contract id that Due, Share and the other lookups use.
  rent.PostenId = 3;
  rent.MonatId = kJanuary2007;
  rent.Bezeichnung = "Miete";
  rent.Typ = kContractExpense;
  rent.Betrag = 500.0;
  rent.KontoId = 1;
  rent.ErsteFaelligkeit = Ymd(2007, 1, 31);
  rent.AnzZahlungen = 12;
  rent.FirstMonat = kJanuary2007;
  rent.LastMonat = kJanuary2007 + 11;
  return rent;
}

class ContractsTest : public ::testing::Test {
 protected:
  // AppendNew takes Rent's values, and the month id is then overwritten, so the January month id
  // from Rent does not stick.
  CVertrag& AddRecord(const CVertrag& values, int monthId) {
    CVertrag& record = contracts_.AppendNew(values);
    record.MonatId = monthId;
    return record;
  }
  CDueEntryContext Context() { return {entries_, *database_, kBook}; }
  CVorgangList::CEntries Due(int monthId) { return entries_.DueEntriesOfContract(3, monthId); }
  CVorgang* Share(int monthId) {
    for (CVorgang* entry : entries_.EntriesOfContract(3, monthId))
      if (entry->Typ == kEntryReserveShare) return entry;
    return nullptr;
  }

  CTemporaryDirectory dir_;
  std::unique_ptr<CDatabase> database_ = CreateDatabase(dir_.File("Pellwick.db"));
  CVertragList contracts_;
  CVorgangList entries_;
  CScriptedMessages messages_;
};

TEST_F(ContractsTest, CopiesKeepTheRangeAndNothingIsCopiedOutsideIt) {
  CVertrag& january = AddRecord(Rent(), kJanuary2007);
  // Ending the range in February leaves March outside it for the propagation below.
  january.LastMonat = kFebruary2007;

  const CVertrag* february = contracts_.CopyContractInto(kFebruary2007, january);
  ASSERT_NE(february, nullptr);
  EXPECT_EQ(february->FirstMonat, kJanuary2007);
  EXPECT_EQ(february->LastMonat, kFebruary2007);
  EXPECT_EQ(february->renewDueEntries, 1);
  // A month that already holds a record of the contract gets no second copy; nullptr says so.
  EXPECT_EQ(contracts_.CopyContractInto(kFebruary2007, january), nullptr);  // has a record already
  january.changeFlags = kContractChangePayment;
  // March lies after LastMonat, so propagation makes no record there.
  contracts_.PropagateContract(january, kMarch2007);
  EXPECT_EQ(contracts_.FindContract(3, kMarch2007), nullptr);
}

TEST_F(ContractsTest, PropagationCopiesOnlyWhatTheFlagsName) {
  CVertrag& source = AddRecord(Rent(), kJanuary2007);
  CVertrag& target = AddRecord(Rent(), kMarch2007);
  source.Bezeichnung = "Wohnung";
  source.Betrag = 550.0;
  // A term of 2 months from the January start ends in February, so a March record falls after the
  // term.
  source.LaufZeit = 1;
  source.LaufZeitMonate = 2;  // ends in February

  source.changeFlags = kContractChangePayment;
  contracts_.PropagateContract(source, kMarch2007);
  // A payment change copies only the amount; the name stays "Miete".
  EXPECT_EQ(target.Betrag, 550.0);
  EXPECT_EQ(target.Bezeichnung, "Miete");
  EXPECT_FALSE(target.IsDeleted());

  source.changeFlags = kContractChangeMasterData;
  contracts_.PropagateContract(source, kMarch2007);
  EXPECT_EQ(target.Bezeichnung, "Wohnung");
  EXPECT_EQ(target.LastMonat, kFebruary2007);
  // The master-data change copies the name and the term, and the March record is marked deleted
  // because it lies beyond the February end.
  EXPECT_TRUE(target.IsDeleted());  // after the term

  source.LaufZeit = 0;
  source.LastMonat = 0;
  // A range change with LastMonat 0 removes the end, and the March record comes back to life.
  source.changeFlags = kContractChangeRange;
  contracts_.PropagateContract(source, kMarch2007);
  EXPECT_EQ(target.LastMonat, 0);
  EXPECT_FALSE(target.IsDeleted());
}

TEST_F(ContractsTest, AMonthlyContractGetsOneDueEntryClampedToTheMonthAndRenewalRefreshesIt) {
  CVertrag& february = AddRecord(Rent(), kFebruary2007);
  february.CheckErforderlich = 1;
  CreateDueEntries(Context(), february);
  ASSERT_EQ(Due(kFebruary2007).size(), 1u);
  const CVorgang& due = *Due(kFebruary2007)[0];
  // The 31st is clamped to February 28, since 2007 is not a leap year.
  EXPECT_EQ(due.Datum, Ymd(2007, 2, 28));
  EXPECT_EQ(due.FaelligDatum, Ymd(2007, 2, 28));
  EXPECT_EQ(due.Typ, kEntryExpense);
  EXPECT_EQ(due.BetrKontoId, 1);
  EXPECT_EQ(due.Bestaetigt, 0);
  EXPECT_EQ(due.contract, &february);
  // Rent has 12 payments, one a month, so no reserve share is made.
  EXPECT_EQ(Share(kFebruary2007), nullptr);  // monthly: no reserve

  february.Betrag = 550.0;
  february.changeFlags = kContractChangePayment;
  CreateDueEntries(Context(), february);
  ASSERT_EQ(Due(kFebruary2007).size(), 1u);
  // Renewal updates the existing entry in place, so the reference taken before still sees the new
  // amount.
  EXPECT_EQ(&due, Due(kFebruary2007)[0]);
  EXPECT_EQ(due.Betrag, 550.0);
}

TEST_F(ContractsTest, RenewalLeavesConfirmedPaymentsAndPaymentRecordsAlone) {
  CVertrag& february = AddRecord(Rent(), kFebruary2007);
  february.CheckErforderlich = 1;
  CreateDueEntries(Context(), february);
  CVorgang& confirmed = *Due(kFebruary2007)[0];
  confirmed.Bestaetigt = 1;
  // A February payment of the January rent, recorded in February.
  CVorgang& payment = entries_.NewEntry(*database_, kBook, kFebruary2007);
  payment.RefVertragPostenId = 3;
  // A negative TerminMonatId marks a payment record and names the month it pays, here January.
  payment.TerminMonatId = -kJanuary2007;
  payment.FaelligDatum = payment.Datum = Ymd(2007, 1, 31);
  payment.Betrag = 500.0;
  // The entry's fields were set after NewEntry, so the index must be rebuilt before the lookups
  // see the reference.
  entries_.InvalidateIndex();

  february.Betrag = 600.0;
  february.changeFlags = kContractChangePayment;
  CreateDueEntries(Context(), february);
  // A confirmed due entry keeps its old amount when the contract's amount changes.
  EXPECT_EQ(confirmed.Betrag, 500.0);
  EXPECT_FALSE(payment.IsDeleted());
  EXPECT_EQ(payment.Datum, Ymd(2007, 1, 31));

  february.MarkDeleted();
  // Deleting the contract removes the confirmed due entry, but the payment record stays.
  CreateDueEntries(Context(), february);
  EXPECT_TRUE(confirmed.IsDeleted());
  EXPECT_FALSE(payment.IsDeleted());
}

TEST_F(ContractsTest, AMonthWithoutDueDateLosesItsDueEntryAndKeepsItsShare) {
  CVertrag quarterly = Rent();
  // Four payments a year starting on February 15 do not make March a due month.
  quarterly.AnzZahlungen = 4;
  quarterly.Betrag = 120.0;
  quarterly.Rueckstellung = 1;
  quarterly.ErsteFaelligkeit = Ymd(2007, 2, 15);
  CVertrag& march = AddRecord(quarterly, kMarch2007);
  CVorgang& stale = entries_.NewEntry(*database_, kBook, kMarch2007);
  stale.RefVertragPostenId = 3;
  entries_.InvalidateIndex();

  CreateDueEntries(Context(), march);
  // Any entry of contract 3 in a month without a due date is removed, even one that was never a
  // due entry.
  EXPECT_TRUE(stale.IsDeleted());
  ASSERT_NE(Share(kMarch2007), nullptr);
  EXPECT_EQ(Share(kMarch2007)->Bezeichnung, "Monatsanteil für Miete");
  // The share is negative and dated on the due day, the 15th, inside March.
  EXPECT_EQ(Cents(Share(kMarch2007)->Betrag), -40.0);
  EXPECT_EQ(Share(kMarch2007)->Datum, Ymd(2007, 3, 15));

  march.Rueckstellung = 0;
  // Without a reserve the renewal also removes the share.
  CreateDueEntries(Context(), march);
  EXPECT_EQ(Share(kMarch2007), nullptr);
}

TEST_F(ContractsTest, ADayCycleMakesAnEntryForEveryDueDateOfTheMonth) {
  CVertrag fortnightly = Rent();
  fortnightly.Typ = kContractTransfer;
  fortnightly.TarKontoId = 2;
  // With ZahlungInTagen set, AnzZahlungen is a cycle in days: 14 days from March 1 gives the 1st,
  // the 15th and the 29th.
  fortnightly.ZahlungInTagen = 1;
  fortnightly.AnzZahlungen = 14;
  fortnightly.ErsteFaelligkeit = Ymd(2007, 3, 1);
  CVertrag& march = AddRecord(fortnightly, kMarch2007);

  CreateDueEntries(Context(), march);
  std::vector<CDate> dates;
  for (const CVorgang* entry : Due(kMarch2007)) {
    EXPECT_EQ(entry->Typ, kEntryTransfer);
    // The contract's KontoId becomes the transfer's source, and TarKontoId its target.
    EXPECT_EQ(entry->SrcKontoId, 1);
    EXPECT_EQ(entry->TarKontoId, 2);
    dates.push_back(entry->Datum);
  }
  EXPECT_EQ(dates, (std::vector<CDate>{Ymd(2007, 3, 1), Ymd(2007, 3, 15), Ymd(2007, 3, 29)}));

  // A cycle of 0 days has no due dates: the renewal ends and removes them.
  march.AnzZahlungen = 0;
  march.changeFlags = kContractChangePayment;
  CreateDueEntries(Context(), march);
  EXPECT_TRUE(Due(kMarch2007).empty());
}

TEST_F(ContractsTest, TheChecksRefuseWithTheirMessages) {
  AddRecord(Rent(), kJanuary2007);
  // Each case sets the edited fields and the expected result: accepted, and the single text shown,
  // or none.
  struct CCase {
    std::string name;
    int inDays;
    int count;
    bool isNew;
    int answer;  // to STRING 130, -1: not asked
    bool accepted;
    std::string shown;
    int kontoId = 1;
    int typ = kContractExpense;
    int tarKontoId = 0;
  };
  const std::vector<CCase> cases{
      {"", 0, 12, false, -1, false, StringTableMessage(125)},
      {"Strom", 1, 0, false, -1, false, StringTableMessage(134)},
      {"Miete", 0, 12, true, kAnswerNo, false, StringTableMessage(130, std::string("Miete"))},
      {"Miete", 0, 12, true, kAnswerYes, true, StringTableMessage(130, std::string("Miete"))},
      {"Miete", 0, 12, false, -1, true, ""},
      {"Miete", 0, 12, false, -1, false, kContractWithoutAccountText, 0},
      {"Umbuchung", 0, 12, false, -1, false, kTransferWithoutTargetText, 1, kContractTransfer, 0},
      {"Umbuchung", 0, 12, false, -1, true, "", 1, kContractTransfer, 2},
  };
  for (const CCase& c : cases) {
    // A fresh message script per case means only that case's question and text are recorded.
    CScriptedMessages messages;
    if (c.answer >= 0) messages.Answer(c.answer);
    CVertragRow edited = Rent();
    // Id 9 is a contract that does not exist yet; it reuses the name of contract 3, which leads to
    // message 130.
    edited.PostenId = c.isNew ? 9 : 3;
    edited.Bezeichnung = c.name;
    edited.ZahlungInTagen = c.inDays;
    edited.AnzZahlungen = c.count;
    edited.KontoId = c.kontoId;
    edited.Typ = c.typ;
    edited.TarKontoId = c.tarKontoId;
    // The expected text is streamed in so that a failure names its case.
    EXPECT_EQ(CheckContractChange(contracts_, edited, c.isNew), c.accepted) << c.shown;
    EXPECT_EQ(messages.Texts(), c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
  }
}

TEST_F(ContractsTest, ApplyingTheScreensValuesSetsTheReserveTheTermAndTheFlags) {
  CVertrag& record = AddRecord(Rent(), kJanuary2007);
  CVertragRow edited = record;
  edited.AnzZahlungen = 4;
  edited.LaufZeit = 1;
  edited.LaufZeitMonate = 12;
  // A term of 12 months from month 80 ends in month 91, that is 80 + 12 - 1.
  edited.FirstMonat = 80;

  ApplyContractChange(record, edited);
  // Four payments a year make the record keep a reserve.
  EXPECT_EQ(record.Rueckstellung, 1);
  EXPECT_EQ(record.LastMonat, 91);
  EXPECT_EQ(record.changeFlags,
            kContractChangePayment | kContractChangeMasterData | kContractChangeRange);

  edited.LaufZeitMonate = 0;
  // A term of 0 months switches the term off and clears the end month.
  ApplyContractChange(record, edited);
  EXPECT_EQ(record.LaufZeit, 0);
  EXPECT_EQ(record.LastMonat, 0);
}

TEST_F(ContractsTest, AContractFromAnImportRecordAndTakingItsValuesOver) {
  // The name is 85 characters long, to test truncation to 80.
  const CContractImportValues values{.name = std::string(85, 'x'), .amount = -42.5, .date = Ymd(2007, 3, 20),
                                     .kontoId = 1, .kategorieId = 4};
  CVertrag& contract = ContractFromImport(contracts_, *database_, kBook, kMarch2007, values);
  EXPECT_EQ(contract.Bezeichnung, std::string(80, 'x'));
  // A negative import amount becomes an expense with a positive amount.
  EXPECT_EQ(contract.Typ, kContractExpense);
  EXPECT_EQ(contract.Betrag, 42.5);
  EXPECT_EQ(contract.AnzZahlungen, 12);
  EXPECT_EQ(contract.ErsteFaelligkeit, Ymd(2007, 3, 20));

  CVertrag& rent = AddRecord(Rent(), kFebruary2007);  // category 0, 500, due on the 31st
  // The answers go, in order, to the category, then the amount, then the date: the category is
  // refused, and the amount and date are taken over.
  messages_.Answer({kAnswerNo, kAnswerYes, kAnswerYes});
  // The result counts the two values taken over.
  EXPECT_EQ(TakeOverImportValues(rent, values), 2);
  EXPECT_EQ(rent.KategorieId, 0);
  EXPECT_EQ(rent.Betrag, 42.5);
  // Only the day of the import date, the 20th, replaces the 31st; the first due date stays in
  // January 2007.
  EXPECT_EQ(rent.ErsteFaelligkeit, Ymd(2007, 1, 20));
  EXPECT_EQ(rent.changeFlags, kContractChangePayment);
  EXPECT_EQ(messages_.Texts()[0],
            StringTableMessage(151, std::string("Die Kategorie"), std::string("der Kategorie")));

  CVertrag& other = AddRecord(Rent(), kMarch2007);
  // Cancel on the first question ends the comparison, so nothing is taken over and the result is
  // 0.
  messages_.Answer(kAnswerOther);  // Cancel ends the comparison
  EXPECT_EQ(TakeOverImportValues(other, values), 0);
  EXPECT_EQ(other.Betrag, 500.0);
}

TEST_F(ContractsTest, NewIdsPassIdsThatEntriesStillReferTo) {
  CVorgangRow orphan;
  orphan.PostenId = 1;
  orphan.MonatId = kJanuary2007;
  orphan.RefVertragPostenId = 17;
  // The stored entry refers to contract 17, so the next new contract id has to go past 17, not
  // just past the existing contract records.
  orphan.Insert(*database_, kBook);
  EXPECT_EQ(contracts_.NewContract(*database_, kBook, kMarch2007).PostenId, 18);
}

TEST_F(ContractsTest, ListTextsAndDueDateLookups) {
  AddRecord(Rent(), kJanuary2007);
  AddRecord(Rent(), kFebruary2007);
  EXPECT_EQ(contracts_.ChoiceNames(kFebruary2007, ContractChoice::All),
            (std::vector<std::string>{"Alle Verträge", "Miete"}));
  EXPECT_EQ(contracts_.DueDateTexts(3, kJanuary2007, kFebruary2007),
            (std::vector<std::string>{"31.01.2007", "28.02.2007"}));
  // January 31 is two days before February 2, within the limits of 5 days passed here.
  EXPECT_EQ(contracts_.NearestDue(3, Ymd(2007, 2, 2), kJanuary2007, kFebruary2007, 5, 5), Ymd(2007, 1, 31));
  const std::string line = ContractLine(Rent(), "Wohnen");
  // Date, name and " (Wohnen)" with their two blanks take 26 of the 60 characters.
  EXPECT_EQ(line, "31.01.2007 Miete  (Wohnen) " + std::string(34, ' ') + " EUR 500.00");
}

}  // namespace
