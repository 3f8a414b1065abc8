#pragma once
// What the forecast screen shows of an item: its row in the tree list, the
// type text of the edit form and the row's icon.

#include <string>

#include "forecast/Ausblick.h"

struct CForecastRowTexts {
  std::string name;
  std::string termin;     // "Termin"
  std::string maxAmount;  // "Max Betrag"
  std::string amount;     // "Akt Betrag"
};

// Account and group rows show their name only. Others: "verteilt" for a
// spread item, else the frequency ("jede Wo." ... "jährlich"; a contract's
// own cycle for kind 3) or, once only, the date; both amounts "%0.2f".
CForecastRowTexts RowTexts(const CAusblick& item);

// "Bestandkonto", "Summe monatl. Einahmen der Kategorie", "regelmäßige
// Ausgaben" ...; empty for the other kinds.
std::string TypeText(const CAusblick& item);

// The frequency (Haeufigkeit 0 ... 9) of a contract's cycle: payments a year
// 1, 2, 3, 4, 6, 12 and day cycles of one, two or three weeks; 0 (once) for
// any other cycle.
int ContractFrequency(const CVertragRow& contract);

enum class EForecastIcon {
  Account,
  IncomingSpread,
  IncomingDated,
  OutgoingSpread,
  OutgoingDated,
};
EForecastIcon RowIcon(const CAusblick& item);
