/*
 * Moves an import rule to and from the values of the rule screen. RuleScreenValuesOf fills the
 * values from a rule in three parts (criteria, transfer, account parts): flags become booleans,
 * dates and amounts become German texts, and ids of accounts, contracts, categories and formats
 * become names taken from the book. TakeRuleScreenValues writes the same three parts back and
 * turns names into ids again through the book's current month. The remaining functions feed the
 * screen's choice lists, its spin steps and its list of matching records, and build a new rule or
 * a set of contract values from a record.
 */
#include "import/rules/RuleScreenValues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "accounting/Bestandsdaten.h"
#include "accounting/Kategorie.h"
#include "accounting/Vertrag.h"
#include "import/ImportFormat.h"
#include "import/rules/ImportRegel.h"
#include "import/transfer/RecordTexts.h"
#include "import/rules/RuleMatching.h"
#include "import/rules/RulesMadeByProgram.h"
#include "import/transfer/ImportRecord.h"
#include "model/MonthRecordList.h"
#include "storage/Format.h"

namespace {

// The list order is the order of the repetition choice; RepetitionIndex maps a stored value back
// to its position.
constexpr std::array<CRepetitionChoice, 10> kRepetitions = {{
    {kRepetitionOnce, "einmalig"},
    {56, "jede Woche"},
    {28, "alle 2 Wochen"},
    {18, "alle 3 Wochen"},
    {12, "monatlich"},
    {6, "alle 2 Monate"},
    {4, "alle 3 Monate"},
    {3, "alle 4 Monate"},
    {2, "alle 6 Monate"},
    {1, "jährlich"},
}};

// Any nonzero stored flag shows as set, and saving writes it back as 1, so a flag stored as 2
// becomes 1 after a round trip through the screen.
bool Flag(int value) { return value != 0; }
int Flag(bool value) { return value ? 1 : 0; }

std::string AmountText(double value) { return FormatGermanNumber(value, 2); }

// An id of 0 or below gives an empty name without asking the accounts.
std::string AccountName(CRuleScreenBook& book, int postenId) {
  return postenId > 0 ? book.accounts.AccountName(postenId) : std::string();
}

// The id of the current month's account of that name; 0 for none.
int AccountId(CRuleScreenBook& book, const std::string& name) {
  // The lookup is limited to book.monthId, so a name found only in another month is saved as 0.
  if (name.empty()) return 0;
  const CBestandsdaten* account = book.accounts.FindAccountByName(name, book.monthId);
  return account ? account->PostenId : 0;
}

int CategoryId(const CRuleScreenBook& book, const std::string& name) {
  if (name.empty()) return 0;
  // The first category that is not deleted and has exactly this description wins. The empty entry
  // of RuleCategoryNames gives 0.
  for (const CKategorie& category : book.categories)
    if (!category.IsDeleted() && category.Beschreibung == name) return category.KategorieId;
  return 0;
}

// Income and transfer contract types map to their kinds; every other type counts as expense.
int KindOfContractType(int typ) {
  if (typ == kContractIncome) return kKindIncome;
  if (typ == kContractTransfer) return kKindTransfer;
  return kKindExpense;
}

CVertrag* ContractOfName(CRuleScreenBook& book, const std::string& name) {
  // The new-contract entry and an empty name both stand for no contract, so callers then show or
  // take no contract data.
  if (name.empty() || name == CVertragList::kNewContract) return nullptr;
  return book.contracts.FindContractByName(name, book.monthId);
}

void ShowCriteria(const CImportRegelData& rule, CRuleScreenValues& values) {
  values.selected = Flag(rule.Selected);
  values.ruleId = rule.ImportRegelId;
  values.useKennstring = Flag(rule.UseKennstring);
  values.kennstring = rule.Kennstring;
  values.kennstringEnthalten = Flag(rule.KennstringEnthalten);
  values.kennstringPflicht = Flag(rule.KennstringPflicht);
  values.kennstringPruef = Flag(rule.KennstringPruef);
  values.useDatum = Flag(rule.UseDatum);
  // A zero date shows as empty text rather than as a formatted zero date.
  values.datum = rule.Datum.IsZero() ? std::string() : rule.Datum.ToScreenText();
  values.datumAbweichung = Flag(rule.DatumAbweichung);
  values.datumTage = FormatGermanNumber(rule.DatumAnzahlTageAbweichung, 0);
  values.datumPflicht = Flag(rule.DatumPflicht);
  values.datumPruef = Flag(rule.DatumPruef);
  values.useBetrag = Flag(rule.UseBetrag);
  // A code outside the five comparisons shows as -1, meaning no selection, and saving then stores
  // that -1 back.
  values.opBetrag = rule.OpBetrag >= kOpGleich && rule.OpBetrag <= kOpKleinerGleich ? rule.OpBetrag : -1;
  values.betrag = AmountText(rule.Betrag);
  values.betragAbweichung = Flag(rule.BetragAbweichung);
  values.betragAbweichungEUR = AmountText(rule.BetragAbweichungEUR);
  values.betragPflicht = Flag(rule.BetragPflicht);
  values.betragPruef = Flag(rule.BetragPruef);
  values.useImportFormat = Flag(rule.UseImportFormat);
  values.importFormatPflicht = Flag(rule.ImportFormatPflicht);
  values.importFormatPruef = Flag(rule.ImportFormatPruef);
}

void ShowTransfer(const CImportRegelData& rule, CRuleScreenBook& book, CRuleScreenValues& values) {
  values.regelTyp = rule.RegelTypId;
  // The new-contract entry stays shown for a contract rule whose contract is not found in any
  // loaded month.
  values.contractName = CVertragList::kNewContract;
  switch (rule.RegelTypId) {
    case kRegelVertrag:
      if (book.contracts.FindContract(rule.VertragId, kAllLoadedMonths))
        values.contractName = book.contracts.ContractName(rule.VertragId);
      break;
    case kRegelVorgang:
      values.uebernahmeText = rule.UebernahmeText;
      values.vorgangsTyp = rule.VorgangsTyp;
      values.vonKonto = AccountName(book, rule.VonKontoId);
      values.nachKonto = AccountName(book, rule.NachKontoId);
      break;
    case kRegelZinsen:
      values.uebernahmeText = rule.UebernahmeText;
      // Interest rules always show as expense.
      values.vorgangsTyp = kKindExpense;
      break;
    default: break;
  }
  // A category id of 0 or below shows empty, which matches the first entry of RuleCategoryNames.
  values.kategorie = rule.KategorieId > 0 ? book.categories.Description(rule.KategorieId) : std::string();
}

void ShowAccountParts(const CImportRegelData& rule, CRuleScreenBook& book, CRuleScreenValues& values) {
  values.kontoInfoKonto = AccountName(book, rule.KontoInfoKontoId);
  values.kontoInfoDatei = Flag(rule.KontoInfoDatei);
  values.kontoInfoAbZeile = Flag(rule.KontoInfoAbZeile);
  values.kontoStandKonto = AccountName(book, rule.KontoStandKontoId);
  values.kontoStandRechnung = Flag(rule.KontoStandRechnung);
  // Only a stored 1 selects the old balance. Every other value shows the new one, and
  // TakeAccountParts writes back 1 or 0 to match.
  values.kontoStandAlt = rule.m_iKontoStandAltNeu == 1;
  values.kontoStandNeu = rule.m_iKontoStandAltNeu != 1;
  values.uebernahmeDirekt = Flag(rule.UebernahmeDirekt);
  values.uebernahmeMeldung = Flag(rule.UebernahmeMeldung);
  // Any positive UebernahmePruefung ticks the check box, while the warning and error boxes need
  // exactly their own codes.
  values.pruefung = rule.UebernahmePruefung > 0;
  values.warnung = rule.UebernahmePruefung == kPruefungWarnung;
  values.fehler = rule.UebernahmePruefung == kPruefungFehler;
}

void TakeCriteria(const CRuleScreenValues& values, const CImportFormat& formats, CImportRegelData& rule) {
  rule.Selected = Flag(values.selected);
  rule.UseKennstring = Flag(values.useKennstring);
  rule.Kennstring = TruncateUtf8(values.kennstring, kRuleKennstringLength);
  rule.KennstringEnthalten = Flag(values.kennstringEnthalten);
  rule.KennstringPflicht = Flag(values.kennstringPflicht);
  rule.KennstringPruef = Flag(values.kennstringPruef);
  rule.UseDatum = Flag(values.useDatum);
  // Text that FromScreenText cannot read stores a zero date, which ShowCriteria shows as empty
  // again.
  rule.Datum = CDate::FromScreenText(values.datum).value_or(CDate());
  rule.DatumAbweichung = Flag(values.datumAbweichung);
  // The parsed number is cast to int, so a fraction is cut toward zero: "2,7" stores 2.
  rule.DatumAnzahlTageAbweichung = static_cast<int>(ParseGermanNumber(values.datumTage));
  rule.DatumPflicht = Flag(values.datumPflicht);
  rule.DatumPruef = Flag(values.datumPruef);
  rule.UseBetrag = Flag(values.useBetrag);
  rule.OpBetrag = values.opBetrag;
  rule.Betrag = ParseGermanNumber(values.betrag);
  rule.BetragAbweichung = Flag(values.betragAbweichung);
  rule.BetragAbweichungEUR = ParseGermanNumber(values.betragAbweichungEUR);
  rule.BetragPflicht = Flag(values.betragPflicht);
  rule.BetragPruef = Flag(values.betragPruef);
  rule.UseImportFormat = Flag(values.useImportFormat);
  const std::optional<std::string_view> chosen =
      values.formatName.empty() ? std::nullopt : std::optional<std::string_view>(values.formatName);
  // An empty name goes in as nullopt, and the id for it is whatever IdOfChoice gives.
  rule.ImportFormatId = formats.IdOfChoice(chosen);
  rule.ImportFormatPflicht = Flag(values.importFormatPflicht);
  rule.ImportFormatPruef = Flag(values.importFormatPruef);
}

void TakeContract(const CRuleScreenValues& values, CRuleScreenBook& book, CImportRegelData& rule) {
  const CVertrag* contract = ContractOfName(book, values.contractName);
  // "Neuer Vertrag" keeps no accounts of the contract or type before.
  const CRuleAccounts accounts = contract ? AccountsOfContract(*contract) : CRuleAccounts{};
  rule.VonKontoId = accounts.von;
  rule.NachKontoId = accounts.nach;
  // Without a contract, the id, category and text stay at the zeros and the empty text that
  // TakeTransfer set before this call.
  if (!contract) return;
  rule.VertragId = contract->PostenId;
  rule.KategorieId = contract->KategorieId;
  // The rule's transfer text is the contract's name.
  rule.UebernahmeText = contract->Bezeichnung;
  rule.VorgangsTyp = KindOfContractType(contract->Typ);
}

void TakeTransfer(const CRuleScreenValues& values, CRuleScreenBook& book, CImportRegelData& rule) {
  rule.RegelTypId = values.regelTyp;
  // Clearing these first means a rule switched away from contract or single entry keeps no
  // leftover contract id, category or text.
  rule.VertragId = 0;
  rule.KategorieId = 0;
  rule.UebernahmeText.clear();
  switch (values.regelTyp) {
    case kRegelVertrag: TakeContract(values, book, rule); break;
    case kRegelVorgang:
      rule.UebernahmeText = TruncateUtf8(values.uebernahmeText, kRuleNameLength);
      rule.VorgangsTyp = values.vorgangsTyp;
      rule.VonKontoId = AccountId(book, values.vonKonto);
      rule.NachKontoId = AccountId(book, values.nachKonto);
      break;
    case kRegelZinsen:
      // Interest rules always get the fixed text and the expense kind, whatever the screen shows.
      rule.UebernahmeText = kInterestTransferText;
      rule.VorgangsTyp = kKindExpense;
      break;
    default: break;
  }
  // A contract rule's category is its contract's, which the screen shows.
  if (values.regelTyp != kRegelVertrag) rule.KategorieId = CategoryId(book, values.kategorie);
}

void TakeAccountParts(const CRuleScreenValues& values, CRuleScreenBook& book, CImportRegelData& rule) {
  rule.KontoInfoKontoId = AccountId(book, values.kontoInfoKonto);
  rule.KontoStandKontoId = AccountId(book, values.kontoStandKonto);
  rule.KontoInfoDatei = Flag(values.kontoInfoDatei);
  rule.KontoInfoAbZeile = Flag(values.kontoInfoAbZeile);
  rule.KontoStandRechnung = Flag(values.kontoStandRechnung);
  rule.m_iKontoStandAltNeu = Flag(values.kontoStandAlt);
  rule.UebernahmeDirekt = Flag(values.uebernahmeDirekt);
  rule.UebernahmeMeldung = Flag(values.uebernahmeMeldung);
  // A ticked check with error gives 2, a ticked check alone gives 1, and neither box ticked gives
  // 0.
  rule.UebernahmePruefung = Flag(values.pruefung) + Flag(values.fehler);
}

}  // namespace

CRuleContractView RuleContractView(const std::string& contractName, CRuleScreenBook& book) {
  CRuleContractView view;
  const CVertrag* contract = ContractOfName(book, contractName);
  // An unknown name, or the new-contract entry, returns a view with exists false and empty fields.
  if (!contract) return view;
  view.exists = true;
  view.vorgangsTyp = KindOfContractType(contract->Typ);
  view.repetition = contract->AnzZahlungen;
  const std::string account = AccountName(book, contract->KontoId);
  // An income contract pays into its account, so that account shows as the target. Other contracts
  // pay from it, and a transfer also names its target account.
  if (contract->Typ == kContractIncome) {
    view.nachKonto = account;
  } else {
    view.vonKonto = account;
    if (contract->Typ == kContractTransfer) view.nachKonto = AccountName(book, contract->TarKontoId);
  }
  view.faelligkeitAb = contract->ErsteFaelligkeit.IsZero() ? std::string() : contract->ErsteFaelligkeit.ToScreenText();
  view.betrag = AmountText(contract->Betrag);
  view.kategorie = contract->KategorieId > 0 ? book.categories.Description(contract->KategorieId) : std::string();
  return view;
}

CRuleScreenValues RuleScreenValuesOf(const CImportRegelData& rule, CRuleScreenBook& book) {
  CRuleScreenValues values;
  ShowCriteria(rule, values);
  // Only a positive id that the collection finds gets a name. Id 0 for all formats, and -1, leave
  // the name empty.
  if (const CImportFormatData* format = book.formats.FindId(rule.ImportFormatId); format && rule.ImportFormatId > 0)
    values.formatName = format->Bezeichnung;
  ShowTransfer(rule, book, values);
  ShowAccountParts(rule, book, values);
  return values;
}

void TakeRuleScreenValues(const CRuleScreenValues& values, CRuleScreenBook& book, CImportRegelData& rule) {
  TakeCriteria(values, book.formats, rule);
  // Runs after the criteria and resets the contract, category and text before filling them by
  // type; the account parts follow.
  TakeTransfer(values, book, rule);
  TakeAccountParts(values, book, rule);
}

std::vector<std::string> RuleContractNames(const CRuleScreenBook& book) {
  // The contract names of the current month, offered together with the new-contract entry.
  return book.contracts.ChoiceNames(book.monthId, ContractChoice::NewContract);
}

// "No category" comes first: a rule that should give none can say so, and
// a rule shown without one shows that entry rather than some category.
std::vector<std::string> RuleCategoryNames(const CRuleScreenBook& book) {
  std::vector<std::string> names{""};
  for (std::string& label : book.categories.ChoiceLabels(CategoryChoice::Plain)) names.push_back(std::move(label));
  return names;
}

std::vector<std::string> RuleAccountNames(const CRuleScreenBook& book) {
  return book.accounts.ChoiceNames(book.monthId, AccountChoice::NoStocks);
}

std::span<const CRepetitionChoice> RepetitionChoices() { return kRepetitions; }

int RepetitionIndex(int value) {
  for (std::size_t i = 0; i < kRepetitions.size(); ++i)
    if (kRepetitions[i].value == value) return static_cast<int>(i);
  return -1;
}

// Example: 1 day stepped down gives max(1, 0) = 1, so the spin never goes below one day.
int StepRuleDays(int days, int step) { return std::max(1, days + step); }

// The cents are dropped before the step: 2,75 stepped up gives 3, and 0,50 stepped down gives
// max(1, -1) = 1.
double StepRuleTolerance(double euros, int step) { return std::max(1.0, std::trunc(euros) + step); }

std::vector<CImportRecord*> RecordsMatchingRule(const CImportRegelData& rule, CTmpFileImport& records) {
  std::vector<CImportRecord*> found;
  // Each record is tested against the mandatory criteria alone; whether the rule is active or of a
  // fitting type is not looked at. The pointers still belong to records.
  for (const auto& record : records)
    if (RuleMatches(rule, *record)) found.push_back(record.get());
  return found;
}

std::unique_ptr<CImportRegelData> NewRuleForRecord(const CImportRecord& record) {
  // The new rule looks for the suggested text anywhere in the purpose, not for an exact match of
  // the whole text.
  std::unique_ptr<CImportRegelData> rule = NewScreenRule();
  rule->Kennstring = SuggestedRuleText(record, kRuleKennstringLength);
  rule->KennstringEnthalten = 1;
  return rule;
}

CContractImportValues ContractValuesOfRecord(const CImportRecord& record) {
  CContractImportValues values;
  // The transfer text, when there is one, names the contract in preference to the raw description.
  values.name = !record.transferText.empty() ? record.transferText : record.description;
  values.amount = record.amount;
  values.date = record.date;
  values.kontoId = record.accountId;
  values.kategorieId = record.categoryId;
  return values;
}
