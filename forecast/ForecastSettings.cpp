// The user's side of the forecast: the stored settings laid over the derived
// items, and the special items with their transaction partners.

#include <unordered_map>
#include <unordered_set>

#include "forecast/Ausblick.h"
#include "model/Clock.h"

namespace {

// What an edit of one side of a transfer hands to the other side; a special
// transaction's partner also takes the schedule and the name.
void CopyEditedValues(const CAusblick& from, CAusblick& to, bool scheduleAndName) {
  to.percent = from.percent;
  to.Betrag = from.Betrag;
  to.Tagesbetrag = from.Tagesbetrag;
  to.Ignorieren = from.Ignorieren;
  to.Verteilt = from.Verteilt;
  to.Datum = from.Datum;
  // Without scheduleAndName the twin keeps its own Haeufigkeit and name and takes only the values
  // above; KontoId, TarKontoId and the direction are never copied, so a side's placement survives
  // the copy.
  if (!scheduleAndName) return;
  to.Haeufigkeit = from.Haeufigkeit;
  to.SetName(from.Bezeichnung);
}

// Only these four kinds are matched against stored settings in ApplyStoredSettings; special items
// are brought back separately by RestoreSpecialItem, and any other kind keeps its derived values.
bool TakesStoredSettings(int kind) {
  return kind == kItemAccount || kind == kItemCategory || kind == kItemContract || kind == kItemTransfer;
}

}  // namespace

void CAusblickList::ApplyStoredSettings() {
  // Stored items with key 0 are left out; if two stored items share a key, emplace keeps the first
  // one.
  std::unordered_map<CForecastKey, const CAusblick*> stored;
  for (const CAusblick& item : storedItems_)
    if (item.key != 0) stored.emplace(item.key, &item);
  for (CAusblick& item : items_) {
    // Deleted items and kinds without stored settings keep what derivation gave them.
    if (item.IsDeleted() || !TakesStoredSettings(item.AusblickTyp)) continue;
    const auto found = stored.find(item.key);
    if (found == stored.end()) continue;
    item.AusblickId = found->second->AusblickId;
    item.Ignorieren = found->second->Ignorieren;
    // An account keeps its derived Betrag; every other matched kind takes the stored Betrag along
    // with the id and Ignorieren.
    if (item.AusblickTyp != kItemAccount) item.Betrag = found->second->Betrag;
  }
  // A special item deleted in this session keeps its id in the list and
  // does not come back.
  std::unordered_set<int> ids;
  for (const CAusblick& item : items_) ids.insert(item.AusblickId);
  // A stored special item comes back only when its key is nonzero, Find finds nothing under that
  // key and its id is not already used in the list.
  for (const CAusblick& item : storedItems_)
    if (item.AusblickTyp == kItemSpecial && item.key != 0 && !Find(item.key) && !ids.contains(item.AusblickId))
      RestoreSpecialItem(item);
  // Sorting is done once, after all restored items have been appended.
  SortItems();
}

// Keyed by its own direction, so a restored income stays income.
void CAusblickList::RestoreSpecialItem(const CAusblick& stored) {
  // Id, PostenId, direction and both accounts come from the stored item; CopyEditedValues then
  // adds the values, the schedule and the name.
  CAusblick& item = items_.AppendNew();
  item.AusblickId = stored.AusblickId;
  item.PostenId = stored.PostenId;
  item.AusblickTyp = kItemSpecial;
  item.AusblickExtTyp = stored.AusblickExtTyp;
  item.KontoId = stored.KontoId;
  item.TarKontoId = stored.TarKontoId;
  CopyEditedValues(stored, item, true);
  // No SortItems here; ApplyStoredSettings sorts once after all restores.
  Place(item, stored.key);
}

// A new special item starts one-sided and outgoing on accountId, dated today, with its PostenId
// set to its own fresh id; a partner created later in ApplySpecialEdit takes the same PostenId.
CAusblick& CAusblickList::NewSpecialItem(int accountId) {
  CAusblick& item = items_.AppendWithNewId();
  item.AusblickTyp = kItemSpecial;
  item.PostenId = item.AusblickId;
  item.AusblickExtTyp = kOutgoing;
  item.KontoId = accountId;
  item.SetName(kNewSpecialItemName);
  item.Datum = Today();
  Place(item, ItemKey(kItemSpecial, accountId, item.PostenId, kOutgoing));
  SortItems();
  return item;
}

// The incoming side sits on the receiving account with the payer as target, the outgoing side the
// reverse. Example: paying 3, receiving 5: incoming gives KontoId 5 and TarKontoId 3, outgoing
// gives 3 and 5. The item is then placed again under the key of its new account and direction.
void CAusblickList::PlaceSpecialSide(CAusblick& item, bool incoming, int payingAccountId, int receivingAccountId) {
  item.AusblickExtTyp = incoming ? kIncoming : kOutgoing;
  item.KontoId = incoming ? receivingAccountId : payingAccountId;
  item.TarKontoId = incoming ? payingAccountId : receivingAccountId;
  Place(item, ItemKey(kItemSpecial, item.KontoId, item.PostenId, item.AusblickExtTyp));
}

void CAusblickList::ApplySpecialEdit(CAusblick& item, ESpecialKind kind, int payingAccountId,
                                     int receivingAccountId) {
  // Only special items are edited here; other kinds go through ApplyItemEdit.
  if (item.AusblickTyp != kItemSpecial) return;
  item.SetName(item.Bezeichnung);
  CAusblick* partner = TwinOf(item);
  if (kind == ESpecialKind::Transaction) {
    // The item keeps its current direction and the partner gets the opposite one, so a
    // transaction's two sides are one incoming and one outgoing.
    const bool incoming = item.IsIncoming();
    PlaceSpecialSide(item, incoming, payingAccountId, receivingAccountId);
    if (!partner) {
      // A missing partner is created with a new id but the item's PostenId.
      partner = &items_.AppendWithNewId();
      partner->AusblickTyp = kItemSpecial;
      partner->PostenId = item.PostenId;
    }
    PlaceSpecialSide(*partner, !incoming, payingAccountId, receivingAccountId);
    // The values are copied after both placements; CopyEditedValues does not touch accounts or
    // direction, so the partner stays on its own side.
    CopyEditedValues(item, *partner, true);
  } else {
    // For income or expense alone, any partner is marked deleted and the item is placed by the
    // chosen direction.
    if (partner) partner->MarkDeleted();
    const bool incoming = kind == ESpecialKind::Income;
    PlaceSpecialSide(item, incoming, payingAccountId, receivingAccountId);
    // PlaceSpecialSide has just set a target account; a one-sided item has none, so it is cleared
    // afterwards.
    item.TarKontoId = 0;
  }
  SortItems();
}

void CAusblickList::ApplyItemEdit(CAusblick& item) {
  item.SetName(item.Bezeichnung);
  // Only contract and transfer items hand their edit to a twin, and then only the values, not
  // schedule or name.
  if (item.AusblickTyp != kItemContract && item.AusblickTyp != kItemTransfer) return;
  if (CAusblick* twin = TwinOf(item)) CopyEditedValues(item, *twin, false);
}

// Only special items can be deleted; false tells the caller that nothing was removed. Both sides
// are only marked, so they stay in the list and ApplyStoredSettings does not bring them back.
bool CAusblickList::DeleteItem(CAusblick& item) {
  if (item.AusblickTyp != kItemSpecial) return false;
  if (CAusblick* partner = TwinOf(item)) partner->MarkDeleted();
  item.MarkDeleted();
  return true;
}
