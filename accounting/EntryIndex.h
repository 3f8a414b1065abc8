#pragma once
// The lookup structure behind the entries' list: the entries by month, by
// contract and month, and by account and month, each bucket in list order.
// An entry is filed under the keys it had when it was added or last
// updated; Update moves it when its month, contract or accounts changed.
// The index never owns an entry; whoever removes one from the list removes
// it here first. User-interface thread only.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CVorgang;

class CEntryIndex {
 public:
  using CEntries = std::vector<CVorgang*>;

  // The entries filed under the key, in list order (deleted ones included);
  // valid until the next change of the index.
  const CEntries& OfMonth(int monthId) const;
  const CEntries& OfContract(int contractId, int monthId) const;
  const CEntries& OfAccount(int accountId, int monthId) const;

  void Clear();
  // Files the entry under its current keys, placed by its list position.
  // REQUIRES: the entry is not filed yet; the filed entries' positions are
  // current.
  void Add(CVorgang& entry);
  // Takes the entry out of the buckets it was filed under; nothing when it
  // is not filed. REQUIRES: the filed entries' positions are current.
  void Remove(const CVorgang& entry);
  // Files the entry afresh when its keys differ from those it is filed
  // under (or adds it when it is not filed).
  void Update(CVorgang& entry);
  bool Contains(const CVorgang& entry) const { return keys_.contains(&entry); }

  // Same entries in the same order under every key (empty buckets aside).
  bool SameAs(const CEntryIndex& other) const;

 private:
  struct CKeys {
    int monthId = 0;
    int contractId = 0;                // 0: no contract bucket
    std::array<int, 2> accountIds{};  // 0: no account bucket
    bool operator==(const CKeys&) const = default;
  };
  using CBuckets = std::unordered_map<std::uint64_t, CEntries>;

  static CKeys KeysOf(const CVorgang& entry);
  template <class Visit>
  void ForEachBucket(const CKeys& keys, Visit visit);
  static const CEntries& Bucket(const CBuckets& buckets, int id, int monthId);
  static bool SameBuckets(const CBuckets& a, const CBuckets& b);

  CBuckets byMonth_;
  CBuckets byContract_;
  CBuckets byAccount_;
  std::unordered_map<const CVorgang*, CKeys> keys_;
};
