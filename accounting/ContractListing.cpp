/*
 * Builds the contract screen's list rows from the book's contract records without changing them.
 * ContractListed decides which records show. ContractRows sorts the passing records by a month or
 * contract key and inserts a heading wherever that key changes. DueDateRows expands each
 * current-month record into one row per due date that NextDue finds. Both send every record row
 * through RecordRow, which also adds the amount to the listing's running totals, so the totals
 * grow with each row pushed.
 */
#include "accounting/ContractListing.h"

#include <algorithm>
#include <tuple>

#include "accounting/Bestandsdaten.h"
#include "accounting/DueDates.h"
#include "accounting/Kategorie.h"
#include "model/MonthMath.h"
#include "storage/Format.h"

namespace {

// Which columns a record's amount goes into.
struct CSides {
  bool income = false;
  bool expense = false;
};

// Income contracts always land in income, and every type other than income or transfer lands in
// expense; only a transfer depends on the account filter.
CSides SidesOf(const CVertragRow& contract, int kontoId) {
  if (contract.Typ == kContractIncome) return {true, false};
  if (contract.Typ != kContractTransfer) return {false, true};
  if (kontoId == 0) return {true, true};
  // With an account filter, a transfer counts as income when the filtered account is its target
  // and as expense when it is its source; a transfer from and to that same account fills both
  // columns.
  return {contract.TarKontoId == kontoId, contract.KontoId == kontoId};
}

// Fills the shown texts and also adds the amount to the listing's totals for each side it fills,
// so every call counts the amount once more.
CContractListRow RecordRow(const CVertrag& contract, const CContractNames& names, int kontoId,
                           CContractListing& listing) {
  CContractListRow row;
  row.monthId = contract.MonatId;
  row.postenId = contract.PostenId;
  row.name = contract.Bezeichnung;
  row.category = names.categories.Description(contract.KategorieId);
  row.frequency = FrequencyText(contract);
  row.account = names.accounts.AccountName(contract.KontoId);
  const CSides sides = SidesOf(contract, kontoId);
  if (sides.income) {
    row.income = FormatAmount(contract.Betrag);
    listing.incomeTotal += contract.Betrag;
  }
  if (sides.expense) {
    row.expense = FormatAmount(contract.Betrag);
    listing.expenseTotal += contract.Betrag;
  }
  return row;
}

// A heading carries the first record's month and contract ids. Its label is the contract's name
// when grouping by contracts and the month's label otherwise, and it has no amounts.
CContractListRow GroupRow(const CVertrag& contract, ContractGrouping grouping) {
  CContractListRow row;
  row.isGroup = true;
  row.monthId = contract.MonatId;
  row.postenId = contract.PostenId;
  row.name = grouping == ContractGrouping::ByContracts ? contract.Bezeichnung : MonthLabel(contract.MonatId);
  return row;
}

}  // namespace

bool ContractListed(const CVertrag& contract, const CContractFilter& filter) {
  // Deleted records and records with contract id 0 never show, whatever the filter.
  if (contract.IsDeleted() || contract.PostenId == 0) return false;
  if (filter.firstMonthId != 0 && contract.MonatId < filter.firstMonthId) return false;
  if (filter.lastMonthId != 0 && contract.MonatId > filter.lastMonthId) return false;
  if (filter.kategorieId != 0 && contract.KategorieId != filter.kategorieId) return false;
  // A record passes an account filter by its paying account; only a transfer can also pass by its
  // target account.
  if (filter.kontoId == 0 || contract.KontoId == filter.kontoId) return true;
  return contract.Typ == kContractTransfer && contract.TarKontoId == filter.kontoId;
}

// Pairs of (month, contract) or (contract, month) keep every id apart, however
// large the ids grow.
CContractListing ContractRows(const CVertragList& contracts, const CContractNames& names,
                              const CContractFilter& filter, ContractGrouping grouping) {
  std::vector<const CVertrag*> listed;
  for (const CVertrag& contract : contracts)
    if (ContractListed(contract, filter)) listed.push_back(&contract);
  const bool byContracts = grouping == ContractGrouping::ByContracts;
  // The two ids are compared as a pair, so within one month records come in contract-id order and,
  // when grouped by contracts, each contract's months come in order.
  std::sort(listed.begin(), listed.end(), [byContracts](const CVertrag* a, const CVertrag* b) {
    return byContracts ? std::tie(a->PostenId, a->MonatId) < std::tie(b->PostenId, b->MonatId)
                       : std::tie(a->MonatId, a->PostenId) < std::tie(b->MonatId, b->PostenId);
  });
  CContractListing listing;
  const CVertrag* previous = nullptr;
  for (const CVertrag* contract : listed) {
    // The group key is the one the sort put first, so a heading appears exactly where that key
    // changes in the sorted sequence; the first record always opens a group.
    const bool newGroup = !previous || (byContracts ? previous->PostenId != contract->PostenId
                                                    : previous->MonatId != contract->MonatId);
    // Without grouping the rows stay sorted by month and contract, but no headings are inserted.
    if (grouping != ContractGrouping::None && newGroup) listing.rows.push_back(GroupRow(*contract, grouping));
    listing.rows.push_back(RecordRow(*contract, names, filter.kontoId, listing));
    previous = contract;
  }
  return listing;
}

CContractListing DueDateRows(const CVertragList& contracts, const CContractNames& names,
                             const CContractFilter& filter, int currentMonthId, const CDate& today,
                             const CDate& end) {
  // Only the current month's records count, so the copy replaces both month bounds and keeps the
  // category and account filters.
  CContractFilter ofMonth = filter;
  ofMonth.firstMonthId = currentMonthId;
  ofMonth.lastMonthId = currentMonthId;
  CContractListing listing;
  for (const CVertrag& contract : contracts) {
    if (!ContractListed(contract, ofMonth)) continue;
    CDate from = today;
    // Each pass asks for the next due date from the day after the previous one; a result before
    // `from`, a result after `end`, or no result ends this contract's walk. Example: a 7-day cycle
    // first due on the 5th, today the 3rd, end the 20th gives rows for the 5th, 12th and 19th, and
    // the 26th stops it.
    for (std::optional<CDate> due = NextDue(contract, from); due && *due >= from && *due <= end;
         due = NextDue(contract, from)) {
      // RecordRow adds the amount to the totals once per due date, so a contract due three times
      // in the range counts three times.
      CContractListRow row = RecordRow(contract, names, filter.kontoId, listing);
      row.due = *due;
      listing.rows.push_back(std::move(row));
      from = due->AddDays(1);
    }
  }
  // The stable sort keeps the insertion order of rows with the same date and contract id.
  std::stable_sort(listing.rows.begin(), listing.rows.end(), [](const CContractListRow& a, const CContractListRow& b) {
    return std::tie(a.due, a.postenId) < std::tie(b.due, b.postenId);
  });
  return listing;
}

// Weeks are plain day arithmetic: 2 weeks from the 10th give the 24th.
CDate DueViewEnd(const CDate& today, int count, DueViewUnit unit) {
  if (unit == DueViewUnit::Weeks) return today.AddDays(7 * count);
  const CDate::CYmd day = today.ToYmd();
  const CYearMonth target = YearMonthOfId(AddMonths(MonthId(day.year, day.month), count));
  // The day is lowered to the target month's length: 31 January 2024 plus one month gives 29
  // February, and plus three months gives 30 April.
  return CDate::FromYmd(target.year, target.month, std::min(day.day, DaysInMonth(target.year, target.month)));
}
