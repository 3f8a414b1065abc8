// The rule screen's widgets, descriptor table and field rules; what the
// controls do is in RuleScreenActions.cpp.

#include "import/screens/RuleScreen.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <array>

#include "import/ImportPacket.h"
#include "import/screens/RecordListColumns.h"
#include "model/BookData.h"
#include "ui/EditExt.h"
#include "ui/ScreenParts.h"
#include "ui/ScreenRowsModel.h"

namespace {

using S = CRuleScreen;

// One descriptor for each control of the form, 61 in all. The three buttons of the bottom row are
// not in it. The table ends with an entry whose controlId is 0, and the loops over Controls() stop
// there. InitDialog hands the table to BindControls before any field rule refers to these ids.
constexpr std::array<CControlDescriptor, 62> kRuleControls = {{
    {S::kFoundListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 13901},
    {S::kPurposeId, ControlKind::ReadOnlyEdit, FieldType::Text, 200, nullptr, 13902},
    {S::kFoundCountId, ControlKind::ReadOnlyEdit, FieldType::Number, 0, nullptr, 13903},
    {S::kCheckId, ControlKind::Button, FieldType::Text, 0, "Welche eingelesenen Datensätze erkennt die Regel?", 13903},
    {S::kSelectedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13904},
    {S::kRuleNumberId, ControlKind::ReadOnlyEdit, FieldType::Number, 0, nullptr, 13904},
    {S::kUseTextId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13905},
    {S::kTextId, ControlKind::Edit, FieldType::Text, 80, "Text im Verwendungszweck", 13905},
    {S::kContainedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13905},
    {S::kTextMandatoryId, ControlKind::CheckBox, FieldType::Text, 0, "Pflicht", 13906},
    {S::kTextCheckedId, ControlKind::CheckBox, FieldType::Text, 0, "Prüf", 13906},
    {S::kUseDateId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13907},
    {S::kDateId, ControlKind::Edit, FieldType::Date, 0, "Datum der Fälligkeit", 13907},
    {S::kDateToleranceId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13907},
    {S::kDaysId, ControlKind::Edit, FieldType::Number, 0, "erlaubte Abweichung in Tagen", 13907},
    {S::kDaysSpinId, ControlKind::Spin, FieldType::Text, 0, nullptr, 13907},
    {S::kDateMandatoryId, ControlKind::CheckBox, FieldType::Text, 0, "Pflicht", 13906},
    {S::kDateCheckedId, ControlKind::CheckBox, FieldType::Text, 0, "Prüf", 13906},
    {S::kUseAmountId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13908},
    {S::kComparisonId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13908},
    {S::kAmountId, ControlKind::Edit, FieldType::SignedNumber, 2, "Betrag der Regel", 13908},
    {S::kAmountToleranceId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13908},
    {S::kToleranceId, ControlKind::Edit, FieldType::Number, 2, "erlaubte Abweichung in EUR", 13908},
    {S::kToleranceSpinId, ControlKind::Spin, FieldType::Text, 0, nullptr, 13908},
    {S::kAmountMandatoryId, ControlKind::CheckBox, FieldType::Text, 0, "Pflicht", 13906},
    {S::kAmountCheckedId, ControlKind::CheckBox, FieldType::Text, 0, "Prüf", 13906},
    {S::kUseFormatId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13909},
    {S::kFormatId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13909},
    {S::kFormatMandatoryId, ControlKind::CheckBox, FieldType::Text, 0, "Pflicht", 13906},
    {S::kFormatCheckedId, ControlKind::CheckBox, FieldType::Text, 0, "Prüf", 13906},
    {S::kNoTransferId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13910},
    {S::kContractTypeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13910},
    {S::kEntryTypeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13910},
    {S::kInterestTypeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13910},
    {S::kAccountInfoTypeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13913},
    {S::kBalanceTypeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13913},
    {S::kNameId, ControlKind::Edit, FieldType::Text, 60, "Text der Übernahme", 13911},
    {S::kContractId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13911},
    {S::kContractButtonId, ControlKind::Button, FieldType::Text, 0, nullptr, 13911},
    {S::kIncomeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13912},
    {S::kExpenseId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13912},
    {S::kTransferId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13912},
    {S::kDueFromId, ControlKind::Edit, FieldType::Date, 0, nullptr, 13911},
    {S::kRepetitionId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13911},
    {S::kContractAmountId, ControlKind::Edit, FieldType::Number, 2, nullptr, 13911},
    {S::kCategoryId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13912},
    {S::kCategoryButtonId, ControlKind::Button, FieldType::Text, 0, "Kategorien bearbeiten", 13912},
    {S::kFromAccountId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13912},
    {S::kToAccountId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13912},
    {S::kInfoAccountId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13913},
    {S::kInfoWholeFileId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13913},
    {S::kInfoFromLineId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13913},
    {S::kBalanceAccountId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13913},
    {S::kBalanceComputeId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13913},
    {S::kBalanceOldId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13913},
    {S::kBalanceNewId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13913},
    {S::kDirectId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13914},
    {S::kConfirmId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13914},
    {S::kCheckAsId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13914},
    {S::kWarningId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13914},
    {S::kErrorId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 13914},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// The rule actions of the screen's field rules.
constexpr int kEnable = 1;
// These values go unchanged to CFieldRules::AddRule as its action argument, so they must match the
// codes that class understands. They are not consecutive: there is no 3 and no 7.
constexpr int kDisableClear = 2;
constexpr int kDisableKeep = 4;
constexpr int kShow = 5;
constexpr int kHide = 6;
constexpr int kReset = 8;
constexpr int kReadOnly = 9;

// Builds a QString from a UTF-8 literal, for the texts with umlauts or ß.
QString U(const char* text) { return QString::fromUtf8(text); }

// The form as placed, and the part of it in sight above the buttons.
constexpr int kFormWidth = 900;
// 798 is the bottom of the behaviour box (top 734 plus height 58 gives 792) plus 6 pixels of
// margin.
constexpr int kFormHeight = 798;
// The scroll area shows 620 of the 798 pixels, so the last 178 pixels of the form are reached by
// scrolling. The button row is placed 10 pixels below this height.
constexpr int kScrolledHeight = 620;

}  // namespace

// kept_ copies the rule as it was at opening, and Reload shows that copy again. The model's three
// lambdas read found_ each time the list asks for rows, cells or images, so CheckRecords only has
// to replace found_ and reset the model. The seven column widths add up to 650 pixels.
CRuleScreen::CRuleScreen(CRuleScreenOpening opening, QWidget* parent)
    : CDialogBase(kRuleScreenId, parent),
      opening_(opening),
      kept_(*opening.rule),
      foundModel_(new CScreenRowsModel(
          RecordListColumns({20, 260, 80, 70, 60, 40, 120}), [this] { return static_cast<int>(found_.size()); },
          [this](int row, int column) { return RecordListCell(*found_[row], column); }, this,
          [this](int row) { return RecordListImage(*found_[row]); })) {
  // A packet handed over by the opener wins; only a null packet falls back to the current import
  // manager.
  if (!opening_.packet) opening_.packet = CurrentImportPacket();
  // With no import manager at all, the screen owns default-constructed formats and records. Book()
  // and CheckRecords dereference these when opening_.packet is null, so both must exist before
  // either runs.
  if (!opening_.packet) {
    noFormats_ = std::make_unique<CImportFormat>();
    noRecords_ = std::make_unique<CTmpFileImport>();
  }
  setWindowTitle("Regel");
  // All form widgets are created before ScrollForm, which moves every direct child of the dialog
  // into the scrolled form.
  CreateTop();
  CreateCriteria();
  CreateTransfer();
  CreateAccountParts();
  CreateBehaviour();
  ScrollForm();
  // The buttons are created after ScrollForm, so they stay children of the dialog and remain in
  // sight below the scroll area.
  CreateButtons();
  // The radio groups are formed only after every part has registered its buttons, because
  // ControlAs looks them up by id. The six type radios span two group boxes (transfer and account
  // parts) but still exclude each other.
  MakeExclusive({kNoTransferId, kContractTypeId, kEntryTypeId, kInterestTypeId, kAccountInfoTypeId, kBalanceTypeId});
  MakeExclusive({kIncomeId, kExpenseId, kTransferId});
  MakeExclusive({kBalanceOldId, kBalanceNewId});
  MakeExclusive({kWarningId, kErrorId});
}

// The fields are destroyed after the screen's own part and still signal
// that they lose the focus: nothing of them may reach this screen then.
CRuleScreen::~CRuleScreen() {
  // Walks the registered controls up to the end entry with id 0 and cuts every signal connection
  // from each widget to this screen.
  for (const CControlDescriptor& entry : Controls()) {
    if (entry.controlId == 0) break;
    if (QWidget* widget = Control(entry.controlId)) disconnect(widget, nullptr, this, nullptr);
  }
}

void CRuleScreen::CreateTop() {
  // Each Placed call gives left, top, width and height in the form's pixels; the rows are laid out
  // by hand.
  foundList_ = Placed(new QTreeView(this), 10, 10, 880, 150);
  foundModel_->ShowIn(*foundList_);
  // With a custom context menu policy, a right click emits customContextMenuRequested, which
  // ConnectControls wires to ShowPurposeOfRow.
  foundList_->setContextMenuPolicy(Qt::CustomContextMenu);
  foundList_->setAccessibleName(U("gefundene Datensätze"));
  RegisterControl(kFoundListId, foundList_);
  auto* purpose = Placed(new CEditExt(this), 180, 166, 710, 24);
  LabelFor(purpose, "akt. Verwendungszweck:", 10, 166, 168);
  RegisterControl(kPurposeId, purpose);
  auto* count = Placed(new CEditExt(this), 200, 196, 50, 24);
  LabelFor(count, "Anzahl gefundener Einträge ", 10, 196, 188);
  RegisterControl(kFoundCountId, count);
  RegisterControl(kCheckId, PlacedButton(this, U("prüfen"), 260, 194, 90, 28));
  RegisterControl(kSelectedId, Placed(new QCheckBox("Regel aktiviert", this), 380, 196, 140, 24));
  auto* number = Placed(new CEditExt(this), 610, 196, 60, 24);
  LabelFor(number, "RegelNr.", 540, 196, 68);
  RegisterControl(kRuleNumberId, number);
}

namespace {

// A spin control: two small arrow buttons stepping a field up and down.
QWidget* MakeSpin(QWidget* parent, const QString& name, const std::function<void(int)>& step) {
  // The two buttons are stacked without margins or spacing: 2 × 12 pixels fills the 24 pixels the
  // callers give the spin.
  auto* spin = new QWidget(parent);
  spin->setAccessibleName(name);
  auto* layout = new QVBoxLayout(spin);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The up arrow passes +1 and the down arrow −1 to step, which here is StepDays or StepTolerance.
  for (const auto& [arrow, direction] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
    auto* button = new QToolButton(spin);
    button->setArrowType(arrow);
    button->setFixedSize(18, 12);
    // direction is a structured binding, which C++17 cannot capture directly, hence the
    // init-capture; step is copied, so the lambda does not depend on the caller's function object.
    QObject::connect(button, &QToolButton::clicked, spin, [step, direction = direction] { step(direction); });
    layout->addWidget(button);
  }
  return spin;
}

}  // namespace

void CRuleScreen::CreateCriteria() {
  Placed(new QGroupBox("Erkennungszeichen", this), 10, 228, 880, 170);
  Placed(new QLabel("Pflicht", this), 752, 240, 50, 20);
  Placed(new QLabel(U("Prüf"), this), 818, 240, 40, 20);
  // Places one criterion's Pflicht and Prüf boxes at the same top as its row, under the column
  // headings at 752 and 818. They have no text of their own, so they get accessible names instead.
  const auto pair = [this](int mandatoryId, int checkedId, int top) {
    RegisterControl(mandatoryId, Placed(new QCheckBox(this), 766, top, 22, 24));
    RegisterControl(checkedId, Placed(new QCheckBox(this), 826, top, 22, 24));
    Control(mandatoryId)->setAccessibleName("Pflicht");
    Control(checkedId)->setAccessibleName(U("Prüf"));
  };
  // The four criterion rows lie 30 pixels apart (262, 292, 322, 352). Each row's first check box
  // is the source of field rules that enable the rest of that row.
  RegisterControl(kUseTextId, Placed(new QCheckBox("Kennstring", this), 20, 262, 110, 24));
  auto* text = Placed(new CEditExt(this), 135, 262, 400, 24);
  text->setAccessibleName("Kennstring");
  RegisterControl(kTextId, text);
  RegisterControl(kContainedId, Placed(new QCheckBox("enthalten", this), 545, 262, 100, 24));
  pair(kTextMandatoryId, kTextCheckedId, 262);

  RegisterControl(kUseDateId, Placed(new QCheckBox(U("Datum Fälligkeit"), this), 20, 292, 140, 24));
  auto* date = Placed(new CEditExt(this), 165, 292, 90, 24);
  date->setAccessibleName(U("Datum Fälligkeit"));
  RegisterControl(kDateId, date);
  RegisterControl(kDateToleranceId, Placed(new QCheckBox("Abweichung", this), 270, 292, 100, 24));
  auto* days = Placed(new CEditExt(this), 375, 292, 40, 24);
  days->setAccessibleName("Abweichung in Tagen");
  RegisterControl(kDaysId, days);
  // The spin is placed 2 pixels right of the days field; its arrows change the field through
  // StepDays.
  RegisterControl(kDaysSpinId, Placed(MakeSpin(this, "Tage", [this](int step) { StepDays(step); }), 417, 292, 18, 24));
  Placed(new QLabel("Tage", this), 440, 292, 40, 24);
  pair(kDateMandatoryId, kDateCheckedId, 292);

  RegisterControl(kUseAmountId, Placed(new QCheckBox("Betrag", this), 20, 322, 80, 24));
  auto* comparison = Placed(new QComboBox(this), 105, 322, 120, 24);
  comparison->setAccessibleName("Vergleich");
  RegisterControl(kComparisonId, comparison);
  auto* amount = Placed(new CEditExt(this), 230, 322, 90, 24);
  // The amount and tolerance fields are right-aligned, which fits their number values (SetNumber
  // with 2 decimals for the tolerance).
  amount->setAlignment(Qt::AlignRight);
  amount->setAccessibleName("Betrag");
  RegisterControl(kAmountId, amount);
  Placed(new QLabel("EUR", this), 324, 322, 30, 24);
  RegisterControl(kAmountToleranceId, Placed(new QCheckBox("Abweichung", this), 370, 322, 100, 24));
  auto* tolerance = Placed(new CEditExt(this), 475, 322, 70, 24);
  tolerance->setAlignment(Qt::AlignRight);
  tolerance->setAccessibleName("Abweichung in EUR");
  RegisterControl(kToleranceId, tolerance);
  RegisterControl(kToleranceSpinId,
                  Placed(MakeSpin(this, "EUR", [this](int step) { StepTolerance(step); }), 547, 322, 18, 24));
  Placed(new QLabel("EUR", this), 570, 322, 30, 24);
  pair(kAmountMandatoryId, kAmountCheckedId, 322);

  RegisterControl(kUseFormatId, Placed(new QCheckBox("nur aus Importformat", this), 20, 352, 160, 24));
  auto* format = Placed(new QComboBox(this), 185, 352, 250, 24);
  format->setAccessibleName("Importformat");
  RegisterControl(kFormatId, format);
  pair(kFormatMandatoryId, kFormatCheckedId, 352);
}

void CRuleScreen::CreateTransfer() {
  Placed(new QGroupBox(U("Vorgänge übernehmen"), this), 10, 404, 880, 168);
  // The four transfer-type radios sit 24 pixels apart. The remaining two type radios are created
  // in CreateAccountParts but join the same exclusive group.
  const std::tuple<int, const char*, int> types[] = {
      {kNoTransferId, "keine Übernahme", 424},
      {kContractTypeId, "Verträge / regelmäßige Einahmen/Ausgaben", 448},
      {kEntryTypeId, "einmalige Einahmen/Ausgaben", 472},
      {kInterestTypeId, "Zinsen / Kontoführungsgebühren", 496}};
  for (const auto& [id, text, top] : types) RegisterControl(id, Placed(new QRadioButton(U(text), this), 20, top, 310, 24));
  // The name field and the contract list share the same rectangle. The contract type's field rules
  // hide the one and show the other, and LabelsFollowTheirFields lets "Bezeichnung" follow
  // whichever is visible.
  auto* name = Placed(new CEditExt(this), 435, 424, 280, 24);
  LabelFor(name, "Bezeichnung", 340, 424, 90);
  RegisterControl(kNameId, name);
  auto* contract = Placed(new QComboBox(this), 435, 424, 280, 24);
  contract->setAccessibleName("Vertrag");
  RegisterControl(kContractId, contract);
  RegisterControl(kContractButtonId, PlacedButton(this, "neuen Vertrag", 725, 420, 150, 30));
  const std::tuple<int, const char*, int> kinds[] = {
      {kIncomeId, "Einahme", 435}, {kExpenseId, "Ausgabe", 530}, {kTransferId, "Transaktion", 625}};
  // The three kinds sit 95 pixels apart on one line, each 95 pixels wide.
  for (const auto& [id, text, left] : kinds) RegisterControl(id, Placed(new QRadioButton(U(text), this), left, 454, 95, 24));
  auto* due = Placed(new CEditExt(this), 435, 482, 90, 24);
  LabelFor(due, "Fälligkeit ab", 340, 482, 90);
  RegisterControl(kDueFromId, due);
  // Repetition is filled in AfterRules from the contract or the entry type and is always disabled
  // there.
  auto* repetition = Placed(new QComboBox(this), 630, 482, 140, 24);
  LabelFor(repetition, "Wiederholung", 535, 482, 92);
  RegisterControl(kRepetitionId, repetition);
  auto* contractAmount = Placed(new CEditExt(this), 435, 510, 90, 24);
  contractAmount->setAlignment(Qt::AlignRight);
  LabelFor(contractAmount, "Betrag", 340, 510, 90);
  Placed(new QLabel("EUR", this), 529, 510, 30, 24);
  RegisterControl(kContractAmountId, contractAmount);
  auto* category = Placed(new QComboBox(this), 630, 510, 200, 24);
  LabelFor(category, "Kategorie", 560, 510, 68);
  RegisterControl(kCategoryId, category);
  // Opens EditCategories, which refills the category list afterwards and keeps the previous
  // choice.
  RegisterControl(kCategoryButtonId, PlacedButton(this, ". . .", 835, 510, 40, 24));
  auto* from = Placed(new QComboBox(this), 435, 540, 180, 24);
  LabelFor(from, "von Konto", 340, 540, 90);
  RegisterControl(kFromAccountId, from);
  auto* to = Placed(new QComboBox(this), 700, 540, 175, 24);
  LabelFor(to, "nach Konto", 625, 540, 72);
  RegisterControl(kToAccountId, to);
}

void CRuleScreen::CreateAccountParts() {
  Placed(new QGroupBox("Kontoinformationen übernehmen", this), 10, 578, 880, 152);
  RegisterControl(kAccountInfoTypeId, Placed(new QRadioButton("Kontozuordnung", this), 20, 598, 150, 24));
  auto* info = Placed(new QComboBox(this), 295, 598, 200, 24);
  LabelFor(info, "Kontobezeichnung", 180, 598, 112);
  RegisterControl(kInfoAccountId, info);
  RegisterControl(kInfoWholeFileId,
                  Placed(new QCheckBox(U("Zuordnung an alle Vorgänge der Importdatei"), this), 505, 598, 375, 24));
  RegisterControl(kInfoFromLineId,
                  Placed(new QCheckBox(U("Zuordnung an alle Vorgänge ab dem Eintrag"), this), 505, 622, 375, 24));
  RegisterControl(kBalanceTypeId, Placed(new QRadioButton("Kontostand", this), 20, 650, 150, 24));
  auto* balance = Placed(new QComboBox(this), 295, 650, 190, 24);
  LabelFor(balance, "Kontobezeichnung", 180, 650, 112);
  RegisterControl(kBalanceAccountId, balance);
  // The long text of the computation gets a line of its own under the
  // balance account, above the choice it enables.
  RegisterControl(kBalanceComputeId,
                  Placed(new QCheckBox(U("Berechnung des Standes für den ersten des Monats, wenn möglich"), this), 180,
                         676, 700, 24));
  // This label is not made with LabelFor, so its buddy is set by hand below, after the radio
  // exists.
  auto* balanceGiven = Placed(new QLabel("angegebener Kontostand ist ", this), 20, 702, 200, 24);
  RegisterControl(kBalanceOldId,
                  Placed(new QRadioButton(U("alter Kontostand (Berechnung vorwärts)"), this), 225, 702, 275, 24));
  // The label is usable while its choices are (see LabelsFollowTheirFields).
  balanceGiven->setBuddy(Control(kBalanceOldId));
  RegisterControl(kBalanceNewId,
                  Placed(new QRadioButton(U("neuer Kontostand (Berechnung rückwärts)"), this), 505, 702, 300, 24));
}

void CRuleScreen::CreateBehaviour() {
  // The box ends at 792, six pixels above kFormHeight.
  Placed(new QGroupBox(U("gewünschtes Verhalten beim Importieren "), this), 10, 734, 880, 58);
  RegisterControl(kDirectId, Placed(new QCheckBox(U("direkte Bestätigung"), this), 20, 756, 160, 24));
  RegisterControl(kConfirmId, Placed(new QCheckBox(U("mit Übernahmebestätigung"), this), 185, 756, 200, 24));
  RegisterControl(kCheckAsId,
                  Placed(new QCheckBox(U("Prüfung der Erkennungszeichen als"), this), 395, 756, 255, 24));
  RegisterControl(kWarningId, Placed(new QRadioButton("Warnung oder", this), 655, 756, 115, 24));
  RegisterControl(kErrorId, Placed(new QRadioButton("Fehler", this), 775, 756, 100, 24));
}

// The form is taller than a small display (768 pixels): it scrolls above
// the buttons, which stay in sight. A field reached with Tab is scrolled
// into view.
void CRuleScreen::ScrollForm() {
  // The form has no parent until setWidget, which gives it to the scroll area.
  auto* form = new QWidget;
  form->setFixedSize(kFormWidth, kFormHeight);
  // Only direct children that are not windows move into the form. Top-level children, such as a
  // dialog parented to this screen, keep their parent.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) child->setParent(form);
  auto* scroll = new QScrollArea(this);
  // The vertical scroll bar's width is added to the 900 pixels so the form fits beside it without
  // horizontal scrolling. That is why the horizontal bar can be switched off.
  scroll->setGeometry(0, 0, kFormWidth + scroll->verticalScrollBar()->sizeHint().width(), kScrolledHeight);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(form);
  // The area scrolls to the focused field; it is no Tab stop of its own.
  scroll->setFocusPolicy(Qt::NoFocus);
  // The window is 620 + 62 = 682 pixels tall. The buttons start at 630 and are 42 pixels high,
  // which leaves 10 pixels below them.
  resize(scroll->width(), kScrolledHeight + 62);
}

void CRuleScreen::CreateButtons() {
  // top is 630: the buttons sit 10 pixels under the visible part of the form.
  const int top = kScrolledHeight + 10;
  RegisterControl(kSaveId, PlacedButton(this, U("Speichern und \nSchließen"), 10, top, 150, 42));
  RegisterControl(kCancelId, PlacedButton(this, "Abbrechen", 166, top, 150, 42));
  RegisterControl(kReloadId, PlacedButton(this, "Reload", 322, top, 150, 42));
  Placed(CreateHelpButton(), 780, top, 110, 42);
}

// Radio buttons that exclude each other although they sit apart: one
// exclusive group each, which the field rules can still untick all
// (ClearControl).
void CRuleScreen::MakeExclusive(std::initializer_list<int> ids) {
  // A QButtonGroup is exclusive by default: ticking one member unticks the others, even across
  // group boxes.
  auto* group = new QButtonGroup(this);
  // Each id must already be registered as a button; ControlAs looks it up by id.
  for (int id : ids) group->addButton(ControlAs<QAbstractButton>(id));
}

void CRuleScreen::AddFieldRules() {
  // Everything added here is evaluated by Rules().EvaluateAll in EvaluateAllRules. The order of
  // AddRule calls is the order the rules are kept in.
  CFieldRules& rules = Rules();
  rules.SetLocking(true);
  // The types first: the criteria and transfer rules after them see the
  // boxes the types untick, and the targets the types hold disabled stay so.
  for (int type : {kAccountInfoTypeId, kBalanceTypeId}) {
    // Account information and balance rules cannot match on date or amount. Both criteria are
    // disabled and cleared, and held disabled so later enable rules do not turn them back on.
    rules.AddRule(type, kUseDateId, kDisableClear, RuleLock::HoldDisabled);
    rules.AddRule(type, kUseAmountId, kDisableClear, RuleLock::HoldDisabled);
  }
  // Ticking "keine Übernahme" or a one-time entry resets the date criterion's box.
  for (int type : {kNoTransferId, kEntryTypeId}) rules.AddRule(type, kUseDateId, kReset);
  // The transfer part belongs to the types 2, 3 and 4.
  for (int type : {kNoTransferId, kAccountInfoTypeId, kBalanceTypeId})
    for (int target : {kNameId, kContractId, kIncomeId, kExpenseId, kTransferId, kDueFromId, kContractAmountId,
                       kCategoryButtonId, kCategoryId, kFromAccountId, kToAccountId})
      rules.AddRule(type, target, kDisableClear, RuleLock::HoldDisabled);
  // A contract rule shows the contract's data only.
  rules.AddRule(kContractTypeId, kNameId, kHide);
  // The contract list takes the name field's place. Due date and amount only show the contract's
  // values, which ShowContractPart writes into them.
  rules.AddRule(kContractTypeId, kContractId, kShow);
  rules.AddRule(kContractTypeId, kDueFromId, kReadOnly);
  rules.AddRule(kContractTypeId, kContractAmountId, kReadOnly);
  // kDisableKeep leaves category and accounts filled, because ShowContractPart fills them from the
  // chosen contract.
  for (int target : {kCategoryId, kFromAccountId, kToAccountId})
    rules.AddRule(kContractTypeId, target, kDisableKeep, RuleLock::HoldDisabled);
  // Repetition is left out of these rules; AfterRules handles it.
  rules.AddRule(kContractTypeId, kContractButtonId, kEnable);
  // Money coming in has no "von Konto", money going out no "nach Konto".
  rules.AddRule(kIncomeId, kFromAccountId, kDisableClear, RuleLock::HoldDisabled);
  rules.AddRule(kExpenseId, kToAccountId, kDisableClear, RuleLock::HoldDisabled);
  // The criteria: each box governs its fields.
  for (int target : {kTextId, kContainedId, kTextMandatoryId, kTextCheckedId}) rules.AddRule(kUseTextId, target, kEnable);
  for (int target : {kDateId, kDateToleranceId, kDateMandatoryId, kDateCheckedId})
    rules.AddRule(kUseDateId, target, kEnable);
  for (int target : {kDaysId, kDaysSpinId}) rules.AddRule(kDateToleranceId, target, kEnable);
  for (int target : {kComparisonId, kAmountId, kAmountToleranceId, kAmountMandatoryId, kAmountCheckedId})
    rules.AddRule(kUseAmountId, target, kEnable);
  for (int target : {kToleranceId, kToleranceSpinId}) rules.AddRule(kAmountToleranceId, target, kEnable);
  for (int target : {kFormatId, kFormatMandatoryId, kFormatCheckedId}) rules.AddRule(kUseFormatId, target, kEnable);
  // Pflicht and Prüf of one criterion exclude each other.
  for (const auto& [mandatory, checked] : {std::pair{kTextMandatoryId, kTextCheckedId},
                                           std::pair{kDateMandatoryId, kDateCheckedId},
                                           std::pair{kAmountMandatoryId, kAmountCheckedId},
                                           std::pair{kFormatMandatoryId, kFormatCheckedId}}) {
    // Two rules per pair, one in each direction, so ticking either box resets the other.
    rules.AddRule(mandatory, checked, kReset);
    rules.AddRule(checked, mandatory, kReset);
  }
  // The account parts.
  for (int target : {kInfoAccountId, kInfoWholeFileId, kInfoFromLineId})
    rules.AddRule(kAccountInfoTypeId, target, kEnable);
  for (int target : {kBalanceAccountId, kBalanceComputeId}) rules.AddRule(kBalanceTypeId, target, kEnable);
  for (int target : {kBalanceOldId, kBalanceNewId}) rules.AddRule(kBalanceComputeId, target, kEnable);
  // AfterRules adds a further condition here: kCheckAsId itself is usable only while some Prüf box
  // is ticked.
  for (int target : {kWarningId, kErrorId}) rules.AddRule(kCheckAsId, target, kEnable);
}

void CRuleScreen::InitDialog() {
  // The descriptors are bound first, because the field rules and connections below refer to the
  // controls by id.
  BindControls(kRuleControls);
  AddFieldRules();
  ConnectControls();
  // The lists are filled before ShowRule, because ShowValues selects list entries by their text.
  FillLists();
  BookData().DebugLog().Write("Regelmaske füllen");
  ShowRule(*opening_.rule);
  // The opening record's purpose text is shown above the list until a right click on a found row
  // replaces it.
  if (opening_.record) SetControlText(kPurposeId, QString::fromStdString(opening_.record->description));
  ShowContractPart();
  // ShowValues suppresses evaluation while it sets the controls. This single call then applies all
  // field rules to the shown rule.
  EvaluateAllRules();
}
