/*
 * Defines the correction and load-month actions and registers all planner actions with the module.
 * Every action receives the same context. The load-month condition is what ties a run's loading
 * permission to the problems that need a month loaded.
 */
#include "model/planner/PlannerActions.h"

#include <memory>

#include "model/planner/PlannerAccountActions.h"
#include "model/planner/PlannerContractActions.h"
#include "model/planner/PlannerOperations.h"

using namespace planner_problem;

void CCorrectionAction::AddConditions(const CPlannerValues& values, CConditionSet& conditions) {
  // A month outside the window must be loaded before its account can be corrected.
  RequireLoaded(conditions, Context(), values.month);
}

// Here key is the account id and month the month to correct from.
void CCorrectionAction::Act(const CPlannerValues& values) { Context().Operations().CorrectAccount(values.key, values.month); }

void CLoadMonthAction::AddConditions(const CPlannerValues&, CConditionSet& conditions) {
  // Problem 99 has no solving action, so loading fails in runs that may not load. Problems that
  // depend on it then cannot use the loading path.
  if (!Context().LoadingAllowed()) Require(conditions, kNever, {});
}

// For problem 41, key carries the month id.
void CLoadMonthAction::Act(const CPlannerValues& values) { Context().LoadMonth(values.key); }

namespace {

template <class Action, class... Args>
void Register(IAI_Module& module, Args&&... args) {
  // The module takes ownership on registration.
  auto action = std::make_unique<Action>(std::forward<Args>(args)...);
  module.NewSolutionEdge(action.release());
}

}  // namespace

void RegisterPlannerActions(IAI_Module& module, CPlannerContext& context) {
  using EWhat = CContractEntriesAction::EWhat;
  Register<CCarryAccountsAction>(module, context);
  Register<CCarryContractsAction>(module, context);
  Register<CUnusedAction>(module, context);
  Register<CCarryAccountAction>(module, context);
  Register<CAccountMasterDataAction>(module, context);
  Register<CAccountCheckSettingsAction>(module, context);
  Register<CAccountStartBalanceAction>(module, context);
  Register<CAccountInterestAction>(module, context);
  Register<CAccountCopyAction>(module, context);
  Register<CAccountRangeAction>(module, context);
  // The same park class is registered twice, once for problem 14 and once for problem 17, as the
  // value-0 counterpart of copy and remove.
  Register<CParkAccountChangeAction>(module, kAccountCopy, context);
  Register<CParkAccountChangeAction>(module, kAccountRemove, context);
  Register<CAccountRemoveAction>(module, context);
  Register<CAccountRemoveOnwardsAction>(module, context);
  Register<CContractMasterDataAction>(module, context);
  Register<CContractFollowingAction>(module, context);
  Register<CContractPreviousAction>(module, context);
  Register<CContractCopyAction>(module, context);
  Register<CParkContractChangeAction>(module, context);
  Register<CCarryContractAction>(module, context);
  Register<CContractRangeAction>(module, context);
  Register<CContractRemoveAction>(module, context);
  Register<CContractRemoveOnwardsAction>(module, context);
  Register<CDueEntriesAction>(module, context);
  // Three instances of one class, told apart by their EWhat, serve three different problems.
  Register<CContractEntriesAction>(module, EWhat::DeleteDue, context);
  Register<CContractEntriesAction>(module, EWhat::KeepDue, context);
  Register<CContractEntriesAction>(module, EWhat::DeleteAll, context);
  Register<CCorrectionAction>(module, context);
  Register<CLoadMonthAction>(module, context);
}
