/*
 * Exercises CEntryEditor on the book of an EntriesFixture. Apply takes an entry and an edited copy
 * of its values and refuses dates outside the loaded months, entries without their accounts and
 * payments whose due month is not loaded. It asks before moving an entry into another month and
 * reports the account-months it touched, and Delete reports the same for a removal.
 * CScriptedMessages records every text shown and hands out answers queued with Answer, so each
 * test checks both the outcome and the dialogue. StoreAll writes the in-memory entries, and
 * CountRows then checks the stored rows.
 */
#include <gtest/gtest.h>

#include "accounting/EntriesTestSupport.h"
#include "accounting/EntryEdit.h"
#include "accounting/EntryRow.h"
#include "model/StringTable.h"
#include "support/ScriptedMessages.h"

namespace {

// Expected refusal text for a date outside the loaded months, read from the string table so the
// check follows the table's wording.
const std::string kOutsideText(StringTableText(116));

// Question asked before an entry moves into another month, filled with the target month's label,
// e.g. "April 2007" in the move test.
std::string MoveQuestion(const std::string& label) { return StringTableMessage(117, label); }

// Tests change this copy and hand it to Apply, so the stored entry stays as it was unless the edit
// is applied.
CEntryValues ValuesOf(const CVorgang& entry) { return ValuesOfEntry(entry); }

class EntryEditTest : public EntriesFixture {
 protected:
  void SetUp() override {
    EntriesFixture::SetUp();
    // The editor works on the fixture's book, so the base SetUp must have run first to create it.
    editor_ = std::make_unique<CEntryEditor>(*book_);
  }
  // Requires the month to hold at least one entry. The seeded entries used here carry Betrag 5.0,
  // which the refusal tests check stays unchanged.
  CVorgang& StoredEntryOf(int monthId) { return *Entries().EntriesOfMonth(monthId).front(); }

  CScriptedMessages messages_;
  std::unique_ptr<CEntryEditor> editor_;
};

TEST_F(EntryEditTest, CaptureDatesOutsideTheLoadedMonthsAreRefused) {
  CVorgang& entry = StoredEntryOf(kApril);
  // July 1 lies just after the loaded months, February 28 just before them, and a default CDate
  // holds no date; each must be refused.
  for (const CDate& date : {CDate::FromYmd(2007, 7, 1), CDate::FromYmd(2007, 2, 28), CDate()}) {
    CEntryValues values = ValuesOf(entry);
    values.Datum = date;
    values.Betrag = 99.0;
    const CEntryChange change = editor_->Apply(entry, values, false);
    EXPECT_FALSE(change.applied) << date.ToScreenText();
  }
  // One message per refused date and no move question, so the refusal comes before any month
  // change is considered.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>(3, kOutsideText));
  EXPECT_EQ(entry.Betrag, 5.0);
  // changed stays 0, so nothing was marked for storing.
  EXPECT_EQ(entry.changed, 0);
  // The same entry with an April date passes CheckChange, so the refusals above come from the
  // dates alone.
  EXPECT_TRUE(editor_->CheckChange(entry, CDate::FromYmd(2007, 4, 30), false));
}

TEST_F(EntryEditTest, AnEntryWithoutItsAccountsIsRefused) {
  CVorgang& entry = StoredEntryOf(kApril);
  struct CCase {
    int typ, betr, src, tar;
    const char* shown;
  };
  // Each case lacks a needed account: an expense with none at all, an income whose own account is
  // 0 although source and target are set, and a transfer missing either its target or its source
  // while BetrKontoId is set.
  for (const CCase& c : {CCase{kEntryExpense, 0, 0, 0, kEntryWithoutAccountText},
                         CCase{kEntryIncome, 0, 2, 3, kEntryWithoutAccountText},
                         CCase{kEntryTransfer, 1, 2, 0, kTransferWithoutAccountsText},
                         CCase{kEntryTransfer, 1, 0, 3, kTransferWithoutAccountsText}}) {
    // A fresh recorder per case; its Texts() holds exactly that case's message, so texts shown
    // while it exists reach it and not messages_.
    CScriptedMessages messages;
    CEntryValues values = ValuesOf(entry);
    values.Typ = c.typ;
    values.BetrKontoId = c.betr;
    values.SrcKontoId = c.src;
    values.TarKontoId = c.tar;
    values.Betrag = 99.0;
    // An April date keeps the entry in its month, so no move question arises and the account rule
    // is the only one that can refuse.
    values.Datum = CDate::FromYmd(2007, 4, 15);
    EXPECT_FALSE(editor_->Apply(entry, values, false).applied) << c.shown;
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.shown});
  }
  EXPECT_EQ(entry.Betrag, 5.0);
  EXPECT_EQ(entry.changed, 0);
}

TEST_F(EntryEditTest, MovingIntoAnotherMonthAsksAndLeavesOneRowInTheNewMonth) {
  CVorgang& entry = StoredEntryOf(kMarch);
  CEntryValues values = ValuesOf(entry);
  values.Datum = CDate::FromYmd(2007, 4, 3);
  values.Betrag = 12.5;
  values.BetrKontoId = 1;

  // The first attempt is declined, so the entry must keep its March month and amount.
  messages_.Answer(kAnswerNo);
  EXPECT_FALSE(editor_->Apply(entry, values, false).applied);
  EXPECT_EQ(entry.MonatId, kMarch);
  EXPECT_EQ(entry.Betrag, 5.0);

  messages_.Answer(kAnswerYes);
  const CEntryChange change = editor_->Apply(entry, values, false);
  ASSERT_TRUE(change.applied);
  // Both attempts asked, once declined and once accepted, and both named the target month.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>(2, MoveQuestion("April 2007")));
  EXPECT_EQ(change.entry->MonatId, kApril);
  // The moved entry keeps the PostenId of the March entry, which equals kMarch in this seeded
  // book.
  EXPECT_EQ(change.entry->PostenId, kMarch);
  EXPECT_EQ(change.entry->Betrag, 12.5);

  StoreAll();
  // After storing, that PostenId exists once, now with the April month and the new amount, and
  // March's list is empty: the move replaced the row rather than copying it.
  EXPECT_EQ(CountRows(StrFormat("PostenId = %d", kMarch)), 1);
  EXPECT_EQ(CountRows(StrFormat("PostenId = %d and MonatId = %d and Betrag = 12.5", kMarch, kApril)), 1);
  EXPECT_EQ(Entries().EntriesOfMonth(kMarch).size(), 0u);
}

TEST_F(EntryEditTest, ANewEntryJoinsTheMonthOfItsDateWithoutAQuestion) {
  // NewScreenEntry starts in the current month April, dated the 15th, confirmed and booked to
  // account 1.
  CVorgang& entry = editor_->NewScreenEntry();
  EXPECT_EQ(entry.MonatId, kApril);
  EXPECT_EQ(entry.Datum, CDate::FromYmd(2007, 4, 15));
  EXPECT_EQ(entry.Bestaetigt, 1);
  EXPECT_EQ(entry.BetrKontoId, 1);
  CEntryValues values = ValuesOf(entry);
  values.Bezeichnung = "Bäckerei";
  values.Datum = CDate::FromYmd(2007, 5, 2);
  values.Betrag = 3.2;
  // With true and no answer queued, the new date moves the entry into May without asking, and the
  // same object is returned rather than a replacement.
  const CEntryChange change = editor_->Apply(entry, values, true);
  ASSERT_TRUE(change.applied);
  EXPECT_TRUE(messages_.Texts().empty());
  EXPECT_EQ(change.entry, &entry);
  EXPECT_EQ(entry.MonatId, kMay);
  // Account 1 is reported for both months, the one it left and the one it joined.
  EXPECT_EQ(change.affected, (std::vector<CAccountMonth>{{1, kApril}, {1, kMay}}));
  StoreAll();
  // 77 is the stored month id the test expects for kMay.
  EXPECT_EQ(CountRows("Bezeichnung = 'Bäckerei' and MonatId = 77"), 1);
}

TEST_F(EntryEditTest, AChangedTransferReportsEveryAccountOfTheOldAndNewMonth) {
  CVorgang& entry = StoredEntryOf(kApril);
  // Set before the values are copied, so the old state counts on account 1 in April.
  entry.BetrKontoId = 1;
  CEntryValues values = ValuesOf(entry);
  values.Typ = kEntryTransfer;
  values.SrcKontoId = 2;
  values.TarKontoId = 3;
  values.Datum = CDate::FromYmd(2007, 5, 1);
  messages_.Answer(kAnswerYes);
  const CEntryChange change = editor_->Apply(entry, values, false);
  ASSERT_TRUE(change.applied);
  // The old account in the old month comes first, then both transfer accounts in the new one; the
  // transfer's own BetrKontoId is cleared to 0.
  EXPECT_EQ(change.affected, (std::vector<CAccountMonth>{{1, kApril}, {2, kMay}, {3, kMay}}));
  EXPECT_EQ(change.entry->BetrKontoId, 0);

  const CEntryChange deleted = editor_->Delete(*change.entry);
  // Deleting reports only the accounts of the entry as it now stands, source 2 and target 3 in
  // May.
  EXPECT_EQ(deleted.affected, (std::vector<CAccountMonth>{{2, kMay}, {3, kMay}}));
  EXPECT_TRUE(Entries().EntriesOfMonth(kMay).size() == 1u);  // only the seeded one
}

// A monthly contract with two due dates in March (10th and 20th) and a
// monthly share; the entry due on the 10th is paid on 5 April.
class LatePaymentTest : public EntryEditTest {
 protected:
  // Three entries of contract 1 in March: two due expenses on the 10th and 20th and a reserve
  // share. Storing them first means later edits start from rows that already exist.
  void SetUp() override {
    EntryEditTest::SetUp();
    due10_ = &AddContractEntry(1, kMarch, kEntryExpense, CDate::FromYmd(2007, 3, 10));
    due20_ = &AddContractEntry(1, kMarch, kEntryExpense, CDate::FromYmd(2007, 3, 20));
    share_ = &AddContractEntry(1, kMarch, kEntryReserveShare, CDate::FromYmd(2007, 3, 10));
    StoreAll();
  }
  // Every payment is 41.0 and the move question is answered yes in advance; the returned change's
  // entry is the record that now holds the payment.
  CEntryChange PayOn(CVorgang& entry, const CDate& date) {
    CEntryValues values = ValuesOf(entry);
    values.Datum = date;
    values.Betrag = 41.0;
    messages_.Answer(kAnswerYes);
    return editor_->Apply(entry, values, false);
  }
  // What the entries of the contract contribute to account 1 over all
  // loaded months: each payment once.
  double BookedForAccount() {
    // Only expenses of contract 1 that CountsForAccounts are added, so the share and a due entry
    // already paid elsewhere drop out. With the 40.0 of the unpaid entry on the 20th, the expected
    // total is 41.0 + 40.0 = 81.0.
    double sum = 0.0;
    for (int month = kMarch; month <= kJune; ++month)
      for (CVorgang* entry : Entries().EntriesOfAccount(1, month))
        if (entry->RefVertragPostenId == 1 && entry->Typ == kEntryExpense && entry->CountsForAccounts())
          sum += entry->Betrag;
    return sum;
  }

  CVorgang* due10_ = nullptr;
  CVorgang* due20_ = nullptr;
  CVorgang* share_ = nullptr;
};

TEST_F(LatePaymentTest, OnlyThePaidDueEntryMovesAndShowsInThePaymentMonth) {
  const CEntryChange change = PayOn(*due10_, CDate::FromYmd(2007, 4, 5));
  ASSERT_TRUE(change.applied);
  CVorgang& payment = *change.entry;
  EXPECT_EQ(payment.MonatId, kApril);
  // The payment record notes its due month negated, and the due entry notes the payment month, so
  // each links to the other's month.
  EXPECT_EQ(payment.TerminMonatId, -kMarch);
  EXPECT_EQ(due10_->TerminMonatId, kApril);
  EXPECT_FALSE(due10_->IsDeleted());
  EXPECT_EQ(due20_->TerminMonatId, 0);
  EXPECT_EQ(due20_->Datum, CDate::FromYmd(2007, 3, 20));
  EXPECT_FALSE(share_->IsDeleted());
  EXPECT_EQ(share_->TerminMonatId, 0);
  // Account 1 is reported for both the due month and the payment month.
  EXPECT_EQ(change.affected, (std::vector<CAccountMonth>{{1, kMarch}, {1, kApril}}));
  EXPECT_DOUBLE_EQ(BookedForAccount(), 41.0 + 40.0);

  const CEntryRowTexts dueRow = EntryRowTexts(*due10_, Contracts(), 0);
  // The due row's date gets a trailing "!" and its note names the payment date; the payment row
  // names the due date instead.
  EXPECT_EQ(dueRow.date, "10.03.2007!");
  EXPECT_EQ(dueRow.note, "bezahlt am 05.04.2007");
  const CEntryRowTexts paymentRow = EntryRowTexts(payment, Contracts(), 0);
  EXPECT_EQ(paymentRow.date, "05.04.2007");
  EXPECT_EQ(paymentRow.note, "Fälligk. vom 10.03.2007");
  EXPECT_EQ(paymentRow.expense, "41.00");
  EXPECT_EQ(paymentRow.icon, EEntryIcon::Contract);

  StoreAll();
  EXPECT_EQ(CountRows("RefVertragPostenId = 1 and MonatId = 76 and TerminMonatId = -75"), 1);
  // March still holds all three contract rows, the paid due entry among them.
  EXPECT_EQ(CountRows("RefVertragPostenId = 1 and MonatId = 75"), 3);
}

TEST_F(LatePaymentTest, MovingThePaymentOnOrBackKeepsOneRecordPerMonth) {
  CVorgang& payment = *PayOn(*due10_, CDate::FromYmd(2007, 4, 5)).entry;
  // On into May: the April record goes, May gets the payment.
  CVorgang& inMay = *PayOn(payment, CDate::FromYmd(2007, 5, 2)).entry;
  EXPECT_TRUE(payment.IsDeleted());
  EXPECT_EQ(inMay.MonatId, kMay);
  EXPECT_EQ(due10_->TerminMonatId, kMay);
  // The total stays 81.0 after each move, so exactly one of due entry and payment counts at any
  // time.
  EXPECT_DOUBLE_EQ(BookedForAccount(), 41.0 + 40.0);
  // Back into the due month: the payment record goes, the due entry counts.
  CVorgang& back = *PayOn(inMay, CDate::FromYmd(2007, 3, 12)).entry;
  // Paying within the due month returns the due entry itself, with its link cleared and its date
  // set to the payment date.
  EXPECT_EQ(&back, due10_);
  EXPECT_EQ(due10_->TerminMonatId, 0);
  EXPECT_EQ(due10_->Datum, CDate::FromYmd(2007, 3, 12));
  EXPECT_TRUE(inMay.IsDeleted());
  EXPECT_DOUBLE_EQ(BookedForAccount(), 41.0 + 40.0);
  StoreAll();
  // No row of the contract keeps a link, and only the three original rows remain.
  EXPECT_EQ(CountRows("RefVertragPostenId = 1 and TerminMonatId <> 0"), 0);
  EXPECT_EQ(CountRows("RefVertragPostenId = 1"), 3);
}

TEST_F(EntryEditTest, APaymentWhoseDueMonthIsNotLoadedIsRefusedWithItsMonth) {
  // A payment in April linked to a February due entry; February lies outside the loaded months.
  CVorgang& payment = AddContractEntry(1, kApril, kEntryExpense, CDate::FromYmd(2007, 2, 10));
  payment.TerminMonatId = -kFebruary;
  payment.Datum = CDate::FromYmd(2007, 4, 2);
  CEntryValues values = ValuesOf(payment);
  values.Betrag = 1.0;
  EXPECT_FALSE(editor_->Apply(payment, values, false).applied);
  // The refusal names the unloaded due month, and Betrag keeps the 40.0 the entry was created
  // with.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{StringTableMessage(118, std::string("Februar 2007"))});
  EXPECT_EQ(payment.Betrag, 40.0);
}

}  // namespace

TEST_F(EntryEditTest, AMovedEntryLeavesTheOldMonthsAccountAndReachesTheNewOnes) {
  CVorgang& entry = AddEntry(kApril, kEntryExpense, 30.0, CDate::FromYmd(2007, 4, 10));
  // Brings account 1 in April up to date with the new confirmed expense before the move, giving
  // 30.0 of confirmed outgoings.
  RecomputeAffectedAccounts(AccountContextOf(*book_), {{1, kApril}});
  EXPECT_NEAR(book_->Accounts()->FindAccount(1, kApril)->confirmedOutgoings, 30.0, 0.005);

  CEntryValues values = ValuesOf(entry);
  values.Datum = CDate::FromYmd(2007, 5, 3);
  messages_.Answer(kAnswerYes);
  ASSERT_TRUE(editor_->Apply(entry, values, false).applied);
  // Apply itself recomputes both months: the 30.0 leaves April and appears in May, checked to half
  // a cent.
  EXPECT_NEAR(book_->Accounts()->FindAccount(1, kApril)->confirmedOutgoings, 0.0, 0.005);
  EXPECT_NEAR(book_->Accounts()->FindAccount(1, kMay)->confirmedOutgoings, 30.0, 0.005);

  // The moved entry is the last of May's entries; deleting it brings May's outgoings back to 0.
  editor_->Delete(*Entries().EntriesOfMonth(kMay).back());
  EXPECT_NEAR(book_->Accounts()->FindAccount(1, kMay)->confirmedOutgoings, 0.0, 0.005);
}
