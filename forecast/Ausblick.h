#pragma once
// The book's forecast: a tree of items per account (rows of Ausblick when
// stored) derived from the entries of a range of months, the data basis,
// with the user's settings of earlier sessions carried over. One instance
// is owned by CBookData; the forecast screen drives it. User-interface
// thread only.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "forecast/ForecastKey.h"
#include "model/BookRecordList.h"
#include "storage/AccountTables.h"
#include "storage/BookTables.h"

class CBestandsdatenList;
class CDatabase;
class CKategorieList;
class CVertragList;
class CVorgangList;
struct CForecastPlace;

// Names are cut to this many characters.
inline constexpr int kItemNameChars = 51;
inline constexpr const char* kIncomingGroupName = "Zugänge";
inline constexpr const char* kOutgoingGroupName = "Abgänge";
inline constexpr const char* kUncapturedItemName = "Nicht erfa.Ein/Ausg";
inline constexpr const char* kNewSpecialItemName = "Neuer Sondervorgang";

// One month's sums of an item over the data basis, kept while the screen
// is open: every computation goes on from where the last one stopped.
struct CItemStatistics {
  int month = 0;         // the month being summed; 0 before the first entry
  double monthSum = 0.0;
  bool monthOpen = false;  // monthSum holds at least one entry
  double total = 0.0;      // over every closed month
  int monthCount = 0;      // entries in monthSum
  int countOfMax = 1;      // entries of the month that gave MaxBetrag
};

class CAusblick : public CAusblickRow {
 public:
  static constexpr const char* kLoadSql = "select * from [Ausblick] where Ausblick.BuchId = %d;";
  // Group rows and kind-10 items have no source of their own and are never
  // stored.
  static constexpr int kUnsavedPostenId = -1;

  // The tree key (ForecastKey.h); Score and VaterScore follow it.
  CForecastKey key = 0;
  double percent = 100.0;  // "% vom Max"
  CItemStatistics statistics;
  // Copies of the source rows as the last derivation saw them: the account
  // (kind 1) and the contract (kind 3). Copies, so that nothing dangles when
  // the month collections are replaced.
  std::optional<CBestandsdatenRow> account;
  std::optional<CVertragRow> contract;

  bool IsSavable() const { return PostenId != kUnsavedPostenId; }
  bool IsIncoming() const { return AusblickExtTyp == kIncoming; }
  bool IsGroupRow() const { return IsGroupKey(key); }
  // A side of a transfer: it names the other account.
  bool IsTransferSide() const { return TarKontoId != 0; }
  void SetName(const std::string& name);

  // Adds an entry of the month to the month sum; a new month closes the
  // previous one first.
  void Count(int monthId, double amount);
  // Closes the month sum: MaxBetrag and MinBetrag take it in, the total
  // grows by it, and it starts again from 0. A month without entries
  // changes nothing.
  void CloseMonth();
  // What one payment of a contract item is: its month amount spread over
  // the payments of the month its maximum came from (a weekly payment of
  // 25 summed to 125 over five is 25 again).
  double AmountPerPayment() const;
};

// The collections the forecast is derived from (those of CBookData).
struct CForecastSources {
  const CBestandsdatenList& accounts;
  CVorgangList& entries;
  const CVertragList& contracts;
  const CKategorieList& categories;
};

// The months of a forecast: the data basis and the number of forecast months
// after it (at most kMaxForecastMonths; 0 or less for none).
struct CForecastMonths {
  int firstData = 0;
  int lastData = 0;
  int forecastMonths = 0;
  friend bool operator==(const CForecastMonths&, const CForecastMonths&) = default;
};
inline constexpr int kMaxForecastMonths = 240;

class CAusblickList;

// The projection of the items into the day and month charts; the forecast
// calls it whenever the items are current. Actual entries are the entries
// of the data basis that count for the accounts (CVorgang::
// CountsForAccounts), whatever contract they belong to.
class IForecastProjection {
 public:
  virtual ~IForecastProjection() = default;
  virtual void Project(const CAusblickList& forecast, CForecastSources& sources) = 0;
};

// What made the forecast screen recompute.
enum class EForecastChange {
  DataBasis,       // the data basis months: derive, amounts back to the maximum
  IgnoreMark,      // an item's ignore mark was toggled: derive, amounts kept
  ForecastMonths,  // the number of forecast months: project only
  ItemEdit,        // an item edit was applied: project only
};
struct CRecomputeStrength {
  bool derive = false;
  bool resetAmounts = false;
};
CRecomputeStrength StrengthOf(EForecastChange change);

// How the edit form files a special item.
enum class ESpecialKind {
  Income,       // "Sondereinahme"
  Expense,      // "Sonderausgabe"
  Transaction,  // "Sondertransaktion"
};

class CAusblickList {
 public:
  using CItems = CBookRecordList<CAusblick, &CAusblickRow::AusblickId>;

  // Stored items.
  // Replaces the stored items with the book's rows of Ausblick; returns how
  // many. New ids continue above the highest one seen.
  int Load(CDatabase& database, int bookId);
  // Rewrites the book's rows in one transaction: every savable live item,
  // and every stored item that no item of this session stands for (neither
  // by id nor by key), so settings of items outside the current data basis
  // survive. Deleted items are not written; afterwards they leave the list.
  // On failure the rows and the lists stay as they were.
  void Store(CDatabase& database, int bookId);

  // The screen's operations.
  // Opening: loads the stored items, then Start.
  void Open(CDatabase& database, int bookId, const CForecastMonths& months, CForecastSources& sources,
            IForecastProjection* projection);
  // Sets the months, derives with the amounts at their maximum, applies the
  // stored settings and projects. What opening runs after the load, and what
  // "Nachladen" runs on the list CBookData::ReloadPart has replaced.
  void Start(const CForecastMonths& months, CForecastSources& sources, IForecastProjection* projection);
  // Builds the account items, derives when the change asks for it, projects.
  // Items only grow: nothing derived before goes.
  void Recompute(EForecastChange change, CForecastSources& sources, IForecastProjection* projection);
  // New months: a changed data basis recomputes as DataBasis, anything else
  // as ForecastMonths.
  void ChangeMonths(const CForecastMonths& months, CForecastSources& sources, IForecastProjection* projection);
  // Closing the screen: the derived and the stored items go; new ids still
  // continue above every id given out.
  void Clear();

  // Months. The first forecast month is the month after the data basis (the
  // last data month itself without forecast months), the last one -1 when
  // there are none. The number of forecast months is cut to 0 ...
  // kMaxForecastMonths.
  void SetMonths(const CForecastMonths& months);
  const CForecastMonths& Months() const { return months_; }
  int FirstDataMonth() const { return months_.firstData; }
  int LastDataMonth() const { return months_.lastData; }
  int FirstForecastMonth() const;
  int LastForecastMonth() const;

  // The steps.
  // Kind-1 items (with their "Zugänge" and "Abgänge") for every active
  // account of the data basis that is no stock.
  void BuildAccountItems(const CBestandsdatenList& accounts);
  // Items for the entries of the data basis.
  void DeriveItems(CForecastSources& sources);
  // Month sums, minimum and maximum per item over the data basis; with
  // resetAmounts the derived items' amounts become their maximum. The
  // incoming side of a transfer hands its figures to the outgoing side.
  void ComputeStatistics(CForecastSources& sources, bool resetAmounts);
  // The stored items' ids, amounts and ignore marks onto the derived items
  // of the same key, and the stored special items back into the list.
  void ApplyStoredSettings();

  // Special items and edits.
  // A new special expense of the account, dated today, ids from the list.
  CAusblick& NewSpecialItem(int accountId);
  // Files a special item as income (of receivingAccountId), expense (of
  // payingAccountId) or a transaction between them, after the form's
  // values were written into it; a transaction's partner item follows it.
  void ApplySpecialEdit(CAusblick& item, ESpecialKind kind, int payingAccountId, int receivingAccountId);
  // After the form's values were written into a contract or transfer item:
  // its other side takes them over.
  void ApplyItemEdit(CAusblick& item);
  // Marks a special item deleted, with its transaction partner; false (and
  // nothing done) for any other kind.
  bool DeleteItem(CAusblick& item);

  // Items in tree order. Key fields (kind, accounts, source id, direction)
  // change only through the operations above.
  const CItems& Items() const { return items_; }
  const CItems& StoredItems() const { return storedItems_; }
  // The live item of the key, or null. Not owned by the caller.
  CAusblick* Find(CForecastKey key);
  CAusblick* Find(std::optional<CForecastKey> key) { return key ? Find(*key) : nullptr; }
  const CAusblick* Find(CForecastKey key) const { return const_cast<CAusblickList*>(this)->Find(key); }
  CAusblick* FindAccount(int accountId) { return Find(AccountKey(accountId)); }
  // The other side of a transfer item (kinds 3, 6, 7), or null.
  CAusblick* TwinOf(const CAusblick& item);
  // The highest id loaded or given out.
  int HighestId() const { return items_.HighestId(); }

 private:
  // The item of the place, made when missing; null when the place has no key.
  CAusblick* GetOrCreate(const CForecastPlace& place, CForecastSources& sources);
  CAusblick& Append(CForecastKey key, int kind, int accountId, int postenId, int direction);
  // Gives the item its key (none: key 0, not found by key) and files it.
  void Place(CAusblick& item, std::optional<CForecastKey> key);
  void PlaceSpecialSide(CAusblick& item, bool incoming, int payingAccountId, int receivingAccountId);
  void SortItems();
  void RebuildIndex();
  void TakeContract(CAusblick& item, const CVertragRow& contract);
  void RestoreSpecialItem(const CAusblick& stored);
  std::vector<const CAusblick*> StoredItemsToKeep() const;

  CItems items_;
  CItems storedItems_;
  std::unordered_map<CForecastKey, CAusblick*> index_;
  CForecastMonths months_;
};

class CBookData;
// The book data's collections as the forecast's sources. REQUIRES: the
// collections exist (not between FreeCollections and a load).
CForecastSources ForecastSourcesOf(CBookData& book);
