#pragma once
// What the entry screen lists: its filter (saved as the screen's MaskData
// row), which entries pass it, their order and the income and expense
// totals of the listed rows. The prints of the list use the same rows.
// User-interface thread only.

#include <string>
#include <vector>

#include "accounting/Vorgang.h"
#include "storage/MaskData.h"

class CVertragList;

inline constexpr int kEntryScreenId = 103;

struct CEntryFilter {
  int firstMonthId = 0;  // 0: open
  int lastMonthId = 0;   // 0: open
  bool currentMonthOnly = false;
  int kategorieId = 0;  // 0: every category
  int kontoId = 0;      // 0: every account
  bool withUnconfirmed = true;
  bool onDueDates = false;    // "Verträge termingenau"
  bool yearAverage = false;   // "Jahresdurchschnitt"
  bool consumption = false;   // "Vorratsverbrauch"
};

CEntryFilter ReadEntryFilter(const CMaskData& record);
void WriteEntryFilter(const CEntryFilter& filter, CMaskData& record);
// The screen's record; a missing one is made with both months the current
// month and unconfirmed entries shown.
CMaskData& EntryScreenRecord(CMaskDataList& masks, int currentMonthId);

// The caption of the list's printout: the months (resolve "nur aktueller
// Monat" before), then ", nur Kategorie %s", ", nur %s" (the account),
// ", Jahresdurchschnitt", ", mit unbestätigten Vorgängen" or ", ohne
// unbestätigten Vorgängen", ", Verträge termingenau" as set.
std::string EntryCaption(const CEntryFilter& filter, const std::string& categoryName, const std::string& accountName);

// Whether the entry is listed under the filter. The months are those of
// the filter as given (resolve "nur aktueller Monat" before).
bool EntryListed(const CVorgang& entry, const CEntryFilter& filter, CVertragList& contracts);

// "Eintrag\nLöschen" offers to delete only what the user entered: no
// monthly share or computed interest (type 4), nothing that refers to a
// contract, a correction or an interest booking.
bool EntryDeletableOnScreen(const CVorgang& entry);

// The amount an entry adds to the income and the expense side; a transfer
// adds to both without an account filter, else to the side of the filtered
// account. A monthly share or computed interest (type 4) is income when
// positive, expense when negative.
struct CEntrySides {
  double income = 0.0;
  double expense = 0.0;
  bool toIncome = false;  // the row shows the amount in that column
  bool toExpense = false;
};
CEntrySides EntrySides(const CVorgang& entry, int filterAccountId);

// The orders of the list: by capture date, or by a clicked column with the
// capture date as second key.
enum class EEntryOrder { Date, Name, Category, Account, Income, Expense };

struct CEntryListing {
  std::vector<CVorgang*> rows;
  double income = 0.0;
  double expense = 0.0;
  double Profit() const { return income - expense; }
};

// The listed entries in order with their totals. With currentMonthOnly the
// months are both currentMonthId.
CEntryListing ListEntries(CVorgangList& entries, CVertragList& contracts, const CEntryFilter& filter,
                          int currentMonthId, EEntryOrder order);

// The order the user chose last; it lasts while the program runs.
EEntryOrder& EntryListOrder();
