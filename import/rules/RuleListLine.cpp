/*
 * Builds what the rule list and the rule screen show for an import rule. It holds the fixed German
 * texts for rule types and amount comparisons, works out the image of a rule's row, and lets
 * MakeRuleListLine assemble the whole line from these and from the format collection. Every
 * function only reads the rule. An unknown code gives an empty text or image -1 instead of
 * failing.
 */
#include "import/rules/RuleListLine.h"

#include "import/ImportFormat.h"
#include "import/rules/ImportRegel.h"
#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

// VorgangsTyp of contract and single-entry rules.
constexpr int kVorgangEinnahme = 1;
constexpr int kVorgangTransaktion = 5;

// Images of the program's image list.
constexpr int kImageKeineUebernahme = 3;
constexpr int kImageVertragAusgabe = 17;
constexpr int kImageVertragEinnahme = 18;
constexpr int kImageVertragTransaktion = 19;
constexpr int kImageVorgangEinnahme = 14;
constexpr int kImageVorgangAusgabe = 15;
constexpr int kImageVorgangTransaktion = 16;
constexpr int kImageZinsen = 31;
constexpr int kImageKontoInfo = 9;
constexpr int kImageKontostandPositiv = 12;
constexpr int kImageKontostandNegativ = 13;

// Only income and transfer are tested, so every other VorgangsTyp, including 0 or an unknown
// value, falls to the expense image.
int ImageByVorgangsTyp(int vorgangsTyp, int income, int expense, int transfer) {
  if (vorgangsTyp == kVorgangEinnahme) return income;
  if (vorgangsTyp == kVorgangTransaktion) return transfer;
  return expense;
}

// kRegelAlleFormate gives the fixed text. An id the collection does not find, such as a deleted
// format or -1, gives an empty name.
std::string FormatNameOfRule(const CImportRegelData& rule, const CImportFormat& formats) {
  if (rule.ImportFormatId == kRegelAlleFormate) return std::string(kRuleAllFormatsText);
  const CImportFormatData* format = formats.FindId(rule.ImportFormatId);
  return format ? format->Bezeichnung : std::string();
}

}  // namespace

// The views point at string literals, which last for the whole program, so a caller may keep them.
std::string_view RuleTypeListText(int regelTyp) {
  switch (regelTyp) {
    case kRegelKeineUebernahme: return "keine Übernahme";
    case kRegelVertrag: return "Vertrag";
    case kRegelVorgang: return "Vorgang";
    case kRegelZinsen: return "Zinsen";
    case kRegelKontoInfo: return "Kontoinformation";
    case kRegelKontostand: return "Kontostand";
    default: return {};
  }
}

// These are the same codes as in RuleTypeListText, with the longer wording of the screen's type
// choice; an unknown code also gives an empty text.
std::string_view RuleTypeScreenText(int regelTyp) {
  switch (regelTyp) {
    case kRegelKeineUebernahme: return "keine Übernahme";
    case kRegelVertrag: return "Verträge / regelmäßige Einahmen/Ausgaben";
    case kRegelVorgang: return "einmalige Einahmen/Ausgaben";
    case kRegelZinsen: return "Zinsen / Kontoführungsgebühren";
    case kRegelKontoInfo: return "Kontozuordnung";
    case kRegelKontostand: return "Kontostand";
    default: return {};
  }
}

std::string_view AmountComparisonText(int opBetrag) {
  switch (opBetrag) {
    case kOpGleich: return "gleich";
    case kOpGroesser: return "grösser";
    case kOpKleiner: return "kleiner";
    case kOpGroesserGleich: return "grösser gleich";
    case kOpKleinerGleich: return "kleiner gleich";
    default: return {};
  }
}

// Contract and single-entry rules choose among three images by VorgangsTyp. A balance rule chooses
// by sign, and a Betrag of exactly 0 counts as positive.
int RuleImage(const CImportRegelData& rule) {
  switch (rule.RegelTypId) {
    case kRegelKeineUebernahme:
      return kImageKeineUebernahme;
    case kRegelVertrag:
      return ImageByVorgangsTyp(rule.VorgangsTyp, kImageVertragEinnahme, kImageVertragAusgabe,
                                kImageVertragTransaktion);
    case kRegelVorgang:
      return ImageByVorgangsTyp(rule.VorgangsTyp, kImageVorgangEinnahme, kImageVorgangAusgabe,
                                kImageVorgangTransaktion);
    case kRegelZinsen:
      return kImageZinsen;
    case kRegelKontoInfo:
      return kImageKontoInfo;
    case kRegelKontostand:
      return rule.Betrag >= 0.0 ? kImageKontostandPositiv : kImageKontostandNegativ;
    default:
      return -1;
  }
}

// The number is the rule id in decimal. The Betrag goes through FormatAmount, not through the
// German grouped form the screen values use.
CRuleListLine MakeRuleListLine(const CImportRegelData& rule, const CImportFormat& formats) {
  CRuleListLine line;
  line.number = StrFormat("%d", rule.ImportRegelId);
  line.formatName = FormatNameOfRule(rule, formats);
  line.typeText = std::string(RuleTypeListText(rule.RegelTypId));
  line.kennstring = rule.Kennstring;
  line.uebernahmeText = rule.UebernahmeText;
  line.betrag = FormatAmount(rule.Betrag);
  line.image = RuleImage(rule);
  return line;
}
