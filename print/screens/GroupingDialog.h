#pragma once
// "Gruppierung / Sortierung / Zeilenbedingungen" (dialog 133): sums, the
// two sort criteria with grouping and subtotals, and the row conditions of
// a template of a print job. The dialog copies the forms of
// CGroupingEditing into its controls and back; the rules, the texts and
// entering a condition are the core's. UI thread only.

#include "print/GroupingEditing.h"
#include "ui/DialogBase.h"

class CPrintJob;
class CScreenRowsModel;
class QTreeView;

inline constexpr int kGroupingDialogId = 133;

class CGroupingDialog : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 1336;
  static constexpr int kSumId = 1367;
  static constexpr int kSumVariableId = 1368;
  // Per sort criterion: its check box, its combo, "Gruppierung" and "mit
  // Zwischensumme".
  struct CSortIds {
    int check, variable, group, subtotal;
  };
  static constexpr std::array<CSortIds, 2> kSortIds = {{{1369, 1370, 1373, 1374}, {1371, 1372, 1375, 1377}}};
  static constexpr int kListId = 1376;
  static constexpr int kVariableId = 1378;
  static constexpr int kOperatorId = 1379;
  static constexpr int kValueEditId = 1380;
  static constexpr int kValueChoiceId = 1381;
  static constexpr int kTargetId = 1382;
  static constexpr int kStyleId = 1386;
  static constexpr int kColourId = 1387;
  static constexpr int kEnterId = 3;  // "Bearbeiten" / "Eintragen"
  static constexpr int kNewId = 1127;
  static constexpr int kDeleteId = 1126;  // "Löschen" / "Abbruch"
  static constexpr int kOkId = 1011;
  static constexpr int kCancelId = 2;

  // Edits the template of the job (0: its current template).
  CGroupingDialog(CPrintJob& job, int vorlageId, QWidget* parent = nullptr);
  ~CGroupingDialog() override;

  CGroupingEditing& Editing() { return editing_; }
  // The list's rows as shown: "Bedingung" and "Aktion" per line.
  int ShownLines() const;
  QString ShownLine(int row, int column) const;
  // Selects the list's row (-1: none).
  void SelectLine(int row);

  // The buttons, as they run.
  void PressEnter();
  void PressNew();
  void PressDelete();
  int Save();

 protected:
  void InitDialog() override;
  // Closing by any way first enters a condition still being edited; a
  // condition that cannot be entered keeps the dialog open.
  void done(int result) override;

 private:
  void BuildGrouping();
  void BuildConditions();
  void BuildEditor();
  void FillTemplates();
  void ShowGrouping();
  void GroupingChanged();
  void ShowEditor();
  void EditorChanged();
  void VariableChosen();
  void UpdateConditionControls();
  void RefreshList();

  CPrintJob& job_;
  CGroupingEditing editing_;
  CScreenRowsModel* model_ = nullptr;
  QTreeView* list_ = nullptr;
  std::vector<CConditionLine> lines_;
  bool showing_ = false;
  bool saved_ = false;
};

// Opens dialog 133 for the job's template (0: the current one) and waits
// for it. 1 when it was left with OK (the forms are in the templates and
// the template data is stored), else 0.
int OpenGroupingDialog(CPrintJob& job, int vorlageId, QWidget* parent);
