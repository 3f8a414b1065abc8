/*
 * Keeps per-month lookup buckets of entry pointers: one for each month, one for each contract and
 * month, and one for each account and month. Each bucket is a vector sorted by the entries' list
 * position. Add files an entry into every bucket its keys name and records those keys in keys_.
 * Remove and Update use the recorded keys, not the entry's current fields, so they can find the
 * buckets the entry was filed under even after its fields have changed. Lookups never create
 * buckets, but filing does, so empty buckets can stay behind after removals.
 */
#include "accounting/EntryIndex.h"

#include <algorithm>

#include "accounting/Vorgang.h"

namespace {

// Packs the id into the high 32 bits and the month into the low 32. The casts go through uint32 so
// a negative value cannot sign-extend into the other half. Example: id 5, month 3 gives
// 0x0000000500000003. Month buckets use id 0.
std::uint64_t PairKey(int id, int monthId) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 32) | static_cast<std::uint32_t>(monthId);
}

// Buckets are sorted by list position, so an entry appended at the end of
// the list goes to the end of its buckets without moving any other.
CEntryIndex::CEntries::iterator PlaceOf(CEntryIndex::CEntries& bucket, int position) {
  // Binary search that is only correct while the bucket's positions are ascending and current,
  // which Add and Remove require of their callers.
  return std::lower_bound(bucket.begin(), bucket.end(), position,
                          [](const CVorgang* filed, int at) { return filed->Position() < at; });
}

void InsertInOrder(CEntryIndex::CEntries& bucket, CVorgang* entry) {
  bucket.insert(PlaceOf(bucket, entry->Position()), entry);
}

void EraseFrom(CEntryIndex::CEntries& bucket, const CVorgang* entry) {
  auto it = PlaceOf(bucket, entry->Position());
  // If the entry is not at the slot its position points to, for example because it shares a
  // position with a neighbour or its position moved, a linear search finds it. An entry that is
  // not found is left alone.
  if (it == bucket.end() || *it != entry) it = std::find(bucket.begin(), bucket.end(), entry);
  if (it != bucket.end()) bucket.erase(it);
}

}  // namespace

// Only the first two account ids are kept; slots with no account stay 0 and get no bucket.
CEntryIndex::CKeys CEntryIndex::KeysOf(const CVorgang& entry) {
  CKeys keys;
  keys.monthId = entry.MonatId;
  keys.contractId = entry.RefVertragPostenId;
  const std::vector<int> accounts = entry.AccountIds();
  std::copy_n(accounts.begin(), std::min<std::size_t>(accounts.size(), keys.accountIds.size()),
              keys.accountIds.begin());
  return keys;
}

template <class Visit>
void CEntryIndex::ForEachBucket(const CKeys& keys, Visit visit) {
  // Every entry goes into its month bucket. Contract and account buckets are added only for set
  // keys. operator[] creates a missing bucket here.
  visit(byMonth_[PairKey(0, keys.monthId)]);
  if (keys.contractId != kNoContract) visit(byContract_[PairKey(keys.contractId, keys.monthId)]);
  for (int accountId : keys.accountIds)
    if (accountId != 0) visit(byAccount_[PairKey(accountId, keys.monthId)]);
}

// Missing keys yield a shared static empty vector, so a lookup never inserts into the map.
const CEntryIndex::CEntries& CEntryIndex::Bucket(const CBuckets& buckets, int id, int monthId) {
  static const CEntries none;
  const auto it = buckets.find(PairKey(id, monthId));
  return it == buckets.end() ? none : it->second;
}

const CEntryIndex::CEntries& CEntryIndex::OfMonth(int monthId) const { return Bucket(byMonth_, 0, monthId); }

const CEntryIndex::CEntries& CEntryIndex::OfContract(int contractId, int monthId) const {
  return Bucket(byContract_, contractId, monthId);
}

const CEntryIndex::CEntries& CEntryIndex::OfAccount(int accountId, int monthId) const {
  return Bucket(byAccount_, accountId, monthId);
}

// Forgets every filing, including recorded keys, so Contains is false for all entries afterwards.
void CEntryIndex::Clear() {
  byMonth_.clear();
  byContract_.clear();
  byAccount_.clear();
  keys_.clear();
}

void CEntryIndex::Add(CVorgang& entry) {
  const CKeys keys = KeysOf(entry);
  // Records the keys before filing, so a later Remove visits exactly these buckets.
  keys_[&entry] = keys;
  ForEachBucket(keys, [&](CEntries& bucket) { InsertInOrder(bucket, &entry); });
}

void CEntryIndex::Remove(const CVorgang& entry) {
  const auto it = keys_.find(&entry);
  // An entry that was never filed is ignored.
  if (it == keys_.end()) return;
  ForEachBucket(it->second, [&](CEntries& bucket) { EraseFrom(bucket, &entry); });
  keys_.erase(it);
}

void CEntryIndex::Update(CVorgang& entry) {
  const auto it = keys_.find(&entry);
  // When the keys are unchanged the entry stays in its buckets. Otherwise it is removed under its
  // old keys and added under its new ones.
  if (it != keys_.end() && it->second == KeysOf(entry)) return;
  Remove(entry);
  Add(entry);
}

bool CEntryIndex::SameBuckets(const CBuckets& a, const CBuckets& b) {
  auto covered = [](const CBuckets& from, const CBuckets& in) {
    return std::all_of(from.begin(), from.end(), [&](const auto& bucket) {
      // Empty buckets are skipped on both sides, because ForEachBucket can leave them behind after
      // removals.
      if (bucket.second.empty()) return true;
      const auto it = in.find(bucket.first);
      // Vector equality compares pointers in order, so the same entries in a different order count
      // as different.
      return it != in.end() && it->second == bucket.second;
    });
  };
  // Checks coverage in both directions, so a non-empty bucket present on only one side makes the
  // result false.
  return covered(a, b) && covered(b, a);
}

bool CEntryIndex::SameAs(const CEntryIndex& other) const {
  return SameBuckets(byMonth_, other.byMonth_) && SameBuckets(byContract_, other.byContract_) &&
         SameBuckets(byAccount_, other.byAccount_);
}
