#pragma once
// The records of the print templates and their lists: templates, columns
// and row conditions of one print id, and the page layouts of the book.
// Each list keeps its rows in load order and the highest id seen; deleted
// records stay until stored. User-interface thread only.

#include <optional>
#include <string>
#include <vector>

#include "model/BookRecordList.h"
#include "print/PrintCatalogue.h"
#include "storage/PrintTables.h"

// Names of templates and layouts are cut to this many characters.
inline constexpr int kPrintNameChars = 59;

class CVorlage : public CVorlageRow {
 public:
  static constexpr const char* kLoadSql = "select * from [Vorlage] where Vorlage.BuchId = %d and Vorlage.DruckId = %d;";
  // Template 1 is the default template and cannot be deleted.
  static constexpr int kDefaultId = 1;
  // SummeUeberVarId besides a variable id.
  static constexpr int kNoSums = -1;
  static constexpr int kSumsOverAll = 0;  // "alle Summenfelder"

  // Rows without print id or template id are never written.
  bool IsStorable() const { return DruckId != 0 && VorlageId != 0; }
};

// The name a printout shows for the template: its Bezeichnung, "Vorlage"
// when it has none or there is no template.
std::string PrintedTemplateName(const CVorlage* vorlage);

class CSpalten : public CSpaltenRow {
 public:
  static constexpr const char* kLoadSql = "select * from [Spalten] where Spalten.BuchId = %d and Spalten.DruckId = %d;";

  // From the catalogue (TakeCatalogue): the heading, the kind bits and the
  // alignment (right for summable columns).
  std::string catalogueHeading;
  int kinds = 0;
  int alignment = kAlignLeft;
  // The widest text of the column found by the last measuring, with its
  // margins, in device units; a column of width 0 prints this wide.
  double widestText = 0;

  bool IsStorable() const { return DruckId != 0 && PostenId != 0; }
  bool IsSummable() const { return (kinds & kColumnSummable) != 0; }
  // Not deleted, ticked and placed.
  bool IsPrinted() const { return !IsDeleted() && Checked != 0 && OrderNr > 0; }
  // The heading the user chose, else the catalogue's.
  const std::string& Heading() const { return AltBezeichnung.empty() ? catalogueHeading : AltBezeichnung; }
  // A heading given in the column dialog: an empty one or the catalogue's
  // own heading clears AltBezeichnung, any other becomes it.
  void SetHeading(const std::string& heading);
  // The column's width on a page of that many device units, truncated.
  int PixelWidth(int pageWidth) const;

  void TakeCatalogue(const CCatalogueColumn& entry);
  // Printed mark, width, position and heading back to the catalogue's.
  void ResetToCatalogue(const CCatalogueColumn& entry);
};

class CLayout : public CLayoutRow {
 public:
  static constexpr const char* kLoadSql = "select * from [Layout] where Layout.BuchId = %d;";
  // Layout 1 is made with the first print and cannot be deleted.
  static constexpr int kDefaultId = 1;
};

// Header and footer places of a layout item (0-based index of the choice).
enum class ELayoutPlace : int {
  HeaderLeft = 0,   // "Kopfzeile links"
  HeaderCentre,     // "Kopfzeile zentriert"
  HeaderRight,      // "Kopfzeile rechts"
  FooterLeft,       // "Fußzeile links"
  FooterCentre,     // "Fußzeile zentriert"
  FooterRight,      // "Fußzeile rechts"
};
// The stored value of a layout item: 0 when it is off, else 1 + the index
// of its place.
int LayoutItemValue(std::optional<ELayoutPlace> place);
// The place of a stored value; none for 0 or a value out of range.
std::optional<ELayoutPlace> LayoutItemPlace(int value);

class CConstrain : public CConstrainRow {
 public:
  static constexpr const char* kLoadSql =
      "select * from [Constrain] where Constrain.BuchId = %d and Constrain.DruckId = %d;";
  // SpaltenNr of a condition on the whole row.
  static constexpr int kWholeRow = -1;

  bool IsWholeRow() const { return GanzeZeile == 0; }
};

// The templates of one print id.
class CVorlageList : public CBookRecordList<CVorlage, &CVorlageRow::VorlageId> {
 public:
  // Loads the book's templates of the print id into a new list.
  void Load(CDatabase& database, int bookId, int druckId);
  int DruckId() const { return druckId_; }
  // The id of the first template marked LastUsed; 0 when none is.
  int LastUsedId() const;
  // Whether a template that is not deleted has exactly this name.
  bool HasName(const std::string& name) const;
  // The template with the lowest id that is not deleted, or null.
  CVorlage* Lowest();

 private:
  int druckId_ = 0;
};

// The columns of one print id, of all its templates.
class CSpaltenList : public CBookRecordList<CSpalten, &CSpaltenRow::PostenId> {
 public:
  // Loads the book's columns of the print id into a new list, each with its
  // catalogue data, sorted by position.
  void Load(CDatabase& database, int bookId, int druckId);
  // The template's columns that are not deleted, in list order.
  std::vector<CSpalten*> ColumnsOf(int vorlageId);
  CSpalten* Find(int vorlageId, int spaltenId);
  // A new column of the template for the catalogue entry, with the
  // entry's defaults and a new PostenId.
  CSpalten& NewFromCatalogue(int druckId, int vorlageId, const CCatalogueColumn& entry);
  // Ascending OrderNr; equal positions by variable id, else as they were.
  void SortByPosition();
};

// The row conditions of one print id, of all its templates.
// Loaded with LoadBook (book id, print id).
class CConstrainList : public CBookRecordList<CConstrain, &CConstrainRow::ConstrainId> {
 public:
  // The template's conditions that are not deleted, in list order.
  std::vector<CConstrain*> ConditionsOf(int vorlageId);
};

// The page layouts of the book; loaded with LoadBook.
class CLayoutList : public CBookRecordList<CLayout, &CLayoutRow::LayoutId> {
 public:
  bool HasName(const std::string& name) const;
};
