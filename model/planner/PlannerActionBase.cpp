/*
 * Converts between engine problems and CPlannerValues and builds conditions from them. Each
 * CPlannerAction answers GetConditions and Perform by converting its problem with ValuesOf and
 * passing the values to AddConditions or Act, returning 0 both times.
 */
#include "model/planner/PlannerActionBase.h"

#include "model/planner/PlannerOperations.h"

CPlannerValues ValuesOf(CAIProblem* problem) {
  const auto* values = static_cast<const CAIStdProb*>(problem);
  // A null problem yields all-zero values.
  if (!values) return {};
  // from and mask travel as doubles and are cut to whole numbers.
  return {values->m_iFirst, values->m_iSecond, static_cast<int>(values->m_dFirst),
          static_cast<int>(values->m_dSecond), values->m_pData};
}

namespace {

CAIStdProb ProblemOf(const CPlannerValues& values) {
  // from and mask go into the problem's double slots, and ValuesOf truncates them back to int.
  return CAIStdProb(values.key, values.month, values.from, values.mask, values.record);
}

}  // namespace

void Require(CConditionSet& conditions, int problemNumber, const CPlannerValues& values) {
  CAIStdProb problem = ProblemOf(values);
  conditions.NewProblem(problemNumber, &problem);
}

void Allow(CConditionSet& conditions, int problemNumber, const CPlannerValues& values) {
  CAIStdProb problem = ProblemOf(values);
  conditions.NewMayProblem(problemNumber, &problem);
}

void RequireLoaded(CConditionSet& conditions, const CPlannerContext& context, int monthId) {
  // For problem 41 the key holds the month id itself.
  if (context.NeedsLoading(monthId)) Require(conditions, planner_problem::kLoadMonth, {.key = monthId});
}

int BoundaryMonth(const CLoadWindow& window, int monthId) {
  // Take a window from 3 to 8. Month 1 gives 3, month 10 gives 8, and month 5 gives 0.
  if (monthId < window.first) return window.first;
  if (monthId > window.last) return window.last;
  return 0;
}

int RangeSourceMonth(const CLoadWindow& window, int monthId) {
  // A month before the window or inside it may be copied from any loaded month.
  return monthId > window.last ? window.last : kAnyLoadedMonth;
}

int CPlannerAction::GetConditions(CAIProblem* problem, CConditionSet* conditions) {
  AddConditions(ValuesOf(problem), *conditions);
  return 0;
}

int CPlannerAction::Perform(CAIProblem* problem) {
  Act(ValuesOf(problem));
  return 0;
}
