#pragma once
// What the rule screen shows of an import rule and takes back into it, as
// plain values: check marks, the texts of the edits in their German form
// and the names chosen in the lists. The screen only copies these into its
// widgets and back; the lookups of names and ids, the contract a rule names
// and the rules of taking the values into a rule by its type live here.
//
// Also the small operations behind the screen's controls: the repetition
// list, the two spins, the search of "prüfen", a new rule for a bank record
// and the values a contract takes from a record.
// User-interface thread only.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/ContractImport.h"

class CBestandsdatenList;
class CImportFormat;
class CImportRecord;
class CImportRegelData;
class CKategorieList;
class CTmpFileImport;
class CVertragList;

// The book the screen looks names up in: the formats of the import manager
// and the contracts, categories and accounts of the current month.
struct CRuleScreenBook {
  const CImportFormat& formats;
  CVertragList& contracts;
  const CKategorieList& categories;
  CBestandsdatenList& accounts;
  int monthId = 0;
};

// The kind radios of the transfer part, by VorgangsTyp.
inline constexpr int kKindIncome = 1;
inline constexpr int kKindExpense = 2;
inline constexpr int kKindTransfer = 5;

inline constexpr std::size_t kRuleKennstringLength = 80;
inline constexpr std::size_t kRuleNameLength = 60;
// The transfer text of every interest and fees rule.
inline constexpr const char* kInterestTransferText = "Zinsen/Gebühren";

struct CRuleScreenValues {
  bool selected = false;
  int ruleId = 0;
  bool useKennstring = false, kennstringEnthalten = false, kennstringPflicht = false, kennstringPruef = false;
  std::string kennstring;
  bool useDatum = false, datumAbweichung = false, datumPflicht = false, datumPruef = false;
  std::string datum;      // "%02d.%02d.%04d", empty for none
  std::string datumTage;  // whole days
  bool useBetrag = false, betragAbweichung = false, betragPflicht = false, betragPruef = false;
  int opBetrag = -1;  // the comparison code, -1 when none is chosen
  std::string betrag;               // German form, 2 decimals, signed
  std::string betragAbweichungEUR;  // German form, 2 decimals
  bool useImportFormat = false, importFormatPflicht = false, importFormatPruef = false;
  std::string formatName;  // empty when the list shows nothing
  int regelTyp = 0;
  std::string uebernahmeText;
  std::string contractName;  // the contract list's text
  int vorgangsTyp = 0;       // the kind radio ticked: 1, 2, 5; 0 none
  std::string kategorie, vonKonto, nachKonto;
  std::string kontoInfoKonto;
  bool kontoInfoDatei = false, kontoInfoAbZeile = false;
  std::string kontoStandKonto;
  bool kontoStandRechnung = false, kontoStandAlt = false, kontoStandNeu = false;
  bool uebernahmeDirekt = false, uebernahmeMeldung = false;
  bool pruefung = false, warnung = false, fehler = false;
};

// What the contract part shows for the name chosen in the contract list.
struct CRuleContractView {
  bool exists = false;
  int vorgangsTyp = 0;  // the kind radio of the contract's Typ
  int repetition = 0;   // AnzZahlungen, the value of "Wiederholung"
  std::string vonKonto, nachKonto, faelligkeitAb, betrag, kategorie;
};

// The contract of that name in the current month, as the contract part
// shows it; not existing for "Neuer Vertrag" and unknown names.
CRuleContractView RuleContractView(const std::string& contractName, CRuleScreenBook& book);

// The values that show the rule: numbers in the German form with their
// decimals, ids as the names of the lists ("Neuer Vertrag" for a contract
// rule whose contract no loaded month has).
CRuleScreenValues RuleScreenValuesOf(const CImportRegelData& rule, CRuleScreenBook& book);

// Takes the values into the rule by the rule type; fields that the type
// does not name keep their values. An interest rule always gets the text
// "Zinsen/Gebühren" and VorgangsTyp 2; a contract rule takes its text,
// kind and accounts from the contract of the chosen name (none: VertragId
// 0 and no text, so it never assigns a contract).
void TakeRuleScreenValues(const CRuleScreenValues& values, CRuleScreenBook& book, CImportRegelData& rule);

// The lists the screen offers.
std::vector<std::string> RuleContractNames(const CRuleScreenBook& book);
std::vector<std::string> RuleCategoryNames(const CRuleScreenBook& book);
std::vector<std::string> RuleAccountNames(const CRuleScreenBook& book);

// "Wiederholung": a fixed table chosen by its value (the weekly entry has
// the value 56).
struct CRepetitionChoice {
  int value;
  const char* text;
};
std::span<const CRepetitionChoice> RepetitionChoices();
// The position of the value in RepetitionChoices(); -1 when none has it.
int RepetitionIndex(int value);
inline constexpr int kRepetitionOnce = -1;

// The spins: days change by one and never fall below 1; the tolerance
// drops its cents first, changes by one euro and never falls below 1.
int StepRuleDays(int days, int step);
double StepRuleTolerance(double euros, int step);

// "prüfen": the records of the list that fulfil the rule's mandatory
// criteria, in list order, whatever their kind and state and whether the
// rule is active.
std::vector<CImportRecord*> RecordsMatchingRule(const CImportRegelData& rule, CTmpFileImport& records);

// A new rule for a bank record: the rule screen's start (contract type,
// identifying text used and mandatory) with the record's purpose text, cut
// to the 80 characters of the column, as identifying text contained in the
// purpose, so that "prüfen" finds the record at once.
std::unique_ptr<CImportRegelData> NewRuleForRecord(const CImportRecord& record);

// What a contract made or compared for the record takes from it: the
// rule's transfer text (else the purpose text), the signed amount, the
// date, the accounts by the sign and the category.
CContractImportValues ContractValuesOfRecord(const CImportRecord& record);
