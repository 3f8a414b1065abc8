/*
 * Builds the keys that match a bank record to its UserImport row, and the index that looks rows up
 * by those keys. A row with an sKennung is indexed only by identity and occurrence. A row without
 * one is indexed by day, cents and stored purpose text. Find tries the identity first, falls back
 * to the older key, and skips rows marked deleted.
 */
#include "import/transfer/UserImportKey.h"

#include <cmath>
#include <functional>

#include "import/reading/CsvTable.h"
#include "import/transfer/UserImport.h"
#include "storage/FieldTable.h"
#include "storage/Format.h"

std::size_t CUserImportKeyHash::operator()(const CUserImportKey& key) const {
  std::size_t hash = std::hash<std::string>{}(key.text);
  // Mixes each field into the running hash with a constant and shifts of the hash, so keys with
  // the same text but another amount or day hash apart.
  hash ^= std::hash<long long>{}(key.cents) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  hash ^= std::hash<int>{}(key.day) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  return hash;
}

std::size_t CIdentityKeyHash::operator()(const CIdentityKey& key) const {
  return std::hash<std::string_view>{}(key.identity) ^ (std::hash<int>{}(key.occurrence) << 1);
}

std::string LineIdentity(const CCsvLine& line, int kind) { return std::to_string(kind) + ':' + LineFingerprint(line); }

std::string StoredDescription(std::string_view description) {
  // The record layer drops NUL characters and cuts texts to the column
  // length when it writes them.
  std::string text;
  text.reserve(description.size());
  for (char c : description)
    if (c != '\0') text.push_back(c);
  return TruncateUtf8(text, kTextColumnLength);
}

CUserImportKey UserImportKeyOf(const CDate& date, double amount, std::string_view description) {
  // Rounding to whole cents makes 3.2, stored as 3.1999… and scaled to 319.999…, give 320 and not
  // 319.
  return {date.DayNumber(), std::llround(amount * 100.0),
          TruncateUtf8(StoredDescription(description), kUserImportKeyTextLength)};
}

namespace {

template <class Rows>
void Append(Rows& rows, CUserImportData& row) {
  if (rows.first == nullptr) rows.first = &row;
  else rows.more.push_back(&row);
}

template <class Map, class Key>
CUserImportData* FirstLiveRow(const Map& rows, const Key& key) {
  const auto found = rows.find(key);
  if (found == rows.end()) return nullptr;
  if (!found->second.first->IsDeleted()) return found->second.first;
  for (CUserImportData* row : found->second.more)
    if (!row->IsDeleted()) return row;
  return nullptr;
}

}  // namespace

void CUserImportIndex::Add(CUserImportData& row) {
  if (row.sKennung.empty()) Append(byKey_[UserImportKeyOf(row.Datum, row.Betrag, row.sBeschreibung)], row);
  else Append(byIdentity_[{row.sKennung, row.iVorkommen}], row);
}

CUserImportData* CUserImportIndex::Find(const CIdentityKey& identity, const CUserImportKey& key) const {
  if (!identity.identity.empty())
    if (CUserImportData* row = FirstLiveRow(byIdentity_, identity)) return row;
  return FirstLiveRow(byKey_, key);
}
