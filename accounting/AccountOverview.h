#pragma once
// What the account screen lists: the account records of the chosen months
// under its filter, grouped by months or by accounts, with the sums of the
// listed rows, and the figures its details show for one record. The screen
// copies these values into its widgets; nothing here shows anything.
// User-interface thread only.

#include <string>
#include <vector>

#include "accounting/AccountComputation.h"
#include "storage/MaskData.h"

inline constexpr int kAccountScreenId = 129;

// GroupBy of the account screen's filter.
inline constexpr int kOnlyCurrentMonth = 0;
inline constexpr int kGroupByMonths = 1;
inline constexpr int kGroupByAccounts = 3;  // every value but 0 and 1

struct CAccountFilter {
  int firstMonthId = 0;
  int lastMonthId = 0;
  int groupBy = kGroupByAccounts;
  bool stocks = true;       // "Vorräte"
  bool confirmed = true;    // "bestätigte Konten"
  bool unconfirmed = true;  // "unbestätigte Konten"
  bool onlyActive = false;  // "nur aktive Konten"
};

// The filter saved in the screen's MaskData record; a screen without a
// record starts with the book's first and last existing month, grouping by
// accounts, every kind of account shown.
CAccountFilter DefaultAccountFilter(int firstExistMonthId, int lastExistMonthId);
CAccountFilter ReadAccountFilter(const CMaskDataRow& record);
void WriteAccountFilter(const CAccountFilter& filter, CMaskDataRow& record);

// The caption of the list's printout: the months, then ", nur unbestätigte
// Kontostände" when confirmed accounts are hidden, ", nur bestätigte
// Kontostände" when unconfirmed ones are, ", nur aktive Konten".
std::string AccountCaption(const CAccountFilter& filter);

// One line of the list: a group heading (a month, or an account by its
// name) or an account record.
struct CAccountRow {
  bool heading = false;
  std::string label;
  int postenId = 0;  // the account of a record row or of an account heading
  int monthId = 0;   // the month of a record row or of a month heading
  CBestandsdaten* record = nullptr;  // record rows only; owned by the list
  double balance = 0.0;              // "Stand"
  double result = 0.0;               // "Ergebnis"
  double unconfirmedResult = 0.0;    // "Ergebnis nur unbe."
  bool hasGap = false;               // the month has correction entries
  double gap = 0.0;                  // "Erfassungslücke"
  bool unconfirmedStyle = false;     // needs confirmation and is unconfirmed
};

struct CAccountOverview {
  std::vector<CAccountRow> rows;
  double resultSum = 0.0;             // of "Ergebnis"
  double unconfirmedResultSum = 0.0;  // of "Ergebnis nur unbe."
};

// Whether the record passes the filter (months, confirmation, activity,
// kind); deleted records never do.
bool ListsAccount(const CBestandsdaten& record, const CAccountFilter& filter, int currentMonthId);

// The rows for the filter: with kOnlyCurrentMonth the current month's
// records without headings; grouped by months a heading per month with
// its records by name; grouped by accounts a heading per account (by
// name) with its records in month order.
CAccountOverview BuildAccountOverview(CBestandsdatenList& accounts, const CAccountFilter& filter,
                                      int currentMonthId);

// "Ergebnis" of the month: the confirmed movements ("aktuell"), with the
// unconfirmed ones added for the expected result ("voraussichtl.").
double AccountMonthResult(const CBestandsdaten& record, bool expected);

// The month interest of the edited values of a record: 0 without
// "Berechnung", else the interest of the month's daily balances from the
// edited start balance under the edited bands.
double EditedMonthInterest(const CAccountContext& context, const CBestandsdaten& record,
                           const CBestandsdatenRow& edited);
