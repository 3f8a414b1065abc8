#include "accounting/ContractDueEntries.h"

#include <algorithm>

#include "accounting/DueDates.h"
#include "storage/Database.h"

namespace {

void DeleteEntry(CVorgang& entry) {
  entry.MarkDeleted();
  entry.changed = 1;
}

// A transfer moves both of its accounts, the other kinds the one account.
void SetAccounts(CVorgang& entry, const CVertragRow& contract) {
  const bool transfer = contract.Typ == kContractTransfer;
  entry.SrcKontoId = transfer ? contract.KontoId : 0;
  entry.TarKontoId = transfer ? contract.TarKontoId : 0;
  entry.BetrKontoId = transfer ? 0 : contract.KontoId;
}

void SetDueDate(CVorgang& entry, const CDate& date) {
  entry.Datum = date;
  entry.FaelligDatum = date;
}

void FillShareEntry(CVorgang& share, const CVertrag& record) {
  share.Bezeichnung = MonthlyShareText(record);
  share.Typ = kEntryReserveShare;
  share.Betrag = MonthlyShare(record);
  share.KategorieId = record.KategorieId;
  share.Datum = MonthlyShareDate(record, record.MonatId);
  share.RefVertragPostenId = record.PostenId;
  share.Bestaetigt = 1;  // a share is computed, there is nothing to confirm
  SetAccounts(share, record);
  share.changed = 1;
}

void RenewShareEntry(const CDueEntryContext& context, const CVertrag& record) {
  bool kept = false;
  for (CVorgang* entry : context.entries.EntriesOfContract(record.PostenId, record.MonatId)) {
    if (entry->Typ != kEntryReserveShare) continue;
    if (record.Rueckstellung != 0 && !kept) {
      FillShareEntry(*entry, record);
      context.entries.Reindex(*entry);
      kept = true;
    } else {
      DeleteEntry(*entry);
    }
  }
  if (record.Rueckstellung != 0 && !kept)
    FillShareEntry(context.entries.NewEntry(context.database, context.bookId, record.MonatId), record);
}

// The record's values named by the flags, and the due date. An entry that
// already has them is not marked changed, so renewing the due entries of
// every month writes only the entries that differ.
void ApplyContractValues(CVorgang& entry, const CVertrag& record, int flags, const CDate& date) {
  CVorgang before;
  before.CopyColumnsFrom(entry);
  if (flags & kContractChangeMasterData) {
    entry.Bezeichnung = record.Bezeichnung;
    entry.Typ = DueEntryType(record);
    entry.RefVertragPostenId = record.PostenId;
  }
  if (flags & kContractChangePayment) {
    entry.KategorieId = record.KategorieId;
    entry.Betrag = record.Betrag;
    entry.Bestaetigt = record.CheckErforderlich != 0 ? 0 : 1;
    SetAccounts(entry, record);
  }
  SetDueDate(entry, date);
  if (!entry.SameColumnsAs(before)) entry.changed = 1;
}

void FillNewDueEntry(CVorgang& entry, const CVertrag& record, const CDate& date) {
  ApplyContractValues(entry, record, kContractChangeMasterData | kContractChangePayment, date);
}

// What the renewal leaves as it is: a payment the user confirmed.
bool KeepsItsValues(const CVorgang& entry, const CVertrag& record) {
  return entry.Bestaetigt != 0 && record.CheckErforderlich != 0;
}

// The due entries a renewal matches with the month's due dates in order,
// and the due dates of those paid in another month: such an entry is kept
// as it is and fills one of the month's due dates.
struct CDueEntriesOfMonth {
  CVorgangList::CEntries open;
  std::vector<CDate> paidElsewhere;

  // The month's due dates that its payments made elsewhere leave open: each
  // payment fills its own due date when that is still one, the others fill
  // the earliest dates left, so a month paid late never shows its payment
  // as open again because the due day moved.
  std::vector<CDate> OpenDates(std::vector<CDate> dates) const {
    std::vector<CDate> unmatched;
    for (const CDate& paid : paidElsewhere) {
      const auto own = std::find(dates.begin(), dates.end(), paid);
      if (own != dates.end())
        dates.erase(own);
      else
        unmatched.push_back(paid);
    }
    dates.erase(dates.begin(), dates.begin() + static_cast<std::ptrdiff_t>(std::min(unmatched.size(), dates.size())));
    return dates;
  }
};

CDueEntriesOfMonth SortDueEntries(const CVorgangList::CEntries& existing) {
  CDueEntriesOfMonth sorted;
  for (CVorgang* entry : existing) {
    if (entry->IsPaidInOtherMonth())
      sorted.paidElsewhere.push_back(entry->FaelligDatum);
    else
      sorted.open.push_back(entry);
  }
  return sorted;
}

void RefreshDueEntry(CVorgang& entry, const CVertrag& record, const CDate& date) {
  if (!KeepsItsValues(entry, record)) ApplyContractValues(entry, record, record.changeFlags, date);
}

void RemoveEntriesOfMonth(const CDueEntryContext& context, const CVertrag& record) {
  for (CVorgang* entry : context.entries.EntriesOfContract(record.PostenId, record.MonatId))
    if (!entry->IsPaymentRecord()) DeleteEntry(*entry);
}

}  // namespace

int DueEntryType(const CVertragRow& contract) {
  switch (contract.Typ) {
    case kContractIncome: return kEntryIncome;
    case kContractTransfer: return kEntryTransfer;
    default: return kEntryExpense;
  }
}

void CreateDueEntries(const CDueEntryContext& context, CVertrag& record) {
  if (record.IsDeleted() || !record.ValidIn(record.MonatId)) {
    RemoveEntriesOfMonth(context, record);
    return;
  }
  RenewShareEntry(context, record);
  const CVorgangList::CEntries existing = context.entries.DueEntriesOfContract(record.PostenId, record.MonatId);
  const CDueEntriesOfMonth sorted = SortDueEntries(existing);
  const CVorgangList::CEntries& open = sorted.open;
  std::size_t used = 0;
  for (const CDate& date : sorted.OpenDates(DueDatesInMonth(record, record.MonatId))) {
    if (used < open.size())
      RefreshDueEntry(*open[used++], record, date);
    else
      FillNewDueEntry(context.entries.NewEntry(context.database, context.bookId, record.MonatId), record, date);
  }
  for (; used < open.size(); ++used) DeleteEntry(*open[used]);
  // Account ids, types and references of the refreshed entries were set
  // directly; the new ones are filed at the next lookup anyway.
  for (CVorgang* entry : existing) context.entries.Reindex(*entry);
  // Payment records belong to the record of their due month.
  for (CVorgang* entry : context.entries.EntriesOfContract(record.PostenId, record.MonatId))
    if (!entry->IsPaymentRecord()) entry->contract = &record;
}
