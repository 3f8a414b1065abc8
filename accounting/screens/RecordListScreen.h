#pragma once

// The pattern of the small list screens (categories, units): a list of the
// book's records and the fields of the one being edited. Viewing, editing
// the selected record and creating a new one; the second and third button
// read "Bearbeiten"/"Löschen" while viewing and "Eintragen"/"Abbruch"
// while editing, "Neu" is disabled while editing. "Speichern und\nSchließen",
// the close box and Escape settle an open edit and store the list.
// A screen supplies the fields and the record operations. UI thread only.

#include <vector>

#include "ui/DialogBase.h"
#include "ui/ScreenRowsModel.h"

class QTreeView;

class CRecordListScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kListId = 1148;
  static constexpr int kSaveId = 1011;
  static constexpr int kEditId = 1009;
  static constexpr int kDeleteId = 1010;
  static constexpr int kNewId = 1008;

  enum class Mode { Viewing, Editing, Creating };

  Mode CurrentMode() const { return mode_; }
  QTreeView* List() const { return list_; }
  CScreenRowsModel& Model() { return *model_; }
  // The row of the list (-1: none). While editing the edited row stays
  // selected.
  void SelectRow(int row);
  int SelectedRow() const;

  // The buttons; each returns 0 when it could not act.
  int Edit();
  int New();
  int Apply();
  void Cancel();
  int Delete();
  // Settles an open edit and stores; false when the user chose to stay.
  bool SaveAndClose();

 protected:
  CRecordListScreen(int dialogId, std::vector<CScreenRowsModel::CColumn> columns, QWidget* parent);
  ~CRecordListScreen() override;

  // Creates the list at the rectangle and the buttons in a row at top.
  void CreateList(int left, int top, int width, int height);
  void CreateButtons(int left, int top);
  // After InitDialog of the screen: the list filled, viewing.
  void ShowFirstTime();
  void Refill();
  // Enables "Eintragen" by the fields (FieldsComplete).
  void UpdateButtons();

  virtual int RecordCount() const = 0;
  virtual QString CellText(int row, int column) const = 0;
  virtual void ShowRecord(int row) = 0;
  virtual void ClearFields() = 0;
  virtual void EnableFields(bool enabled) = 0;
  virtual bool FieldsComplete() const { return true; }
  virtual void TakeFields(int row) = 0;
  // Appends a record; returns its row.
  virtual int AppendNew() = 0;
  virtual void DropNew(int row) = 0;
  // Deletes the record (asking first where the screen does); true when done.
  virtual bool DeleteRecord(int row) = 0;
  // An edit still open when closing: the default asks STRING 119 with the
  // edited record's name (Yes applies, No drops, Cancel stays).
  virtual bool SettleOpenEdit();
  virtual QString EditedName() const = 0;
  virtual void StoreRecords() = 0;

  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void ShowViewing();
  void ShowEditing(int row);
  void SelectionChanged();

  CScreenRowsModel* model_;   // owned by the screen
  QTreeView* list_ = nullptr;  // owned by the screen
  Mode mode_ = Mode::Viewing;
  int editRow_ = -1;
  bool closed_ = false;
  bool selecting_ = false;
};
