/*
 * Holds a book's forecast items, the per-month statistics they count, the rule for how far a
 * change recomputes them, and the list that loads, derives, projects and stores them. Open loads
 * the stored items and runs Start, which sets the months, builds account items, derives items,
 * computes statistics with amounts reset, lays the stored settings over them and projects once at
 * the end. Later changes go through Recompute, whose strength decides whether items are derived
 * again. Items are indexed by forecast key, and Store rewrites the book's rows in one transaction,
 * keeping the stored items that no current item replaces.
 */
#include "forecast/Ausblick.h"

#include <algorithm>
#include <unordered_set>

#include "model/BookData.h"
#include "model/MonthMath.h"
#include "storage/Database.h"
#include "storage/Format.h"
#include "storage/Schema.h"
#include "storage/Transaction.h"

void CAusblick::SetName(const std::string& name) { Bezeichnung = TruncateUtf8(name, kItemNameChars); }

// Amounts must arrive month by month. A new month id closes the open month first, and the first
// call after a reset (month 0) also zeroes the running total. For example, 10 and 5 in month A and
// then 7 in month B closes A with a sum of 15 before B opens.
void CAusblick::Count(int monthId, double amount) {
  if (statistics.month == 0) {
    statistics.total = 0.0;
    statistics.month = monthId;
  }
  if (monthId != statistics.month) {
    CloseMonth();
    statistics.month = monthId;
  }
  statistics.monthSum += amount;
  ++statistics.monthCount;
  statistics.monthOpen = true;
}

// The maximum month also records how many payments it had, which AmountPerPayment divides by. A
// MinBetrag of 0 counts as unset, so the next sum replaces it.
void CAusblick::CloseMonth() {
  if (!statistics.monthOpen) return;
  const double sum = statistics.monthSum;
  if (sum > MaxBetrag) {
    MaxBetrag = sum;
    statistics.countOfMax = statistics.monthCount;
  }
  if (sum < MinBetrag || MinBetrag == 0.0) MinBetrag = sum;
  statistics.total += sum;
  statistics.monthSum = 0.0;
  statistics.monthCount = 0;
  statistics.monthOpen = false;
}

// The divisor is at least 1, so an item without a counted maximum month yields Betrag itself.
double CAusblick::AmountPerPayment() const { return Betrag / std::max(1, statistics.countOfMax); }

// A data basis change derives and resets amounts, and an ignore mark derives but keeps amounts.
// Month-count changes and item edits get the default strength, so Recompute only reprojects.
CRecomputeStrength StrengthOf(EForecastChange change) {
  switch (change) {
    case EForecastChange::DataBasis: return {.derive = true, .resetAmounts = true};
    case EForecastChange::IgnoreMark: return {.derive = true, .resetAmounts = false};
    case EForecastChange::ForecastMonths:
    case EForecastChange::ItemEdit: break;
  }
  return {};
}

// Keys are worked out again from each loaded row (0 when none fits), and the highest stored id is
// passed to the current items' NoteId.
int CAusblickList::Load(CDatabase& database, int bookId) {
  CItems loaded;
  const int count = loaded.LoadBook(database, bookId);
  for (CAusblick& item : loaded) item.key = KeyOfRow(item).value_or(0);
  storedItems_ = std::move(loaded);
  items_.NoteId(storedItems_.HighestId());
  return count;
}

// A stored item is kept only when it is savable, no current item uses its nonzero key, and its id
// is not yet taken. The ids set doubles as the duplicate check, so of two stored items with one id
// only the first is kept. The keys of current items count even when those items are not savable.
std::vector<const CAusblick*> CAusblickList::StoredItemsToKeep() const {
  std::unordered_set<int> ids;
  std::unordered_set<CForecastKey> keys;
  for (const CAusblick& item : items_) {
    if (item.IsSavable()) ids.insert(item.AusblickId);
    keys.insert(item.key);
  }
  std::vector<const CAusblick*> keep;
  for (const CAusblick& stored : storedItems_) {
    const bool representedByKey = stored.key != 0 && keys.contains(stored.key);
    if (stored.IsSavable() && !representedByKey && ids.insert(stored.AusblickId).second) keep.push_back(&stored);
  }
  return keep;
}

void CAusblickList::Store(CDatabase& database, int bookId) {
  const std::vector<const CAusblick*> keep = StoredItemsToKeep();
  {
    CTransaction transaction(database);
    // Every Ausblick row of the book is deleted, then the current savable, undeleted items are
    // written, then the kept stored ones.
    DeleteAllRowsOfBook(database, "Ausblick", bookId);
    for (const CAusblick& item : items_)
      if (item.IsSavable() && !item.IsDeleted()) item.Insert(database, bookId);
    for (const CAusblick* stored : keep) stored->Insert(database, bookId);
    transaction.Commit();
  }
  // The stored list shrinks to the kept items and deleted items leave the current list; the index
  // holds pointers into items_, so it is rebuilt afterwards.
  storedItems_.RemoveIf([&](const CAusblick& stored) { return std::find(keep.begin(), keep.end(), &stored) == keep.end(); });
  items_.RemoveIf([](const CAusblick& item) { return item.IsDeleted(); });
  RebuildIndex();
}

void CAusblickList::Open(CDatabase& database, int bookId, const CForecastMonths& months, CForecastSources& sources,
                         IForecastProjection* projection) {
  Load(database, bookId);
  Start(months, sources, projection);
}

// The derivation takes the amounts to their maximum before the stored
// amounts are laid over them, so one projection at the end shows what the
// user keeps.
void CAusblickList::Start(const CForecastMonths& months, CForecastSources& sources, IForecastProjection* projection) {
  SetMonths(months);
  BuildAccountItems(sources.accounts);
  DeriveItems(sources);
  ComputeStatistics(sources, true);
  // Stored settings are laid over the items only here, after the statistics have reset the
  // amounts; Recompute never applies them again.
  ApplyStoredSettings();
  if (projection) projection->Project(*this, sources);
}

void CAusblickList::Recompute(EForecastChange change, CForecastSources& sources, IForecastProjection* projection) {
  const CRecomputeStrength strength = StrengthOf(change);
  BuildAccountItems(sources.accounts);
  if (strength.derive) {
    DeriveItems(sources);
    ComputeStatistics(sources, strength.resetAmounts);
  }
  if (projection) projection->Project(*this, sources);
}

void CAusblickList::ChangeMonths(const CForecastMonths& months, CForecastSources& sources,
                                 IForecastProjection* projection) {
  // Only a change of the first or last data month counts as a new data basis; a change in the
  // number of forecast months alone only reprojects.
  const bool basisChanged = months.firstData != months_.firstData || months.lastData != months_.lastData;
  SetMonths(months);
  Recompute(basisChanged ? EForecastChange::DataBasis : EForecastChange::ForecastMonths, sources, projection);
}

void CAusblickList::Clear() {
  // The highest id is read before the lists are replaced and is noted again on the empty list.
  const int highest = HighestId();
  items_ = CItems();
  storedItems_ = CItems();
  index_.clear();
  months_ = {};
  items_.NoteId(highest);
}

void CAusblickList::SetMonths(const CForecastMonths& months) {
  months_ = months;
  // With 0 forecast months, FirstForecastMonth is lastData itself and LastForecastMonth is -1.
  months_.forecastMonths = std::clamp(months.forecastMonths, 0, kMaxForecastMonths);
}

int CAusblickList::FirstForecastMonth() const {
  return months_.forecastMonths > 0 ? NextMonthId(months_.lastData) : months_.lastData;
}

int CAusblickList::LastForecastMonth() const {
  return months_.forecastMonths > 0 ? AddMonths(months_.lastData, months_.forecastMonths) : -1;
}

CAusblick* CAusblickList::Find(CForecastKey key) {
  const auto found = index_.find(key);
  // Deleted items are indexed but are never returned.
  return found != index_.end() && !found->second->IsDeleted() ? found->second : nullptr;
}

CAusblick* CAusblickList::TwinOf(const CAusblick& item) {
  if (!item.IsTransferSide()) return nullptr;
  // The twin has the opposite direction and sits on the target account; its source is this item's
  // account for a transfer item and its PostenId otherwise.
  const int source = item.AusblickTyp == kItemTransfer ? item.KontoId : item.PostenId;
  return Find(ItemKey(item.AusblickTyp, item.TarKontoId, source, OppositeDirection(item.AusblickExtTyp)));
}

CAusblick& CAusblickList::Append(CForecastKey key, int kind, int accountId, int postenId, int direction) {
  // Items with the unsaved Posten id are appended without a new id; all others get one.
  CAusblick& item = postenId == CAusblick::kUnsavedPostenId ? items_.AppendNew() : items_.AppendWithNewId();
  item.AusblickTyp = kind;
  item.KontoId = accountId;
  item.PostenId = postenId;
  item.AusblickExtTyp = direction;
  Place(item, key);
  return item;
}

void CAusblickList::Place(CAusblick& item, std::optional<CForecastKey> key) {
  // The old index entry is removed only when it points at this item, so another item under the
  // same key keeps its entry. With no key, the item stays unindexed and both scores are 0.
  const auto old = index_.find(item.key);
  if (old != index_.end() && old->second == &item) index_.erase(old);
  item.key = key.value_or(0);
  item.Score = key ? StoredScore(*key) : 0;
  const std::optional<CForecastKey> parent = key ? ParentKey(*key) : std::nullopt;
  item.VaterScore = parent ? StoredScore(*parent) : 0;
  if (key) index_[*key] = &item;
}

void CAusblickList::SortItems() {
  items_.Sort([](const CAusblick& a, const CAusblick& b) { return a.key < b.key; });
}

void CAusblickList::RebuildIndex() {
  index_.clear();
  for (CAusblick& item : items_)
    if (item.key != 0 && (!item.IsDeleted() || !index_.contains(item.key))) index_[item.key] = &item;
}

CForecastSources ForecastSourcesOf(CBookData& book) {
  // Borrows the book's accounts, entries, contracts and categories, in that order.
  return {*book.Accounts(), *book.Entries(), *book.Contracts(), *book.Categories()};
}
