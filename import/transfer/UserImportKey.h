#pragma once
// The duplicate protection of the bank import.
//
// A record read from a bank file carries the identity of its line: what the
// bank wrote there (the letters and digits of every cell, in the bank's
// order) and which of the lines written alike in that file it is. Neither
// depends on the format the line is read with: the separator, the quoting,
// the columns joined into the purpose text or the date column chosen change
// nothing, so an overlapping statement, the same file read under another
// format or after its format was edited finds the rows made before. Two
// bookings the bank wrote alike (two coffees of 3,20 in one shop on one
// day) are the first and the second occurrence and keep a row each. A
// reference the bank gives a booking can take the place of the line text.
//
// Rows made before the identity was kept (and records made without a line)
// match by the older key: equal dates, amounts (to the cent) and first 79
// characters of the purpose texts, compared in the form the database keeps
// (80 characters, see kTextColumnLength).
//
// CUserImportIndex finds the row of a record through hash tables instead of
// a scan of every row. User-interface thread only.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/Date.h"

struct CCsvLine;
class CUserImportData;

inline constexpr std::size_t kUserImportKeyTextLength = 79;

struct CUserImportKey {
  int day = 0;
  long long cents = 0;
  std::string text;  // the first 79 characters of the stored purpose text

  friend bool operator==(const CUserImportKey&, const CUserImportKey&) = default;
};

struct CUserImportKeyHash {
  std::size_t operator()(const CUserImportKey& key) const;
};

// The identity of a line of a bank file read as a record of the kind
// (booking, balance, account information: one line can give two records).
std::string LineIdentity(const CCsvLine& line, int kind);

// Views the identity text: in the index it is the row's own sKennung, so
// that indexing 50,000 rows copies no text.
struct CIdentityKey {
  std::string_view identity;
  int occurrence = 0;

  friend bool operator==(const CIdentityKey&, const CIdentityKey&) = default;
};

struct CIdentityKeyHash {
  std::size_t operator()(const CIdentityKey& key) const;
};

// The purpose text as the UserImport table keeps it.
std::string StoredDescription(std::string_view description);
CUserImportKey UserImportKeyOf(const CDate& date, double amount, std::string_view description);

// The rows of a UserImport list by key, each key's rows in list order.
// Holds non-owning pointers and views of the rows' identities: rebuild it
// whenever rows leave the list or change their key.
class CUserImportIndex {
 public:
  template <class Rows>
  void Rebuild(Rows& rows) {
    Clear();
    const auto count = static_cast<std::size_t>(std::distance(rows.begin(), rows.end()));
    byKey_.reserve(count);
    byIdentity_.reserve(count);
    for (CUserImportData& row : rows) Add(row);
  }
  void Clear() {
    byKey_.clear();
    byIdentity_.clear();
  }
  // Adds a row that was appended to the list.
  void Add(CUserImportData& row);
  // The first row not marked deleted with the identity, else (and for a
  // record without identity) the first older row of the key; or null.
  CUserImportData* Find(const CIdentityKey& identity, const CUserImportKey& key) const;

 private:
  // The rows of one key: nearly always one, kept without a vector of its
  // own.
  struct CRows {
    CUserImportData* first = nullptr;
    std::vector<CUserImportData*> more;
  };
  std::unordered_map<CUserImportKey, CRows, CUserImportKeyHash> byKey_;
  std::unordered_map<CIdentityKey, CRows, CIdentityKeyHash> byIdentity_;
};
