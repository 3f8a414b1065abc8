#pragma once
// The built-in catalogues of the print system: per print id the variables a
// screen offers as columns, those that row conditions may test, and the
// default template. Constant data; any thread.

#include <span>
#include <vector>

// The printable screens (print id = dialog id).
inline constexpr int kPrintEntries = 103;          // "Einahmen / Ausgaben"
inline constexpr int kPrintContracts = 104;        // "regelmäßige Vorgänge"
inline constexpr int kPrintMonthClosing = 105;     // "Monatsabschluss"
inline constexpr int kPrintForecastChart = 114;    // "Grafik/Prognose"
inline constexpr int kPrintEntryAnalysis = 116;    // "Analyse Einahmen/Ausgaben"
inline constexpr int kPrintContractAnalysis = 117; // "Analyse Verträge"
inline constexpr int kPrintAccounts = 129;         // "Bestandsdaten"
inline constexpr int kPrintClosingChart = 192;     // "Grafik Abschluss"
inline constexpr int kPrintIds[] = {103, 104, 105, 114, 116, 117, 129, 192};

// Kind bits of a catalogue column.
inline constexpr int kColumnSummable = 1;   // offered under "Summe über", right-aligned
inline constexpr int kColumnSortable = 2;   // offered as a sort criterion
inline constexpr int kColumnGroupable = 4;  // allows "Gruppierung"

// Cell alignment.
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignCentre = 1;
inline constexpr int kAlignRight = 2;

// The set every template is made from; 103 has a second one.
inline constexpr int kFirstColumnSet = 1;

struct CCatalogueColumn {
  int druckId;
  int set;  // default-template number the entry belongs to
  int variableId;
  const char* heading;
  bool printed;  // printed by default
  int widthPercent;
  int position;  // default OrderNr
  int kinds;

  bool IsSummable() const { return (kinds & kColumnSummable) != 0; }
  int Alignment() const { return IsSummable() ? kAlignRight : kAlignLeft; }
};

// Operator set bits of a condition variable.
inline constexpr int kOperatorsTruth = 1;     // "wahr", "falsch"
inline constexpr int kOperatorsEquality = 2;  // "gleich", "ungleich"
inline constexpr int kOperatorsOrder = 4;     // "größer" ... "kleiner gleich"

// Operators (CConstrain::Operator).
inline constexpr int kOpTrue = 0;
inline constexpr int kOpFalse = 1;
inline constexpr int kOpEqual = 2;
inline constexpr int kOpNotEqual = 3;
inline constexpr int kOpGreater = 4;
inline constexpr int kOpGreaterEqual = 5;
inline constexpr int kOpLess = 6;
inline constexpr int kOpLessEqual = 7;

// Value types (CConstrain::TypValue).
inline constexpr int kValueAmount = 1;
inline constexpr int kValueNumber = 2;  // a number or yes/no
inline constexpr int kValueDate = 3;
inline constexpr int kValueCategory = 4;
inline constexpr int kValueAccount = 5;
inline constexpr int kValueMonth = 6;

struct CCatalogueCondition {
  int druckId;
  int variableId;
  int operatorSet;
  int typValue;
};

// Every column entry of the print id, both sets, in catalogue order; empty
// for an unknown print id.
std::span<const CCatalogueColumn> CatalogueColumns(int druckId);
// The first set's entry of the variable, or null.
const CCatalogueColumn* FindCatalogueColumn(int druckId, int variableId);

// The variables a condition may test; empty for 105 and 192.
std::span<const CCatalogueCondition> CatalogueConditions(int druckId);
const CCatalogueCondition* FindCatalogueCondition(int druckId, int variableId);
// The operators an operator set offers, in the order of the full list.
std::vector<int> OperatorChoices(int operatorSet);

// The default template's name and chart flag.
inline constexpr const char* kDefaultTemplateName = "Standard";
// InclGrafik of the print id's default template: 1 for the graph screens.
int DefaultInclGrafik(int druckId);
// SummeUeberVarId of the print id's default template: -1 (no sums) for the
// month closing, 0 (every summable column) for the others.
int DefaultSumVariable(int druckId);
