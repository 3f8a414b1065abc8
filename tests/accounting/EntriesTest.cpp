/*
 * Tests CVorgangList's id allocation, the contract-entry lookups, the month, account and contract
 * index, and the routines that count, link and confirm contract entries. EntriesFixture provides
 * the list, the contracts, the database, month constants and helpers to add entries. The
 * assertions rely on it holding one entry in May and one in June, each with a PostenId equal to
 * its month id, and on Today() falling on April 15.
 */
#include <gtest/gtest.h>

#include "accounting/EntriesTestSupport.h"
#include "accounting/Vertrag.h"
#include "accounting/Vorgang.h"

namespace {

class EntriesIdTest : public EntriesFixture {
 protected:
  // An unloaded month holds the highest entry id; a stored entry refers to
  // an even higher one that no longer exists.
  void SeedBeforeStart(CDatabase& database) override {
    // July stays unloaded, so this row is known only to the database. Its RefRestwertPostenId of
    // 700 is higher than every stored PostenId.
    CVorgangRow unloaded;
    unloaded.PostenId = 500;
    unloaded.MonatId = kJuly;
    unloaded.RefRestwertPostenId = 700;
    unloaded.Insert(database, 1);
  }
};

TEST_F(EntriesIdTest, NewEntriesTakeAnIdNoEntryOfTheBookHasOrRefersTo) {
  // kJune is the highest id in memory; the July row with id 500 is not loaded.
  EXPECT_EQ(Entries().HighestPostenId(), kJune);  // only the loaded months are in memory
  CVorgang& entry = Entries().NewEntry(Database(), 1, kApril);
  // The new id goes past both the unloaded id 500 and the referenced id 700.
  EXPECT_EQ(entry.PostenId, 701);
  EXPECT_EQ(entry.Typ, kEntryExpense);
  EXPECT_EQ(entry.Bezeichnung, "Neuer Vorgang");
  EXPECT_EQ(entry.MonatId, kApril);
  EXPECT_EQ(entry.Betrag, 0.0);
  // An id handed out but not yet stored is still taken, so the next call gives 702.
  EXPECT_EQ(Entries().NewEntry(Database(), 1, kApril).PostenId, 702);  // given out, not yet stored
}

using EntriesTest = EntriesFixture;

TEST_F(EntriesTest, FindContractEntryTakesTheFirstLiveEntryOfContractAndMonth) {
  const CDate due = CDate::FromYmd(2007, 4, 10);
  CVorgang& share = AddContractEntry(1, kApril, kEntryReserveShare, due);
  CVorgang& gone = AddContractEntry(1, kApril, kEntryExpense, due);
  CVorgang& first = AddContractEntry(1, kApril, kEntryExpense, due);
  AddContractEntry(1, kApril, kEntryExpense, due);
  AddContractEntry(1, kMay, kEntryExpense, CDate::FromYmd(2007, 5, 10));
  gone.MarkDeleted();

  // With false, the share and the deleted entry are passed over, and the first live ordinary entry
  // is returned.
  EXPECT_EQ(Entries().FindContractEntry(1, kApril, false), &first);
  // With true, share entries count as well, and the share comes first in list order.
  EXPECT_EQ(Entries().FindContractEntry(1, kApril, true), &share);
  EXPECT_EQ(Entries().FindContractEntry(2, kApril, true), nullptr);
  EXPECT_EQ(Entries().FindContractEntry(1, kJune, true), nullptr);
  share.MarkDeleted();
  // Once the share is deleted, the search falls through to the first ordinary entry.
  EXPECT_EQ(Entries().FindContractEntry(1, kApril, true), &first);
}

TEST_F(EntriesTest, DueEntriesForRenewalLeaveOutTheShareAndPaymentRecords) {
  const CDate due = CDate::FromYmd(2007, 4, 10);
  AddContractEntry(1, kApril, kEntryReserveShare, due);
  CVorgang& dueEntry = AddContractEntry(1, kApril, kEntryExpense, due);
  CVorgang& payment = AddContractEntry(1, kApril, kEntryExpense, CDate::FromYmd(2007, 3, 10));
  payment.TerminMonatId = -kMarch;
  // Due entries for renewal leave out the share and the payment record, so only the one real due
  // entry is left.
  EXPECT_EQ(Entries().DueEntriesOfContract(1, kApril), CVorgangList::CEntries{&dueEntry});
  EXPECT_TRUE(payment.IsPaymentRecord());
  // DueMonthId returns the month that the negative TerminMonatId names.
  EXPECT_EQ(payment.DueMonthId(), kMarch);
}

TEST_F(EntriesTest, TheIndexFollowsLoadingDroppingAndMoving) {
  ASSERT_EQ(Entries().EntriesOfMonth(kMay).size(), 1u);
  CVorgang& moved = Entries().MoveToMonth(*Entries().EntriesOfMonth(kMay).front(), kJune);
  EXPECT_TRUE(Entries().EntriesOfMonth(kMay).empty());
  EXPECT_EQ(Entries().EntriesOfMonth(kJune).size(), 2u);
  // Moving keeps the entry's id, which equals kMay in the fixture.
  EXPECT_EQ(moved.PostenId, kMay);

  book_->DropMonth(kJune);
  EXPECT_TRUE(Entries().EntriesOfMonth(kJune).empty());
  // LoadMonth brings in the July row seeded by the fixture, and the index lists it at once.
  book_->LoadMonth(1, kJuly);
  ASSERT_EQ(Entries().EntriesOfMonth(kJuly).size(), 1u);
  EXPECT_EQ(Entries().EntriesOfMonth(kJuly).front()->PostenId, kJuly);
}

// The index is not built again after a change: re-keyed entries move
// between buckets, entries inserted in the middle of the list keep the
// buckets in list order, and a key changed without Reindex shows as a
// difference from a fresh build (which the verified lookups of the tests
// turn into a failure; here it is looked at directly).
TEST_F(EntriesTest, TheIndexFollowsReKeyedAndInsertedEntriesWithoutARebuild) {
  // Verification is off for the scope of this object, and the destructor turns it back on even
  // when an ASSERT leaves the test early.
  struct CUnverified {
    CUnverified() { CVorgangList::SetIndexVerification(false); }
    ~CUnverified() { CVorgangList::SetIndexVerification(true); }
  } unverified;
  CVorgang& transfer = AddEntry(kApril, kEntryTransfer, 30.0, CDate::FromYmd(2007, 4, 2));
  transfer.SrcKontoId = 1;
  transfer.TarKontoId = 2;
  ASSERT_EQ(Entries().EntriesOfAccount(2, kApril).size(), 1u);

  transfer.TarKontoId = 3;
  // After changing a key, Reindex moves the entry from the bucket of account 2 to that of account
  // 3.
  Entries().Reindex(transfer);
  EXPECT_TRUE(Entries().EntriesOfAccount(2, kApril).empty());
  EXPECT_EQ(Entries().EntriesOfAccount(3, kApril), CVorgangList::CEntries{&transfer});

  const CVorgangList::CEntries april = Entries().EntriesOfMonth(kApril);
  CVorgang& copy = Entries().AppendCopy(*april.front(), kApril);
  CVorgangList::CEntries expected = april;
  // The copy follows its source in the list, so the month bucket shows it at position 1 rather
  // than at the end.
  expected.insert(expected.begin() + 1, &copy);
  EXPECT_EQ(Entries().EntriesOfMonth(kApril), expected);
  EXPECT_TRUE(Entries().IndexMatchesRebuild());

  // Changing the month without Reindex leaves the index out of step until the call below.
  transfer.MonatId = kMay;
  EXPECT_FALSE(Entries().IndexMatchesRebuild());
  Entries().Reindex(transfer);
  EXPECT_TRUE(Entries().IndexMatchesRebuild());
  EXPECT_EQ(Entries().EntriesOfAccount(3, kMay), CVorgangList::CEntries{&transfer});
}

TEST_F(EntriesTest, AccountReferencesCountBothSidesOfATransferInOneOrAllMonths) {
  CVorgang& transfer = AddEntry(kApril, kEntryTransfer, 30.0, CDate::FromYmd(2007, 4, 2));
  transfer.SrcKontoId = 2;
  transfer.TarKontoId = 3;
  AddEntry(kMay, kEntryIncome, 10.0, CDate::FromYmd(2007, 5, 2)).BetrKontoId = 2;
  CVorgang& gone = AddEntry(kMay, kEntryExpense, 10.0, CDate::FromYmd(2007, 5, 3));
  gone.BetrKontoId = 2;
  gone.MarkDeleted();
  // Account ids were set after AddEntry, so the index must be rebuilt before counting.
  Entries().InvalidateIndex();

  EXPECT_EQ(Entries().CountAccountReferences(2, kApril), 1);
  EXPECT_EQ(Entries().CountAccountReferences(3, kApril), 1);
  // April's transfer and May's live income give 2; the deleted May expense is not counted.
  EXPECT_EQ(Entries().CountAccountReferences(2, kAllLoadedMonths), 2);
  EXPECT_EQ(Entries().CountAccountReferences(3, kMay), 0);
  // A transfer lists its source account first, then its target.
  EXPECT_EQ(transfer.AccountIds(), (std::vector<int>{2, 3}));
}

TEST_F(EntriesTest, ContractReferencesCountConfirmedOrDirectlyConfirmedEntriesOfLoadedRecords) {
  Contracts().FindPosten(1, kMay)->CheckErforderlich = 1;
  // The April record needs no confirmation, so its unconfirmed entry still counts.
  AddContractEntry(1, kApril, kEntryExpense, CDate::FromYmd(2007, 4, 1)).Bestaetigt = 0;  // direct: counts
  AddContractEntry(1, kMay, kEntryExpense, CDate::FromYmd(2007, 5, 1)).Bestaetigt = 0;    // needs check: not
  AddContractEntry(1, kMay, kEntryExpense, CDate::FromYmd(2007, 5, 2));                   // confirmed: counts
  // With the June record deleted, the June entry has no loaded record and is not counted.
  Contracts().FindPosten(1, kJune)->MarkDeleted();
  AddContractEntry(1, kJune, kEntryExpense, CDate::FromYmd(2007, 6, 1));                  // no record: not

  EXPECT_EQ(Entries().CountContractReferences(1, kMay, Contracts()), 1);
  // Across all months, only the April entry and the confirmed May entry count.
  EXPECT_EQ(Entries().CountContractReferences(1, kAllLoadedMonths, Contracts()), 2);
}

TEST_F(EntriesTest, LinkContractsLinksDropsOrphanSharesAndClearsMissingContracts) {
  CVorgang& linked = AddContractEntry(1, kApril, kEntryExpense, CDate::FromYmd(2007, 4, 1));
  CVorgang& orphanShare = AddEntry(kApril, kEntryReserveShare, 10.0, CDate::FromYmd(2007, 4, 1));
  CVorgang& unknown = AddContractEntry(9, kApril, kEntryExpense, CDate::FromYmd(2007, 4, 1));
  CVorgang& correction = AddEntry(kApril, kEntryIncome, 3.0, CDate::FromYmd(2007, 4, 1));
  correction.RefVertragPostenId = kCorrectionEntryRef;
  // changed is cleared first, so the 1 checked below can only come from LinkContracts.
  unknown.changed = 0;

  Entries().LinkContracts(Contracts());
  EXPECT_EQ(linked.contract, Contracts().FindPosten(1, kApril));
  // A share entry without a contract is deleted.
  EXPECT_TRUE(orphanShare.IsDeleted());
  EXPECT_EQ(unknown.RefVertragPostenId, kNoContract);
  EXPECT_EQ(unknown.changed, 1);  // the cleared reference reaches the database
  // The correction marker is not a contract id, so it stays as it is and links to nothing.
  EXPECT_EQ(correction.RefVertragPostenId, kCorrectionEntryRef);
  EXPECT_EQ(correction.contract, nullptr);
}

TEST_F(EntriesTest, ConfirmPastDueEntriesConfirmsDirectContractEntriesBeforeToday) {
  Contracts().FindPosten(1, kMay)->CheckErforderlich = 1;
  struct CCase {
    int month;
    int typ;
    CDate date;
    int expected;
  };
  const CCase cases[] = {
      {kApril, kEntryExpense, CDate::FromYmd(2007, 4, 14), 1},       // yesterday
      {kApril, kEntryExpense, CDate::FromYmd(2007, 4, 15), 0},       // today
      {kApril, kEntryReserveShare, CDate::FromYmd(2007, 4, 1), 0},   // monthly share
      {kMay, kEntryExpense, CDate::FromYmd(2007, 3, 1), 0},          // contract needs confirmation
  };
  std::vector<CVorgang*> made;
  for (const CCase& c : cases) {
    CVorgang& entry = AddContractEntry(1, c.month, c.typ, c.date);
    entry.Bestaetigt = 0;
    entry.changed = 0;
    made.push_back(&entry);
  }
  // Only the April 14 case is confirmed: today's entry, the share and the entry whose record needs
  // confirmation all stay open.
  EXPECT_EQ(Entries().ConfirmPastDueEntries(Contracts(), Today()), 1);
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->Bestaetigt, cases[i].expected) << i;
    // changed is set exactly when the entry was confirmed, so only that entry is written back.
    EXPECT_EQ(made[i]->changed, cases[i].expected) << i;
  }
}

}  // namespace
