/*
 * Holds the constant catalogues per print id: column entries, testable condition variables, the
 * operators of each operator set and the default template's chart and sum settings. The column and
 * condition tables are grouped by print id in ascending order, and EntriesOf relies on that to cut
 * out each id's run as a span into static storage. kColumns is built at compile time from
 * kFirstSets by inserting a second copy of 103's columns right after its first, so 103 keeps one
 * contiguous run holding both sets. Unknown print ids give empty spans, null or 0.
 */
#include "print/PrintCatalogue.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>
#include <utility>

namespace {

// One-letter names keep the table rows short: x and o fill the printed field, and each kN holds
// the kinds value N, e.g. k6 is 2 | 4, sortable and groupable.
constexpr bool x = true;   // printed by default
constexpr bool o = false;  // offered, not printed
constexpr int k1 = kColumnSummable;
constexpr int k2 = kColumnSortable;
constexpr int k3 = kColumnSummable | kColumnSortable;
constexpr int k6 = kColumnSortable | kColumnGroupable;

// The first sets, grouped by print id, ascending; 103 leads. Headings are
// the screens' own, spelling included.
constexpr CCatalogueColumn kFirstSets[] = {
    {103, 1, 1, "Beschreibung", x, 30, 1, k2},
    {103, 1, 2, "Datum", x, 10, 2, k6},
    {103, 1, 3, "Betrag", x, 10, 3, k3},
    {103, 1, 4, "Kategorie", o, 25, 4, k6},
    {103, 1, 5, "Konto", o, 25, 5, k6},
    {103, 1, 6, "Monat", o, 25, 6, k6},
    {103, 1, 7, "Bestätigt", o, 25, 7, k6},
    {103, 1, 8, "Betrag abs", o, 10, 8, k1},
    {103, 1, 9, "Betrag pos", o, 10, 9, k1},
    {103, 1, 10, "Betrag neg", o, 10, 10, k1},
    {103, 1, 11, "Konto nach", o, 25, 11, k6},
    {103, 1, 12, "Konto von", o, 25, 12, k6},
    {103, 1, 13, "Fälligkeitsdatum", o, 25, 13, k6},

    {104, 1, 1, "Bezeichnung", x, 30, 1, k2},
    {104, 1, 2, "Betrag abs", x, 10, 2, k3},
    {104, 1, 3, "Betrag pos", o, 10, 3, k3},
    {104, 1, 4, "Betrag neg", o, 10, 4, k3},
    {104, 1, 5, "Jahresdurchschnitt", o, 10, 5, k3},
    {104, 1, 6, "Monat", x, 25, 6, k6},
    {104, 1, 7, "Kategorie", x, 25, 7, k6},
    {104, 1, 8, "direkte Betätigung", o, 10, 8, k6},
    {104, 1, 9, "erster Monat", o, 25, 9, k6},
    {104, 1, 10, "letzter Monat", o, 25, 10, k6},
    {104, 1, 11, "erste Fälligkeit", o, 25, 11, k2},
    {104, 1, 12, "Fälligkeit in Monat", o, 25, 12, k2},
    {104, 1, 13, "Beschr. Fälligkeit", o, 30, 13, k2},
    {104, 1, 14, "Zahlungen pro Jahr", o, 10, 14, k6},
    {104, 1, 15, "Zahlung in Tagen", o, 10, 15, k6},
    {104, 1, 16, "Konto", o, 30, 16, k6},
    {104, 1, 17, "Konto von", o, 30, 17, k6},
    {104, 1, 18, "Konto nach", o, 30, 18, k6},

    {105, 1, 1, "Gruppe", x, 20, 1, k6},
    {105, 1, 2, "Beschreibung", x, 30, 2, k2},
    {105, 1, 3, "Vorgangstyp", x, 30, 3, k6},
    {105, 1, 4, "Betrag abs", x, 10, 4, k3},
    {105, 1, 5, "Betrag pos", o, 10, 5, k3},
    {105, 1, 6, "Betrag neg", o, 10, 6, k3},
    {105, 1, 7, "Bestätigt", o, 20, 7, k6},
    {105, 1, 8, "Ergebnis best. abs", o, 10, 8, k3},
    {105, 1, 9, "Ergebnis best. pos", o, 10, 9, k3},
    {105, 1, 10, "Ergebnis best. neg", o, 10, 10, k3},
    {105, 1, 11, "Ergebnis unbest. abs", o, 10, 11, k3},
    {105, 1, 12, "Ergebnis unbest. pos", o, 10, 12, k3},
    {105, 1, 13, "Ergebnis unbest. neg", o, 10, 13, k3},

    {114, 1, 1, "Kontobezeichung", x, 30, 2, k6},
    {114, 1, 2, "Betrag Stand", x, 20, 3, k2},
    {114, 1, 3, "Monat", x, 15, 1, k6},
    {114, 1, 4, "Datum", x, 15, 4, k2},
    {114, 1, 5, "Datentyp", o, 15, 5, k6},
    {114, 1, 6, "ausgewählt", o, 10, 6, k6},
    {114, 1, 7, "Steigerung", o, 20, 7, k3},

    {116, 1, 1, "Kategrie", x, 30, 1, k6},
    {116, 1, 2, "Vorgangstyp", x, 20, 2, k2},
    {116, 1, 3, "Summe Betrag", x, 10, 3, k3},
    {116, 1, 4, "Monat", x, 15, 4, k6},
    {116, 1, 5, "Datum", x, 15, 5, k2},
    {116, 1, 6, "ausgewählt", o, 15, 6, k6},
    {116, 1, 7, "Steigerung", o, 15, 7, k2},

    // There is no variable 11.
    {117, 1, 1, "Vertrag", x, 20, 1, k6},
    {117, 1, 2, "Vertragstyp", x, 15, 2, k6},
    {117, 1, 3, "Betrag", x, 10, 3, k3},
    {117, 1, 4, "Monat", x, 15, 4, k6},
    {117, 1, 5, "Datum", x, 10, 5, k2},
    {117, 1, 6, "ausgewählt", x, 10, 6, k6},
    {117, 1, 7, "Jahresdurchschnitt", o, 15, 7, k3},
    {117, 1, 8, "Vorgabewert", o, 15, 8, k3},
    {117, 1, 9, "Abweichung Jahresdurchschnitt", o, 15, 9, k3},
    {117, 1, 10, "Abweichung Vorgabewert", o, 15, 10, k3},
    {117, 1, 12, "Steigerung", o, 15, 12, k3},

    {129, 1, 1, "Konto", x, 30, 1, k6},
    {129, 1, 2, "Betrag Anfang Monat", x, 30, 2, k2},
    {129, 1, 3, "Monat", x, 25, 3, k6},
    {129, 1, 4, "Bestätigt", o, 25, 4, k6},
    {129, 1, 5, "erster Monat", o, 30, 5, k2},
    {129, 1, 6, "letzter Monat", o, 30, 6, k2},
    {129, 1, 7, "bestät. Betrag Ende Monat", o, 30, 7, k2},
    {129, 1, 8, "unbestät. Betrag Ende Monat", o, 30, 8, k2},
    {129, 1, 9, "Ergebnis bestätigt", o, 30, 9, k3},
    {129, 1, 10, "Ergebnis unbebestätigt", o, 30, 10, k3},
    {129, 1, 11, "Konto aktiv", o, 30, 11, k6},
    {129, 1, 12, "Zinsen im Monat", o, 30, 12, k3},
    {129, 1, 13, "calc. Zinsen im Monat", o, 30, 13, k3},
    {129, 1, 14, "nicht erfasste Ein./Ausgaben", o, 30, 14, k3},

    // Three columns share position 2; they keep the order of their variables.
    {192, 1, 1, "Monat", x, 30, 1, k6},
    {192, 1, 2, "Gewinn", x, 20, 2, k3},
    {192, 1, 3, "Vermögen", x, 20, 2, k2},
    {192, 1, 4, "Vermögenszuwachs", x, 20, 2, k3},
};

// The count of 103 rows leading kFirstSets; the static_assert below fails when a 103 row is added
// or removed without changing it.
constexpr std::size_t kEntryColumns = 13;  // 103's first set
constexpr int kEntryDate = 2;

// The first sets with 103's second set after its first: the same columns,
// "Datum" sortable without grouping.
constexpr auto kColumns = [] {
  // Size: every first-set row plus a second copy of 103's 13 rows.
  std::array<CCatalogueColumn, std::size(kFirstSets) + kEntryColumns> all{};
  // 103's first set goes first; out then points just past it, where the second set starts.
  auto out = std::copy_n(std::begin(kFirstSets), kEntryColumns, all.begin());
  for (std::size_t i = 0; i < kEntryColumns; ++i) {
    CCatalogueColumn entry = kFirstSets[i];
    // The second set is numbered 2, one past kFirstColumnSet.
    entry.set = kFirstColumnSet + 1;
    // Only Datum differs in the second set: k6 becomes sortable alone, so it allows no grouping.
    if (entry.variableId == kEntryDate) entry.kinds = kColumnSortable;
    *out++ = entry;
  }
  // The other print ids follow unchanged, keeping the table ascending for EntriesOf.
  std::copy(std::begin(kFirstSets) + kEntryColumns, std::end(kFirstSets), out);
  return all;
}();
static_assert(kFirstSets[kEntryColumns - 1].druckId == kPrintEntries &&
              kFirstSets[kEntryColumns].druckId != kPrintEntries);

constexpr int kTruth = kOperatorsTruth;
constexpr int kCompare = kOperatorsEquality | kOperatorsOrder;
constexpr int kEquality = kOperatorsEquality;
// Used by the "ausgewählt" variables of 116 and 117: "wahr" and "falsch" plus the four order
// operators, but not "gleich" or "ungleich".
constexpr int kTruthOrOrder = kOperatorsTruth | kOperatorsOrder;

// Grouped by print id, ascending. 105 and 192 offer none.
constexpr CCatalogueCondition kConditions[] = {
    {103, 2, kCompare, kValueDate},      {103, 3, kCompare, kValueAmount},
    {103, 8, kCompare, kValueAmount},    {103, 9, kCompare, kValueAmount},
    {103, 10, kCompare, kValueAmount},   {103, 4, kEquality, kValueCategory},
    {103, 5, kEquality, kValueAccount},  {103, 6, kCompare, kValueMonth},
    {103, 7, kTruth, kValueNumber},      {103, 11, kEquality, kValueAccount},
    {103, 12, kEquality, kValueAccount},

    {104, 2, kCompare, kValueAmount},    {104, 3, kCompare, kValueAmount},
    {104, 4, kCompare, kValueAmount},    {104, 5, kCompare, kValueAmount},
    {104, 6, kCompare, kValueMonth},     {104, 7, kEquality, kValueCategory},
    {104, 8, kTruth, kValueNumber},      {104, 9, kCompare, kValueMonth},
    {104, 10, kCompare, kValueMonth},    {104, 11, kCompare, kValueDate},
    {104, 12, kCompare, kValueDate},     {104, 14, kCompare, kValueNumber},
    {104, 15, kTruth, kValueNumber},     {104, 16, kEquality, kValueAccount},
    {104, 17, kEquality, kValueAccount}, {104, 18, kEquality, kValueAccount},

    {114, 1, kEquality, kValueAccount},  {114, 2, kCompare, kValueAmount},
    {114, 3, kCompare, kValueMonth},     {114, 4, kCompare, kValueDate},
    {114, 5, kTruth, kValueNumber},      {114, 6, kTruth, kValueNumber},
    {114, 7, kCompare, kValueAmount},

    {116, 1, kEquality, kValueCategory}, {116, 3, kCompare, kValueAmount},
    {116, 4, kCompare, kValueMonth},     {116, 5, kCompare, kValueDate},
    {116, 6, kTruthOrOrder, kValueNumber}, {116, 7, kCompare, kValueAmount},

    {117, 3, kCompare, kValueAmount},    {117, 7, kCompare, kValueAmount},
    {117, 8, kCompare, kValueAmount},    {117, 9, kCompare, kValueAmount},
    {117, 10, kCompare, kValueAmount},   {117, 12, kCompare, kValueAmount},
    {117, 4, kCompare, kValueMonth},     {117, 6, kTruthOrOrder, kValueNumber},

    {129, 1, kEquality, kValueAccount},  {129, 2, kCompare, kValueAmount},
    {129, 3, kCompare, kValueMonth},     {129, 4, kTruth, kValueNumber},
};

// Every operator with the set bit that offers it, in the order of the full list.
constexpr std::pair<int, int> kOperatorSets[] = {
    {kOpTrue, kOperatorsTruth},   {kOpFalse, kOperatorsTruth},        {kOpEqual, kOperatorsEquality},
    {kOpNotEqual, kOperatorsEquality}, {kOpGreater, kOperatorsOrder}, {kOpGreaterEqual, kOperatorsOrder},
    {kOpLess, kOperatorsOrder},   {kOpLessEqual, kOperatorsOrder},
};

// One default template per print id: "Standard", with the chart on the
// graph screens.
struct CDefaultTemplate {
  int druckId;
  // 1 selects the chart; the graph screens 114, 116, 117 and 192 have it.
  int inclGrafik;
  int sumVariable;  // SummeUeberVarId: 0 every summable column, -1 none
};
// The month closing's rows mix profits, assets and balances: adding them up
// would give a figure that means nothing.
constexpr CDefaultTemplate kDefaultTemplates[] = {
    {103, 0, 0}, {104, 0, 0}, {105, 0, -1}, {114, 1, 0}, {116, 1, 0}, {117, 1, 0}, {129, 0, 0}, {192, 1, 0},
};

// Linear search; null for a print id with no row, which the callers turn into 0.
const CDefaultTemplate* DefaultTemplateOf(int druckId) {
  for (const CDefaultTemplate& entry : kDefaultTemplates)
    if (entry.druckId == druckId) return &entry;
  return nullptr;
}

// The entries of the print id in a table grouped by print id.
template <class Table>
auto EntriesOf(const Table& table, int druckId) {
  using CEntry = std::remove_cvref_t<decltype(*std::begin(table))>;
  // first is the start of the id's run or, when the id is absent, the start of the next higher
  // id's run.
  const auto first = std::find_if(std::begin(table), std::end(table),
                                  [&](const CEntry& entry) { return entry.druckId >= druckId; });
  // last is where a higher id starts; for an absent id it equals first, so the span is empty, e.g.
  // id 110 lands both on 114's first row.
  const auto last = std::find_if(first, std::end(table), [&](const CEntry& entry) { return entry.druckId > druckId; });
  // The span views static table storage, so it stays valid for the whole program.
  return std::span<const CEntry>(first, last);
}

}  // namespace

// For 103 this holds 26 entries, its first set followed by its second.
std::span<const CCatalogueColumn> CatalogueColumns(int druckId) { return EntriesOf(kColumns, druckId); }

const CCatalogueColumn* FindCatalogueColumn(int druckId, int variableId) {
  // The set check skips 103's second set, so Datum yields its groupable first-set entry; absent
  // variables, such as 11 of 117, give null.
  for (const CCatalogueColumn& entry : CatalogueColumns(druckId))
    if (entry.set == kFirstColumnSet && entry.variableId == variableId) return &entry;
  return nullptr;
}

std::span<const CCatalogueCondition> CatalogueConditions(int druckId) { return EntriesOf(kConditions, druckId); }

const CCatalogueCondition* FindCatalogueCondition(int druckId, int variableId) {
  // Returns the first entry of the variable; one the id cannot test, such as 1 or 13 of 103, gives
  // null.
  for (const CCatalogueCondition& entry : CatalogueConditions(druckId))
    if (entry.variableId == variableId) return &entry;
  return nullptr;
}

// Collects operators whose bit is in the set, in kOperatorSets order; e.g. kTruthOrOrder (5) gives
// 0, 1, 4, 5, 6, 7, and 0 gives an empty list.
std::vector<int> OperatorChoices(int operatorSet) {
  std::vector<int> operators;
  for (const auto& [op, set] : kOperatorSets)
    if ((operatorSet & set) != 0) operators.push_back(op);
  return operators;
}

int DefaultInclGrafik(int druckId) {
  const CDefaultTemplate* entry = DefaultTemplateOf(druckId);
  // An unknown print id prints without the chart.
  return entry ? entry->inclGrafik : 0;
}

int DefaultSumVariable(int druckId) {
  const CDefaultTemplate* entry = DefaultTemplateOf(druckId);
  // An unknown print id sums every summable column.
  return entry ? entry->sumVariable : 0;
}
