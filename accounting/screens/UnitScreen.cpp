/*
 * Lets CRecordListScreen's list, fields and buttons work on the book's CEinheitList: every row
 * number is a list position resolved through FindAtListPosition, so each hook returns quietly when
 * the row has no unit. The row count and the positions skip units marked deleted. Deleting only
 * marks a unit, while dropping a unit still being created removes it from the list. StoreRecords
 * writes the list to the database under the current book, and the field hooks read and write name,
 * value and count through the ids registered in the constructor.
 */
#include "accounting/screens/UnitScreen.h"

#include <QLabel>
#include <QTreeView>
#include <array>

#include "accounting/Einheit.h"
#include "model/BookData.h"
#include "ui/EditExt.h"
#include "ui/ScreenParts.h"

namespace {

constexpr int kUnitNameCharacters = 50;

// BindControls in InitDialog takes this table; the value and count fields are bound as numbers,
// matching the SetNumber and Number calls that show and take them with two decimals.
constexpr std::array<CControlDescriptor, 9> kUnitControls = {{
    {CRecordListScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 11101},
    {CUnitScreen::kNameId, ControlKind::Edit, FieldType::Text, kUnitNameCharacters, "Name der Einheit", 11102},
    {CUnitScreen::kValueId, ControlKind::Edit, FieldType::Number, 2, "Preis der Einheiten in EUR", 11103},
    {CUnitScreen::kCountId, ControlKind::Edit, FieldType::Number, 2, "Anzahl der Einheiten zu diesem Preis", 11104},
    {CRecordListScreen::kSaveId, ControlKind::Button, FieldType::Text, 0, nullptr, 11105},
    {CRecordListScreen::kEditId, ControlKind::Button, FieldType::Text, 0, nullptr, 11106},
    {CRecordListScreen::kDeleteId, ControlKind::Button, FieldType::Text, 0, nullptr, 11107},
    {CRecordListScreen::kNewId, ControlKind::Button, FieldType::Text, 0, nullptr, 11108},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

// The column order (name, count, value) has to match CellText, which returns units for column 1
// and value for column 2.
CUnitScreen::CUnitScreen(QWidget* parent)
    : CRecordListScreen(kUnitScreenId,
                        {{"Einheitname", 150}, {"Anzahl Einheiten", 120, kRight}, {"Wert der Einheiten", 130, kRight}},
                        parent) {
  setWindowTitle("Einheiten");
  resize(540, 396);
  setMinimumSize(540, 396);
  CreateList(10, 10, 520, 230);
  List()->setAccessibleName("Einheiten");
  auto* name = Placed(new CEditExt(this), 110, 256, 250, 24);
  LabelFor(name, "&Bezeichnung:", 10, 256, 96);
  RegisterControl(kNameId, name);
  auto* value = Placed(new CEditExt(this), 110, 290, 100, 24);
  LabelFor(value, "&Wert in EUR", 10, 290, 96);
  RegisterControl(kValueId, value);
  Placed(new QLabel("pro", this), 218, 290, 30, 24);
  auto* count = Placed(new CEditExt(this), 250, 290, 80, 24);
  LabelFor(count, "Ein&heiten", 338, 290, 80);
  count->setAccessibleName("Anzahl Einheiten");
  RegisterControl(kCountId, count);
  CreateButtons(10, 340);
}

void CUnitScreen::InitDialog() {
  BindControls(kUnitControls);
  ShowFirstTime();
}

// The book's unit list is dereferenced without a check, so every hook needs BookData() to hold a
// unit list.
CEinheitList& CUnitScreen::Units() const { return *BookData().Units(); }

int CUnitScreen::RecordCount() const {
  int count = 0;
  // Units marked deleted stay in the list until stored, so they are left out of the count as they
  // are left out of the list positions.
  for (const CEinheit& unit : Units()) count += unit.IsDeleted() ? 0 : 1;
  return count;
}

QString CUnitScreen::CellText(int row, int column) const {
  // A row past the last unit gives null and an empty cell.
  const CEinheit* unit = Units().FindAtListPosition(row);
  if (!unit) return {};
  const CUnitRow texts = UnitRow(*unit);
  const std::string& text = column == 0 ? texts.name : column == 1 ? texts.units : texts.value;
  return QString::fromStdString(text);
}

void CUnitScreen::ShowRecord(int row) {
  const CEinheit* unit = Units().FindAtListPosition(row);
  if (!unit) return;
  SetControlText(kNameId, QString::fromStdString(unit->Bezeichnung));
  SetNumber(kValueId, unit->WertEinheit, 2);
  SetNumber(kCountId, unit->AnzEinheit, 2);
}

void CUnitScreen::ClearFields() {
  for (int id : {kNameId, kValueId, kCountId}) ClearControl(id);
}

void CUnitScreen::EnableFields(bool enabled) {
  for (int id : {kNameId, kValueId, kCountId}) EnableControl(id, enabled);
}

void CUnitScreen::TakeFields(int row) {
  CEinheit* unit = Units().FindAtListPosition(row);
  if (!unit) return;
  unit->Bezeichnung = ControlText(kNameId).toStdString();
  unit->WertEinheit = Number(kValueId);
  unit->AnzEinheit = Number(kCountId);
}

int CUnitScreen::AppendNew() {
  Units().New();
  // The new unit is taken to be at the last list position, so its row is the count minus one; for
  // example three units before New give row 3.
  return RecordCount() - 1;
}

void CUnitScreen::DropNew(int row) {
  // Unlike DeleteRecord, an unsaved new unit is removed outright rather than marked.
  if (const CEinheit* unit = Units().FindAtListPosition(row)) Units().Remove(*unit);
}

bool CUnitScreen::DeleteRecord(int row) {
  CEinheit* unit = Units().FindAtListPosition(row);
  if (!unit) return false;
  // The unit stays in the list marked deleted, and the list is written by StoreRecords.
  unit->MarkDeleted();
  return true;
}

// Closing drops a unit still being created and takes no other open edit.
bool CUnitScreen::SettleOpenEdit() {
  Cancel();
  return true;
}

QString CUnitScreen::EditedName() const { return ControlText(kNameId); }

void CUnitScreen::StoreRecords() {
  CBookData& book = BookData();
  // Every unit in the list, marked ones included, goes to the database under the current book id.
  Units().Store(*book.Database(), book.CurrentBookId());
}
