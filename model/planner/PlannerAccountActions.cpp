/*
 * Account actions of the planner, each called with the values of its problem. The carry actions
 * read a record's changeFlags and require one problem per set flag. Those problems in turn require
 * per-month copy or remove problems. Copy and remove require problem 41 when a month must be
 * loaded; the park action, registered as the value-0 alternative for problems 14 and 17, instead
 * ORs the mask onto the record at the window's boundary. The propagation actions clear a record's
 * flags only in runs that may load months.
 */
#include "model/planner/PlannerAccountActions.h"

#include <algorithm>

#include "accounting/Bestandsdaten.h"
#include "model/planner/PlannerOperations.h"
#include "model/StringTable.h"

using namespace planner_problem;

bool AddAccountFlagConditions(CBestandsdaten& account, CConditionSet& conditions) {
  // Returning true for a deleted record counts it as work, so CCarryAccountsAction does not fall
  // back to problem 99 and the run goes on to the store.
  if (account.IsDeleted()) return true;  // the store deletes its row
  const int flags = account.changeFlags;
  const CPlannerValues values{.key = account.PostenId, .month = account.MonatId, .record = &account};
  if (flags & kAccountChangeMasterData) Require(conditions, kAccountMasterData, values);
  if (flags & kAccountChangeCheck) Require(conditions, kAccountCheckSettings, values);
  if (flags & kAccountChangeStartBalance) Require(conditions, kAccountStartBalance, values);
  // The range problem carries FirstMonatId as month and LastMonatId as from. An account valid from
  // month 5 to month 9 gives month 5 and from 9.
  if (flags & kAccountChangeRange) {
    CPlannerValues range = values;
    range.month = account.FirstMonatId;
    range.from = account.LastMonatId;
    Require(conditions, kAccountRange, range);
  }
  if (flags & kAccountChangeInterest) Require(conditions, kInterestSettings, values);
  // Only these five bits count as work; any other bit set in changeFlags yields false.
  return (flags & (kAccountChangeMasterData | kAccountChangeCheck | kAccountChangeStartBalance | kAccountChangeRange |
                   kAccountChangeInterest)) != 0;
}

void CCarryAccountsAction::AddConditions(const CPlannerValues&, CConditionSet& conditions) {
  bool work = false;
  // Records with PostenId 0 are skipped.
  for (CBestandsdaten& account : Context().Accounts())
    if (account.PostenId != 0 && AddAccountFlagConditions(account, conditions)) work = true;
  // Problem 99 has no solving action, so the whole carry problem fails and CarryAll neither stores
  // nor unloads.
  if (!work) Require(conditions, kNever, {});
}

void CCarryAccountAction::AddConditions(const CPlannerValues& values, CConditionSet& conditions) {
  IPlannerOperations& operations = Context().Operations();
  // Find is given a lookup of (key, month) through the operations. When no record is found, no
  // conditions are added.
  CBestandsdaten* account = account_.Find(Context(), values.key, values.month,
                                          [&] { return operations.FindAccount(values.key, values.month); });
  if (account) AddAccountFlagConditions(*account, conditions);
}

void CAccountPropagationAction::Act(const CPlannerValues& values) {
  // In runs that cannot load, the flags stay pending, so the parked parts are carried on by a
  // later run that may load.
  if (Context().LoadingAllowed() && values.Account()) values.Account()->changeFlags = 0;
}

void CAccountMasterDataAction::AddConditions(const CPlannerValues& values, CConditionSet& conditions) {
  // Every existing month except the source gets a copy restricted to the master-data bit. With
  // existing months 1 to 12 and a record in month 4, that makes 11 copies.
  for (int month = Context().FirstExistingMonth(); month > 0 && month <= Context().LastExistingMonth(); ++month)
    if (month != values.month)
      Require(conditions, kAccountCopy,
              {.key = values.key, .month = month, .from = values.month, .mask = kAccountChangeMasterData});
}

namespace {

// STRING 110 about the account, asked once and remembered under
// PostenId × 108; true for Yes.
bool FollowingMonthsWanted(CPlannerContext& context, const CPlannerValues& values) {
  const CBestandsdaten* account = values.Account();
  // The answer is remembered under PostenId × kQuestionAccountChanges, and the record's
  // Bezeichnung fills the text. Without a record the text is an empty string.
  return context.Questions().AskString(MessageKind::Question, values.key * kQuestionAccountChanges, 110,
                                       MessageButtons::YesNo, AskMode::Remember,
                                       account ? account->Bezeichnung : std::string()) == kAnswerYes;
}

}  // namespace

void CAccountCheckSettingsAction::AddConditions(const CPlannerValues& values, CConditionSet& conditions) {
  // Only months after the record's month are reached. Each copy carries only the check-settings
  // bit, and the question is skipped entirely when NoQuestions is set.
  for (int month = values.month + 1; month > 0 && month <= Context().LastExistingMonth(); ++month)
    if (Context().NoQuestions() || FollowingMonthsWanted(Context(), values))
      Require(conditions, kAccountCopy,
              {.key = values.key, .month = month, .from = values.month, .mask = kAccountChangeCheck});
}

void CAccountStartBalanceAction::AddConditions(const CPlannerValues& values, CConditionSet& conditions) {
  // The first month of the book has no month before it to close.
  if (values.month - 1 >= Context().FirstExistingMonth())
    Require(conditions, kAccountCopy,
            {.key = values.key, .month = values.month - 1, .from = values.month, .mask = kAccountChangeStartBalance});
  // A month that cannot be loaded now is corrected when its change is
  // carried on by a run that may load it.
  Allow(conditions, kCorrection, {.key = values.key, .month = values.month});
}

void CAccountInterestAction::AddConditions(const CPlannerValues& values, CConditionSet& conditions) {
  IPlannerOperations& operations = Context().Operations();
  // The request's record is preferred, and the lookup is used only without one.
  CBestandsdaten* account = values.Account() ? values.Account() : operations.FindAccount(values.key, values.month);
  if (!account) return;
  const CMonthSpan span = operations.InterestMonths(*account);
  // A first month of 0 means the record has no interest period, so nothing is carried.
  if (span.first == 0) return;
  const int first = std::max(span.first, Context().FirstExistingMonth());
  const int lastExisting = Context().LastExistingMonth();
  // A last month of 0 leaves the period open up to the last existing month. For a span of 3 to 0,
  // existing months 1 to 12 and a record in month 5, months 3, 4 and 6 to 12 receive copies.
  const int last = span.last == 0 ? lastExisting : std::min(span.last, lastExisting);
  // The interest period and fixed costs are what this problem carries on;
  // like the check settings they go without a question after new months.
  for (int month = first; month <= last; ++month)
    if (month != values.month && (Context().NoQuestions() || FollowingMonthsWanted(Context(), values)))
      Require(conditions, kAccountCopy,
              {.key = values.key, .month = month, .from = values.month, .mask = kAccountChangeInterest});
  // The periods are booked anew once every month holds the new settings.
  Allow(conditions, kCorrection, {.key = values.key, .month = values.month});
}

void CAccountCopyAction::AddConditions(const CPlannerValues& values, CConditionSet& conditions) {
  RequireLoaded(conditions, Context(), values.month);
}

void CAccountCopyAction::Act(const CPlannerValues& values) {
  // Month ids start at 1, so a month of 0 or below has no record to copy into.
  if (values.month <= 0) return;
  IPlannerOperations& operations = Context().Operations();
  CBestandsdaten* source =
      source_.Find(Context(), values.key, values.from, [&] { return operations.FindAccount(values.key, values.from); });
  if (!source) return;
  // The source's own flags are narrowed to the mask for the call, so PropagateAccount copies only
  // what this problem carries. The full pending set is restored afterwards.
  WithPendingFlags(*source, values.mask, [&] { operations.PropagateAccount(*source, values.month); });
}

void CAccountRangeAction::AddConditions(const CPlannerValues& values, CConditionSet& conditions) {
  const CLoadWindow window = Context().Window();
  for (int month = Context().FirstExistingMonth(); month > 0 && month <= Context().LastExistingMonth(); ++month) {
    CPlannerValues target{.key = values.key, .month = month, .mask = kAccountChangeRange};
    // Take a range of 5 to 9 in months 1 to 12. Months 1 to 4 and 10 to 12 get removals, and 5 to
    // 9 get copies. With from 0 the range is open, so every month from 5 on is copied.
    if (month < values.month || (values.from != 0 && month > values.from)) {
      Require(conditions, kAccountRemove, target);
    } else {
      target.from = RangeSourceMonth(window, month);
      Require(conditions, kAccountCopy, target);
    }
  }
}

void CParkAccountChangeAction::Act(const CPlannerValues& values) {
  const int boundary = BoundaryMonth(Context().Window(), values.month);
  // A month inside the window has no boundary, so nothing is parked.
  if (boundary == 0) return;
  IPlannerOperations& operations = Context().Operations();
  if (CBestandsdaten* account = target_.Find(Context(), values.key, boundary,
                                             [&] { return operations.FindAccount(values.key, boundary); }))
    account->changeFlags |= values.mask;
}

void CAccountRemoveAction::AddConditions(const CPlannerValues& values, CConditionSet& conditions) {
  RequireLoaded(conditions, Context(), values.month);
}

void CAccountRemoveAction::Act(const CPlannerValues& values) {
  // The record is looked up anew in each month, and a month without one is left as it is.
  if (CBestandsdaten* account = Context().Operations().FindAccount(values.key, values.month)) account->MarkDeleted();
}

void CAccountRemoveOnwardsAction::AddConditions(const CPlannerValues& values, CConditionSet& conditions) {
  // Starting at the later of the requested and the first existing month skips months before the
  // book begins. The month > 0 guard stops the loop when there are no months.
  for (int month = std::max(values.month, Context().FirstExistingMonth());
       month > 0 && month <= Context().LastExistingMonth(); ++month)
    Require(conditions, kAccountRemove, {.key = values.key, .month = month});
}
