/*
 * Checks the contract screen's values, completes them and derives the pending change flags, and
 * handles the questions about entries that depend on a contract when it leaves months or is
 * deleted. DependentEntries filters the contract's entries month by month and feeds the counts
 * that AskAboutDependentEntries puts to the user. The answer is kept in the planner's question
 * store under PostenId times kQuestionContractEntries, where later planner runs find it.
 * MonthsLeftByChange compares the stored and the completed edited ranges, so a caller asks with
 * AskAboutEntriesLeft before ApplyContractChange and unlinks with KeepEntriesLeft after it.
 */
#include "accounting/ContractChecks.h"

#include <algorithm>
#include <utility>

#include "accounting/Vorgang.h"
#include "model/planner/ActionPlanner.h"
#include "model/planner/PlannerOperations.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "model/planner/QuestionStore.h"

// The checks run in order, and the first failure shows its message and refuses. An existing
// contract skips the name check, and a namesake with the same PostenId raises no question.
bool CheckContractChange(CVertragList& contracts, const CVertragRow& edited, bool isNew) {
  if (edited.Bezeichnung.empty()) {
    WarningString(125);
    return false;
  }
  // Only a nonzero day cycle needs a positive number of payments; with ZahlungInTagen 0,
  // AnzZahlungen is not checked here.
  if (edited.ZahlungInTagen != 0 && edited.AnzZahlungen <= 0) {
    WarningString(134);
    return false;
  }
  // One message covers both cases, and the missing account wins when a transfer also lacks its
  // target.
  if (edited.KontoId == 0 || (edited.Typ == kContractTransfer && edited.TarKontoId == 0)) {
    WarningText(edited.KontoId == 0 ? kContractWithoutAccountText : kTransferWithoutTargetText);
    return false;
  }
  if (!isNew) return true;
  const CVertrag* namesake = contracts.FindContractByName(edited.Bezeichnung, kAllLoadedMonths);
  if (namesake && namesake->PostenId != edited.PostenId)
    return QuestionString(130, MessageButtons::YesNo, edited.Bezeichnung) == kAnswerYes;
  return true;
}

namespace {

// LastMonat is left out here; ContractChangeFlags compares it separately.
bool MasterDataDiffers(const CVertragRow& a, const CVertragRow& b) {
  return a.Typ != b.Typ || a.Bezeichnung != b.Bezeichnung || a.LaufZeit != b.LaufZeit ||
         a.LaufZeitMonate != b.LaufZeitMonate || a.FirstMonat != b.FirstMonat;
}

bool PaymentDataDiffers(const CVertragRow& a, const CVertragRow& b) {
  return a.Betrag != b.Betrag || a.KategorieId != b.KategorieId || a.ErsteFaelligkeit != b.ErsteFaelligkeit ||
         a.AnzZahlungen != b.AnzZahlungen || a.ZahlungInTagen != b.ZahlungInTagen ||
         a.Rueckstellung != b.Rueckstellung || a.CheckErforderlich != b.CheckErforderlich ||
         a.KontoId != b.KontoId || a.TarKontoId != b.TarKontoId;
}

// The screen's values with what follows from them.
CVertragRow Completed(const CVertragRow& edited) {
  CVertragRow values = edited;
  // ZahlungInTagen 0 with AnzZahlungen 12 gives no reserve, AnzZahlungen 4 gives one, and any day
  // cycle gives one.
  values.Rueckstellung = values.ZahlungInTagen != 0 || values.AnzZahlungen != 12 ? 1 : 0;
  if (values.LaufZeitMonate <= 0) {
    values.LaufZeit = 0;
    values.LaufZeitMonate = 0;
  }
  // For example, FirstMonat 30 with LaufZeitMonate 12 gives LastMonat 41; 0 leaves the contract
  // open-ended, which MonthsLeftByChange reads as the book's last existing month.
  values.LastMonat = values.LaufZeit != 0 ? values.FirstMonat + values.LaufZeitMonate - 1 : 0;
  return values;
}

}  // namespace

int ContractChangeFlags(const CVertragRow& stored, const CVertragRow& edited) {
  int flags = 0;
  if (MasterDataDiffers(stored, edited)) flags |= kContractChangeMasterData;
  if (PaymentDataDiffers(stored, edited)) flags |= kContractChangePayment;
  // A range change also sets the master data bit, so kContractChangeRange never comes alone.
  if (stored.LastMonat != edited.LastMonat || stored.FirstMonat != edited.FirstMonat)
    flags |= kContractChangeMasterData | kContractChangeRange;
  return flags;
}

void ApplyContractChange(CVertrag& record, const CVertragRow& edited) {
  const CVertragRow values = Completed(edited);
  // The flags compare the record before the copy below overwrites it, so these two steps must stay
  // in this order. The flags are added to those still pending and never cleared here.
  record.changeFlags |= ContractChangeFlags(record, values);
  record.CopyContractColumnsFrom(values);
  record.renewDueEntries = 1;
}

CVorgangList::CEntries DependentEntries(CVorgangList& entries, CVertragList& contracts, int postenId, int monthId) {
  const CVertrag* record = contracts.FindContract(postenId, monthId);
  // A deleted record is passed on as none, so CountsForContract judges the entry without a
  // contract record.
  if (record && record->IsDeleted()) record = nullptr;
  CVorgangList::CEntries dependent;
  for (CVorgang* entry : entries.EntriesOfContract(postenId, monthId))
    if (entry->Typ != kEntryReserveShare && entry->CountsForContract(record)) dependent.push_back(entry);
  return dependent;
}

int CountDependentEntries(CVorgangList& entries, CVertragList& contracts, int postenId, int firstMonthId,
                          int lastMonthId) {
  int count = 0;
  // The range is inclusive; a first month after the last gives 0.
  for (int monthId = firstMonthId; monthId <= lastMonthId; ++monthId)
    count += static_cast<int>(DependentEntries(entries, contracts, postenId, monthId).size());
  return count;
}

namespace {

CVertrag* FirstLiveRecord(CVertragList& contracts, int postenId) {
  CVertrag* first = nullptr;
  // Ties on MonatId keep the record found first in list order.
  for (CVertrag& record : contracts)
    if (!record.IsDeleted() && record.PostenId == postenId && (!first || record.MonatId < first->MonatId))
      first = &record;
  return first;
}

// STRING 109 when entries depend on the contract; the answer is what
// request 29 reads. Without dependent entries "No" is set, so nothing is
// asked later. False on Cancel.
bool AskAboutDependentEntries(CQuestionStore& questions, int postenId, int dependent) {
  // Each contract gets its own answer slot through this key.
  const int key = postenId * kQuestionContractEntries;
  if (dependent == 0) {
    questions.SetAnswer(key, kAnswerNo);
    return true;
  }
  // An earlier answer (or a Cancel) must not decide this deletion.
  questions.ForgetAnswer(key);
  const int answer = questions.AskString(MessageKind::Question, key, 109, MessageButtons::YesNoCancel,
                                         AskMode::Remember, dependent);
  if (answer == kAnswerYes || answer == kAnswerNo) return true;
  // A Cancel is not remembered, so a later question starts again.
  questions.ForgetAnswer(key);
  return false;
}

}  // namespace

std::vector<int> MonthsLeftByChange(const CHaushaltsbuchRow& book, const CVertragRow& stored,
                                    const CVertragRow& edited) {
  // For example, a book with existing months 10 to 40 and a stored contract from 5 with LastMonat
  // 0 gives 10 to 40; an edited first month 15 leaves months 10 to 14.
  const auto rangeOf = [&book](const CVertragRow& contract) {
    const int last = contract.LastMonat != 0 ? std::min(contract.LastMonat, book.LastExistMonatId)
                                             : book.LastExistMonatId;
    return std::pair{std::max(contract.FirstMonat, book.FirstExistMonatId), last};
  };
  const auto [oldFirst, oldLast] = rangeOf(stored);
  const auto [newFirst, newLast] = rangeOf(Completed(edited));
  std::vector<int> left;
  for (int monthId = oldFirst; monthId <= oldLast; ++monthId)
    if (monthId < newFirst || monthId > newLast) left.push_back(monthId);
  return left;
}

int AskAboutEntriesLeft(CBookData& bookData, int postenId, const std::vector<int>& monthsLeft) {
  CActionPlanner* planner = bookData.Planner();
  // Without a planner or a month left, the caller goes on with No and unlinks nothing.
  if (!planner || monthsLeft.empty()) return kAnswerNo;
  int dependent = 0;
  for (int monthId : monthsLeft)
    dependent += CountDependentEntries(*bookData.Entries(), *bookData.Contracts(), postenId, monthId, monthId);
  // Cancel becomes kAnswerOther, which ApplyContractEdit treats as a refusal.
  if (!AskAboutDependentEntries(planner->Questions(), postenId, dependent)) return kAnswerOther;
  return planner->Questions().GetAnswer(postenId * kQuestionContractEntries);
}

void KeepEntriesLeft(CBookData& bookData, int postenId, const std::vector<int>& monthsLeft) {
  IPlannerOperations* operations = bookData.PlannerOperations();
  // Without planner operations, the entries stay linked to the contract.
  if (!operations) return;
  for (int monthId : monthsLeft)
    for (CVorgang* entry : DependentEntries(*bookData.Entries(), *bookData.Contracts(), postenId, monthId))
      operations->UnlinkEntryFromContract(*entry);
}

int DeleteContractCompletely(CBookData& bookData, int postenId) {
  CActionPlanner* planner = bookData.Planner();
  CVertrag* first = FirstLiveRecord(*bookData.Contracts(), postenId);
  if (!planner || !first) return 0;
  const CHaushaltsbuchRow& book = bookData.Book();
  // A contract valid from before the book's first month starts there.
  const int firstMonth = std::max({first->FirstMonat, book.FirstExistMonatId, 1});
  if (firstMonth < book.FirstLoadMonatId || book.LastLoadMonatId < book.LastExistMonatId) {
    WarningString(114);
    return 0;
  }
  // Refusing here leaves the record and the stored answers unchanged.
  if (QuestionString(113, MessageButtons::YesNo) != kAnswerYes) return 0;
  const int dependent =
      CountDependentEntries(*bookData.Entries(), *bookData.Contracts(), postenId, firstMonth, book.LastExistMonatId);
  if (!AskAboutDependentEntries(planner->Questions(), postenId, dependent)) return 0;
  // The record is marked only after every question was answered, and the planner receives it
  // already marked.
  first->MarkDeleted();
  return planner->Run(CActionPlanner::kDeleteContract, *first);
}
