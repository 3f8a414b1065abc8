#pragma once
// The template data of one print id in one book: its templates, their
// columns and row conditions, the book's page layouts, and which template
// is current. A print job prepares it when it starts and stores it when it
// closes; the column and layout dialogs work on it in between.
// User-interface thread only.

#include <string>
#include <vector>

#include "print/PrintRecords.h"

class CDatabase;

// How the column dialog moves the selected columns.
enum class EColumnMove { Top, Up, Down, Bottom };

class CPrintTemplates {
 public:
  // Loads the print id's templates, columns and conditions and the book's
  // layouts into new lists and completes them:
  // - the current template is the one marked LastUsed; without one,
  //   template 1 (else the lowest); a print id without templates gets
  //   template 1 "Standard" (marked LastUsed, "Arial" 10, sums over all
  //   summable columns, the chart flag of the default table);
  // - every template gets a column for each catalogue variable it lacks,
  //   with the first set's defaults (so a template without columns gets
  //   the whole first set, and 103's second set adds nothing);
  // - conditions of templates that no longer exist are marked deleted;
  // - a book without layouts gets layout 1 "Standard" with no items, its
  //   font taken from the template.
  // Nothing is written; Store does that.
  void Prepare(CDatabase& database, int bookId, int druckId);

  int DruckId() const { return druckId_; }
  // The current template; null only before Prepare.
  CVorlage* Current() { return templates_.FindId(currentId_); }
  int CurrentId() const { return currentId_; }
  // Makes the template current; 0 (and nothing changed) when the print id
  // has no such template.
  int SetCurrent(int vorlageId);

  // The lists; they own their records.
  CVorlageList& Templates() { return templates_; }
  CSpaltenList& Columns() { return columns_; }
  CConstrainList& Conditions() { return conditions_; }
  CLayoutList& Layouts() { return layouts_; }

  // 0 when a new template or layout may have the name, else the message
  // that refuses it: STRING 125 (no name), 131 or 132 (the name is taken).
  int TemplateNameRefusal(const std::string& name) const;
  int LayoutNameRefusal(const std::string& name) const;

  // A copy of the current template under the name, with copies of its
  // columns and conditions (new ids), not marked LastUsed; it becomes
  // current. Null after STRING 125 (no name) or 131 (name taken).
  CVorlage* NewFromCurrent(const std::string& name);
  // Marks the current template, its columns and its conditions deleted;
  // template 1 (else the lowest left) becomes current. 0 for template 1.
  int DeleteCurrent();
  // "vorbelegen": the current template gets the default chart flag and
  // becomes LastUsed; its columns get their printed mark, width, position
  // and heading back from the catalogue.
  void ResetCurrent();
  // LastUsed 1 for the template, 0 for every other of the print id.
  void MarkUsed(int vorlageId);
  // A new condition of the template on the variable, with the catalogue's
  // value type, acting on the whole row.
  CConstrain& NewCondition(int vorlageId, int variableId);

  // A copy of the layout under the name, with a new id. Null after STRING
  // 125 (no name) or 132 (name taken), or when there is no such layout.
  CLayout* NewLayout(int sourceLayoutId, const std::string& name);
  // Marks the layout deleted; templates that used it use layout 1 from now
  // on. 0 for layout 1 or an unknown layout.
  int DeleteLayout(int layoutId);

  // The template's printed columns (ticked, placed, not deleted) in
  // position order: the print's column sequence.
  std::vector<CSpalten*> PrintedColumns(int vorlageId);
  // Moves the template's columns with the selected variable ids to the
  // top, up one, down one or to the bottom; then its columns are numbered
  // 1, 2, 3 ... in their new order.
  void MoveColumns(int vorlageId, const std::vector<int>& selectedSpaltenIds, EColumnMove move);
  // The template's conditions for a print with these printed columns: each
  // gets its SpaltenNr (-1 for the whole row, else the position of its
  // target among the printed columns), whole-row conditions first, equal
  // positions in list order. Empty when a target column is not printed:
  // then no condition of the template applies.
  std::vector<CConstrain*> OrderedConditions(int vorlageId, const std::vector<CSpalten*>& printed);

  // Writes templates, then columns, then conditions, in one transaction;
  // rows without print id or key are skipped. Deleted records leave the
  // lists after the commit; on failure the error propagates and the lists
  // stay as they were.
  void Store(CDatabase& database, int bookId);
  // Writes the book's layouts in one transaction; deleted ones leave.
  void StoreLayouts(CDatabase& database, int bookId);

 private:
  void ChooseCurrentTemplate();
  void CreateDefaultTemplate();
  // Columns for every catalogue variable the template lacks.
  void CompleteColumns(int vorlageId);
  void EnsureDefaultLayout();

  int druckId_ = 0;
  int currentId_ = 0;
  CVorlageList templates_;
  CSpaltenList columns_;
  CConstrainList conditions_;
  CLayoutList layouts_;
};
