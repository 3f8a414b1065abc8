/*
 * Builds what the forecast screen shows for one item: the row texts, the type text and the icon. A
 * frequency number, which is the item's Haeufigkeit or, for a contract item with a contract, the
 * value ContractFrequency derives from that contract's cycle, indexes kFrequencyTexts. A spread
 * item shows "verteilt" instead, and 0 or a number outside the table shows the item's date.
 * Direction words and icons follow IsIncoming.
 */
#include "forecast/ForecastTexts.h"

#include <array>

#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

// Index 0 stays empty because frequency 0 never reaches the table; TerminText shows the date
// instead.
constexpr std::array<const char*, 10> kFrequencyTexts = {
    "",         "jede Wo.", "a.2 Wo.",  "a.3 Wo.",  "monatl.",
    "a.2 Mon.", "a.3 Mon.", "a.4 Mon.", "a.6 Mon.", "jährlich"};

int FrequencyOf(const CAusblick& item) {
  if (item.AusblickTyp == kItemContract && item.contract) return ContractFrequency(*item.contract);
  return item.Haeufigkeit;
}

std::string TerminText(const CAusblick& item) {
  // Verteilt wins over any frequency or date.
  if (item.Verteilt) return "verteilt";
  const int frequency = FrequencyOf(item);
  if (frequency > 0 && frequency < static_cast<int>(kFrequencyTexts.size())) return kFrequencyTexts[frequency];
  return item.Datum.ToScreenText();
}

const char* DirectionWord(const CAusblick& item) { return item.IsIncoming() ? "Einahmen" : "Ausgaben"; }

}  // namespace

// Example: a day cycle of 14 gives 2, shown as "a.2 Wo."; 12 payments a year give 4, "monatl."; 5
// payments a year give 0, and the row shows the date.
int ContractFrequency(const CVertragRow& contract) {
  if (contract.ZahlungInTagen) {
    switch (contract.AnzZahlungen) {
      case 7: return 1;
      case 14: return 2;
      case 21: return 3;
      default: return 0;
    }
  }
  switch (contract.AnzZahlungen) {
    case 1: return 9;
    case 2: return 8;
    case 3: return 7;
    case 4: return 6;
    case 6: return 5;
    case 12: return 4;
    default: return 0;
  }
}

CForecastRowTexts RowTexts(const CAusblick& item) {
  // Account and group rows leave Termin and both amounts empty.
  if (item.AusblickTyp == kItemAccount || item.IsGroupRow()) return {item.Bezeichnung, {}, {}, {}};
  return {item.Bezeichnung, TerminText(item), FormatAmount(item.MaxBetrag), FormatAmount(item.Betrag)};
}

std::string TypeText(const CAusblick& item) {
  switch (item.AusblickTyp) {
    case kItemAccount: return "Bestandkonto";
    case kItemCategory: return StrFormat("Summe monatl. %s der Kategorie", DirectionWord(item));
    case kItemContract: return StrFormat("regelmäßige %s", DirectionWord(item));
    default: return {};
  }
}

EForecastIcon RowIcon(const CAusblick& item) {
  if (item.AusblickTyp == kItemAccount) return EForecastIcon::Account;
  if (item.IsIncoming()) return item.Verteilt ? EForecastIcon::IncomingSpread : EForecastIcon::IncomingDated;
  return item.Verteilt ? EForecastIcon::OutgoingSpread : EForecastIcon::OutgoingDated;
}
