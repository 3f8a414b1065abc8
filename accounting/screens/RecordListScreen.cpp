/*
 * Implements the shared behaviour of the small list screens: a CScreenRowsModel whose row count
 * and cells come from the derived screen's overrides, a tree view, and four buttons whose action
 * depends on mode_. Edit and New leave Viewing for Editing or Creating; Apply or Cancel returns
 * through ShowViewing, and Refill resets the model and restores a selection. selecting_ mutes
 * SelectionChanged while the code itself selects, and closed_ makes SaveAndClose store only once.
 */
#include "accounting/screens/RecordListScreen.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>

#include "model/BookData.h"
#include "model/Messages.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenParts.h"

namespace {
// The id of the question SettleOpenEdit asks.
constexpr int kTakeChangesString = 119;
}  // namespace

// The lambdas call the pure virtual RecordCount and CellText, so the model may only be asked for
// data while the derived screen exists; the destructor detaches the view for that reason.
CRecordListScreen::CRecordListScreen(int dialogId, std::vector<CScreenRowsModel::CColumn> columns, QWidget* parent)
    : CDialogBase(dialogId, parent),
      model_(new CScreenRowsModel(
          std::move(columns), [this] { return RecordCount(); },
          [this](int row, int column) { return CellText(row, column); }, this)) {}

// The rows come from the screen's overrides, gone by now: the view must not
// ask for them while its widgets are destroyed.
CRecordListScreen::~CRecordListScreen() {
  if (list_) list_->setModel(nullptr);
}

void CRecordListScreen::CreateList(int left, int top, int width, int height) {
  list_ = Placed(new QTreeView(this), left, top, width, height);
  model_->ShowIn(*list_);
  RegisterControl(kListId, list_);
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &CRecordListScreen::SelectionChanged);
  connect(list_, &QTreeView::doubleClicked, this, [this] {
    // A double-click only starts an edit while viewing; during an edit it does nothing.
    if (mode_ == Mode::Viewing) Edit();
  });
}

void CRecordListScreen::CreateButtons(int left, int top) {
  const std::pair<int, const char*> buttons[] = {
      {kSaveId, "Speichern und\nSchließen"}, {kEditId, "Bearbeiten"}, {kDeleteId, "Löschen"}, {kNewId, "Neu"}};
  for (const auto& [id, text] : buttons) {
    RegisterControl(id, PlacedButton(this, QString::fromUtf8(text), left, top, 100, 44));
    left += 106;
  }
  CreateHelpButton()->setGeometry(left, top + 7, 90, 30);
  connect(ControlAs<QPushButton>(kEditId), &QPushButton::clicked, this,
          [this] { mode_ == Mode::Viewing ? Edit() : Apply(); });
  connect(ControlAs<QPushButton>(kDeleteId), &QPushButton::clicked, this, [this] {
    if (mode_ == Mode::Viewing)
      Delete();
    else
      Cancel();
  });
  connect(ControlAs<QPushButton>(kNewId), &QPushButton::clicked, this, &CRecordListScreen::New);
  connect(ControlAs<QPushButton>(kSaveId), &QPushButton::clicked, this, [this] {
    // The dialog closes only when SaveAndClose succeeded; otherwise it stays open.
    if (SaveAndClose()) accept();
  });
}

void CRecordListScreen::ShowFirstTime() {
  Refill();
  ShowViewing();
}

void CRecordListScreen::Refill() {
  // The selection is read before Reset, which drops it.
  const int row = SelectedRow();
  selecting_ = true;
  model_->Reset();
  selecting_ = false;
  // While viewing, the same row is selected again if it still exists. With three rows and row 2
  // deleted, 2 is not below the count of 2, so nothing is selected. While editing, the edited row
  // is selected.
  SelectRow(mode_ == Mode::Viewing ? (row < RecordCount() ? row : -1) : editRow_);
}

void CRecordListScreen::SelectRow(int row) {
  selecting_ = true;
  // Any row out of range, -1 included, clears both the selection and the current index.
  if (row < 0 || row >= RecordCount())
    list_->selectionModel()->clearSelection(), list_->setCurrentIndex(QModelIndex());
  else
    list_->setCurrentIndex(model_->index(row, 0));
  selecting_ = false;
  UpdateButtons();
}

int CRecordListScreen::SelectedRow() const {
  const QModelIndex current = list_->currentIndex();
  // A current index that is not selected counts as no row.
  return current.isValid() && list_->selectionModel()->isSelected(current) ? current.row() : -1;
}

// While editing a click on another row keeps the edited row selected.
void CRecordListScreen::SelectionChanged() {
  if (selecting_) return;
  // During an edit a click elsewhere is undone. SelectRow sets selecting_, so this handler does
  // not run again.
  if (mode_ != Mode::Viewing && SelectedRow() != editRow_) {
    SelectRow(editRow_);
    return;
  }
  UpdateButtons();
}

void CRecordListScreen::UpdateButtons() {
  const bool viewing = mode_ == Mode::Viewing;
  const bool selected = SelectedRow() >= 0;
  // While editing, "Eintragen" follows FieldsComplete, "Abbruch" is always enabled and "Neu" is
  // off.
  EnableControl(kEditId, viewing ? selected : FieldsComplete());
  EnableControl(kDeleteId, viewing ? selected : true);
  EnableControl(kNewId, viewing);
}

void CRecordListScreen::ShowViewing() {
  mode_ = Mode::Viewing;
  editRow_ = -1;
  SetControlText(kEditId, "Bearbeiten");
  SetControlText(kDeleteId, QString::fromUtf8("Löschen"));
  ClearFields();
  EnableFields(false);
  UpdateButtons();
}

void CRecordListScreen::ShowEditing(int row) {
  editRow_ = row;
  SetControlText(kEditId, "Eintragen");
  SetControlText(kDeleteId, "Abbruch");
  EnableFields(true);
  // The record is shown before SelectRow, whose UpdateButtons asks FieldsComplete about the shown
  // fields.
  ShowRecord(row);
  SelectRow(row);
}

int CRecordListScreen::Edit() {
  const int row = SelectedRow();
  if (mode_ != Mode::Viewing || row < 0) return 0;
  mode_ = Mode::Editing;
  ShowEditing(row);
  return 1;
}

int CRecordListScreen::New() {
  if (mode_ != Mode::Viewing) return 0;
  mode_ = Mode::Creating;
  const int row = AppendNew();
  // The model is reset so the appended row exists before ShowEditing selects it.
  model_->Reset();
  ShowEditing(row);
  return 1;
}

int CRecordListScreen::Apply() {
  if (mode_ == Mode::Viewing || !FieldsComplete()) return 0;
  // The row is kept because ShowViewing sets editRow_ to -1. It is then selected explicitly after
  // Refill.
  const int row = editRow_;
  TakeFields(row);
  ShowViewing();
  Refill();
  SelectRow(row);
  return 1;
}

void CRecordListScreen::Cancel() {
  if (mode_ == Mode::Viewing) return;
  const bool created = mode_ == Mode::Creating;
  const int row = editRow_;
  ShowViewing();
  // A record created for this edit is dropped only after ShowViewing, and then the list is
  // refilled without it.
  if (created) DropNew(row);
  Refill();
}

int CRecordListScreen::Delete() {
  const int row = SelectedRow();
  if (mode_ != Mode::Viewing || row < 0) return 0;
  // The override may refuse, for example after asking; then the list stays as it was.
  if (!DeleteRecord(row)) return 0;
  Refill();
  return 1;
}

bool CRecordListScreen::SettleOpenEdit() {
  const int answer = QuestionString(kTakeChangesString, MessageButtons::YesNoCancel, EditedName().toStdString());
  // Yes returns false when Apply refuses incomplete fields, so the screen stays open; only No
  // counts as settled without applying.
  if (answer == kAnswerYes) return Apply() == 1;
  if (answer == kAnswerNo) {
    Cancel();
    return true;
  }
  return false;
}

bool CRecordListScreen::SaveAndClose() {
  if (closed_) return true;
  if (mode_ != Mode::Viewing && !SettleOpenEdit()) return false;
  // If storing fails, closed_ stays false, so a later close tries again.
  if (!RunGuarded([this] { StoreRecords(); })) return false;
  closed_ = true;
  return true;
}

void CRecordListScreen::closeEvent(QCloseEvent* event) {
  event->ignore();
  // The event is ignored either way; accept hides the dialog only once it is saved.
  if (SaveAndClose()) accept();
}

void CRecordListScreen::reject() {
  // Escape settles and stores as the save button does, and leaves the screen open when the user
  // chose to stay.
  if (SaveAndClose()) QDialog::reject();
}
