/*
 * A dialog that computes the total value of a number of units from a price and the number of units
 * that price is for. The book's unit list does the arithmetic and keeps the last result, which the
 * dialog shows and Result reads back after exec. "Abbruch" and Escape cancel the calculation in
 * the unit list before closing. "Einheiten" opens the unit screen and then refills the choices.
 * CalculateWithUnits runs the dialog modally and returns that result.
 */
#include "accounting/screens/UnitCalculatorScreen.h"

#include <QComboBox>
#include <QLabel>
#include <array>

#include "accounting/Einheit.h"
#include "accounting/screens/UnitScreen.h"
#include "model/BookData.h"
#include "ui/EditExt.h"
#include "ui/ScreenParts.h"

namespace {

// Price, count per price and number of units are editable numbers with two decimals; the total is
// read-only.
constexpr std::array<CControlDescriptor, 10> kCalculatorControls = {{
    {CUnitCalculatorScreen::kUnitId, ControlKind::DropDown, FieldType::Text, 0, "Die Einheit", 11201},
    {CUnitCalculatorScreen::kValueId, ControlKind::Edit, FieldType::Number, 2, "Preis in EUR", 11202},
    {CUnitCalculatorScreen::kPerId, ControlKind::Edit, FieldType::Number, 2, "Anzahl Einheiten zu diesem Preis",
     11203},
    {CUnitCalculatorScreen::kCountId, ControlKind::Edit, FieldType::Number, 2, "Anzahl der Einheiten", 11204},
    {CUnitCalculatorScreen::kTotalId, ControlKind::ReadOnlyEdit, FieldType::Number, 2, nullptr, 11205},
    {CUnitCalculatorScreen::kTakeId, ControlKind::Button, FieldType::Text, 0, nullptr, 11206},
    {CUnitCalculatorScreen::kCancelId, ControlKind::Button, FieldType::Text, 0, nullptr, 11207},
    {CUnitCalculatorScreen::kUnitsId, ControlKind::Button, FieldType::Text, 0, nullptr, 11208},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

}  // namespace

CUnitCalculatorScreen::CUnitCalculatorScreen(QWidget* parent) : CDialogBase(kUnitCalculatorId, parent) {
  setWindowTitle("Einheitenrechner");
  resize(460, 210);
  setMinimumSize(460, 210);
  auto* unit = Placed(new QComboBox(this), 130, 12, 200, 24);
  LabelFor(unit, "E&inheit:", 12, 12, 110);
  RegisterControl(kUnitId, unit);
  auto* value = Placed(new CEditExt(this), 130, 46, 90, 24);
  LabelFor(value, "&Wert EUR", 12, 46, 110);
  RegisterControl(kValueId, value);
  Placed(new QLabel("pro", this), 228, 46, 30, 24);
  auto* per = Placed(new CEditExt(this), 260, 46, 70, 24);
  LabelFor(per, "Einheit", 338, 46, 60);
  per->setAccessibleName("pro Einheit");
  RegisterControl(kPerId, per);
  auto* count = Placed(new CEditExt(this), 130, 80, 90, 24);
  LabelFor(count, "Ei&nheiten", 12, 80, 110);
  RegisterControl(kCountId, count);
  auto* total = Placed(new CEditExt(this), 130, 114, 120, 24);
  total->setReadOnly(true);
  LabelFor(total, "&Gesamtwert EUR", 12, 114, 116);
  RegisterControl(kTotalId, total);
  RegisterControl(kTakeId, PlacedButton(this, QString::fromUtf8("Übernehmen"), 12, 160, 100, 32));
  RegisterControl(kCancelId, PlacedButton(this, "Abbruch", 118, 160, 100, 32));
  RegisterControl(kUnitsId, PlacedButton(this, "Einheiten", 224, 160, 100, 32));
  CreateHelpButton()->setGeometry(346, 160, 100, 32);
  // activated fires only on a user's choice, not when FillUnits refills the list.
  connect(unit, &QComboBox::activated, this, &CUnitCalculatorScreen::ChooseUnit);
  // The total follows the number of units as it is typed, and follows price and per-count only
  // when their field is left.
  connect(count, &CEditExt::Typed, this, &CUnitCalculatorScreen::Compute);
  for (CEditExt* field : {value, per, count}) connect(field, &CEditExt::Left, this, &CUnitCalculatorScreen::Compute);
  connect(ControlAs<QPushButton>(kTakeId), &QPushButton::clicked, this, &CUnitCalculatorScreen::Take);
  connect(ControlAs<QPushButton>(kCancelId), &QPushButton::clicked, this, &CUnitCalculatorScreen::reject);
  connect(ControlAs<QPushButton>(kUnitsId), &QPushButton::clicked, this, &CUnitCalculatorScreen::OpenUnits);
}

void CUnitCalculatorScreen::InitDialog() {
  BindControls(kCalculatorControls);
  FillUnits();
  Compute();
}

void CUnitCalculatorScreen::FillUnits() {
  auto* unit = ControlAs<QComboBox>(kUnitId);
  // The text chosen before is kept, so a refill after the unit screen keeps the selection if that
  // unit still exists.
  const QString chosen = unit->currentText();
  unit->clear();
  for (const std::string& name : BookData().Units()->CalculatorChoices()) unit->addItem(QString::fromStdString(name));
  SelectText(kUnitId, chosen);
}

void CUnitCalculatorScreen::ChooseUnit(int index) {
  SelectIndex(kUnitId, index);
  // Index 0 never loads a unit's values; price and count then stay as typed.
  if (const CEinheit* unit = BookData().Units()->FindByName(ControlText(kUnitId).toStdString()); unit && index > 0) {
    SetNumber(kValueId, unit->WertEinheit, 2);
    SetNumber(kPerId, unit->AnzEinheit, 2);
  }
  Compute();
}

void CUnitCalculatorScreen::Compute() {
  // Calculate takes count, price and per-count in that order and keeps the total as the unit
  // list's last result.
  const double total = BookData().Units()->Calculate(Number(kCountId), Number(kValueId), Number(kPerId));
  SetNumber(kTotalId, total, 2);
}

double CUnitCalculatorScreen::Result() const { return BookData().Units()->LastResult(); }

void CUnitCalculatorScreen::Take() {
  // Computes once more, so a price typed without leaving its field is counted before accepting.
  Compute();
  accept();
}

void CUnitCalculatorScreen::reject() {
  BookData().Units()->CancelCalculation();
  QDialog::reject();
}

void CUnitCalculatorScreen::OpenUnits() {
  {
    // The unit screen is scoped so it is destroyed before the choices are refilled.
    CUnitScreen units(this);
    units.exec();
  }
  FillUnits();
}

double CalculateWithUnits(QWidget* parent) {
  CUnitCalculatorScreen calculator(parent);
  calculator.exec();
  // Result is read whether the dialog was accepted or cancelled; after a cancel it is what
  // CancelCalculation left in the unit list.
  return calculator.Result();
}
