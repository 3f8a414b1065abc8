/*
 * Packs a position in the forecast tree into one integer by decimal places: account times 10^13,
 * direction times 10^12, kind times 10^10, and the source id below. Account keys leave every lower
 * part 0 and group keys leave kind and source 0. This is how ParentKey and IsGroupKey read a key's
 * level back through PartsOf.
 */
#include "forecast/ForecastKey.h"

#include "storage/BookTables.h"

namespace {

constexpr CForecastKey kAccountFactor = 10'000'000'000'000;  // 10^13
constexpr CForecastKey kDirectionFactor = 1'000'000'000'000;  // 10^12
constexpr CForecastKey kKindFactor = 10'000'000'000;         // 10^10

struct CKeyParts {
  int account = 0;
  int direction = 0;
  int kind = 0;
  int source = 0;
};

CKeyParts PartsOf(CForecastKey key) {
  // E.g. account 3, direction 2, kind 5 and source 42 compose to 3*10^13 + 2*10^12 + 5*10^10 + 42,
  // and this split returns those four parts.
  const CForecastKey below = key % kAccountFactor;
  return {static_cast<int>(key / kAccountFactor), static_cast<int>(below / kDirectionFactor),
          static_cast<int>(below % kDirectionFactor / kKindFactor), static_cast<int>(below % kKindFactor)};
}

CForecastKey Compose(const CKeyParts& parts) {
  return parts.account * kAccountFactor + parts.direction * kDirectionFactor + parts.kind * kKindFactor +
         parts.source;
}

bool IsLeafKind(int kind) {
  return kind == kItemCategory || kind == kItemContract || kind == kItemTransfer || kind == kItemSpecial ||
         kind == kItemUncaptured;
}

}  // namespace

CForecastKey AccountKey(int accountId) { return Compose({.account = accountId}); }

CForecastKey GroupKey(int accountId, int direction) { return Compose({.account = accountId, .direction = direction}); }

std::optional<CForecastKey> ItemKey(int kind, int accountId, int sourceId, int direction) {
  // An account outside 1 to kMaxKeyAccountId yields no key for any kind.
  if (accountId < 1 || accountId > kMaxKeyAccountId) return std::nullopt;
  if (kind == kItemAccount) return AccountKey(accountId);
  if (kind == kItemIncomingGroup) return GroupKey(accountId, kIncoming);
  if (kind == kItemOutgoingGroup) return GroupKey(accountId, kOutgoing);
  // Uncaptured items are always filed as incoming with source 0, so each account has at most one.
  if (kind == kItemUncaptured) return Compose({accountId, kIncoming, kind, 0});
  if (!IsLeafKind(kind) || sourceId < 0 || (direction != kIncoming && direction != kOutgoing)) return std::nullopt;
  return Compose({accountId, direction, kind, sourceId});
}

std::optional<CForecastKey> ParentKey(CForecastKey key) {
  const CKeyParts parts = PartsOf(key);
  // Direction 0 marks an account key, which has no parent; kind 0 marks a group, whose parent is
  // its account.
  if (parts.direction == 0) return std::nullopt;
  if (parts.kind == 0) return AccountKey(parts.account);
  return GroupKey(parts.account, parts.direction);
}

bool IsGroupKey(CForecastKey key) { return PartsOf(key).kind == 0; }

std::optional<CForecastKey> KeyOfRow(const CAusblickRow& row) {
  // Account rows carry their account id in PostenId rather than KontoId.
  const int account = row.AusblickTyp == kItemAccount ? row.PostenId : row.KontoId;
  return ItemKey(row.AusblickTyp, account, row.PostenId, row.AusblickExtTyp);
}

int StoredScore(CForecastKey key) {
  const CKeyParts parts = PartsOf(key);
  // Otherwise the parts are packed with smaller factors; e.g. account 3, direction 2, kind 5 and
  // source 42 score 3,205,042.
  if (parts.account >= 2148 || parts.source >= 1000) return 0;
  return parts.account * 1'000'000 + parts.direction * 100'000 + parts.kind * 1'000 + parts.source;
}
