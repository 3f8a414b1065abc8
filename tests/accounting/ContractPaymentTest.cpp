// Contract payments made in another month than they are due, as the user
// meets them on the entry and contract screens: the payment record keeps its
// contract wherever it lives, and a renewal of the due entries leaves the
// payment in place and fills the month's due dates with it first. Each case ends with a
// store and a fresh start on the book file.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "accounting/EntriesTestSupport.h"
#include "accounting/EntryEdit.h"
#include "accounting/EntryRow.h"
#include "model/planner/ActionPlanner.h"
#include "support/ScriptedMessages.h"

namespace {

constexpr int kLoan = 5;      // April and May, due on the 10th
constexpr int kCleaner = 6;   // every week from Monday 2 April, open-ended

CDate Day(int monthId, int day) {
  const CYearMonth ym = YearMonthOfId(monthId);
  return CDate::FromYmd(ym.year, ym.month, day);
}

// Records of an expense contract from account 1 in the months, with
// payments to be confirmed.
void SeedContract(CDatabase& database, CVertragRow contract, int firstMonth, int lastMonth) {
  contract.Typ = kContractExpense;
  contract.KontoId = 1;
  contract.CheckErforderlich = 1;
  contract.FirstMonat = firstMonth;
  for (int month = firstMonth; month <= lastMonth; ++month) {
    contract.MonatId = month;
    contract.Insert(database, 1);
  }
}

class ContractPaymentTest : public EntriesFixture {
 protected:
  void SeedBeforeStart(CDatabase& database) override {
    CVertragRow loan;
    loan.PostenId = kLoan;
    loan.Bezeichnung = "Kredit";
    loan.Betrag = 50.0;
    loan.AnzZahlungen = 12;
    loan.ErsteFaelligkeit = Day(kApril, 10);
    loan.LaufZeit = 1;
    loan.LaufZeitMonate = 2;
    loan.LastMonat = kMay;
    SeedContract(database, loan, kApril, kMay);
    CVertragRow cleaner;
    cleaner.PostenId = kCleaner;
    cleaner.Bezeichnung = "Putzhilfe";
    cleaner.Betrag = 20.0;
    cleaner.ZahlungInTagen = 1;
    cleaner.AnzZahlungen = 7;
    cleaner.ErsteFaelligkeit = Day(kApril, 2);
    SeedContract(database, cleaner, kApril, kJune);
  }
  void SetUp() override {
    EntriesFixture::SetUp();
    for (CVertrag& record : Contracts())
      if (record.PostenId == kLoan || record.PostenId == kCleaner) book_->PlannerOperations()->CreateDueEntries(record);
    StoreAll();
  }

  // The entry screen opens: its entries are linked to their contracts.
  CEntryEditor OpenEntryScreen() {
    Entries().LinkContracts(Contracts());
    return CEntryEditor(*book_);
  }
  // The open due entry of the contract on that day.
  CVorgang& DueOn(int contractId, const CDate& day) {
    for (CVorgang* entry : Entries().DueEntriesOfContract(contractId, MonthIdOfDate(day)))
      if (entry->FaelligDatum == day && entry->TerminMonatId == 0) return *entry;
    throw std::logic_error("no open due entry on " + day.ToScreenText());
  }
  CEntryChange Pay(CEntryEditor& editor, CVorgang& entry, const CDate& day, double amount) {
    CEntryValues values = ValuesOfEntry(entry);
    values.Datum = day;
    values.Betrag = amount;
    values.Bestaetigt = 1;
    messages_.Answer(kAnswerYes);  // STRING 117 when the entry leaves its month
    return editor.Apply(entry, values, false);
  }
  // The book closed and started again.
  void Restart() {
    StoreAll();
    book_ = std::make_unique<CBookData>(dir_.Path().string());
    ASSERT_EQ(book_->StartUp(), 1);
    Entries().LinkContracts(Contracts());
  }

  CScriptedMessages messages_;
};

TEST_F(ContractPaymentTest, APaymentOutsideTheContractsMonthsKeepsItsContractAndIsMadeOnce) {
  const struct {
    int dueMonth;
    CDate paid;
  } cases[] = {{kMay, Day(kJune, 4)}, {kApril, Day(kMarch, 28)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paid.ToScreenText());
    const int paymentMonth = MonthIdOfDate(c.paid);
    {
      CEntryEditor editor = OpenEntryScreen();
      CVorgang& due = DueOn(kLoan, Day(c.dueMonth, 10));
      ASSERT_TRUE(Pay(editor, due, c.paid, 51.0).applied);
      StoreAll();
    }
    // Opened again, the due record's amount is corrected.
    CEntryEditor editor = OpenEntryScreen();
    CVorgang* due = Entries().FindContractEntry(kLoan, c.dueMonth, false);
    ASSERT_NE(due, nullptr);
    ASSERT_EQ(due->TerminMonatId, paymentMonth);
    ASSERT_TRUE(editor.Apply(*due, [&] {
      CEntryValues values = ValuesOfEntry(*due);
      values.Betrag = 52.0;
      return values;
    }(), false).applied);
    Restart();

    // One payment of 52 in the payment month, still the loan's.
    EXPECT_EQ(CountRows(StrFormat("MonatId = %d and TerminMonatId = %d", paymentMonth, -c.dueMonth)), 1);
    const CVorgangList::CEntries payments = Entries().EntriesOfContract(kLoan, paymentMonth);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0]->Betrag, 52.0);
    EXPECT_EQ(EntryRowTexts(*payments[0], Contracts(), 0).note,
              "Fälligk. vom " + Day(c.dueMonth, 10).ToScreenText());
  }
}

// April's loan payment made on 5 May; then the loan's due day moves from
// the 10th to the 25th. April stays paid, May is due on the 25th.
TEST_F(ContractPaymentTest, AMonthPaidLateStaysPaidWhenTheDueDayMoves) {
  {
    CEntryEditor editor = OpenEntryScreen();
    ASSERT_TRUE(Pay(editor, DueOn(kLoan, Day(kApril, 10)), Day(kMay, 5), 50.0).applied);
  }
  CVertrag& april = *Contracts().FindContract(kLoan, kApril);
  april.ErsteFaelligkeit = Day(kApril, 25);
  april.changeFlags = kContractChangePayment;
  messages_.Answer(kAnswerYes);  // STRING 110: May follows
  ASSERT_EQ(book_->Planner()->Run(CActionPlanner::kCarryContract, april), 1);
  Restart();

  const CVorgangList::CEntries aprilDue = Entries().DueEntriesOfContract(kLoan, kApril);
  ASSERT_EQ(aprilDue.size(), 1u);
  EXPECT_EQ(aprilDue[0]->TerminMonatId, kMay);
  const CVorgangList::CEntries mayDue = Entries().DueEntriesOfContract(kLoan, kMay);
  ASSERT_EQ(mayDue.size(), 1u);
  EXPECT_EQ(mayDue[0]->FaelligDatum, Day(kMay, 25));
  EXPECT_EQ(mayDue[0]->TerminMonatId, 0);
}

// The cleaner's April week on paidDay is paid on 3 May; then April's
// record changes to the interval and amount.
struct CRenewalCase {
  int paidDay;
  int interval;
  double amount;
  std::vector<int> openDays;
};

class RenewalBesidePaymentTest : public ContractPaymentTest, public ::testing::WithParamInterface<CRenewalCase> {};

TEST_P(RenewalBesidePaymentTest, KeepsThePaymentAndEveryDueDateOfTheMonth) {
  const CRenewalCase& c = GetParam();
  {
    CEntryEditor editor = OpenEntryScreen();
    ASSERT_TRUE(Pay(editor, DueOn(kCleaner, Day(kApril, c.paidDay)), Day(kMay, 3), 20.0).applied);
  }
  CVertrag& april = *Contracts().FindContract(kCleaner, kApril);
  april.AnzZahlungen = c.interval;
  april.Betrag = c.amount;
  april.changeFlags = kContractChangePayment;
  messages_.Answer(kAnswerNo);  // STRING 110: the following months stay as they are
  ASSERT_EQ(book_->Planner()->Run(CActionPlanner::kCarryContract, april), 1);
  Restart();

  std::vector<int> openDays;
  for (const CVorgang* entry : Entries().DueEntriesOfContract(kCleaner, kApril)) {
    if (entry->IsPaidInOtherMonth()) {
      EXPECT_EQ(entry->FaelligDatum, Day(kApril, c.paidDay));
      continue;
    }
    EXPECT_EQ(entry->Betrag, c.amount);
    openDays.push_back(entry->FaelligDatum.Day());
  }
  EXPECT_EQ(openDays, c.openDays);
  EXPECT_EQ(CountRows(StrFormat("RefVertragPostenId = %d and TerminMonatId = %d", kCleaner, kMay)), 1);
  EXPECT_EQ(CountRows(StrFormat("RefVertragPostenId = %d and TerminMonatId = %d", kCleaner, -kApril)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cleaner, RenewalBesidePaymentTest,
    ::testing::Values(
        // Every 14 days from now on: the 9th is no due date any more, the
        // payment fills the first of the three.
        CRenewalCase{9, 14, 20.0, {16, 30}},
        // Only the amount changes: the paid 16th keeps its date for itself.
        CRenewalCase{16, 7, 25.0, {2, 9, 23, 30}}),
    [](const ::testing::TestParamInfo<CRenewalCase>& info) {
      return "Paid" + std::to_string(info.param.paidDay) + "thEvery" + std::to_string(info.param.interval) + "Days";
    });

}  // namespace
