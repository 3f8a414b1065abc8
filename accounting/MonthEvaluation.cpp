/*
 * Brings months into memory through the planner, evaluates one month's closing into its month
 * record, refreshes the whole book's closing figures, and keeps the closing screen's month and
 * options in its mask record. EvaluateMonth needs the month in memory before SumUncomputedAccounts
 * and the closing can read its records, so PrepareMonth does both in that order and stops at the
 * first failure.
 */
#include "accounting/MonthEvaluation.h"

#include "accounting/AccountComputation.h"
#include "model/BookData.h"
#include "model/planner/ActionPlanner.h"
#include "storage/MaskData.h"

bool BringIntoMemory(CBookData& bookData, const CMonat& month) {
  if (month.loaded) return true;
  CActionPlanner* planner = bookData.Planner();
  // A month already loaded needs no planner; otherwise only a LoadMonth result of 1 counts as
  // loaded, and without a planner the month cannot be brought in.
  return planner && planner->LoadMonth(month.MonatId) == 1;
}

bool BringMonthsIntoMemory(CBookData& bookData, int first, int last) {
  CMonatList* months = bookData.Months();
  if (!months) return false;
  bool all = true;
  for (int monthId = first; monthId <= last; ++monthId) {
    const CMonat* month = months->FindMonth(monthId);
    // Missing or deleted months are skipped without making the result false, and a failure does
    // not end the loop, so every other month is still tried.
    if (month && !month->IsDeleted() && !BringIntoMemory(bookData, *month)) all = false;
  }
  return all;
}

namespace {

// The month's records with the account sums the closing reads, computed
// when no screen has done it yet.
bool PrepareMonth(CBookData& bookData, const CMonat* month) {
  if (!month || month->IsDeleted() || !BringIntoMemory(bookData, *month)) return false;
  SumUncomputedAccounts(*bookData.Entries(), *bookData.Accounts(), month->MonatId);
  return true;
}

}  // namespace

std::optional<CMonthClosing> EvaluateMonth(CBookData& bookData, int monthId, const CClosingOptions& options) {
  CMonatList* months = bookData.Months();
  CMonat* month = months ? months->FindMonth(monthId) : nullptr;
  if (!PrepareMonth(bookData, month)) return std::nullopt;
  CMonthClosing closing(bookData.MonthCollections(), monthId, options);
  closing.WriteSums(*month);
  // The growth is what the assets of the month after add to this month's;
  // the last month (or one before a month not in memory) keeps its own.
  const CMonat* after = months->FindMonth(monthId + 1);
  // The month after is only closed when it is already loaded and not deleted; it is never brought
  // in here, so otherwise the month's Zuwachs stays as it was.
  if (after && after->loaded && !after->IsDeleted()) {
    const CMonthClosing next(bookData.MonthCollections(), monthId + 1, options);
    month->Zuwachs = next.Sums().assets - closing.Sums().assets;
  }
  return closing;
}

void RefreshClosingFigures(CBookData& bookData) {
  if (bookData.Months()) CloseLoadedMonths(*bookData.Months(), bookData.MonthCollections());
}

namespace {

CMaskData& ClosingRecord(CMaskDataList& masks, int currentMonthId) {
  if (CMaskData* found = masks.FindMask(kClosingScreenMask)) return *found;
  CMaskData& made = masks.NewMask(kClosingScreenMask);
  // A new record starts on the current month, so a first read reports that month.
  made.FirstFilterMonatId = currentMonthId;
  return made;
}

}  // namespace

CClosingChoice ReadClosingChoice(CMaskDataList& masks, int currentMonthId) {
  const CMaskData& record = ClosingRecord(masks, currentMonthId);
  CClosingChoice choice;
  // A stored month of 0 falls back to the current month.
  choice.monthId = record.FirstFilterMonatId != 0 ? record.FirstFilterMonatId : currentMonthId;
  choice.options.accountFilter = record.FilterKontoId;
  choice.options.stocks = record.VoraeteVerbrauch != 0;
  choice.options.evenedOut = record.Jahresdurschnitt != 0;
  choice.options.onDueDates = record.VertragTermingenau != 0;
  return choice;
}

void WriteClosingChoice(CMaskDataList& masks, const CClosingChoice& choice) {
  CMaskData& record = ClosingRecord(masks, choice.monthId);
  record.FirstFilterMonatId = choice.monthId;
  record.FilterKontoId = choice.options.accountFilter;
  record.VoraeteVerbrauch = choice.options.stocks ? 1 : 0;
  record.Jahresdurschnitt = choice.options.evenedOut ? 1 : 0;
  record.VertragTermingenau = choice.options.onDueDates ? 1 : 0;
}
