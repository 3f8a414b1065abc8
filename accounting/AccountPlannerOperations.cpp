#include "accounting/AccountPlannerOperations.h"

#include <algorithm>

#include "accounting/AccountComputation.h"
#include "accounting/AccountInterest.h"
#include "model/BookData.h"

void CAccountPlannerOperations::PropagateAccount(CBestandsdaten& source, int monthId) {
  BookDataOf().Accounts()->PropagateAccount(source, monthId, source.changeFlags);
}

// A request renewing a contract's due entries in every month corrects its
// account once per month, and each correction walks to the account's end;
// in a batch the walk is made once from the earliest month, which leaves the
// same balances, as a walk only depends on the records and entries it reads.
void CAccountPlannerOperations::CorrectAccount(int postenId, int monthId) {
  const CAccountContext context = AccountContextOf(BookDataOf());
  const int walkFrom = batchDepth_ > 0 ? WalkOfCorrection(context, postenId, monthId) : -1;
  if (walkFrom < 0) {
    MakeGatheredWalk(postenId);
    ::CorrectAccount(context, postenId, monthId);
    return;
  }
  if (walkFrom == 0) return;
  const auto [gathered, added] = gatheredWalks_.emplace(postenId, walkFrom);
  if (!added) gathered->second = std::min(gathered->second, walkFrom);
}

void CAccountPlannerOperations::MakeGatheredWalk(int postenId) {
  const auto gathered = gatheredWalks_.find(postenId);
  if (gathered == gatheredWalks_.end()) return;
  const int from = gathered->second;
  gatheredWalks_.erase(gathered);
  Recompute(AccountContextOf(BookDataOf()), postenId, from);
}

void CAccountPlannerOperations::EndAccountBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  while (!gatheredWalks_.empty()) MakeGatheredWalk(gatheredWalks_.begin()->first);
}

CMonthSpan CAccountPlannerOperations::InterestMonths(const CBestandsdaten& account) {
  const CMonthRange months = AccountInterestMonths(account);
  return {months.first, months.last};
}
