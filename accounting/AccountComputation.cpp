/*
 * Computes account balances month by month from the entries and keeps correction entries that book
 * the gap to a confirmed start balance. Recompute builds a CAccountWalk, which groups the live
 * records from a start month by account, sorts them by month, resets them, and computes each
 * account over its run of consecutive months. For each run, the entries are summed, interest is
 * booked, and each start balance is carried from the month before, possibly asking whether to keep
 * a differing confirmed balance. CorrectAccount and SetConfirmedBalance turn a record's correction
 * request into a correction entry, or its removal, in the month before, then recompute. Entry
 * changes report touched account-months, and each account is recomputed from its earliest touched
 * month.
 */
#include "accounting/AccountComputation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "accounting/AccountInterest.h"
#include "accounting/EntryEdit.h"
#include "model/planner/ActionPlanner.h"
#include "model/BookData.h"
#include "model/MonthMath.h"
#include "model/StringTable.h"

namespace {

constexpr double kCent = 0.01;

// A correction is stored as a positive amount with the type carrying the sign: an expense of 25 is
// stored for an amount of -25.
void SetCorrectionAmount(CVorgang& correction, double amount, bool income) {
  correction.Typ = income ? kEntryIncome : kEntryExpense;
  correction.Betrag = income ? amount : -amount;
  correction.Bezeichnung = income ? kUncapturedIncome : kUncapturedExpenses;
  correction.changed = 1;
}

void DropCorrectionEntry(CVorgang& correction) {
  correction.MarkDeleted();
  correction.changed = 1;
}

using CRun = std::vector<CBestandsdaten*>;

void AddEntry(CBestandsdaten& record, const CVorgang& entry, int postenId) {
  if (entry.IsCorrection()) {
    // A correction counts with its sign, income plus and expense minus, and is kept apart from the
    // confirmed and unconfirmed sums; it is counted even if paid in another month.
    record.correctionAmount += entry.Typ == kEntryIncome ? entry.Betrag : -entry.Betrag;
    ++record.correctionEntries;
    return;
  }
  // Paid in another month: it counts there.
  if (entry.IsPaidInOtherMonth()) return;
  const CMovement movement = MovementOf(entry, postenId);
  if (!movement.counts) return;
  if (entry.Bestaetigt != 0) {
    record.confirmedIncome += movement.in;
    record.confirmedOutgoings += movement.out;
    ++record.confirmedEntries;
  } else {
    record.unconfirmedIncome += movement.in;
    record.unconfirmedOutgoings += movement.out;
    ++record.unconfirmedEntries;
  }
}

// The entries of the run's months up to the account's last month, from
// the entries' index by account and month.
void CollectEntries(CVorgangList& entries, int postenId, const CRun& run) {
  // The first record's LastMonatId bounds the run, and 0 means the account has no last month.
  const int last = run.front()->LastMonatId;
  for (CBestandsdaten* record : run) {
    if (last != 0 && record->MonatId > last) break;
    // Entries are taken per month from the index, so a month's sums contain only entries of that
    // month.
    for (const CVorgang* entry : entries.EntriesOfAccount(postenId, record->MonatId))
      AddEntry(*record, *entry, postenId);
  }
}

// The sums of one record from its month's entries; its end balance stays.
void SumMonth(CVorgangList& entries, CBestandsdaten& record) {
  // The end balance is saved across the reset and put back, so a month summed outside a walk keeps
  // its stored end balance.
  const double endBalance = record.BetragEndMonat;
  record.ResetComputation();
  record.BetragEndMonat = endBalance;
  CollectEntries(entries, record.PostenId, CRun{&record});
}

// The records of every account concerned from the start month on, in month
// order, each account computed over its run of consecutive months.
class CAccountWalk {
 public:
  CAccountWalk(const CAccountContext& context, int postenId, int fromMonthId) : context_(context) {
    // Deleted records and months before fromMonthId are left out; kAllAccounts takes every
    // account.
    for (CBestandsdaten& record : context.accounts)
      if (!record.IsDeleted() && record.MonatId >= fromMonthId && (postenId == kAllAccounts || record.PostenId == postenId))
        records_[record.PostenId].push_back(&record);
    for (auto& [id, records] : records_)
      std::sort(records.begin(), records.end(), [](auto* a, auto* b) { return a->MonatId < b->MonatId; });
  }

  // Every concerned account from its first record on.
  void Run() {
    // Every collected record is reset first, including those after a gap, which then get no sums.
    for (auto& [id, records] : records_)
      for (CBestandsdaten* record : records) record->ResetComputation();
    for (auto& [id, records] : records_) ComputeAccount(id, ConsecutiveRun(records));
  }

 private:
  // The records from the first one on without a gap in the months; the
  // months after a gap cannot be carried on.
  static CRun ConsecutiveRun(const CRun& records) {
    CRun run;
    for (CBestandsdaten* record : records) {
      // Stops at the first gap: months 3, 4, 6 give the run 3, 4.
      if (!run.empty() && record->MonatId != run.back()->MonatId + 1) break;
      run.push_back(record);
    }
    return run;
  }

  void ComputeAccount(int postenId, const CRun& run) {
    if (run.empty()) return;
    // The whole run's entries are summed before any carry, since carrying reads the previous
    // month's complete sums.
    CollectEntries(context_.entries, postenId, run);
    for (std::size_t i = 0; i < run.size(); ++i) {
      CBestandsdaten& record = *run[i];
      record.computationState = kComputed;
      // Interest is booked before the carry, so the next month's carry sees this month's end
      // balance with interest.
      BookAccountInterest(context_, record);
      if (i > 0) CarryStartBalance(*run[i - 1], record);
    }
    // The last month has no successor to carry into, so its end balance is set directly from its
    // own computation.
    run.back()->BetragEndMonat = run.back()->ComputedEndBalance();
    for (CBestandsdaten* record : run)
      if (record->CheckErforderlich == 0) record->Bestaetigt = 1;
  }

  // The record starts with what the month before ends with, unless its
  // confirmed balance differs and the user keeps it by adjusting the month
  // before's correction.
  void CarryStartBalance(CBestandsdaten& previous, CBestandsdaten& record) {
    const double computed = previous.ComputedEndBalance();
    const bool differs = BalancesDiffer(record.Betrag, computed);
    // The question is asked only if the month before already has a correction entry and the
    // confirmed balance differs by a cent or more; otherwise the computed value overwrites the
    // start balance.
    if (previous.correctionEntries > 0 && record.Bestaetigt != 0 && differs)
      ResolveDifference(previous, record);
    else
      record.Betrag = computed;
    // The month before ends at whatever this month starts with, whether carried or kept.
    previous.BetragEndMonat = record.Betrag;
  }

  void ResolveDifference(CBestandsdaten& previous, CBestandsdaten& record) {
    // The question key is built from the month, so with Remember the answer is reused for that
    // month.
    const int answer = context_.questions.AskString(MessageKind::Question, record.MonatId * kQuestionCorrection,
                                                   127, MessageButtons::YesNo, AskMode::Remember,
                                                   MonthLabel(record.MonatId));
    CVorgang* correction = FindCorrectionEntry(context_.entries, previous.PostenId, previous.MonatId);
    if (answer == kAnswerYes) {
      // Yes keeps the confirmed balance by making the correction fill the gap: confirmed 130,
      // previous start 100, income 50 and outgoings 30 give 130 - 100 - 50 + 30 = 10.
      previous.correctionAmount = record.Betrag - previous.Betrag - previous.confirmedIncome + previous.confirmedOutgoings;
      if (correction) UpdateCorrectionAmount(*correction, previous.correctionAmount);
      return;
    }
    // No drops the correction and takes the computed end balance of the month before.
    if (correction) DropCorrectionEntry(*correction);
    previous.correctionEntries = 0;
    previous.correctionAmount = 0.0;
    record.Betrag = previous.ComputedEndBalance();
    // The confirmed balance is given up: the record no longer holds what
    // the user confirmed.
    record.Bestaetigt = 0;
  }

  // The name follows the type, so an entry turned into an income is not
  // shown as uncaptured expenses.
  static void UpdateCorrectionAmount(CVorgang& correction, double amount) {
    // An amount of 0 is stored as an income here, whereas BookCorrectionEntry stores 0 as an
    // expense.
    SetCorrectionAmount(correction, amount, amount >= 0.0);
  }

  const CAccountContext& context_;
  std::map<int, CRun> records_;
};

}  // namespace

// The cent is lowered by 1e-9, so a difference that floating point yields as 0.0099999999 still
// counts as a cent.
bool BalancesDiffer(double a, double b) { return std::fabs(a - b) >= kCent - 1e-9; }

CAccountContext AccountContextOf(CBookData& bookData) {
  const CHaushaltsbuchRow& book = bookData.Book();
  CActionPlanner* planner = bookData.Planner();
  // The planner's question store is preferred, so remembered answers are shared with the planner's
  // runs.
  CQuestionStore& questions = planner ? planner->Questions() : bookData.Questions();
  return CAccountContext{*bookData.Accounts(), *bookData.Entries(), questions, *bookData.Database(),
                         bookData.CurrentBookId(), CLoadWindow{book.FirstLoadMonatId, book.LastLoadMonatId}};
}

void SumUncomputedAccounts(CVorgangList& entries, CBestandsdatenList& accounts, int monthId) {
  // Records already computed by a walk are skipped, so their carried balances are not replaced.
  for (CBestandsdaten& record : accounts)
    if (record.MonatId == monthId && !record.IsDeleted() && record.computationState != kComputed)
      SumMonth(entries, record);
}

void Recompute(const CAccountContext& context, int postenId, int fromMonthId) {
  // Any other value is taken as a month id as given.
  const int from = fromMonthId == kFromFirstLoadedMonth ? context.window.first : fromMonthId;
  CAccountWalk(context, postenId, from).Run();
}

int WalkOfCorrection(const CAccountContext& context, int postenId, int monthId) {
  const CBestandsdaten* record = context.accounts.FindLiveAccount(postenId, monthId);
  const CBestandsdaten* previous = context.accounts.FindLiveAccount(postenId, monthId - 1);
  // The branches mirror CorrectAccount: no record but a previous one walks from the month before,
  // and neither gives 0.
  if (!record) return previous ? monthId - 1 : 0;
  if (!previous) return monthId;
  // With a request pending, -1 is returned because the booking reads sums that earlier walks
  // produce.
  return record->correctionRequest == kNoCorrection ? previous->MonatId : -1;
}

void CorrectAccount(const CAccountContext& context, int postenId, int monthId) {
  CBestandsdaten* record = context.accounts.FindLiveAccount(postenId, monthId);
  CBestandsdaten* previous = context.accounts.FindLiveAccount(postenId, monthId - 1);
  if (!record) {
    if (previous) Recompute(context, postenId, monthId - 1);
    return;
  }
  if (!previous) {
    Recompute(context, postenId, monthId);
    return;
  }
  if (record->correctionRequest == kBookCorrection) {
    // The month before is summed first so its confirmed income and outgoings are current before
    // the correction amount is worked out.
    SumMonth(context.entries, *previous);
    // The same gap as in ResolveDifference: start 100, income 50, outgoings 30 and confirmed 130
    // book an income of 10.
    BookCorrectionEntry(context, postenId, previous->MonatId,
                        record->Betrag - previous->Betrag - previous->confirmedIncome + previous->confirmedOutgoings);
  } else if (record->correctionRequest == kRemoveCorrection) {
    if (CVorgang* correction = FindCorrectionEntry(context.entries, postenId, previous->MonatId))
      DropCorrectionEntry(*correction);
  }
  // The request is cleared once it has been booked, so a later call only recomputes.
  record->correctionRequest = kNoCorrection;
  Recompute(context, postenId, previous->MonatId);
}

void SetConfirmedBalance(const CAccountContext& context, int postenId, int monthId, double amount,
                         int confirmed) {
  CBestandsdaten* record = context.accounts.FindLiveAccount(postenId, monthId);
  if (!record) return;
  // Confirming requests a booked correction; unconfirming requests removal of the correction in
  // the month before.
  record->correctionRequest = confirmed ? kBookCorrection : kRemoveCorrection;
  record->Bestaetigt = confirmed ? 1 : 0;
  record->Betrag = amount;
  CorrectAccount(context, postenId, monthId);
}

CVorgang* FindCorrectionEntry(CVorgangList& entries, int postenId, int monthId) {
  for (CVorgang* entry : entries.EntriesOfAccount(postenId, monthId))
    if (entry->IsCorrection() && entry->BetrKontoId == postenId) return entry;
  return nullptr;
}

CVorgang& BookCorrectionEntry(const CAccountContext& context, int postenId, int monthId, double amount) {
  CVorgang* correction = FindCorrectionEntry(context.entries, postenId, monthId);
  // A new entry gets its id, month, account, confirmation and a date on the first of the month
  // once; an existing one is reused and only its amount changes.
  if (!correction) {
    auto made = std::make_unique<CVorgang>();
    made->PostenId = context.entries.NewPostenId(context.database, context.bookId);
    made->MonatId = monthId;
    made->RefVertragPostenId = kCorrectionEntryRef;
    made->BetrKontoId = postenId;
    made->Bestaetigt = 1;
    const CDate::CYmd first = FirstDayOfMonth(monthId);
    made->Datum = CDate::FromYmd(first.year, first.month, first.day);
    correction = &context.entries.Append(std::move(made));
  }
  // A positive amount becomes an income; zero and negative amounts become an expense of the
  // absolute amount.
  SetCorrectionAmount(*correction, amount, amount > 0.0);
  return *correction;
}

void RecomputeAffectedAccounts(const CAccountContext& context, const std::vector<CAccountMonth>& affected) {
  std::map<int, int> fromMonth;  // account → earliest month touched
  for (const CAccountMonth& touched : affected) {
    auto [it, inserted] = fromMonth.emplace(touched.accountId, touched.monthId);
    // Keeps each account's earliest month: (7, 5) and (7, 3) give 3.
    if (!inserted) it->second = std::min(it->second, touched.monthId);
  }
  for (const auto& [accountId, from] : fromMonth)
    if (accountId != 0) Recompute(context, accountId, std::max(from, context.window.first));
}

void RecomputeAfterEntryChange(const CAccountContext& context, const CVorgang* before, const CVorgang& after) {
  std::vector<CAccountMonth> affected;
  // The old state is included so that accounts the entry no longer moves are recomputed as well.
  if (before) AddAffectedAccounts(*before, affected);
  AddAffectedAccounts(after, affected);
  RecomputeAffectedAccounts(context, affected);
}

double BalanceOnDay(const CAccountContext& context, const CBestandsdaten& record, const CDate& day) {
  double balance = record.Betrag;
  for (const CVorgang* entry : context.entries.EntriesOfAccount(record.PostenId, record.MonatId)) {
    // Unconfirmed entries and entries paid in another month are left out; an entry dated on the
    // day itself counts.
    if (entry->Bestaetigt == 0 || entry->IsPaidInOtherMonth() || day < entry->Datum) continue;
    const CMovement movement = MovementOf(*entry, record.PostenId);
    balance += movement.in - movement.out;
  }
  return balance;
}

CMovement MovementOf(const CVorgang& entry, int postenId) {
  switch (entry.Typ) {
    case kEntryIncome: return {entry.Betrag, 0.0, true};
    case kEntryExpense: return {0.0, entry.Betrag, true};
    case kEntryTransfer:
      // A transfer moves only the account at either end; one from and to the same account gives
      // equal in and out.
      return {entry.TarKontoId == postenId ? entry.Betrag : 0.0, entry.SrcKontoId == postenId ? entry.Betrag : 0.0,
              true};
    // Any other type yields counts false with no amounts.
    default: return {};
  }
}
