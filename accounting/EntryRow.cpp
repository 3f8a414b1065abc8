/*
 * Builds the texts for one row of the entry screen: the icon, the date column, the note and the
 * amount columns. For contract entries paid in a month other than the one they were due, the date
 * column shows the due date followed by "!", and the note gives the payment date. The due date
 * comes from the entry itself, or else from a loaded contract record through DueInMonth. The
 * amount columns reuse EntrySides, so a row shows the same sides the listing totals count.
 */
#include "accounting/EntryRow.h"


#include "accounting/DueDates.h"
#include "accounting/EntryListing.h"
#include "accounting/Vertrag.h"
#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

// The contract's record of the month, else any of its loaded records.
const CVertrag* ContractRecord(const CVertragList& contracts, int contractId, int monthId) {
  // Deleted records are skipped. The record of the requested month wins; otherwise the first
  // matching record in list order is used, and null is returned if there is none.
  const CVertrag* any = nullptr;
  for (const CVertrag& contract : contracts) {
    if (contract.IsDeleted() || contract.PostenId != contractId) continue;
    if (contract.MonatId == monthId) return &contract;
    if (any == nullptr) any = &contract;
  }
  return any;
}

void FillAmountColumns(const CVorgang& entry, int filterAccountId, CEntryRowTexts& row) {
  const CEntrySides sides = EntrySides(entry, filterAccountId);
  // Only the sides EntrySides flags are filled, so a transfer under an account filter shows one
  // column.
  if (sides.toIncome) row.income = FormatAmount(sides.income);
  if (sides.toExpense) row.expense = FormatAmount(sides.expense);
}

}  // namespace

CDate EntryDueDate(const CVorgang& entry, const CVertragList& contracts, int monthId) {
  // A due date stored on the entry wins over the contract's schedule. Without a contract record,
  // or without a due date in that month, the result is an empty CDate.
  if (!entry.FaelligDatum.IsZero()) return entry.FaelligDatum;
  const CVertrag* contract = ContractRecord(contracts, entry.RefVertragPostenId, monthId);
  if (contract == nullptr) return CDate();
  return DueInMonth(*contract, monthId).value_or(CDate());
}

EEntryIcon EntryIcon(const CVorgang& entry) {
  // The checks run in this order, so a correction or computed interest gets its own icon even when
  // it refers to a contract.
  if (entry.IsCorrection()) return EEntryIcon::Correction;
  if (entry.IsComputedInterest()) return EEntryIcon::Interest;
  if (!entry.RefersToContract()) return EEntryIcon::Plain;
  return entry.Typ == kEntryReserveShare ? EEntryIcon::Reserve : EEntryIcon::Contract;
}

CEntryRowTexts EntryRowTexts(const CVorgang& entry, const CVertragList& contracts, int filterAccountId) {
  CEntryRowTexts row;
  row.icon = EntryIcon(entry);
  row.date = entry.Datum.ToScreenText();
  // Entries paid in another month show the due date of their booking month with "!" in the date
  // column, and the actual payment date in the note.
  if (entry.RefersToContract() && entry.IsPaidInOtherMonth()) {
    row.date = StrFormat("%s!", EntryDueDate(entry, contracts, entry.MonatId).ToScreenText());
    row.note = StrFormat("bezahlt am %s", entry.Datum.ToScreenText());
  } else if (entry.RefersToContract() && entry.IsPaymentRecord()) {
    // Payment records keep their own date and name, in the note, the due date of the month given
    // by DueMonthId.
    row.note = StrFormat("Fälligk. vom %s", EntryDueDate(entry, contracts, entry.DueMonthId()).ToScreenText());
  }
  FillAmountColumns(entry, filterAccountId, row);
  return row;
}
