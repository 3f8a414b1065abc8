/*
 * Supplies the print variables of the entry, account, contract and month closing screens. Each
 * print row answers GetPrintValue by variable id, filling the cell, and leaves it untouched for
 * ids it does not know. CPrintNames maps account and category ids to names once, so rows look
 * names up instead of searching lists, and PrintConditionNames gives the id and name pairs for
 * print conditions. ClosingPrintRows turns closing rows into print rows that carry their group's
 * text, dropping group and spacer rows.
 */
#include "accounting/PrintRows.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "accounting/Bestandsdaten.h"
#include "accounting/DueDates.h"
#include "accounting/Kategorie.h"
#include "accounting/Vertrag.h"
#include "accounting/Vorgang.h"
#include "model/Monat.h"
#include "model/MonthMath.h"

namespace {

// Variables of the entry screen's print (103).
enum EEntryVariable {
  // The ids start at 1 and follow the order of the members, so inserting or reordering a member
  // shifts every later id; the same holds for the other three variable lists.
  kEntryDescription = 1, kEntryDate, kEntryAmount, kEntryCategory, kEntryAccount, kEntryMonth, kEntryConfirmed,
  kEntryAbs, kEntryPos, kEntryNeg, kEntryToAccount, kEntryFromAccount, kEntryDueDate
};

// Variables of the account screen's print (129).
enum EAccountVariable {
  kAccountName = 1, kAccountStart, kAccountMonth, kAccountConfirmed, kAccountFirstMonth, kAccountLastMonth,
  kAccountConfirmedEnd, kAccountUnconfirmedEnd, kAccountResult, kAccountUnconfirmedResult, kAccountActive,
  kAccountInterest, kAccountComputedInterest, kAccountGap
};

// Variables of the contract screen's print (104).
enum EContractVariable {
  kContractName = 1, kContractAbs, kContractPos, kContractNeg, kContractYearAverage, kContractMonth,
  kContractCategory, kContractDirect, kContractFirstMonth, kContractLastMonth, kContractFirstDue,
  kContractDueInMonth, kContractFrequency, kContractPaymentsPerYear, kContractPaymentDays, kContractAccount,
  kContractFromAccount, kContractToAccount
};

// Variables of the month closing's print (105).
enum EClosingVariable {
  kClosingGroup = 1, kClosingDescription, kClosingType, kClosingAbs, kClosingPos, kClosingNeg, kClosingConfirmedFlag,
  kClosingConfirmedAbs, kClosingConfirmedPos, kClosingConfirmedNeg, kClosingUnconfirmedAbs, kClosingUnconfirmedPos,
  kClosingUnconfirmedNeg
};

// A row's amount: an account of the uncaptured group has its difference.
double ClosingAmount(const CClosingRow& row) { return row.kind == kClosingUncaptured ? row.differenz : row.value; }

// A result of one confirmation state: the value when the row has that
// state, else an empty cell.
void SetPrintResult(CPrintCell& cell, const CClosingRow& row, int state, int variant) {
  // A row of the other state gets nothing, so the confirmed and unconfirmed columns never both
  // show a value, and summary rows show neither. Variant 0 prints the magnitude; 1 and -1 pass
  // true or false as SetPrintSide's side flag.
  if (row.state != state) return;
  if (variant == 0) SetPrintAmount(cell, std::fabs(ClosingAmount(row)));
  else SetPrintSide(cell, ClosingAmount(row), variant > 0);
}

// Returned by reference for unknown ids, so it has to outlive every caller's use of the name; a
// namespace-scope object does.
const std::string kNoName;

}  // namespace

CPrintNames::CPrintNames(const CBestandsdatenList& accounts, const CKategorieList& categories) {
  // try_emplace keeps the first non-deleted record for a PostenId, so later records with the same
  // id do not replace its name.
  for (const CBestandsdaten& record : accounts)
    if (!record.IsDeleted()) accounts_.try_emplace(record.PostenId, record.Bezeichnung);
  // Categories follow the same first-one-wins rule by KategorieId.
  for (const CKategorie& category : categories)
    if (!category.IsDeleted()) categories_.try_emplace(category.KategorieId, category.Beschreibung);
}

const std::string& CPrintNames::Account(int postenId) const {
  const auto found = accounts_.find(postenId);
  // An unknown or deleted id yields the empty name instead of failing.
  return found != accounts_.end() ? found->second : kNoName;
}

const std::string& CPrintNames::Category(int kategorieId) const {
  const auto found = categories_.find(kategorieId);
  return found != categories_.end() ? found->second : kNoName;
}

CConditionNames PrintConditionNames(const CBestandsdatenList* accounts, const CKategorieList* categories,
                                    const CMonatList* months) {
  CConditionNames names;
  // Each list may be null and then adds no pairs.
  if (categories)
    for (const CKategorie& category : *categories)
      if (!category.IsDeleted()) names.categories.push_back({category.KategorieId, category.Beschreibung});
  if (accounts) {
    // Only the first non-deleted record of each PostenId adds a pair, so an account appears once,
    // in list order.
    std::set<int> seen;
    for (const CBestandsdaten& record : *accounts)
      if (!record.IsDeleted() && seen.insert(record.PostenId).second)
        names.accounts.push_back({record.PostenId, record.Bezeichnung});
  }
  if (months)
    for (const CMonat& month : *months)
      if (!month.IsDeleted()) names.months.push_back({month.MonatId, MonthLabel(month.MonatId)});
  return names;
}

double CEntryPrintRow::SignedAmount() const {
  // Income and transfers count positive, every other type negative: an expense with Betrag 50
  // prints -50.
  const bool positive = entry_->Typ == kEntryIncome || entry_->Typ == kEntryTransfer;
  return positive ? entry_->Betrag : -entry_->Betrag;
}

void CEntryPrintRow::GetPrintValue(int variableId, CPrintCell& cell) const {
  const CVorgang& entry = *entry_;
  switch (variableId) {
    case kEntryDescription: SetPrintText(cell, entry.Bezeichnung); break;
    case kEntryDate: SetPrintDate(cell, entry.Datum); break;
    case kEntryAmount: SetPrintAmount(cell, SignedAmount()); break;
    case kEntryCategory: SetPrintText(cell, names_->Category(entry.KategorieId), entry.KategorieId); break;
    case kEntryAccount: SetPrintText(cell, names_->Account(entry.BetrKontoId), entry.BetrKontoId); break;
    case kEntryMonth: SetPrintMonth(cell, entry.MonatId); break;
    case kEntryConfirmed: SetPrintYesNo(cell, entry.Bestaetigt != 0); break;
    case kEntryAbs: SetPrintAmount(cell, std::fabs(entry.Betrag)); break;
    case kEntryPos: SetPrintSide(cell, SignedAmount(), true); break;
    case kEntryNeg: SetPrintSide(cell, SignedAmount(), false); break;
    case kEntryToAccount: SetPrintText(cell, names_->Account(entry.TarKontoId), entry.TarKontoId); break;
    case kEntryFromAccount: SetPrintText(cell, names_->Account(entry.SrcKontoId), entry.SrcKontoId); break;
    case kEntryDueDate: SetPrintDate(cell, entry.FaelligDatum); break;
    default: break;
  }
}

void CAccountPrintRow::GetPrintValue(int variableId, CPrintCell& cell) const {
  const CAccountRow& row = *row_;
  // A row without a record leaves every cell empty.
  if (!row.record) return;
  const CBestandsdaten& record = *row.record;
  switch (variableId) {
    case kAccountName: SetPrintText(cell, record.Bezeichnung, record.PostenId); break;
    case kAccountStart: SetPrintAmount(cell, record.Betrag); break;
    case kAccountMonth: SetPrintMonth(cell, record.MonatId); break;
    case kAccountConfirmed: SetPrintYesNo(cell, record.Bestaetigt != 0); break;
    case kAccountFirstMonth: SetPrintMonth(cell, record.FirstMonatId); break;
    case kAccountLastMonth: SetPrintMonth(cell, record.LastMonatId); break;
    case kAccountConfirmedEnd: SetPrintAmount(cell, record.BetragEndMonat); break;
    // The unconfirmed end balance comes from the row's computed balance, not from the record.
    case kAccountUnconfirmedEnd: SetPrintAmount(cell, row.balance); break;
    case kAccountResult: SetPrintAmount(cell, row.result); break;
    case kAccountUnconfirmedResult: SetPrintAmount(cell, row.unconfirmedResult); break;
    case kAccountActive: SetPrintYesNo(cell, record.KontoAktiv != 0); break;
    case kAccountInterest: SetPrintAmount(cell, record.ZinsenMonat); break;
    // The month's interest counts as computed only when CalcZins is set; otherwise the cell gets
    // 0.
    case kAccountComputedInterest: SetPrintAmount(cell, record.CalcZins != 0 ? record.ZinsenMonat : 0.0); break;
    case kAccountGap: SetPrintAmount(cell, row.hasGap ? row.gap : 0.0); break;
    default: break;
  }
}

double CContractPrintRow::SignedAmount() const {
  // Only expenses count negative; every other type keeps its Betrag as it is.
  return contract_->Typ == kContractExpense ? -contract_->Betrag : contract_->Betrag;
}

void CContractPrintRow::GetPrintValue(int variableId, CPrintCell& cell) const {
  const CVertrag& contract = *contract_;
  switch (variableId) {
    case kContractName: SetPrintText(cell, contract.Bezeichnung); break;
    case kContractAbs: SetPrintAmount(cell, std::fabs(contract.Betrag)); break;
    case kContractPos: SetPrintSide(cell, SignedAmount(), true); break;
    case kContractNeg: SetPrintSide(cell, SignedAmount(), false); break;
    // The monthly average is the signed amount times the payments per year over 12: an expense of
    // 300 paid 4 times a year gives -100.
    case kContractYearAverage: SetPrintAmount(cell, SignedAmount() * contract.AnzZahlungen / 12.0); break;
    case kContractMonth: SetPrintMonth(cell, contract.MonatId); break;
    case kContractCategory: SetPrintText(cell, names_->Category(contract.KategorieId), contract.KategorieId); break;
    // Confirmed directly: no confirmation of its payments is required.
    case kContractDirect: SetPrintYesNo(cell, contract.CheckErforderlich == 0); break;
    case kContractFirstMonth: SetPrintMonth(cell, contract.FirstMonat); break;
    case kContractLastMonth: SetPrintMonth(cell, contract.LastMonat); break;
    case kContractFirstDue: SetPrintDate(cell, contract.ErsteFaelligkeit); break;
    // A row with a zero due date prints the contract's next due date instead.
    case kContractDueInMonth: SetPrintDate(cell, row_->due.IsZero() ? contract.NaechsteFaelligkeit : row_->due); break;
    case kContractFrequency: SetPrintText(cell, FrequencyText(contract)); break;
    case kContractPaymentsPerYear: SetPrintCount(cell, contract.AnzZahlungen); break;
    case kContractPaymentDays: SetPrintCount(cell, contract.ZahlungInTagen); break;
    case kContractAccount: SetPrintText(cell, names_->Account(contract.KontoId), contract.KontoId); break;
    case kContractFromAccount:
      // From and to account are only filled for transfers, and a transfer's source account is its
      // KontoId.
      if (contract.Typ == kContractTransfer) SetPrintText(cell, names_->Account(contract.KontoId), contract.KontoId);
      break;
    case kContractToAccount:
      if (contract.Typ == kContractTransfer)
        SetPrintText(cell, names_->Account(contract.TarKontoId), contract.TarKontoId);
      break;
    default: break;
  }
}

void CClosingPrintRow::GetPrintValue(int variableId, CPrintCell& cell) const {
  const CClosingRow& row = *row_;
  switch (variableId) {
    // group_ is the group text ClosingPrintRows picked for the row, and the cell also gets the
    // row's kind.
    case kClosingGroup: SetPrintText(cell, *group_, row.kind); break;
    case kClosingDescription: SetPrintText(cell, row.text, row.id); break;
    // The kind of booking is what its group names.
    case kClosingType: SetPrintText(cell, *group_, row.kind); break;
    // Through ClosingAmount an account of the uncaptured group prints its difference, every other
    // row its signed value.
    case kClosingAbs: SetPrintAmount(cell, std::fabs(ClosingAmount(row))); break;
    case kClosingPos: SetPrintSide(cell, ClosingAmount(row), true); break;
    case kClosingNeg: SetPrintSide(cell, ClosingAmount(row), false); break;
    // Summary rows have neither confirmation state, so they print No here.
    case kClosingConfirmedFlag: SetPrintYesNo(cell, row.state == kClosingConfirmed); break;
    case kClosingConfirmedAbs: SetPrintResult(cell, row, kClosingConfirmed, 0); break;
    case kClosingConfirmedPos: SetPrintResult(cell, row, kClosingConfirmed, 1); break;
    case kClosingConfirmedNeg: SetPrintResult(cell, row, kClosingConfirmed, -1); break;
    case kClosingUnconfirmedAbs: SetPrintResult(cell, row, kClosingUnconfirmed, 0); break;
    case kClosingUnconfirmedPos: SetPrintResult(cell, row, kClosingUnconfirmed, 1); break;
    case kClosingUnconfirmedNeg: SetPrintResult(cell, row, kClosingUnconfirmed, -1); break;
    default: break;
  }
}

std::vector<CClosingPrintRow> ClosingPrintRows(const std::vector<CClosingRow>& closing) {
  // Maps each kind and state to the text of its first group row; the pointers point into closing
  // and are only used while this function runs.
  std::map<std::pair<int, int>, const std::string*> groups;
  for (const CClosingRow& row : closing)
    if (row.IsGroup()) groups.try_emplace({row.kind, row.state}, &row.text);
  std::vector<CClosingPrintRow> rows;
  for (const CClosingRow& row : closing) {
    // Group headers and the "-" and "=" lines are dropped; every other row becomes one print row,
    // in input order.
    if (row.IsGroup() || row.IsSpacer()) continue;
    auto group = groups.find({row.kind, row.state});
    // A row without a group of its own state takes the confirmed group of its kind. An unconfirmed
    // row whose kind has only a confirmed header gets that header, and with no header at all its
    // own text stands as the group.
    if (group == groups.end()) group = groups.find({row.kind, kClosingConfirmed});
    rows.emplace_back(row, group != groups.end() ? *group->second : row.text);
  }
  return rows;
}
