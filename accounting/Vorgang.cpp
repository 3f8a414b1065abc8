/*
 * Implements the entry record's helpers and the entry list, whose lookups go through an index that
 * is kept up to date step by step. Entries that are added or re-keyed wait in unfiled_ and are
 * filed at the next lookup. CurrentIndex instead rebuilds the whole index when it was invalidated
 * or when indexedCount_ no longer equals the list's count. Every membership change (load, insert,
 * remove, settle, drop) passes through this class, so the index and the count follow it; sorting
 * and DeleteAll drop the index. The contract passes first build a one-off map of live contract
 * records keyed by PostenId and month.
 */
#include "accounting/Vorgang.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "accounting/Vertrag.h"

namespace {

using CBase = CMonthRecordList<CVorgang>;

// Puts the id in the high 32 bits and the month in the low 32, so id 5 and month 3 give
// 0x0000000500000003. Casting through uint32 first keeps a negative id or month from
// sign-extending over the other half.
std::uint64_t MakeKey(int id, int monthId) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 32) |
         static_cast<std::uint32_t>(monthId);
}

// The live contract records of the list by (PostenId, MonatId), the first of
// each; one pass instead of a search per entry.
template <class List>
auto LiveContractsByMonth(List& contracts) {
  using CPointer = std::conditional_t<std::is_const_v<List>, const CVertrag*, CVertrag*>;
  // The pointer type follows the list's constness: the counting and confirming passes get const
  // CVertrag*, while LinkContracts gets mutable pointers it can store in entry.contract.
  std::unordered_map<std::uint64_t, CPointer> records;
  // emplace keeps the first record met for a key, so a later duplicate of the same contract and
  // month is ignored.
  for (auto& contract : contracts)
    if (!contract.IsDeleted()) records.emplace(MakeKey(contract.PostenId, contract.MonatId), &contract);
  return records;
}

// Yields the map's pointer type, or null when the contract has no live record in that month.
template <class Map>
auto Lookup(const Map& map, int id, int monthId) -> typename Map::mapped_type {
  const auto it = map.find(MakeKey(id, monthId));
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

bool CVorgang::CountsForContract(const CVertrag* record) const {
  // Without a loaded record of the entry's month nothing counts; with one, the entry counts if it
  // is confirmed or if the contract needs no confirmation.
  return record != nullptr && (Bestaetigt != 0 || record->CheckErforderlich == 0);
}

std::vector<int> CVorgang::AccountIds() const {
  std::vector<int> ids;
  // The duplicate check drops the repeat when source and target are the same, so a transfer from
  // account 7 to account 7 yields {7}.
  for (int id : IsTransfer() ? std::vector<int>{SrcKontoId, TarKontoId} : std::vector<int>{BetrKontoId})
    if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return ids;
}

bool CVorgang::RefersToAccount(int accountId) const {
  // Id 0 means no account, so it never matches, even when an entry's account fields hold 0.
  if (accountId == 0) return false;
  return IsTransfer() ? SrcKontoId == accountId || TarKontoId == accountId : BetrKontoId == accountId;
}

bool CVorgang::SameColumnsAs(CVorgang& other) {
  // The book id only feeds Fields. Both tables are built the same way, so their columns line up by
  // position.
  int bookId = 0;
  const CFieldTable mine = Fields(bookId);
  const CFieldTable theirs = other.Fields(bookId);
  for (std::size_t column = 0; column < mine.Fields().size(); ++column) {
    // When two members at a position differ in type, they count as unequal; when their types
    // match, their values are compared.
    const bool same = std::visit(
        [](auto* a, auto* b) {
          if constexpr (std::is_same_v<decltype(a), decltype(b)>)
            return *a == *b;
          else
            return false;
        },
        mine.Fields()[column].Member(), theirs.Fields()[column].Member());
    if (!same) return false;
  }
  return true;
}

std::string CVorgang::TypeName(int typ) {
  switch (typ) {
    case kEntryIncome: return "Einahme";
    case kEntryExpense: return "Ausgabe";
    case kEntryConsumption: return "Verbrauch";
    case kEntryReserveShare: return "Anteil";
    case kEntryTransfer: return "Transaktion";
    default: return {};
  }
}

CVorgang& CVorgangList::NewEntry(CDatabase& database, int bookId, int monthId) {
  const int postenId = NewPostenId(database, bookId);
  // AppendNew goes through this class's InsertAt, so the index notes the entry. The keys set below
  // are still filed correctly because filing waits for the next lookup.
  CVorgang& entry = AppendNew();
  entry.PostenId = postenId;
  entry.MonatId = monthId;
  entry.Typ = kEntryExpense;
  entry.Bezeichnung = "Neuer Vorgang";
  entry.Betrag = 0.0;
  entry.changed = 1;
  return entry;
}

CVorgang& CVorgangList::AppendCopy(CVorgang& after, int monthId) {
  auto copy = std::make_unique<CVorgang>();
  // CopyColumnsFrom leaves the in-memory marks alone, so the contract link and the changed mark
  // are set explicitly.
  copy->CopyColumnsFrom(after);
  copy->MonatId = monthId;
  copy->contract = after.contract;
  copy->changed = 1;
  return InsertAt(after.Position() + 1, std::move(copy));
}

CVorgang& CVorgangList::MoveToMonth(CVorgang& entry, int monthId) {
  if (entry.MonatId == monthId) return entry;
  // An entry without a stored row can change its month in place; Reindex files it under the new
  // month.
  if (!entry.KnownInDatabase()) {
    entry.MonatId = monthId;
    entry.changed = 1;
    Reindex(entry);
    return entry;
  }
  // A stored row cannot just be re-keyed. The old record is marked deleted so that the store
  // removes its row, and the copy is inserted as a new row.
  CVorgang& moved = AppendCopy(entry, monthId);
  entry.MarkDeleted();
  return moved;
}

namespace {

// Shared by every list in the process.
bool g_verifyIndex = false;

}  // namespace

void CVorgangList::SetIndexVerification(bool on) { g_verifyIndex = on; }

void CVorgangList::Reindex(CVorgang& entry) {
  // While the index is invalid there is nothing to note, because the next lookup rebuilds it
  // anyway.
  if (indexValid_) unfiled_.push_back(&entry);
}

void CVorgangList::InvalidateIndex() {
  indexValid_ = false;
  unfiled_.clear();
}

// The count grows with the addition, so CurrentIndex does not mistake it for a change made past
// this class.
void CVorgangList::NoteAdded(CVorgang& entry) {
  if (!indexValid_) return;
  unfiled_.push_back(&entry);
  ++indexedCount_;
}

void CVorgangList::RebuildIndex(CEntryIndex& index) {
  index.Clear();
  for (CVorgang& entry : *this) index.Add(entry);
}

void CVorgangList::FileNewEntries() {
  // Update rather than Add, so that a re-keyed entry that is already filed moves to its new keys.
  for (CVorgang* entry : unfiled_) index_.Update(*entry);
  unfiled_.clear();
}

const CEntryIndex& CVorgangList::CurrentIndex() {
  // For example, if the base class removed a record directly, Count() drops below indexedCount_
  // and the index is rebuilt.
  if (!indexValid_ || indexedCount_ != Count()) {
    RebuildIndex(index_);
    // The rebuild already covers the waiting entries.
    unfiled_.clear();
    indexValid_ = true;
    indexedCount_ = Count();
  }
  FileNewEntries();
  if (g_verifyIndex && !IndexMatchesRebuild())
    throw std::logic_error("CVorgangList: der Index der Vorgänge weicht vom neu aufgebauten ab");
  return index_;
}

bool CVorgangList::IndexMatchesRebuild() {
  // An invalid index counts as matching, because the next lookup rebuilds it.
  if (!indexValid_) return true;
  FileNewEntries();
  CEntryIndex rebuilt;
  RebuildIndex(rebuilt);
  return indexedCount_ == Count() && index_.SameAs(rebuilt);
}

template <class Matches>
CVorgangList::CEntries CVorgangList::Select(const CEntries& filed, Matches matches) {
  CEntries selected;
  // Filed lists may still hold entries that were deleted or re-keyed without Reindex; re-checking
  // liveness and keys here drops them.
  for (CVorgang* entry : filed)
    if (entry->IsLive() && matches(*entry)) selected.push_back(entry);
  return selected;
}

CVorgangList::CEntries CVorgangList::EntriesOfMonth(int monthId) {
  return Select(CurrentIndex().OfMonth(monthId), [monthId](const CVorgang& e) { return e.MonatId == monthId; });
}

CVorgangList::CEntries CVorgangList::EntriesOfContract(int contractId, int monthId) {
  return Select(CurrentIndex().OfContract(contractId, monthId), [=](const CVorgang& e) {
    return e.MonatId == monthId && e.RefVertragPostenId == contractId;
  });
}

CVorgangList::CEntries CVorgangList::EntriesOfAccount(int accountId, int monthId) {
  return Select(CurrentIndex().OfAccount(accountId, monthId), [=](const CVorgang& e) {
    return e.MonatId == monthId && e.RefersToAccount(accountId);
  });
}

CVorgangList::CEntries CVorgangList::DueEntriesOfContract(int contractId, int monthId) {
  CEntries due = EntriesOfContract(contractId, monthId);
  std::erase_if(due, [](const CVorgang* e) { return e->Typ == kEntryReserveShare || e->IsPaymentRecord(); });
  return due;
}

CVorgang* CVorgangList::FindContractEntry(int contractId, int monthId, bool includeType4) {
  for (CVorgang* entry : EntriesOfContract(contractId, monthId))
    if (includeType4 || entry->Typ != kEntryReserveShare) return entry;
  return nullptr;
}

int CVorgangList::CountAccountReferences(int accountId, int monthId) {
  // One month is answered from the index; kAllLoadedMonths scans the whole list.
  if (monthId != kAllLoadedMonths) return static_cast<int>(EntriesOfAccount(accountId, monthId).size());
  return static_cast<int>(std::count_if(begin(), end(), [accountId](const CVorgang& e) {
    return e.IsLive() && e.RefersToAccount(accountId);
  }));
}

int CVorgangList::CountContractReferences(int contractId, int monthId, const CVertragList& contracts) {
  const auto records = LiveContractsByMonth(contracts);
  auto counts = [&](const CVorgang& e) {
    return e.IsLive() && e.RefVertragPostenId == contractId &&
           e.CountsForContract(Lookup(records, contractId, e.MonatId));
  };
  if (monthId != kAllLoadedMonths) {
    const CEntries candidates = EntriesOfContract(contractId, monthId);
    return static_cast<int>(std::count_if(candidates.begin(), candidates.end(), [&](const CVorgang* e) { return counts(*e); }));
  }
  return static_cast<int>(std::count_if(begin(), end(), counts));
}

void CVorgangList::LinkContracts(CVertragList& contracts) {
  const auto records = LiveContractsByMonth(contracts);
  for (CVorgang& entry : *this) {
    if (!entry.IsLive()) continue;
    // A type 4 entry exists only for a contract, so one without a reference is marked deleted.
    if (entry.Typ == kEntryReserveShare && entry.RefVertragPostenId == kNoContract) {
      entry.MarkDeleted();
      continue;
    }
    if (!entry.RefersToContract()) {
      entry.contract = nullptr;
      continue;
    }
    // Every link is set afresh: a record the contracts collection has let
    // go since the last run must not stay linked. A payment record belongs
    // to its due month's record; the payment month may lie outside the
    // contract's months, or that record outside memory, and the payment
    // stays the contract's all the same.
    entry.contract = Lookup(records, entry.RefVertragPostenId, entry.DueMonthId());
    // The reference is cleared and marked changed, and the entry is re-filed because its contract
    // key changed.
    if (entry.contract == nullptr && !entry.IsPaymentRecord()) {
      entry.RefVertragPostenId = kNoContract;
      entry.changed = 1;
      Reindex(entry);
    }
  }
}

int CVorgangList::ConfirmPastDueEntries(const CVertragList& contracts, const CDate& today) {
  const auto records = LiveContractsByMonth(contracts);
  int confirmed = 0;
  for (CVorgang& entry : *this) {
    if (!entry.IsLive() || entry.Typ == kEntryReserveShare || entry.Bestaetigt != 0) continue;
    // The comparison is strict, so an entry dated today stays unconfirmed.
    if (!entry.RefersToContract() || !(entry.Datum < today)) continue;
    // Looked up by the entry's own month, not its due month.
    const CVertrag* record = Lookup(records, entry.RefVertragPostenId, entry.MonatId);
    if (record == nullptr || record->CheckErforderlich != 0) continue;
    entry.Bestaetigt = 1;
    entry.changed = 1;
    ++confirmed;
  }
  return confirmed;
}

int CVorgangList::LoadMonth(CDatabase& database, int bookId, int monthId) {
  const int first = Count();
  const int loaded = CBase::LoadMonth(database, bookId, monthId);
  // The base appends the loaded records at positions first onward; each is noted so the index and
  // the count take them in.
  for (int position = first; position < Count(); ++position) NoteAdded(*Find(position));
  return loaded;
}

// The base class's settling and dropping remove records past this class's
// RemoveIf; they are done here so the index hears of every removal.
void CVorgangList::SettleMonth(int monthId) {
  // Removal goes through this class's RemoveIf so the index forgets the deleted entries; the
  // entries that remain are then marked stored.
  RemoveIf([monthId](const CVorgang& e) {
    return e.IsDeleted() && (monthId == kAllLoadedMonths || e.MonatId == monthId);
  });
  for (CVorgang& entry : *this)
    if (monthId == kAllLoadedMonths || entry.MonatId == monthId) entry.MarkStored();
}

void CVorgangList::StoreMonth(CDatabase& database, int bookId, int monthId) {
  // The rows are written before settling, because settling removes the deleted records whose rows
  // the write still has to delete.
  WriteMonth(database, bookId, monthId);
  SettleMonth(monthId);
}

int CVorgangList::DropMonth(int monthId) {
  // Removes every record of the month, live or deleted, from memory only.
  return RemoveIf([monthId](const CVorgang& e) { return e.MonatId == monthId; });
}

CVorgang& CVorgangList::Append(std::unique_ptr<CVorgang> record) { return InsertAt(Count(), std::move(record)); }

CVorgang& CVorgangList::InsertAt(int position, std::unique_ptr<CVorgang> record) {
  CVorgang& inserted = CBase::InsertAt(position, std::move(record));
  NoteAdded(inserted);
  NotePostenId(inserted.PostenId);
  return inserted;
}

bool CVorgangList::RemoveAt(int position) {
  const CVorgang* record = Find(position);
  return record != nullptr && Remove(*record);
}

bool CVorgangList::Remove(const CVorgang& record) {
  // Fails for a record whose recorded position holds something else, such as a record of another
  // list.
  if (Find(record.Position()) != &record) return false;
  return RemoveIf([&record](const CVorgang& e) { return &e == &record; }) == 1;
}

void CVorgangList::DeleteAll() {
  // Invalidated first, because the index points to entries that are about to be destroyed.
  InvalidateIndex();
  CBase::DeleteAll();
}

void CVorgangList::SortByKey(int which) {
  // The index keeps each list in list order, so any reordering invalidates it.
  InvalidateIndex();
  CBase::SortByKey(which);
}
