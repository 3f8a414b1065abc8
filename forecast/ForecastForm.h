#pragma once
// The edit form of the forecast screen without its widgets: the values of
// one item as the form shows them, which fields fit the item's kind, the
// coupling of amount, percentage and daily amount, and writing the form back
// into the item (and its twin). No Qt.

#include <string>

#include "forecast/Ausblick.h"

// The amount up-down moves by this many euros, never below 0; the
// percentage up-down by 1, never below 1.
inline constexpr double kAmountStep = 10.0;
inline constexpr int kMinPercent = 1;
// "täglich": a spread amount per day of a 30-day month.
inline constexpr double kDailyFactor = 1.0 / 30.0;

struct CForecastForm {
  std::string typeText;  // "Typ:" of items that are no special item
  ESpecialKind special = ESpecialKind::Expense;
  std::string name;
  int payingAccount = 0;    // "von Konto"
  int receivingAccount = 0;  // "nach Konto"
  double amount = 0.0;       // "Betrag EUR"
  double percent = 100.0;    // "% vom Max"
  bool spread = false;       // "verteilt"; else "Termin"
  double daily = 0.0;        // "täglich"
  CDate date;
  int frequency = 0;  // 0 "einmalig" ... 9 "jährlich"
  bool ignored = false;

  friend bool operator==(const CForecastForm&, const CForecastForm&) = default;
};

// What the form offers for an item. Group rows offer nothing. Account items
// only the ignore toggles. Special items: name, kind, the accounts of their
// kind (income "nach Konto", expense "von Konto", a transaction both),
// amount, "Termin"/"verteilt" with date and frequency while dated. Category,
// contract and transfer items: amount and percentage; their projection
// books by the month (categories, transfers) or on the contract's due dates,
// so "Termin"/"verteilt" would change nothing and stay disabled. The
// uncaptured amounts are never projected: nothing to edit but the toggles.
struct CForecastFormFields {
  bool editable = false;
  bool special = false;  // the kind combo instead of the type text
  bool name = false;
  bool payingAccount = false;
  bool receivingAccount = false;
  bool amount = false;
  bool percent = false;
  bool schedule = false;  // the "Termin"/"verteilt" choice
  bool dateAndFrequency = false;
  bool toggles = false;  // "counts" / "ignored"
};
CForecastFormFields FieldsOf(const CAusblick& item, const CForecastForm& form);

// The item's values as the form shows them.
CForecastForm FormOf(const CAusblick& item);
// How a special item is filed now.
ESpecialKind SpecialKindOf(const CAusblick& item);

// The coupling: a new amount sets the percentage of the maximum (when there
// is one) and the daily amount; a new percentage the amount and the daily
// amount.
void SetFormAmount(CForecastForm& form, double amount, double maxAmount);
void SetFormPercent(CForecastForm& form, int percent, double maxAmount);
double SteppedAmount(double amount, int clicks);
int SteppedPercent(int percent, int clicks);

// What keeps the form from being applied, as the message that says so;
// empty when it can be applied.
std::string FormProblem(const CAusblick& item, const CForecastForm& form);

// Writes the fields that fit the item into it and files it: a special item
// by its kind and accounts (its partner follows), a contract or transfer
// item hands its values to its twin. REQUIRES: FormProblem is empty.
void ApplyForm(CAusblickList& forecast, CAusblick& item, const CForecastForm& form);
