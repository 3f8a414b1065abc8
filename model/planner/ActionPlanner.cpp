/*
 * Turns a planner request into engine problems and executes their solutions. Each Run overload
 * picks a problem number and takes the key, month and record from its argument. BeginRun checks
 * that the accounting's operations are registered and sets whether the run may load months. Solve
 * then asks module_ for a solution tree and executes it inside one account batch. The bulk
 * requests end by storing and unloading. The reload entry points mark the loading window first and
 * carry everything on with the question mode swapped for the run.
 */
#include "model/planner/ActionPlanner.h"

#include <memory>
#include <stdexcept>

#include "model/planner/PlannerActionBase.h"
#include "model/planner/PlannerActions.h"
#include "model/planner/PlannerOperations.h"

using namespace planner_problem;

// Every action registered here keeps a reference to context_, so the context must be built, from
// the same book data, before the actions are registered.
CActionPlanner::CActionPlanner(CBookData& bookData) : bookData_(bookData), context_(bookData) {
  RegisterPlannerActions(module_, context_);
}

CActionPlanner::~CActionPlanner() = default;

void CActionPlanner::BeginRun(int requestType) {
  // Loading is allowed only for the three bulk types. In the single-record types 5, 6, 7, 19 and
  // 29 the load-month action fails, so a change for a month outside the window cannot load that
  // month.
  if (!context_.HasOperations()) throw std::logic_error("Der Aktionsplaner hat keine Buchhaltungsoperationen");
  context_.SetLoadingAllowed(requestType == kCarryAccounts || requestType == kCarryContracts ||
                             requestType == kCarryEverything);
  context_.BeginRun();
}

int CActionPlanner::Solve(int problemNumber, int key, int month, void* record) {
  CAIStdProb problem(key, month, 0.0, 0.0, record);
  const std::unique_ptr<CSolutionTree> tree(module_.Problem(problemNumber, &problem));
  // An unsolvable problem returns 0 before any batch is opened, so nothing is executed.
  if (!tree) return 0;
  IPlannerOperations& operations = context_.Operations();
  // The catch closes the batch before rethrowing, so BeginAccountBatch and EndAccountBatch stay
  // paired even when an action throws.
  operations.BeginAccountBatch();
  try {
    module_.Execute(tree.get());
  } catch (...) {
    operations.EndAccountBatch();
    throw;
  }
  operations.EndAccountBatch();
  return 1;
}

int CActionPlanner::CarryAll(int problemNumber) {
  // Storing follows only a solved problem. When no record has pending work, problem 1 or 2
  // requires problem 99, Solve returns 0 and nothing is stored.
  if (!Solve(problemNumber, 0, 0, nullptr)) return 0;
  StoreAndUnload();
  return 1;
}

int CActionPlanner::Run(int requestType) {
  switch (requestType) {
    case kCarryAccounts:
      BeginRun(requestType);
      return CarryAll(kCarryAccounts);
    case kCarryContracts:
      BeginRun(requestType);
      return CarryAll(kCarryContracts);
    case kCarryEverything:
      BeginRun(requestType);
      // Accounts are carried before contracts; the value returned is that of the contracts problem
      // alone, and neither step stores.
      Solve(kCarryAccounts, 0, 0, nullptr);
      return Solve(kCarryContracts, 0, 0, nullptr);
    default: return 0;
  }
}

int CActionPlanner::Run(int requestType, CBestandsdaten& account) {
  switch (requestType) {
    case kCarryAccount:
      BeginRun(requestType);
      return Solve(kAccountCarry, account.PostenId, account.MonatId, &account);
    case kDeleteAccount:
      BeginRun(requestType);
      // Removal starts at the account's first month (FirstMonatId), not at the month of the record
      // passed in.
      return Solve(kAccountRemoveOnwards, account.PostenId, account.FirstMonatId, &account);
    default: return 0;
  }
}

int CActionPlanner::Run(int requestType, CVertrag& contract) {
  switch (requestType) {
    case kCarryContract:
      BeginRun(requestType);
      return Solve(kContractCarry, contract.PostenId, contract.MonatId, &contract);
    case kDeleteContract:
      BeginRun(requestType);
      // As for accounts, removal starts at the contract's FirstMonat.
      return Solve(kContractRemoveOnwards, contract.PostenId, contract.FirstMonat, &contract);
    default: return 0;
  }
}

int CActionPlanner::Run(int requestType, CVorgang& entry) {
  if (requestType != kCorrectEntry) return 0;
  // A transfer moves two accounts; every other entry the one it affects.
  const int accounts[2] = {entry.Typ == 5 ? entry.SrcKontoId : entry.BetrKontoId, entry.Typ == 5 ? entry.TarKontoId : 0};
  // An entry that names no account returns 0 without beginning a run.
  if (accounts[0] == 0 && accounts[1] == 0) return 0;
  BeginRun(requestType);
  int solved = 0;
  // Each nonzero account is corrected in the entry's month, and the result is 1 when at least one
  // correction was solved. A non-transfer gives {BetrKontoId, 0}, so only one Solve runs.
  for (int account : accounts)
    if (account != 0 && Solve(kCorrection, account, entry.MonatId, nullptr)) solved = 1;
  return solved;
}

int CActionPlanner::LoadMonth(int monthId) {
  // Skips BeginRun and so its operations check: loading is switched on just for this one problem
  // 41 and switched off again after it.
  if (!context_.IsLoaded(monthId)) {
    context_.SetLoadingAllowed(true);
    context_.BeginRun();
    Solve(kLoadMonth, monthId, monthId, nullptr);
    context_.SetLoadingAllowed(false);
  }
  // Checked again because the solve need not have loaded the month.
  return context_.IsLoaded(monthId) ? 1 : 0;
}

void CActionPlanner::StoreAndUnload() {
  // Every loaded month of the current book is stored before any month is dropped. The loop guard
  // month > 0 keeps it from running when there is no first existing month.
  bookData_.StoreMonths(bookData_.CurrentBookId(), kAllLoadedMonths);
  // Months the run loaded outside the window leave memory again.
  for (int month = context_.FirstExistingMonth(); month > 0 && month <= context_.LastExistingMonth(); ++month)
    if (context_.OutsideWindow(month) && context_.IsLoaded(month)) bookData_.DropMonth(month);
}

void CActionPlanner::RunReloadProblemFrom(int firstMonth) {
  // The bound holds for this run only, however it ends.
  struct CReachedMonth {
    CPlannerContext& context;
    ~CReachedMonth() { context.SetFirstMonthReached(0); }
  } reached{context_};
  context_.SetFirstMonthReached(firstMonth);
  RunReloadProblem(false);
}

void CActionPlanner::RunReloadProblem(bool askQuestions) {
  const CHaushaltsbuchRow& book = bookData_.Book();
  // Marking and applying the window happen before the operations check, so months are loaded and
  // dropped even when nothing can be carried on yet.
  bookData_.Months()->MarkWindow(book.FirstLoadMonatId, book.LastLoadMonatId);
  bookData_.ApplyWindow(bookData_.CurrentBookId());
  // Before the accounting registered its operations nothing can be carried
  // on; the parked flags stay for a later run.
  if (!context_.HasOperations()) return;
  // The previous question mode is restored on both exits. askQuestions false makes the run set
  // NoQuestions to true.
  const bool noQuestions = context_.NoQuestions();
  context_.SetNoQuestions(!askQuestions);
  try {
    Run(kCarryEverything);
  } catch (...) {
    context_.SetNoQuestions(noQuestions);
    throw;
  }
  context_.SetNoQuestions(noQuestions);
}
