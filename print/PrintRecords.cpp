/*
 * Implements the record types and lists of print templates, columns, row conditions and layouts.
 * Column headings are resolved against catalogue data, stored layout values are mapped to header
 * and footer places, and list queries skip deleted records. After loading, each column takes its
 * entry from the catalogue of the print id and the list is sorted by position. New columns start
 * from a catalogue entry's defaults.
 */
#include "print/PrintRecords.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace {

// Shared by the template and layout lists. The name must match exactly, case included.
template <class List>
bool HasLiveName(const List& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& record) { return !record.IsDeleted() && record.Bezeichnung == name; });
}

// The records of one template that are not deleted, in list order.
template <class List>
auto LiveRecordsOf(List& list, int vorlageId) {
  // Holds pointers to the list's own records, so callers edit those records in place.
  std::vector<typename std::remove_cvref_t<decltype(*list.begin())>*> records;
  for (auto& record : list)
    if (!record.IsDeleted() && record.VorlageId == vorlageId) records.push_back(&record);
  return records;
}

// Same as the number of ELayoutPlace places, so only stored values 1 to 6 map to a place.
constexpr int kLayoutPlaces = 6;

}  // namespace

std::string PrintedTemplateName(const CVorlage* vorlage) {
  // A null template and an empty name both print as "Vorlage".
  return vorlage && !vorlage->Bezeichnung.empty() ? vorlage->Bezeichnung : "Vorlage";
}

void CSpalten::SetHeading(const std::string& heading) {
  // With catalogue heading "Betrag", SetHeading("Betrag") or "" clears the override and Heading()
  // follows the catalogue; "Summe" is stored as the override.
  AltBezeichnung = heading == catalogueHeading ? std::string() : heading;
}

// BreiteProz is a fraction: 0.333 on a page 1000 wide gives 333.
int CSpalten::PixelWidth(int pageWidth) const { return static_cast<int>(pageWidth * BreiteProz); }

void CSpalten::TakeCatalogue(const CCatalogueColumn& entry) {
  catalogueHeading = entry.heading;
  kinds = entry.kinds;
  alignment = entry.Alignment();
}

void CSpalten::ResetToCatalogue(const CCatalogueColumn& entry) {
  TakeCatalogue(entry);
  Checked = entry.printed ? 1 : 0;
  // The catalogue gives percent, so 25 becomes 0.25.
  BreiteProz = entry.widthPercent / 100.0;
  OrderNr = entry.position;
  AltBezeichnung.clear();
}

// FooterLeft has index 3 and is stored as 4; no place is stored as 0.
int LayoutItemValue(std::optional<ELayoutPlace> place) { return place ? 1 + static_cast<int>(*place) : 0; }

std::optional<ELayoutPlace> LayoutItemPlace(int value) {
  // 0 and 7 give no place, and 4 gives FooterLeft.
  if (value < 1 || value > kLayoutPlaces) return std::nullopt;
  return static_cast<ELayoutPlace>(value - 1);
}

void CVorlageList::Load(CDatabase& database, int bookId, int druckId) {
  druckId_ = druckId;
  LoadBook(database, bookId, druckId);
}

int CVorlageList::LastUsedId() const {
  // Goes by list order, not lowest id, and returns the first live template with LastUsed set.
  for (const CVorlage& vorlage : *this)
    if (!vorlage.IsDeleted() && vorlage.LastUsed != 0) return vorlage.VorlageId;
  return 0;
}

bool CVorlageList::HasName(const std::string& name) const { return HasLiveName(*this, name); }

CVorlage* CVorlageList::Lowest() {
  CVorlage* lowest = nullptr;
  for (CVorlage& vorlage : *this)
    if (!vorlage.IsDeleted() && (!lowest || vorlage.VorlageId < lowest->VorlageId)) lowest = &vorlage;
  return lowest;
}

void CSpaltenList::Load(CDatabase& database, int bookId, int druckId) {
  LoadBook(database, bookId, druckId);
  for (CSpalten& column : *this)
    if (const CCatalogueColumn* entry = FindCatalogueColumn(druckId, column.SpaltenId)) column.TakeCatalogue(*entry);
  // Runs after the catalogue merge, keyed on OrderNr, then SpaltenId.
  SortByPosition();
}

std::vector<CSpalten*> CSpaltenList::ColumnsOf(int vorlageId) { return LiveRecordsOf(*this, vorlageId); }

CSpalten* CSpaltenList::Find(int vorlageId, int spaltenId) {
  // Only the template's live columns are searched, so a deleted column with this id is not found.
  for (CSpalten* column : ColumnsOf(vorlageId))
    if (column->SpaltenId == spaltenId) return column;
  return nullptr;
}

CSpalten& CSpaltenList::NewFromCatalogue(int druckId, int vorlageId, const CCatalogueColumn& entry) {
  CSpalten& column = AppendWithNewId();
  column.DruckId = druckId;
  column.VorlageId = vorlageId;
  // The column's SpaltenId is the catalogue's variable id.
  column.SpaltenId = entry.variableId;
  // Runs after the ids are set and fills the printed mark, width, position and heading.
  column.ResetToCatalogue(entry);
  return column;
}

void CSpaltenList::SortByPosition() {
  Sort([](const CSpalten& a, const CSpalten& b) {
    // Tuple order: (2,7) sorts before (2,9), and (2,9) before (3,1).
    return std::tie(a.OrderNr, a.SpaltenId) < std::tie(b.OrderNr, b.SpaltenId);
  });
}

std::vector<CConstrain*> CConstrainList::ConditionsOf(int vorlageId) { return LiveRecordsOf(*this, vorlageId); }

bool CLayoutList::HasName(const std::string& name) const { return HasLiveName(*this, name); }
