/*
 * Turns the loaded account records into the rows and sums the account screen lists, and moves its
 * filter to and from the screen's MaskData record. BuildAccountOverview keeps the records
 * ListsAccount passes and sums the results of the listed asset and stock accounts. It then orders
 * the records by name alone, under month headings or under account headings. Record rows point at
 * records in the list they came from. EditedMonthInterest prices values still being edited with
 * the same daily balances the interest booking uses.
 */
#include "accounting/AccountOverview.h"

#include <algorithm>
#include <map>

#include "accounting/AccountInterest.h"
#include "accounting/InterestMath.h"
#include "model/MonthMath.h"

namespace {

// The result column is the confirmed-only result, and the unconfirmed result is kept apart so both
// columns show. The unconfirmed style needs both a required check and a missing confirmation.
CAccountRow RecordRow(CBestandsdaten& record) {
  CAccountRow row;
  row.label = record.Bezeichnung;
  row.postenId = record.PostenId;
  row.monthId = record.MonatId;
  row.record = &record;
  row.balance = record.Betrag;
  row.result = AccountMonthResult(record, false);
  row.unconfirmedResult = record.unconfirmedIncome - record.unconfirmedOutgoings;
  row.hasGap = record.correctionEntries > 0;
  row.gap = record.correctionAmount;
  row.unconfirmedStyle = record.CheckErforderlich != 0 && record.Bestaetigt == 0;
  return row;
}

CAccountRow HeadingRow(std::string label, int postenId, int monthId) {
  CAccountRow row;
  row.heading = true;
  row.label = std::move(label);
  row.postenId = postenId;
  row.monthId = monthId;
  return row;
}

// Equal names fall back to PostenId, so two accounts of the same name keep a fixed order between
// sorts.
bool ByNameThenId(const CBestandsdaten* a, const CBestandsdaten* b) {
  if (a->Bezeichnung != b->Bezeichnung) return a->Bezeichnung < b->Bezeichnung;
  return a->PostenId < b->PostenId;
}

// A heading goes in whenever the month changes: records of months 5, 5, 6 give heading 5, two
// rows, heading 6, one row.
void GroupByMonths(std::vector<CBestandsdaten*>& listed, CAccountOverview& overview) {
  std::stable_sort(listed.begin(), listed.end(), [](const CBestandsdaten* a, const CBestandsdaten* b) {
    return a->MonatId != b->MonatId ? a->MonatId < b->MonatId : ByNameThenId(a, b);
  });
  int month = 0;
  for (CBestandsdaten* record : listed) {
    if (record->MonatId != month) {
      month = record->MonatId;
      overview.rows.push_back(HeadingRow(MonthLabel(month), 0, month));
    }
    overview.rows.push_back(RecordRow(*record));
  }
}

// The first loop keeps each account's earliest listed record: account 7 listed in months 3 and 2
// maps to month 2's record. The sort compares those records, so every month of one account sorts
// together, and operator[] finds every listed account without adding one.
void GroupByAccounts(std::vector<CBestandsdaten*>& listed, CAccountOverview& overview) {
  // An account is headed by the name of its first listed month; a renamed
  // account stays one group.
  std::map<int, const CBestandsdaten*> firstOfAccount;
  for (const CBestandsdaten* record : listed) {
    auto [it, added] = firstOfAccount.emplace(record->PostenId, record);
    if (!added && record->MonatId < it->second->MonatId) it->second = record;
  }
  std::stable_sort(listed.begin(), listed.end(), [&](const CBestandsdaten* a, const CBestandsdaten* b) {
    if (a->PostenId != b->PostenId) return ByNameThenId(firstOfAccount[a->PostenId], firstOfAccount[b->PostenId]);
    return a->MonatId < b->MonatId;
  });
  int account = 0;
  // The flag makes the first record get a heading even when its PostenId equals the starting
  // value.
  bool first = true;
  for (CBestandsdaten* record : listed) {
    if (first || record->PostenId != account) {
      first = false;
      account = record->PostenId;
      overview.rows.push_back(HeadingRow(firstOfAccount[account]->Bezeichnung, account, 0));
    }
    overview.rows.push_back(RecordRow(*record));
  }
}

}  // namespace

// With both confirmed and unconfirmed switched off, both suffixes are added.
std::string AccountCaption(const CAccountFilter& filter) {
  std::string caption = MonthRangeCaption(filter.firstMonthId, filter.lastMonthId);
  if (!filter.confirmed) caption += ", nur unbestätigte Kontostände";
  if (!filter.unconfirmed) caption += ", nur bestätigte Kontostände";
  if (filter.onlyActive) caption += ", nur aktive Konten";
  return caption;
}

CAccountFilter DefaultAccountFilter(int firstExistMonthId, int lastExistMonthId) {
  CAccountFilter filter;
  filter.firstMonthId = firstExistMonthId;
  filter.lastMonthId = lastExistMonthId;
  return filter;
}

// Any nonzero stored flag reads as true; WriteAccountFilter stores them back as 0 or 1.
CAccountFilter ReadAccountFilter(const CMaskDataRow& record) {
  CAccountFilter filter;
  filter.firstMonthId = record.FirstFilterMonatId;
  filter.lastMonthId = record.LastFilterMonatId;
  filter.groupBy = record.GroupBy;
  filter.stocks = record.VoraeteVerbrauch != 0;
  filter.confirmed = record.InclChecked != 0;
  filter.unconfirmed = record.InclUnchecked != 0;
  filter.onlyActive = record.OnlyAktiv != 0;
  return filter;
}

void WriteAccountFilter(const CAccountFilter& filter, CMaskDataRow& record) {
  record.FirstFilterMonatId = filter.firstMonthId;
  record.LastFilterMonatId = filter.lastMonthId;
  record.GroupBy = filter.groupBy;
  record.VoraeteVerbrauch = filter.stocks ? 1 : 0;
  record.InclChecked = filter.confirmed ? 1 : 0;
  record.InclUnchecked = filter.unconfirmed ? 1 : 0;
  record.OnlyAktiv = filter.onlyActive ? 1 : 0;
}

// With kOnlyCurrentMonth the month range is ignored; otherwise lastMonthId 0 leaves no upper
// bound, so first 5, last 0 lists a record of month 9.
bool ListsAccount(const CBestandsdaten& record, const CAccountFilter& filter, int currentMonthId) {
  if (record.IsDeleted()) return false;
  if (filter.groupBy == kOnlyCurrentMonth) {
    if (record.MonatId != currentMonthId) return false;
  } else if (record.MonatId < filter.firstMonthId || (filter.lastMonthId != 0 && record.MonatId > filter.lastMonthId)) {
    return false;
  }
  // A confirmed record needs the confirmed switch, an unconfirmed one the unconfirmed switch.
  if (!(record.Bestaetigt != 0 ? filter.confirmed : filter.unconfirmed)) return false;
  if (filter.onlyActive && record.KontoAktiv == 0) return false;
  return record.Typ != kAccountStock || filter.stocks;
}

CAccountOverview BuildAccountOverview(CBestandsdatenList& accounts, const CAccountFilter& filter,
                                      int currentMonthId) {
  std::vector<CBestandsdaten*> listed;
  for (CBestandsdaten& record : accounts)
    if (ListsAccount(record, filter, currentMonthId)) listed.push_back(&record);
  CAccountOverview overview;
  // Only asset and stock accounts add to the sums; other listed kinds still get rows.
  for (const CBestandsdaten* record : listed) {
    if (record->Typ != kAccountAssets && record->Typ != kAccountStock) continue;
    overview.resultSum += AccountMonthResult(*record, false);
    overview.unconfirmedResultSum += record->unconfirmedIncome - record->unconfirmedOutgoings;
  }
  if (filter.groupBy == kOnlyCurrentMonth) {
    std::stable_sort(listed.begin(), listed.end(), ByNameThenId);
    for (CBestandsdaten* record : listed) overview.rows.push_back(RecordRow(*record));
  } else if (filter.groupBy == kGroupByMonths) {
    GroupByMonths(listed, overview);
  } else {
    GroupByAccounts(listed, overview);
  }
  return overview;
}

// With confirmed income 100, outgoings 30, unconfirmed income 20, outgoings 5: false gives 70,
// true gives 85.
double AccountMonthResult(const CBestandsdaten& record, bool expected) {
  const double confirmed = record.confirmedIncome - record.confirmedOutgoings;
  return expected ? confirmed + record.unconfirmedIncome - record.unconfirmedOutgoings : confirmed;
}

// The record's own entries are read, but the edited Betrag is the start balance and the edited
// values set the interest. Balances are not computed when CalcZins is off.
double EditedMonthInterest(const CAccountContext& context, const CBestandsdaten& record,
                           const CBestandsdatenRow& edited) {
  if (edited.CalcZins == 0) return 0.0;
  return MonthInterest(edited, AccountDailyBalances(context, record, edited.Betrag));
}
