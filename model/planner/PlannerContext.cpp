/*
 * Implements the context's access to the book data: operations, month collections and the book's
 * month bounds come from CBookData. Whether a month needs loading combines the load window with
 * the month's loaded flag. Loading goes through the book data for the current book.
 */
#include "model/planner/PlannerContext.h"

#include <algorithm>
#include <stdexcept>

#include "model/BookData.h"
#include "model/planner/PlannerOperations.h"

IPlannerOperations& CPlannerContext::Operations() {
  IPlannerOperations* operations = bookData_.PlannerOperations();
  if (!operations) throw std::logic_error("Der Aktionsplaner hat keine Buchhaltungsoperationen");
  return *operations;
}

bool CPlannerContext::HasOperations() const { return bookData_.PlannerOperations() != nullptr; }

CBestandsdatenList& CPlannerContext::Accounts() { return bookData_.MonthCollections().accounts; }

CVertragList& CPlannerContext::Contracts() { return bookData_.MonthCollections().contracts; }

// The later of the two wins; with firstMonthReached_ at 0 the book's own first month stands, e.g.
// book from 3, reached 5 gives 5.
int CPlannerContext::FirstExistingMonth() const {
  return std::max(bookData_.Book().FirstExistMonatId, firstMonthReached_);
}

int CPlannerContext::LastExistingMonth() const { return bookData_.Book().LastExistMonatId; }

CLoadWindow CPlannerContext::Window() const {
  return {bookData_.Book().FirstLoadMonatId, bookData_.Book().LastLoadMonatId};
}

// Example: window 5 to 8, month 3 unloaded gives true; month 6 or any id 0 or below gives false.
bool CPlannerContext::NeedsLoading(int monthId) const {
  return monthId > 0 && OutsideWindow(monthId) && !IsLoaded(monthId);
}

bool CPlannerContext::IsLoaded(int monthId) const {
  const CMonatList* months = bookData_.Months();
  const CMonat* month = months ? months->FindMonth(monthId) : nullptr;
  return month && month->loaded;
}

void CPlannerContext::LoadMonth(int monthId) {
  CMonatList* months = bookData_.Months();
  const CMonat* month = months ? months->FindMonth(monthId) : nullptr;
  // A missing, already loaded or deleted month is skipped, so repeated calls never load a month
  // twice.
  if (!month || month->loaded || month->IsDeleted()) return;
  bookData_.LoadMonth(bookData_.CurrentBookId(), monthId);
}
