/*
 * Carries out the entry screen's create, change and delete on the book's entries. Apply runs the
 * month checks, the account check and the move question in that order. It then either writes the
 * values and moves the entry to its capture month, or, for a contract's due entry, has PayInMonth
 * rewrite the due-month and payment-month records of that payment and delete the others. Every
 * path collects the accounts of each touched month before and after the change, sorts them without
 * repeats and recomputes them. CEntryEditor holds only a reference to the book data.
 */
#include "accounting/EntryEdit.h"

#include <algorithm>

#include "model/BookData.h"
#include "model/Clock.h"
#include "model/Messages.h"
#include "model/MonthMath.h"
#include "storage/Format.h"

namespace {

// Sorting first lets std::unique remove every repeat, not only neighbouring ones.
void SortUnique(std::vector<CAccountMonth>& accounts) {
  std::sort(accounts.begin(), accounts.end());
  accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
}

// The records that stand for the same due payment as `edited`: the
// contract's live entries (not the monthly share) due in the same month on
// the same due date, wherever they live.
std::vector<CVorgang*> RecordsOfDuePayment(CVorgangList& entries, const CVorgang& edited) {
  std::vector<CVorgang*> records;
  for (CVorgang& entry : entries) {
    // Keeps live entries of the same contract and leaves out reserve shares and other due months;
    // `edited` itself is included when it is live.
    if (!entry.IsLive() || entry.RefVertragPostenId != edited.RefVertragPostenId) continue;
    if (entry.Typ == kEntryReserveShare || entry.DueMonthId() != edited.DueMonthId()) continue;
    if (entry.FaelligDatum == edited.FaelligDatum) records.push_back(&entry);
  }
  return records;
}

}  // namespace

CEntryValues ValuesOfEntry(const CVorgang& entry) {
  CEntryValues values;
  values.Typ = entry.Typ;
  values.Bezeichnung = entry.Bezeichnung;
  values.KategorieId = entry.KategorieId;
  values.Betrag = entry.Betrag;
  values.Datum = entry.Datum;
  values.Bestaetigt = entry.Bestaetigt;
  values.Sonder = entry.Sonder;
  values.BetrKontoId = entry.BetrKontoId;
  values.SrcKontoId = entry.SrcKontoId;
  values.TarKontoId = entry.TarKontoId;
  return values;
}

void WriteEntryValues(CVorgang& entry, const CEntryValues& values) {
  entry.Typ = values.Typ;
  entry.Bezeichnung = TruncateUtf8(values.Bezeichnung, kEntryNameLength);
  entry.KategorieId = values.KategorieId;
  entry.Betrag = values.Betrag;
  entry.Datum = values.Datum;
  entry.Bestaetigt = values.Bestaetigt;
  entry.Sonder = values.Sonder;
  // A transfer keeps only its source and target, and every other type keeps only its affected
  // account, so a type change leaves no stale account behind.
  const bool transfer = values.Typ == kEntryTransfer;
  entry.BetrKontoId = transfer ? 0 : values.BetrKontoId;
  entry.SrcKontoId = transfer ? values.SrcKontoId : 0;
  entry.TarKontoId = transfer ? values.TarKontoId : 0;
  entry.changed = 1;
}

void AddAffectedAccounts(const CVorgang& entry, std::vector<CAccountMonth>& into) {
  // Adds one pair per account the entry touches, in the entry's current month; callers call it
  // before and after a change to catch both states.
  for (int accountId : entry.AccountIds()) into.push_back({accountId, entry.MonatId});
}

CEntryEditor::CEntryEditor(CBookData& book) : book_(book) {}

CVorgang& CEntryEditor::NewScreenEntry() {
  CVorgang& entry = book_.Entries()->NewEntry(*book_.Database(), book_.CurrentBookId(), book_.Book().AktMonatId);
  entry.Bestaetigt = 1;
  entry.Datum = Today();
  entry.BetrKontoId = book_.Book().HauptKontoId;
  return entry;
}

bool CEntryEditor::IsLoaded(int monthId) const {
  // Month 0 is never loaded, so a zero capture date is always refused.
  return monthId >= book_.Book().FirstLoadMonatId && monthId <= book_.Book().LastLoadMonatId && monthId > 0;
}

bool CEntryEditor::CheckChange(const CVorgang& entry, const CDate& date, bool isNew) const {
  return CheckMonths(entry, date) && ConfirmMove(entry, date, isNew);
}

bool CEntryEditor::CheckMonths(const CVorgang& entry, const CDate& date) const {
  // A zero date maps to month 0, which IsLoaded refuses, giving STRING 116.
  if (!IsLoaded(date.IsZero() ? 0 : MonthIdOfDate(date))) {
    WarningString(116);
    return false;
  }
  // TerminMonatId is negative on a payment record that points back to its due month and positive
  // on a due record that points to its payment month; either way its magnitude is the linked
  // month.
  const int linkedMonth = entry.TerminMonatId < 0 ? -entry.TerminMonatId : entry.TerminMonatId;
  if (linkedMonth != 0 && !IsLoaded(linkedMonth)) {
    WarningString(118, MonthLabel(linkedMonth));
    return false;
  }
  return true;
}

bool CEntryEditor::ConfirmMove(const CVorgang& entry, const CDate& date, bool isNew) const {
  const int newMonth = MonthIdOfDate(date);
  // New entries, and moves into the entry's own month or linked month, need no question; otherwise
  // the change goes ahead only on Yes.
  if (!isNew && newMonth != entry.MonatId && newMonth != entry.TerminMonatId)
    return QuestionString(117, MessageButtons::YesNo, MonthLabel(newMonth)) == kAnswerYes;
  return true;
}

bool CheckEntryAccounts(const CEntryValues& values) {
  const bool transfer = values.Typ == kEntryTransfer;
  const bool missing = transfer ? values.SrcKontoId == 0 || values.TarKontoId == 0
                                : (values.Typ == kEntryIncome || values.Typ == kEntryExpense) && values.BetrKontoId == 0;
  if (missing) WarningText(transfer ? kTransferWithoutAccountsText : kEntryWithoutAccountText);
  return !missing;
}

CEntryChange CEntryEditor::Apply(CVorgang& entry, const CEntryValues& values, bool isNew) {
  CEntryChange change;
  // The months first, then the accounts, and only then the question.
  if (!CheckMonths(entry, values.Datum) || !CheckEntryAccounts(values) || !ConfirmMove(entry, values.Datum, isNew))
    return change;
  CVorgangList& entries = *book_.Entries();
  const int newMonth = MonthIdOfDate(values.Datum);
  // Accounts are recorded before any write, so the old month and the old accounts are recomputed
  // too.
  AddAffectedAccounts(entry, change.affected);
  CVorgang* result = &entry;
  // Only a contract's due entry (not the reserve share) takes the payment path, and only when it
  // changes month or is already linked to a payment month; otherwise it is written and moved like
  // any other entry.
  if (entry.RefersToContract() && entry.Typ != kEntryReserveShare &&
      (newMonth != entry.MonatId || entry.TerminMonatId != 0)) {
    result = &PayInMonth(entry, values, newMonth, change.affected);
  } else {
    WriteEntryValues(entry, values);
    // MoveToMonth returns the record that now stands for the entry, which can differ from `entry`.
    result = &entries.MoveToMonth(entry, newMonth);
  }
  entries.Reindex(entry);  // accounts and month may have changed
  entries.Reindex(*result);
  AddAffectedAccounts(*result, change.affected);
  SortUnique(change.affected);
  change.applied = true;
  change.entry = result;
  RecomputeAffectedAccounts(AccountContextOf(book_), change.affected);
  return change;
}

// Due month a, payment month b: the due record in a points to b, a record in
// b points back to a; records of the same payment elsewhere go. A copy in b
// is made when b has none.
CVorgang& CEntryEditor::PayInMonth(CVorgang& edited, const CEntryValues& values, int paymentMonth,
                                   std::vector<CAccountMonth>& affected) {
  CVorgangList& entries = *book_.Entries();
  // The due month and the matching records are taken before the values are written, so the search
  // uses the edited record as it stood.
  const int dueMonth = edited.DueMonthId();
  const std::vector<CVorgang*> records = RecordsOfDuePayment(entries, edited);
  WriteEntryValues(edited, values);
  CVorgang* standing = nullptr;
  for (CVorgang* record : records) {
    entries.Reindex(*record);
    // Each record's accounts are added both before and after its rewrite, including records about
    // to be deleted.
    AddAffectedAccounts(*record, affected);
    // Example: due in March and paid in April. The March record gets TerminMonatId April, an April
    // record gets minus March, and a record of the same payment in February is deleted. Paying in
    // the due month clears the link and keeps the due record.
    if (record->MonatId == dueMonth) {
      WriteEntryValues(*record, values);
      record->TerminMonatId = dueMonth == paymentMonth ? 0 : paymentMonth;
      if (dueMonth == paymentMonth) standing = record;
    } else if (record->MonatId == paymentMonth) {
      WriteEntryValues(*record, values);
      record->TerminMonatId = -dueMonth;
      standing = record;
    } else {
      record->MarkDeleted();
    }
    AddAffectedAccounts(*record, affected);
  }
  // When no record stands in the payment month, a copy of the edited entry is appended there with
  // a new PostenId and a back link to the due month.
  if (standing != nullptr) return *standing;
  CVorgang& payment = entries.AppendCopy(edited, paymentMonth);
  payment.PostenId = entries.NewPostenId(*book_.Database(), book_.CurrentBookId());
  payment.TerminMonatId = -dueMonth;
  return payment;
}

CEntryChange CEntryEditor::Delete(CVorgang& entry) {
  CEntryChange change;
  // Accounts are taken before deletion; only this entry is marked, and other records of the same
  // payment stay.
  AddAffectedAccounts(entry, change.affected);
  entry.MarkDeleted();  // lookups leave deleted entries out; no key changed
  SortUnique(change.affected);
  change.applied = true;
  RecomputeAffectedAccounts(AccountContextOf(book_), change.affected);
  return change;
}
