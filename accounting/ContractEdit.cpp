/*
 * Drives the contract screen over the book data: it clears remembered answers when the screen
 * opens, makes the contract shown, applies edits with their checks and questions, and stores.
 * ApplyContractEdit checks the values, asks about entries in months the contract leaves, writes
 * the values, unlinks the entries on Yes, and hands the record to the planner to carry into other
 * months.
 */
#include "accounting/ContractEdit.h"

#include "accounting/ContractChecks.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "model/planner/ActionPlanner.h"

void BeginContractScreen(CBookData& bookData) {
  // Answers from an earlier session of the screen must not decide questions of this one.
  if (CActionPlanner* planner = bookData.Planner()) planner->Questions().Clear();
}

CVertrag& NewScreenContract(CBookData& bookData, const CContractImportValues* importRecord) {
  const CHaushaltsbuchRow& book = bookData.Book();
  CVertragList& contracts = *bookData.Contracts();
  if (importRecord)
    return ContractFromImport(contracts, *bookData.Database(), bookData.CurrentBookId(), book.AktMonatId,
                              *importRecord);
  CVertrag& contract = contracts.NewContract(*bookData.Database(), bookData.CurrentBookId(), book.AktMonatId);
  // A new contract pays over the book's main account unless the user picks another.
  contract.KontoId = book.HauptKontoId;
  return contract;
}

bool ApplyContractEdit(CBookData& bookData, CVertrag& record, const CVertragRow& edited, bool isNew) {
  if (!CheckContractChange(*bookData.Contracts(), edited, isNew)) return false;
  const std::vector<int> monthsLeft =
      isNew ? std::vector<int>{} : MonthsLeftByChange(bookData.Book(), record, edited);
  const int entriesLeft = AskAboutEntriesLeft(bookData, record.PostenId, monthsLeft);
  // On Cancel nothing has been written yet.
  if (entriesLeft != kAnswerYes && entriesLeft != kAnswerNo) return false;
  ApplyContractChange(record, edited);
  if (entriesLeft == kAnswerYes) KeepEntriesLeft(bookData, record.PostenId, monthsLeft);
  CActionPlanner* planner = bookData.Planner();
  if (!planner) return true;
  // A new contract's changes question is answered Yes in advance.
  if (isNew) planner->Questions().SetAnswer(record.PostenId * kQuestionContractChanges, kAnswerYes);
  planner->Run(CActionPlanner::kCarryContract, record);
  return true;
}

void StoreContractScreen(CBookData& bookData) {
  CActionPlanner* planner = bookData.Planner();
  // When the planner's run returns nonzero, storing is left to it; otherwise, and without a
  // planner, every loaded month is stored directly.
  if (planner && planner->Run(CActionPlanner::kCarryContracts)) return;
  bookData.StoreMonths(bookData.CurrentBookId(), kAllLoadedMonths);
}
