// The format screen's widgets and the copying of a format into them and
// back; the buttons are in FormatScreenActions.cpp.

#include "import/screens/FormatScreen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTreeView>
#include <algorithm>
#include <array>

#include "import/FormatEditing.h"
#include "import/ImportPacket.h"
#include "import/LineOperators.h"
#include "import/recognition/FormatXML.h"
#include "ui/EditExt.h"
#include "ui/ScreenParts.h"
#include "ui/ScreenRowsModel.h"

namespace {

using F = CFormatScreen;

// The column lists offer at least these columns after "keine Angabe".
constexpr int kOfferedColumns = 20;
// Column count used when no file was read, so the cell list still shows headers.
constexpr int kColumnsWithoutFile = 6;
// Total width shared by the cell list's columns: with 9 columns each gets 860 / 9 = 95 pixels.
constexpr int kCellListWidth = 860;
// Separator used to read the file when the opening format has none above 0.
constexpr int kDefaultSeparator = ';';

// The plain edits, handed to BindControls in InitDialog before any value is shown.
constexpr std::array<CControlDescriptor, 6> kFormatControls = {{
    {F::kFileNameId, ControlKind::ReadOnlyEdit, FieldType::Text, 260, nullptr, 13601},
    {F::kNameTextId, ControlKind::Edit, FieldType::Text, 80, "Text im Dateinamen", 13602},
    {F::kSeparatorId, ControlKind::Edit, FieldType::Text, 1, "Zeichen zwischen den Spalten der Datei", 13603},
    {F::kAccountLineNumberId, ControlKind::Edit, FieldType::Number, 0, "Nummer der Zeile", 13604},
    {F::kBalanceLineNumberId, ControlKind::Edit, FieldType::Number, 0, "Nummer der Zeile", 13605},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Pairs a control with an int member of the format, so Show and Take handle every field of one
// table in the same loop; a new field needs only a new entry.
struct CIntField {
  int id;
  int CImportFormatRow::*field;
};

// Each column is stored as the index of its combo entry: 0 is "keine Angabe" and n is "Spalte n",
// so SpaltenNrDatum 3 selects "Spalte 3".
constexpr CIntField kColumnFields[] = {
    {F::kAccountColumnId, &CImportFormatRow::SpaltenNrKonto},
    {F::kPurposeColumnId, &CImportFormatRow::SpaltenNrBeschreibung},
    {F::kPurpose2ColumnId, &CImportFormatRow::SpaltenNrBeschreibung2},
    {F::kPurpose3ColumnId, &CImportFormatRow::SpaltenNrBeschreibung3},
    {F::kDateColumnId, &CImportFormatRow::SpaltenNrDatum},
    {F::kCreditColumnId, &CImportFormatRow::SpaltenNrBetragHaben},
    {F::kDebitColumnId, &CImportFormatRow::SpaltenNrBetragSoll},
    {F::kCounterColumnId, &CImportFormatRow::SpaltenNrZielkonto},
    {F::kBalanceTextColumnId, &CImportFormatRow::SpaltenNrKontostandKennstring},
    {F::kBalanceCreditColumnId, &CImportFormatRow::SpaltenNrKontostandHaben},
    {F::kBalanceDebitColumnId, &CImportFormatRow::SpaltenNrKontostandSoll},
    {F::kBalanceDateColumnId, &CImportFormatRow::SpaltenNrKontostandDatum},
};

// Checked shows for any nonzero value and is taken back as 1, unchecked as 0.
constexpr CIntField kCheckFields[] = {
    {F::kAutoReadId, &CImportFormatRow::AutoReadInPath},
    {F::kExtensionEqualId, &CImportFormatRow::DateiEndungGleich},
    {F::kNameEqualId, &CImportFormatRow::DateiNameGleich},
    {F::kNamePartId, &CImportFormatRow::DateiNameTeilweiseGleich},
    {F::kAccountMandatoryId, &CImportFormatRow::PflichtKonto},
    {F::kPurposeMandatoryId, &CImportFormatRow::PflichtBeschreibung},
    {F::kDateMandatoryId, &CImportFormatRow::PflichtDatum},
    {F::kCreditMandatoryId, &CImportFormatRow::PflichtBetragHaben},
    {F::kCounterMandatoryId, &CImportFormatRow::PflichtZielkonto},
    {F::kBalanceTextMandatoryId, &CImportFormatRow::PflichtKontostandKennstring},
    {F::kBalanceCreditMandatoryId, &CImportFormatRow::PflichtKontostandHaben},
    {F::kBalanceDateMandatoryId, &CImportFormatRow::PflichtKontostandDatum},
    {F::kAmountAlternativeId, &CImportFormatRow::AlternativBetragHaben},
    {F::kBalanceAlternativeId, &CImportFormatRow::AlternativKontostandHaben},
    {F::kAmountSignId, &CImportFormatRow::VorzeichenBetrag},
    {F::kBalanceSignId, &CImportFormatRow::VorzeichenKontostand},
    {F::kAccountLineId, &CImportFormatRow::m_iKontoInfoEinzelZeile},
    {F::kBalanceLineId, &CImportFormatRow::m_iKontostandEinzelZeile},
};

// These store the code of a line operator, not its list position; OperatorIndex and
// LineOperators() translate between the two.
constexpr CIntField kOperatorFields[] = {
    {F::kAccountLineRuleId, &CImportFormatRow::m_iKontoInfoZeilenOperator},
    {F::kBalanceLineRuleId, &CImportFormatRow::m_iKontostandZeilenOperator},
};

// Line numbers go through the numeric edit helpers and are taken back cast to int.
constexpr CIntField kLineNumberFields[] = {
    {F::kAccountLineNumberId, &CImportFormatRow::m_iKontoInfoZeile},
    {F::kBalanceLineNumberId, &CImportFormatRow::m_iKontostandZeile},
};

// Like CIntField, but for string members of the format.
struct CTextField {
  int id;
  std::string CImportFormatRow::*field;
};

// The extension combo is editable and takes its text directly; the sign-format combos are not, so
// Show selects their entry by text.
constexpr CTextField kTextFields[] = {
    {F::kExtensionId, &CImportFormatRow::DateiEndung},
    {F::kNameTextId, &CImportFormatRow::DateiNameKennstring},
    {F::kAmountSignFormatId, &CImportFormatRow::VorzeichenBetragFormat},
    {F::kBalanceSignFormatId, &CImportFormatRow::VorzeichenKontostandFormat},
};

// Turns UTF-8 literals with umlauts into a QString.
QString U(const char* text) { return QString::fromUtf8(text); }

// Finds the combo position of an operator code, which matches the order of LineOperators() because
// FillChoices adds the operators in that order. It returns -1 for an unknown code, which leaves
// the combo without a selection.
int OperatorIndex(int code) {
  const auto operators = LineOperators();
  for (std::size_t i = 0; i < operators.size(); ++i)
    if (operators[i].code == code) return static_cast<int>(i);
  return -1;
}

}  // namespace

// packet_ reads opening_ after opening_ has been moved in, so this relies on opening_ being
// declared before packet_. Without a packet in the opening, the current import packet is used.
CFormatScreen::CFormatScreen(CFormatScreenOpening opening, QWidget* parent)
    : CDialogBase(kFormatScreenId, parent),
      opening_(std::move(opening)),
      packet_(opening_.packet ? opening_.packet : CurrentImportPacket()) {
  // The file must be read first, because the column count and the cell model both depend on
  // table_.
  ReadFile();
  // With a file, there is one column per cell of its widest line, and at least 1. Without one, 6
  // columns of 860 / 6 = 143 pixels are shown.
  columnCount_ = hasFile_ ? std::max(table_.MaxCellCount(), 1) : kColumnsWithoutFile;
  std::vector<CScreenRowsModel::CColumn> columns;
  for (int column = 1; column <= columnCount_; ++column)
    columns.push_back({QString("Spalte %1").arg(column), kCellListWidth / columnCount_});
  // The model asks table_ for rows and cells on demand, so it always shows what the table holds at
  // that moment.
  cells_ = new CScreenRowsModel(
      std::move(columns), [this] { return table_.LineCount(); },
      [this](int row, int column) {
        // A row is mapped to its line's own number before the cell lookup; a missing cell shows as
        // an empty text.
        const std::string* cell = table_.Cell(table_.Lines()[row].number, column);
        return cell ? QString::fromStdString(*cell) : QString();
      },
      this);
  setWindowTitle("Import-Mapping");
  resize(900, 766);
  CreateFileGroup();
  CreateFormatGroup();
  CreateAccountGroup();
  CreateBookingGroup();
  CreateBalanceGroup();
  CreateButtons();
}

CFormatScreen::~CFormatScreen() = default;

// The file is read with the separator of the format it is opened with.
void CFormatScreen::ReadFile() {
  // Without a path or a packet, nothing is read, and the screen works without file cells.
  if (opening_.filePath.empty() || !packet_) return;
  const CImportFormatData* format = packet_->Formats().FindId(opening_.formatId);
  // The file is split with the separator of the format it was opened with, or ';' when that format
  // is unknown or has none.
  const int separator = format && format->Seperator > 0 ? format->Seperator : kDefaultSeparator;
  // Only a complete read counts as having a file; this later enables "Format - Analyse" and the
  // column count taken from the table.
  hasFile_ = table_.Read(opening_.filePath, separator) == ECsvRead::Ok;
}

void CFormatScreen::CreateFileGroup() {
  Placed(new QGroupBox(U("aktuell gewählte Import-Datei"), this), 10, 4, 880, 250);
  auto* name = Placed(new CEditExt(this), 20, 26, 400, 24);
  name->setAccessibleName("Import-Datei");
  RegisterControl(kFileNameId, name);
  // The list is as wide as the sum of the column widths set in the constructor.
  cellList_ = Placed(new QTreeView(this), 20, 56, kCellListWidth, 190);
  cells_->ShowIn(*cellList_);
  // The list only shows the file's cells, so nothing in it can be selected.
  cellList_->setSelectionMode(QAbstractItemView::NoSelection);
  cellList_->setAccessibleName("Zellen der Datei");
  RegisterControl(kCellsId, cellList_);
}

namespace {

// Places the combo right of its label with a 4 pixel gap: with the default label width at left 20,
// the combo spans 150 to 276.
QComboBox* ColumnChoice(CDialogBase& screen, int id, const char* label, int left, int top, int labelWidth = 126) {
  auto* combo = Placed(new QComboBox(&screen), left + labelWidth + 4, top, 126, 24);
  LabelFor(combo, QString::fromUtf8(label), left, top, labelWidth);
  screen.RegisterControl(id, combo);
  return combo;
}

void Check(CDialogBase& screen, int id, const char* text, int left, int top, int width) {
  screen.RegisterControl(id, Placed(new QCheckBox(QString::fromUtf8(text), &screen), left, top, width, 24));
}

// The "Pflicht" check sits at 290, just right of a column combo placed with the default label
// width.
void Mandatory(CDialogBase& screen, int id, int top) { Check(screen, id, "Pflicht", 290, top, 80); }

}  // namespace

void CFormatScreen::CreateFormatGroup() {
  Placed(new QGroupBox("Formatauswahl", this), 10, 260, 430, 60);
  auto* formats = Placed(new QComboBox(this), 140, 282, 180, 24);
  LabelFor(formats, "Formatbezeichnung", 20, 282, 118);
  RegisterControl(kFormatListId, formats);
  RegisterControl(kAnalyseId, PlacedButton(this, "Format - Analyse", 326, 278, 108, 30));

  Placed(new QGroupBox("Dateiauswahl", this), 450, 260, 440, 156);
  Check(*this, kAutoReadId, "nur einlesen wenn", 460, 282, 200);
  Check(*this, kExtensionEqualId, "Dateiendung gleich", 460, 310, 150);
  auto* extension = Placed(new QComboBox(this), 615, 310, 80, 24);
  extension->setEditable(true);
  // The extension list offers "csv" and an empty entry, and any other text can be typed in.
  extension->addItems({"csv", ""});
  extension->setAccessibleName("Dateiendung");
  RegisterControl(kExtensionId, extension);
  Check(*this, kNameEqualId, "Dateinamen gleich", 460, 338, 150);
  auto* nameText = Placed(new CEditExt(this), 615, 338, 265, 24);
  nameText->setAccessibleName("Dateiname");
  RegisterControl(kNameTextId, nameText);
  Check(*this, kNamePartId, "im Namen enthalten", 615, 364, 200);
  auto* separator = Placed(new CEditExt(this), 830, 282, 30, 24);
  LabelFor(separator, "Trennzeichen", 730, 282, 98);
  RegisterControl(kSeparatorId, separator);
}

void CFormatScreen::CreateAccountGroup() {
  Placed(new QGroupBox("Kontoinformation", this), 10, 326, 430, 90);
  ColumnChoice(*this, kAccountColumnId, "eigenes Konto in", 20, 348);
  Mandatory(*this, kAccountMandatoryId, 348);
  Check(*this, kAccountLineId, "in seperate Zeile", 20, 380, 130);
  auto* rule = Placed(new QComboBox(this), 150, 380, 200, 24);
  rule->setAccessibleName("Zeilenregel Kontoinformation");
  RegisterControl(kAccountLineRuleId, rule);
  auto* number = Placed(new CEditExt(this), 356, 380, 50, 24);
  number->setAccessibleName("Zeile Kontoinformation");
  RegisterControl(kAccountLineNumberId, number);
}

void CFormatScreen::CreateBookingGroup() {
  Placed(new QGroupBox(U("Vorgänge"), this), 10, 422, 880, 148);
  ColumnChoice(*this, kPurposeColumnId, "Verwendungszweck", 20, 444);
  Mandatory(*this, kPurposeMandatoryId, 444);
  ColumnChoice(*this, kPurpose2ColumnId, "2. Zweck", 380, 444, 60);
  ColumnChoice(*this, kPurpose3ColumnId, "3. Zweck", 580, 444, 60);
  ColumnChoice(*this, kDateColumnId, "Datum", 20, 474);
  Mandatory(*this, kDateMandatoryId, 474);
  ColumnChoice(*this, kCreditColumnId, "Betrag HABEN", 20, 504);
  Mandatory(*this, kCreditMandatoryId, 504);
  Check(*this, kAmountAlternativeId, "oder alternativ", 380, 504, 130);
  ColumnChoice(*this, kDebitColumnId, "Betrag SOLL", 516, 504, 96);
  Check(*this, kAmountSignId, "als Vorzeichenspalte", 380, 534, 160);
  auto* sign = Placed(new QComboBox(this), 546, 534, 200, 24);
  sign->setAccessibleName("Vorzeichen Betrag");
  RegisterControl(kAmountSignFormatId, sign);
  ColumnChoice(*this, kCounterColumnId, "Ziel-Konto", 20, 534);
  Mandatory(*this, kCounterMandatoryId, 534);
}

void CFormatScreen::CreateBalanceGroup() {
  Placed(new QGroupBox("Kontostand", this), 10, 576, 880, 120);
  ColumnChoice(*this, kBalanceTextColumnId, "Erkennungstext in", 20, 598);
  Mandatory(*this, kBalanceTextMandatoryId, 598);
  Check(*this, kBalanceLineId, "seperate Zeile", 380, 598, 130);
  auto* rule = Placed(new QComboBox(this), 516, 598, 200, 24);
  rule->setAccessibleName("Zeilenregel Kontostand");
  RegisterControl(kBalanceLineRuleId, rule);
  auto* number = Placed(new CEditExt(this), 722, 598, 50, 24);
  number->setAccessibleName("Zeile Kontostand");
  RegisterControl(kBalanceLineNumberId, number);
  ColumnChoice(*this, kBalanceCreditColumnId, "Kontostand HABEN", 20, 628);
  Mandatory(*this, kBalanceCreditMandatoryId, 628);
  Check(*this, kBalanceAlternativeId, "oder alternativ", 380, 628, 130);
  ColumnChoice(*this, kBalanceDebitColumnId, "Kontostand SOLL", 516, 628, 110);
  ColumnChoice(*this, kBalanceDateColumnId, "Kontostand Datum", 20, 658);
  Mandatory(*this, kBalanceDateMandatoryId, 658);
  Check(*this, kBalanceSignId, "als Vorzeichenspalte", 380, 658, 160);
  auto* sign = Placed(new QComboBox(this), 546, 658, 200, 24);
  sign->setAccessibleName("Vorzeichen Kontostand");
  RegisterControl(kBalanceSignFormatId, sign);
}

void CFormatScreen::CreateButtons() {
  RegisterControl(kSaveId, PlacedButton(this, U("Speichern und \nSchließen"), 10, 712, 150, 44));
  RegisterControl(kCancelId, PlacedButton(this, "Abbrechen", 166, 712, 120, 44));
  RegisterControl(kDeleteId, PlacedButton(this, U("Format\n löschen"), 300, 712, 110, 44));
  RegisterControl(kRenameId, PlacedButton(this, U("Format\n umbenennen"), 416, 712, 110, 44));
  RegisterControl(kNewId, PlacedButton(this, U("neues\n Format"), 532, 712, 110, 44));
  Placed(CreateHelpButton(), 780, 712, 110, 44);
}

// The lists must be filled before Show, because Show selects entries by index and by text.
void CFormatScreen::InitDialog() {
  BindControls(kFormatControls);
  ConnectControls();
  if (hasFile_) SetControlText(kFileNameId, QString::fromStdString(table_.FileName()));
  FillFormatList();
  CImportFormat& formats = Formats();
  shown_ = formats.FindId(opening_.formatId);
  // When the opening names no known format, the first listed name is shown; with no formats at
  // all, nothing is shown.
  if (!shown_) {
    const std::vector<std::string> names = formats.ListNames(false);
    shown_ = names.empty() ? nullptr : formats.FindName(names.front());
  }
  if (shown_) SelectText(kFormatListId, QString::fromStdString(shown_->Bezeichnung));
  FillChoices();
  if (shown_) Show(*shown_);
  // Also runs when no format is shown, so the dependent controls and buttons start in the right
  // state.
  UpdateStates();
}

void CFormatScreen::FillChoices() {
  QStringList columns{"keine Angabe"};
  // At least 20 columns are offered, and more when the file has more, so a format can name columns
  // beyond the file at hand.
  for (int column = 1; column <= std::max(kOfferedColumns, columnCount_); ++column)
    columns << QString("Spalte %1").arg(column);
  for (const CIntField& field : kColumnFields) ControlAs<QComboBox>(field.id)->addItems(columns);
  for (const CIntField& field : kOperatorFields)
    for (const CLineOperator& op : LineOperators())
      ControlAs<QComboBox>(field.id)->addItem(QString::fromUtf8(op.text.data(), static_cast<int>(op.text.size())));
  // Both sign combos get the same texts in the same order.
  for (const std::string& sign : SignFormatTexts(Names()))
    for (int id : {kAmountSignFormatId, kBalanceSignFormatId}) ControlAs<QComboBox>(id)->addItem(QString::fromStdString(sign));
}

void CFormatScreen::FillFormatList() {
  auto* list = ControlAs<QComboBox>(kFormatListId);
  // The list is cleared first, so refilling it never doubles the names.
  list->clear();
  for (const std::string& name : Formats().ListNames(false)) list->addItem(QString::fromStdString(name));
}

void CFormatScreen::Show(const CImportFormatData& format) {
  for (const CIntField& field : kColumnFields) {
    const int column = format.*field.field;
    // A stored column outside the list, such as 25 when only 21 entries exist, shows as "keine
    // Angabe" and is saved back as 0.
    SelectIndex(field.id, column >= 0 && column < ItemCount(field.id) ? column : 0);
  }
  for (const CIntField& field : kCheckFields) SetChecked(field.id, format.*field.field != 0);
  for (const CIntField& field : kOperatorFields) SelectIndex(field.id, OperatorIndex(format.*field.field));
  for (const CIntField& field : kLineNumberFields) SetNumber(field.id, format.*field.field, 0);
  for (const CTextField& field : kTextFields) {
    const QString text = QString::fromStdString(format.*field.field);
    auto* combo = ControlAs<QComboBox>(field.id);
    // A sign format that "format.xml" no longer names is kept, not lost.
    if (combo && !text.isEmpty() && combo->findText(text) < 0) combo->addItem(text);
    // A non-editable combo can only show an entry it has, so it is selected by text; the editable
    // extension combo and the plain edits take the text itself.
    if (combo && !combo->isEditable()) {
      SelectIndex(field.id, combo->findText(text));
    } else {
      SetControlText(field.id, text);
    }
  }
  const int separator = format.Seperator;
  // Only a code from 1 to 127 is shown as a character; any other value shows an empty field.
  SetControlText(kSeparatorId, separator > 0 && separator < 128 ? QString(QChar(separator)) : QString());
  UpdateStates();
}

void CFormatScreen::Take(CImportFormatData& format) const {
  // No selection (-1) is stored as column 0.
  for (const CIntField& field : kColumnFields) format.*field.field = std::max(0, SelectedIndex(field.id));
  for (const CIntField& field : kCheckFields) format.*field.field = IsChecked(field.id) ? 1 : 0;
  for (const CIntField& field : kOperatorFields) {
    const int index = SelectedIndex(field.id);
    // With no operator selected, 0 is stored as the code.
    format.*field.field = index >= 0 ? LineOperators()[static_cast<std::size_t>(index)].code : 0;
  }
  for (const CIntField& field : kLineNumberFields) format.*field.field = static_cast<int>(Number(field.id));
  for (const CTextField& field : kTextFields) format.*field.field = ControlText(field.id).toStdString();
  const QString separator = ControlText(kSeparatorId);
  // The separator's first UTF-16 unit is stored as its code; an empty field stores 0.
  format.Seperator = separator.isEmpty() ? 0 : separator.at(0).unicode();
}

void CFormatScreen::UpdateStates() {
  // The debit column is needed when the amount is split into credit and debit columns, or when it
  // is read as a sign column.
  const bool amountDebit = IsChecked(kAmountAlternativeId) || IsChecked(kAmountSignId);
  const bool balanceDebit = IsChecked(kBalanceAlternativeId) || IsChecked(kBalanceSignId);
  const std::pair<int, bool> states[] = {
      {kDebitColumnId, amountDebit},
      {kAmountSignFormatId, IsChecked(kAmountSignId)},
      {kBalanceDebitColumnId, balanceDebit},
      {kBalanceSignFormatId, IsChecked(kBalanceSignId)},
      {kAccountLineRuleId, IsChecked(kAccountLineId)},
      {kAccountLineNumberId, IsChecked(kAccountLineId)},
      {kBalanceLineRuleId, IsChecked(kBalanceLineId)},
      {kBalanceLineNumberId, IsChecked(kBalanceLineId)},
  };
  for (const auto& [id, enabled] : states) EnableControl(id, enabled);
  // A standard format, or no format at all, can be neither renamed nor deleted.
  const bool standard = !shown_ || IsStandardFormatName(shown_->Bezeichnung);
  EnableControl(kRenameId, !standard);
  EnableControl(kDeleteId, !standard);
  // The analysis needs both a file that was read and a shown format.
  EnableControl(kAnalyseId, hasFile_ && shown_);
}
