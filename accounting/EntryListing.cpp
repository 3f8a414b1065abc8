/*
 * Turns the entry screen's filter into the list of entries it shows, together with its totals. The
 * filter is read from and written to the screen's mask record as 0/1 flags. EntryListed applies
 * the filter's checks one after another, and only the last rule may need a contract lookup.
 * ListEntries walks the whole entry list once, totals each listed row's income and expense sides
 * with EntrySides, then sorts the rows. The chosen order lives in a function-local static for the
 * life of the program.
 */
#include "accounting/EntryListing.h"

#include <algorithm>
#include <cmath>

#include "accounting/Vertrag.h"
#include "model/MonthMath.h"
#include "storage/StrFormat.h"

namespace {

// The contract record a due entry comes from: its link, else the
// contract's record of the entry's month.
const CVertrag* ContractOf(const CVorgang& entry, CVertragList& contracts) {
  if (entry.contract != nullptr) return entry.contract;
  return contracts.FindContract(entry.RefVertragPostenId, entry.MonatId);
}

bool InMonths(const CVorgang& entry, const CEntryFilter& filter) {
  // A month bound of 0 is open. Example: first 0, last 12 passes every month up to and including
  // 12.
  if (filter.firstMonthId != 0 && entry.MonatId < filter.firstMonthId) return false;
  return filter.lastMonthId == 0 || entry.MonatId <= filter.lastMonthId;
}

bool PassesDueDateRule(const CVorgang& entry, const CEntryFilter& filter) {
  // Entries with TerminMonatId 0 always pass. Otherwise a positive value passes only with
  // onDueDates, and a negative value only without it.
  if (entry.TerminMonatId == 0) return true;
  return filter.onDueDates ? entry.TerminMonatId >= 0 : entry.TerminMonatId < 1;
}

bool IsHiddenConsumption(const CVorgang& entry) {
  // Consumption entries, and income entries that refer to a residual-value record, are shown only
  // when filter.consumption is set.
  return entry.Typ == kEntryConsumption || (entry.Typ == kEntryIncome && entry.RefRestwertPostenId != 0);
}

// With the year average the monthly share stands for the payment of a
// contract with a reserve; without it the shares are hidden.
bool PassesYearAverageRule(const CVorgang& entry, const CEntryFilter& filter, CVertragList& contracts) {
  // Without the year average, monthly reserve shares are dropped and everything else passes.
  if (!filter.yearAverage) return entry.Typ != kEntryReserveShare;
  if (entry.Typ == kEntryReserveShare) return true;
  // With the year average, computed interest is hidden. Plain entries pass. A contract entry
  // passes only if its contract has no reserve, or if no contract record is found.
  if (entry.IsComputedInterest()) return false;
  if (!entry.RefersToContract()) return true;
  const CVertrag* contract = ContractOf(entry, contracts);
  return contract == nullptr || contract->Rueckstellung == 0;
}

// Transfers are keyed by their source account, other entries by their booking account.
int AccountKey(const CVorgang& entry) { return entry.IsTransfer() ? entry.SrcKontoId : entry.BetrKontoId; }

// The first key of an order; smaller sorts first.
double OrderKey(const CVorgang& entry, EEntryOrder order) {
  switch (order) {
    case EEntryOrder::Category: return entry.KategorieId;
    case EEntryOrder::Account: return AccountKey(entry);
    // Amounts sort descending.
    case EEntryOrder::Income:
    // The amount is negated so larger amounts sort first. Example: 200 and 50 become -200 and -50,
    // so 200 comes first.
    case EEntryOrder::Expense: return -std::fabs(entry.Betrag);
    // Date and Name have no numeric key, so their rows tie here and fall through to the date. Name
    // compares the names before this.
    default: return 0.0;
  }
}

void SortRows(std::vector<CVorgang*>& rows, EEntryOrder order) {
  // The sort is stable, so rows with equal keys and equal dates keep their list order.
  std::stable_sort(rows.begin(), rows.end(), [order](const CVorgang* a, const CVorgang* b) {
    if (order == EEntryOrder::Name && a->Bezeichnung != b->Bezeichnung) return a->Bezeichnung < b->Bezeichnung;
    const double keyA = OrderKey(*a, order);
    const double keyB = OrderKey(*b, order);
    if (keyA != keyB) return keyA < keyB;
    return a->Datum < b->Datum;
  });
}

}  // namespace

std::string EntryCaption(const CEntryFilter& filter, const std::string& categoryName, const std::string& accountName) {
  // Clauses are appended in a fixed order. The confirmed clause always appears, whatever the other
  // settings.
  std::string caption = MonthRangeCaption(filter.firstMonthId, filter.lastMonthId);
  if (filter.kategorieId != 0) caption += StrFormat(", nur Kategorie %s", categoryName);
  if (filter.kontoId != 0) caption += StrFormat(", nur %s", accountName);
  if (filter.yearAverage) caption += ", Jahresdurchschnitt";
  caption += filter.withUnconfirmed ? ", mit unbestätigten Vorgängen" : ", ohne unbestätigten Vorgängen";
  if (filter.onDueDates) caption += ", Verträge termingenau";
  return caption;
}

CEntryFilter ReadEntryFilter(const CMaskData& record) {
  CEntryFilter filter;
  filter.firstMonthId = record.FirstFilterMonatId;
  filter.lastMonthId = record.LastFilterMonatId;
  // The GroupBy column stores "current month only"; any non-zero value means set.
  filter.currentMonthOnly = record.GroupBy != 0;
  filter.kategorieId = record.FilterKategorieId;
  filter.kontoId = record.FilterKontoId;
  filter.withUnconfirmed = record.InclUnchecked != 0;
  filter.onDueDates = record.VertragTermingenau != 0;
  filter.yearAverage = record.Jahresdurschnitt != 0;
  filter.consumption = record.VoraeteVerbrauch != 0;
  return filter;
}

void WriteEntryFilter(const CEntryFilter& filter, CMaskData& record) {
  record.FirstFilterMonatId = filter.firstMonthId;
  record.LastFilterMonatId = filter.lastMonthId;
  record.GroupBy = filter.currentMonthOnly ? 1 : 0;
  record.FilterKategorieId = filter.kategorieId;
  record.FilterKontoId = filter.kontoId;
  record.InclUnchecked = filter.withUnconfirmed ? 1 : 0;
  record.VertragTermingenau = filter.onDueDates ? 1 : 0;
  record.Jahresdurschnitt = filter.yearAverage ? 1 : 0;
  record.VoraeteVerbrauch = filter.consumption ? 1 : 0;
}

CMaskData& EntryScreenRecord(CMaskDataList& masks, int currentMonthId) {
  // An existing record is returned unchanged. Otherwise a new one is written from default filter
  // values, with both months set to the current month.
  if (CMaskData* found = masks.FindMask(kEntryScreenId)) return *found;
  CEntryFilter defaults;
  defaults.firstMonthId = currentMonthId;
  defaults.lastMonthId = currentMonthId;
  CMaskData& made = masks.NewMask(kEntryScreenId);
  WriteEntryFilter(defaults, made);
  return made;
}

bool EntryListed(const CVorgang& entry, const CEntryFilter& filter, CVertragList& contracts) {
  // Deleted or non-live entries and entries outside the months are rejected first. A contract is
  // only looked up inside the year-average rule.
  if (!entry.IsLive() || !InMonths(entry, filter)) return false;
  if (filter.kategorieId != 0 && entry.KategorieId != filter.kategorieId) return false;
  if (filter.kontoId != 0 && !entry.RefersToAccount(filter.kontoId)) return false;
  if (!PassesDueDateRule(entry, filter)) return false;
  if (!filter.consumption && IsHiddenConsumption(entry)) return false;
  if (!PassesYearAverageRule(entry, filter, contracts)) return false;
  // Unconfirmed entries pass only when the filter includes them.
  return filter.withUnconfirmed || entry.Bestaetigt != 0;
}

bool EntryDeletableOnScreen(const CVorgang& entry) {
  // Reserve shares and any entry linked to a contract cannot be deleted from this screen.
  return entry.Typ != kEntryReserveShare && entry.RefVertragPostenId == kNoContract;
}

CEntrySides EntrySides(const CVorgang& entry, int filterAccountId) {
  CEntrySides sides;
  switch (entry.Typ) {
    case kEntryIncome: sides.toIncome = true; break;
    case kEntryExpense:
    case kEntryConsumption: sides.toExpense = true; break;
    // The sign of a reserve share picks its column; the amount shown is always the absolute value.
    case kEntryReserveShare: (entry.Betrag < 0 ? sides.toExpense : sides.toIncome) = true; break;
    case kEntryTransfer:
      // Without an account filter a transfer fills both columns, so it adds the same amount to
      // income and expense and leaves Profit unchanged. With a filter it counts only on the side
      // where that account appears.
      sides.toIncome = filterAccountId == 0 || filterAccountId == entry.TarKontoId;
      sides.toExpense = filterAccountId == 0 || filterAccountId == entry.SrcKontoId;
      break;
    default: break;
  }
  const double amount = std::fabs(entry.Betrag);
  if (sides.toIncome) sides.income = amount;
  if (sides.toExpense) sides.expense = amount;
  return sides;
}

CEntryListing ListEntries(CVorgangList& entries, CVertragList& contracts, const CEntryFilter& filter,
                          int currentMonthId, EEntryOrder order) {
  CEntryFilter effective = filter;
  // Only the month bounds change; the account filter and all other settings stay as given.
  if (filter.currentMonthOnly) effective.firstMonthId = effective.lastMonthId = currentMonthId;
  CEntryListing listing;
  for (CVorgang& entry : entries) {
    if (!EntryListed(entry, effective, contracts)) continue;
    listing.rows.push_back(&entry);
    const CEntrySides sides = EntrySides(entry, filter.kontoId);
    listing.income += sides.income;
    listing.expense += sides.expense;
  }
  // Totals are summed before sorting, so the order has no effect on them.
  SortRows(listing.rows, order);
  return listing;
}

EEntryOrder& EntryListOrder() {
  // A function-local static, created on first call and shared by every caller.
  static EEntryOrder order = EEntryOrder::Date;
  return order;
}
