#pragma once
// The tree key of a forecast item: one 64-bit number whose ascending order is
// the tree order (account, its "Zugänge" with their items, its "Abgänge" with
// their items, next account), and under which the forecast list finds items.
//
//   key = A * 10^13 + direction * 10^12 + kind * 10^10 + B
//
// A is the account id (1 ... kMaxKeyAccountId), direction 0 for the account
// row, 1 incoming, 2 outgoing; kind is 0 for the account and its two group
// rows, else the item kind (2, 3, 6, 7, 10); B is the item's source id
// (0 ... INT_MAX; 0 for kind 10). Every int source id fits its field, so two
// items of one account never share a key, and no key overflows.
//
// The Score and VaterScore columns keep the narrow form older books were
// written with, A * 10^6 + direction * 10^5 + kind * 10^3 + B, where it
// fits (A below 2148, B below 1000), and 0 where it does not. Nothing is
// read back from them: a loaded item's key is computed from its kind,
// account, source id and direction.

#include <cstdint>
#include <optional>

struct CAusblickRow;

using CForecastKey = std::int64_t;

// Item kinds (AusblickTyp).
inline constexpr int kItemAccount = 1;
inline constexpr int kItemCategory = 2;
inline constexpr int kItemContract = 3;
inline constexpr int kItemTransfer = 6;
inline constexpr int kItemSpecial = 7;
inline constexpr int kItemIncomingGroup = 8;  // "Zugänge"
inline constexpr int kItemOutgoingGroup = 9;  // "Abgänge"
inline constexpr int kItemUncaptured = 10;    // "Nicht erfa.Ein/Ausg"

// Directions (AusblickExtTyp).
inline constexpr int kIncoming = 1;
inline constexpr int kOutgoing = 2;

// The largest account id a key holds.
inline constexpr int kMaxKeyAccountId = 922336;

inline constexpr int OppositeDirection(int direction) { return direction == kIncoming ? kOutgoing : kIncoming; }

// The key of an item of kind 2, 3, 6, 7 or 10 (B ignored for 10), or of a
// group row (kinds 8, 9: direction from the kind) or an account (kind 1:
// accountId alone). None for an account or source id outside the ranges
// above, a direction other than 1 and 2, or an unknown kind.
std::optional<CForecastKey> ItemKey(int kind, int accountId, int sourceId, int direction);
CForecastKey AccountKey(int accountId);
CForecastKey GroupKey(int accountId, int direction);

// The key of the account row or group row above the item's key (none for an
// account row).
std::optional<CForecastKey> ParentKey(CForecastKey key);
// Account rows and the "Zugänge"/"Abgänge" rows.
bool IsGroupKey(CForecastKey key);

// The key of a row as stored: kind 1 by PostenId, the groups and kind 10 by
// KontoId, the others by KontoId, PostenId and AusblickExtTyp.
std::optional<CForecastKey> KeyOfRow(const CAusblickRow& row);

// The narrow stored form of a key (Score, VaterScore), 0 when it does not fit.
int StoredScore(CForecastKey key);
