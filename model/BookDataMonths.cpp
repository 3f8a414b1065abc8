/*
 * Changes which months a book has and which of them are held in memory. SetRange plans the new
 * range, asks before each deletion, creates and announces new months, then lets the planner reload
 * the window or applies it directly, and finishes with a save. When months are only appended after
 * a fully loaded tail and nothing is parked, the months before the loading window stay unloaded;
 * statements collected in earlierMonthStatements_ raise their items' last month at the next save.
 * The window helpers keep book_'s load bounds and the months' in-window flags in step.
 */
#include "model/BookData.h"

#include <algorithm>
#include <map>

#include "model/Clock.h"
#include "model/Messages.h"
#include "model/MonthMath.h"
#include "model/MonthWindow.h"
#include "storage/StrFormat.h"

namespace {

// The last month of each item as its loaded records give it (they all hold
// the same one).
template <class List, class LastMonth>
std::map<int, int> LastMonthsOf(const List& list, LastMonth lastMonth) {
  std::map<int, int> months;
  for (const auto& record : list)
    if (!record.IsDeleted()) months.emplace(record.PostenId, lastMonth(record));
  return months;
}

// One statement per item whose last month grew: its rows in the months
// before firstLoaded that still hold the old last month get the new one.
template <class List, class LastMonth>
void AddEarlierMonthStatements(const List& list, LastMonth lastMonth, const std::map<int, int>& before,
                               const char* sql, int bookId, int firstLoaded, std::vector<std::string>& statements) {
  const std::map<int, int> after = LastMonthsOf(list, lastMonth);
  // An item missing afterwards, or whose last month did not grow, gets no statement; with 12
  // before and 14 after, the statement gets 14, the book, the item, firstLoaded and 12, in that
  // order.
  for (const auto& [postenId, was] : before) {
    const auto now = after.find(postenId);
    if (now != after.end() && now->second > was)
      statements.push_back(StrFormat(sql, now->second, bookId, postenId, firstLoaded, was));
  }
}

int AccountLastMonth(const CBestandsdaten& account) { return account.LastMonatId; }
int ContractLastMonth(const CVertrag& contract) { return contract.LastMonat; }

}  // namespace

bool CBookData::AppendsWithoutEarlierMonths(const CMonthRangePlan& plan) const {
  const int oldLast = book_.LastExistMonatId;
  // Refused when anything is deleted, nothing is created or the first new id is not past the old
  // last month; with an old last month of 20, creating 21 and 22 passes.
  if (!plan.deleteIds.empty() || plan.createIds.empty() || plan.createIds.front() <= oldLast) return false;
  // The old last month must lie inside the loading window.
  if (book_.FirstLoadMonatId > oldLast || book_.LastLoadMonatId < oldLast) return false;
  // From the later of the first loaded and first existing month up to the old last one, every
  // month must exist and be loaded.
  for (int monthId = std::max(book_.FirstLoadMonatId, book_.FirstExistMonatId); monthId <= oldLast; ++monthId) {
    const CMonat* month = months_->FindMonth(monthId);
    if (!month || !month->loaded) return false;
  }
  // Any nonzero change flag, or a contract with renewDueEntries set, counts as parked and forces
  // the full reload path.
  const bool parked =
      std::any_of(accounts_->begin(), accounts_->end(), [](const CBestandsdaten& a) { return a.changeFlags != 0; }) ||
      std::any_of(contracts_->begin(), contracts_->end(),
                  [](const CVertrag& c) { return c.changeFlags != 0 || c.renewDueEntries != 0; });
  return !parked;
}

int CBookData::SetRange(int first, int last) {
  EnsureMonthCollections();
  // A book counts as having months only when its first id is set and months_ is not empty;
  // otherwise the plan starts from 0 and 0.
  const bool hasMonths = book_.FirstExistMonatId != 0 && months_->Count() > 0;
  const CMonthRangePlan plan =
      PlanMonthRange(hasMonths ? book_.FirstExistMonatId : 0, hasMonths ? book_.LastExistMonatId : 0, first, last);
  if (!plan.valid) return 0;
  // A book's first months are created unannounced and the whole range becomes the window, with no
  // planner run and no save.
  if (!hasMonths) {
    CreateMonths(plan.createIds, false);
    book_.FirstExistMonatId = book_.FirstLoadMonatId = first;
    book_.LastExistMonatId = book_.LastLoadMonatId = last;
    return 1;
  }
  // On a declined deletion the deletions confirmed before it in this call are already applied in
  // memory.
  if (!AskAndDeleteMonths(plan.deleteIds, first)) return 0;
  // Appending months only lengthens the items that run on; the months
  // before the loading window then gain nothing but that last month, which
  // is written to their rows directly instead of loading and storing each
  // of them.
  const bool appendOnly = planner_ && AppendsWithoutEarlierMonths(plan);
  std::map<int, int> accountsBefore, contractsBefore;
  if (appendOnly) {
    // Taken before the new months extend the items, so the later comparison sees what grew.
    accountsBefore = LastMonthsOf(*accounts_, AccountLastMonth);
    contractsBefore = LastMonthsOf(*contracts_, ContractLastMonth);
  }
  CreateMonths(plan.createIds, true);
  book_.FirstExistMonatId = first;
  book_.LastExistMonatId = last;
  // The window is stretched to the new last month; its first month stays.
  book_.LastLoadMonatId = last;
  // With no deletion and no creation no reload or save follows; only book_'s range fields were
  // set.
  if (plan.deleteIds.empty() && plan.createIds.empty()) return 1;
  months_->ExtendIntoMonth(last, book_.LastExistMonatId, book_, MonthCollections());
  if (appendOnly) {
    const int firstLoaded = book_.FirstLoadMonatId;
    AddEarlierMonthStatements(*accounts_, AccountLastMonth, accountsBefore, CBestandsdaten::kExtendEarlierMonthsSql,
                              currentBookId_, firstLoaded, earlierMonthStatements_);
    AddEarlierMonthStatements(*contracts_, ContractLastMonth, contractsBefore, CVertrag::kExtendEarlierMonthsSql,
                              currentBookId_, firstLoaded, earlierMonthStatements_);
    // The planner is kept from the months before firstLoaded, which the collected statements
    // cover.
    planner_->RunReloadProblemFrom(firstLoaded);
  } else if (planner_) {
    planner_->RunReloadProblem(false);
  } else {
    months_->MarkWindow(book_.FirstLoadMonatId, book_.LastLoadMonatId);
    ApplyWindow(currentBookId_);
  }
  // The save also runs the collected statements and then clears them.
  SaveCurrentBook(currentBookId_);
  return 1;
}

bool CBookData::AskAndDeleteMonths(const std::vector<int>& deleteIds, int first) {
  for (int monthId : deleteIds) {
    if (QuestionString(121, MessageButtons::YesNo, MonthLabel(monthId)) != kAnswerYes) return false;
    months_->DeleteMonth(monthId, first, MonthCollections());
    // A month before first raises the first existing month past it, any other lowers the last
    // below it; with first 5, deleting month 3 sets the first existing month to 4, and the window
    // is then clipped to the months left.
    if (monthId < first)
      book_.FirstExistMonatId = monthId + 1;
    else
      book_.LastExistMonatId = monthId - 1;
    SetLoadWindow(WindowWithinMonths({book_.FirstLoadMonatId, book_.LastLoadMonatId}, book_.FirstExistMonatId,
                                     book_.LastExistMonatId));
  }
  return true;
}

void CBookData::CreateMonths(const std::vector<int>& createIds, bool announce) {
  for (int monthId : createIds) {
    if (announce) WarningString(122, MonthLabel(monthId));
    // Taken before Create, so each extension starts from the last month that existed before this
    // one.
    const int previousLast = book_.LastExistMonatId;
    months_->Create(monthId, book_);
    months_->ExtendIntoMonth(monthId, previousLast, book_, MonthCollections());
  }
}

void CBookData::UnloadMonthFromWindow(int monthId) {
  SetLoadWindow(WindowWithoutMonth({book_.FirstLoadMonatId, book_.LastLoadMonatId}, monthId, book_.AktMonatId));
}

void CBookData::LoadMonthIntoWindow(int monthId) {
  SetLoadWindow(WindowWithMonth({book_.FirstLoadMonatId, book_.LastLoadMonatId}, monthId, book_.AktMonatId));
}

void CBookData::SetLoadWindow(const CLoadWindow& window) {
  book_.FirstLoadMonatId = window.first;
  book_.LastLoadMonatId = window.last;
  // Only bounds and flags change here; ApplyWindow does the loading and dropping.
  months_->MarkWindow(window.first, window.last);
}

void CBookData::ApplyWindow(int bookId) {
  // LoadMonth and DropMonth change records and flags but not the month list being iterated.
  for (CMonat& month : *months_) {
    // LoadMonth and DropMonth keep the month's loaded flag; a month that is
    // to be deleted is not read back.
    if (month.inWindow && !month.loaded && !month.IsDeleted())
      LoadMonth(bookId, month.MonatId);
    else if (!month.inWindow && month.loaded)
      DropMonth(month.MonatId);
  }
}

int CBookData::CurrentMonthAtStart() {
  // Today's month comes from the installed clock; the plan yields the new current-month settings
  // and the range to apply.
  const CCurrentMonthUpdate update = PlanCurrentMonthAtStart(
      {book_.AktMonatUser, book_.AktMonatId, book_.AnzAngelegteMonate}, book_.FirstExistMonatId,
      book_.LastExistMonatId, TodayMonthId());
  book_.AktMonatUser = update.settings.AktMonatUser;
  book_.AktMonatId = update.settings.AktMonatId;
  book_.AnzAngelegteMonate = update.settings.AnzAngelegteMonate;
  // The settings are in book_ before SetRange, so its save writes them; when the range is
  // unchanged SetRange saves nothing and they stay in memory only.
  return SetRange(update.rangeFirst, update.rangeLast);
}
