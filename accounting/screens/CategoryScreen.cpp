/*
 * Edits the book's category list through the CRecordListScreen hooks. The constructor places a
 * one-column list, a description edit and a reload button. The overrides turn list rows into
 * categories by list position with FindAtListPosition. Rows count only categories not marked
 * deleted, so deleting a stored category marks it, while dropping a freshly added one removes it
 * outright. Changes stay in the category list held by BookData until StoreRecords writes the whole
 * list to the book's database.
 */
#include "accounting/screens/CategoryScreen.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <array>

#include "accounting/Kategorie.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "ui/EditExt.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenParts.h"

namespace {

// Message number passed to QuestionString in DeleteRecord, together with the category's
// description.
constexpr int kDeleteQuestion = 120;
constexpr int kDescriptionCharacters = 80;  // the column's width in the database

// Bound in InitDialog after the constructor has registered every id listed here. The name edit's
// entry carries kDescriptionCharacters, so typed names keep to the column width.
constexpr std::array<CControlDescriptor, 8> kCategoryControls = {{
    {CRecordListScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 10801},
    {CCategoryScreen::kNameId, ControlKind::Edit, FieldType::Text, kDescriptionCharacters, "Bezeichnung der Kategorie",
     10802},
    {CRecordListScreen::kSaveId, ControlKind::Button, FieldType::Text, 0, nullptr, 10803},
    {CRecordListScreen::kEditId, ControlKind::Button, FieldType::Text, 0, nullptr, 10804},
    {CRecordListScreen::kDeleteId, ControlKind::Button, FieldType::Text, 0, nullptr, 10805},
    {CRecordListScreen::kNewId, ControlKind::Button, FieldType::Text, 0, nullptr, 10806},
    {CCategoryScreen::kReloadId, ControlKind::Button, FieldType::Text, 0, "Nachladen", 10807},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

}  // namespace

CCategoryScreen::CCategoryScreen(QWidget* parent)
    : CRecordListScreen(kCategoryScreenId, {{"Bezeichnung", 300}}, parent) {
  setWindowTitle("Kategorien");
  resize(540, 390);
  setMinimumSize(540, 390);
  CreateList(10, 10, 520, 250);
  // The list has a single column, so a header adds nothing.
  List()->setHeaderHidden(true);
  List()->setAccessibleName("Kategorien");
  auto* name = Placed(new CEditExt(this), 120, 276, 300, 24);
  LabelFor(name, "&Bezeichnung:", 10, 276, 100);
  RegisterControl(kNameId, name);
  auto* reload = PlacedButton(this, "Nachladen", 430, 276, 100, 24);
  reload->setIcon(QIcon::fromTheme("view-refresh"));
  RegisterControl(kReloadId, reload);
  CreateButtons(10, 330);
  // FieldsComplete depends on this text, so each keystroke re-evaluates the buttons.
  connect(name, &QLineEdit::textChanged, this, &CCategoryScreen::UpdateButtons);
  connect(reload, &QPushButton::clicked, this, &CCategoryScreen::Reload);
}

void CCategoryScreen::InitDialog() {
  BindControls(kCategoryControls);
  ShowFirstTime();
}

CKategorieList& CCategoryScreen::Categories() const { return *BookData().Categories(); }

// Categories marked deleted stay in the list until stored, so they are skipped here. For example,
// five categories with one marked deleted give four rows.
int CCategoryScreen::RecordCount() const {
  int count = 0;
  for (const CKategorie& kategorie : Categories()) count += kategorie.IsDeleted() ? 0 : 1;
  return count;
}

// Only one column exists, so the column is ignored. A row with no category behind it yields an
// empty string.
QString CCategoryScreen::CellText(int row, int) const {
  const CKategorie* kategorie = Categories().FindAtListPosition(row);
  return kategorie ? QString::fromStdString(kategorie->Beschreibung) : QString();
}

void CCategoryScreen::ShowRecord(int row) { SetControlText(kNameId, CellText(row, 0)); }
void CCategoryScreen::ClearFields() { ClearControl(kNameId); }
void CCategoryScreen::EnableFields(bool enabled) { EnableControl(kNameId, enabled); }
// A name of only spaces counts as empty, so "   " does not complete the fields.
bool CCategoryScreen::FieldsComplete() const { return !ControlText(kNameId).trimmed().isEmpty(); }
QString CCategoryScreen::EditedName() const { return ControlText(kNameId); }

void CCategoryScreen::TakeFields(int row) {
  if (CKategorie* kategorie = Categories().FindAtListPosition(row))
    kategorie->Beschreibung = ControlText(kNameId).toStdString();
}

// The new category is expected at the last visible position. With four visible categories, New
// makes a fifth and row 4 is returned.
int CCategoryScreen::AppendNew() {
  Categories().New("Kategorie");
  return RecordCount() - 1;
}

// Unlike DeleteRecord, this removes the record instead of marking it, since a new record has
// nothing stored to keep track of.
void CCategoryScreen::DropNew(int row) {
  if (const CKategorie* kategorie = Categories().FindAtListPosition(row)) Categories().Remove(*kategorie);
}

// Returns false both for a row with no category and for any answer other than yes. A confirmed
// category is only marked, and RecordCount stops counting it.
bool CCategoryScreen::DeleteRecord(int row) {
  CKategorie* kategorie = Categories().FindAtListPosition(row);
  if (!kategorie) return false;
  if (QuestionString(kDeleteQuestion, MessageButtons::YesNo, kategorie->Beschreibung) != kAnswerYes) return false;
  kategorie->MarkDeleted();
  return true;
}

// Writes the whole in-memory list under the book's current id, including the marks set by
// DeleteRecord.
void CCategoryScreen::StoreRecords() {
  CBookData& book = BookData();
  Categories().Store(*book.Database(), book.CurrentBookId());
}

void CCategoryScreen::Reload() {
  // An edit in progress is cancelled first so the reload does not mix with unsaved fields. When
  // RunGuarded reports failure, the list keeps its old rows.
  if (CurrentMode() != Mode::Viewing) Cancel();
  if (!RunGuarded([this] { ReloadScreen(); })) return;
  Refill();
}
