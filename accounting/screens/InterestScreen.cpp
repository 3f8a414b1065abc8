/*
 * Edits the interest bands of one account in a dialog with three parts: a list of the bands, a
 * chart of them, and an edit area for kind, limits, rate, payment period and fixed costs.
 * CInterestBandModel reads the bands straight from the screen's CInterestBandSet, and its reset
 * after each change also redraws the chart through ShowPicture. The screen switches between
 * viewing, where the fields are read-only, and editing, where the list is locked until a band is
 * taken over or dropped. Changes stay in the band set and reach the account only on closing, and
 * only when something changed. The close box and Escape close the same way as the save button.
 */
#include "accounting/screens/InterestScreen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <array>

#include "accounting/InterestBandPicture.h"
#include "forecast/screens/ChartWidget.h"
#include "model/Messages.h"
#include "storage/StrFormat.h"
#include "ui/EditExt.h"

namespace {

// Character limit of the two limit fields, used in their control descriptors.
constexpr int kLimitCharacters = 20;

// Control descriptors bound in InitDialog. The fourth value is the character limit for the text
// edits and the decimals for the number edits: three for the rate and two for the fixed costs,
// matching the SetNumber calls.
constexpr std::array<CControlDescriptor, 12> kInterestControls = {{
    {CInterestScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 11301},
    {CInterestScreen::kKindId, ControlKind::DropDown, FieldType::Text, 0, "Art des Zinsbereichs", 11302},
    {CInterestScreen::kUpperId, ControlKind::Edit, FieldType::Text, kLimitCharacters, "obere Grenze des Bereichs in EUR", 11303},
    {CInterestScreen::kNoUpperId, ControlKind::Button, FieldType::Text, 0, "oben unbegrenzt", 11303},
    {CInterestScreen::kLowerId, ControlKind::Edit, FieldType::Text, kLimitCharacters, "untere Grenze des Bereichs in EUR", 11304},
    {CInterestScreen::kNoLowerId, ControlKind::Button, FieldType::Text, 0, "unten unbegrenzt", 11304},
    {CInterestScreen::kRateId, ControlKind::Edit, FieldType::SignedNumber, 3, "Jahreszins in Prozent", 11305},
    {CInterestScreen::kPeriodId, ControlKind::DropDown, FieldType::Text, 0, "wann die Zinsen gezahlt werden", 11306},
    {CInterestScreen::kFixedCostsId, ControlKind::Edit, FieldType::Number, 2, "fixe Kosten je Zinszeitraum", 11307},
    {CInterestScreen::kNewId, ControlKind::Button, FieldType::Text, 0, nullptr, 11308},
    {CInterestScreen::kEditId, ControlKind::Button, FieldType::Text, 0, nullptr, 11309},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Column order matches the switch in data(): kind, lower limit, upper limit, rate.
constexpr const char* kColumnTitles[] = {"Zinsart", "Untergrenze", "Obergrenze", "Zinssatz"};

// Builds the string from data and size, because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Returns the widget it places, so creation, placement and registration fit into one expression.
template <class Widget>
Widget* Placed(Widget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  return widget;
}

}  // namespace

// The model keeps a reference to the band set and owns no bands; it may only be used while that
// set lives.
CInterestBandModel::CInterestBandModel(const CInterestBandSet& bands, QObject* parent)
    : QAbstractTableModel(parent), bands_(bands) {}

// The band set is changed in place, so an empty reset makes the view read everything again. The
// modelReset signal also redraws the chart.
void CInterestBandModel::Refresh() {
  beginResetModel();
  endResetModel();
}

// A flat table: child indexes have no rows, and the row count follows the band set.
int CInterestBandModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(bands_.Bands().size());
}

int CInterestBandModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

// All columns except the kind are right aligned. The rate is shown with two decimals although it
// is edited with three; for example, 1.5 shows as "1.50".
QVariant CInterestBandModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole && index.column() > 0)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const CEditedBand& band = bands_.Bands()[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case 0:
      return Text(InterestKindName(band.kind));
    case 1:
      return Text(LowerLimitText(band.lower));
    case 2:
      return Text(UpperLimitText(band.upper));
    default:
      return Text(StrFormat("%0.2f", band.rate));
  }
}

QVariant CInterestBandModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 4) return {};
  return QString::fromUtf8(kColumnTitles[section]);
}

// The account is held by reference and changed only by WriteBack. The band set is a working copy
// built from the account at construction.
CInterestScreen::CInterestScreen(CBestandsdatenRow& account, QWidget* parent)
    : CDialogBase(kInterestScreenId, parent),
      account_(account),
      bands_(CInterestBandSet::FromAccount(account)),
      model_(new CInterestBandModel(bands_, this)) {
  setWindowTitle("Zinsen");
  resize(680, 400);
  setMinimumSize(680, 400);
  CreateControls();
  ConnectControls();
}

void CInterestScreen::CreateControls() {
  list_ = Placed(new QTreeView(this), 10, 10, 420, 170);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setModel(model_);
  list_->setAccessibleName("Zinsbereiche");
  int column = 0;
  // Widths of the four list columns, in the order of kColumnTitles.
  for (int width : {130, 105, 105, 70}) list_->header()->resizeSection(column++, width);
  RegisterControl(kListId, list_);
  picture_ = Placed(new CChartWidget(bandChart_, this), 440, 10, 230, 170);
  picture_->setAccessibleName("Bild der Zinsbereiche");
  RegisterControl(kPictureId, picture_);

  Placed(new QGroupBox(this), 10, 188, 660, 142);
  const auto label = [this](const char* text, int left, int top, int width, QWidget* buddy) {
    auto* shown = Placed(new QLabel(QString::fromUtf8(text), this), left, top, width, 24);
    shown->setBuddy(buddy);
  };
  auto* kind = Placed(new QComboBox(this), 140, 200, 170, 24);
  label("Zinsart:", 22, 200, 110, kind);
  RegisterControl(kKindId, kind);
  auto* upper = Placed(new CEditExt(this), 140, 232, 130, 24);
  label("obere Grenze:", 22, 232, 110, upper);
  RegisterControl(kUpperId, upper);
  // The "u" and "-u" buttons fill their limit field with the text for an open upper or lower end.
  RegisterControl(kNoUpperId, Placed(new QPushButton("u", this), 276, 232, 34, 24));
  auto* lower = Placed(new CEditExt(this), 140, 264, 130, 24);
  label("untere Grenze:", 22, 264, 110, lower);
  RegisterControl(kLowerId, lower);
  RegisterControl(kNoLowerId, Placed(new QPushButton("-u", this), 276, 264, 34, 24));
  auto* rate = Placed(new CEditExt(this), 140, 296, 100, 24);
  label("Jahrezins:", 22, 296, 110, rate);
  Placed(new QLabel("%", this), 246, 296, 20, 24);
  RegisterControl(kRateId, rate);
  auto* period = Placed(new QComboBox(this), 470, 200, 170, 24);
  // Payment periods 1 to 4 sit at combo indexes 0 to 3. ShowAccountValues subtracts 1 and
  // ApplyBand adds 1.
  for (int value = 1; value <= 4; ++value) period->addItem(Text(InterestPeriodName(value)));
  label("Zinszahlung am:", 340, 200, 125, period);
  RegisterControl(kPeriodId, period);
  auto* costs = Placed(new CEditExt(this), 470, 232, 100, 24);
  label("fixe Kosten", 340, 232, 125, costs);
  Placed(new QLabel("EUR", this), 576, 232, 40, 24);
  RegisterControl(kFixedCostsId, costs);

  const std::pair<int, const char*> buttons[] = {
      {kSaveId, "Speichen und\nSchließen"}, {kEditId, "Bearbeiten"}, {kDeleteId, "Löschen"}, {kNewId, "Neuer Zins"}};
  int left = 10;
  for (const auto& [id, text] : buttons) {
    auto* button = Placed(new QPushButton(QString::fromUtf8(text), this), left, 342, 110, 44);
    // With autoDefault off, Return in an edit field does not press one of these buttons.
    button->setAutoDefault(false);
    RegisterControl(id, button);
    left += 116;
  }
  CreateHelpButton()->setGeometry(570, 342, 100, 44);
}

void CInterestScreen::ConnectControls() {
  const auto button = [this](int id) { return ControlAs<QPushButton>(id); };
  connect(button(kNewId), &QPushButton::clicked, this, &CInterestScreen::NewBand);
  // While editing, Edit takes the band over and Delete drops it; while viewing, they start an edit
  // and delete the selected band.
  connect(button(kEditId), &QPushButton::clicked, this, [this] { editing_ ? (void)ApplyBand() : EditBand(); });
  connect(button(kDeleteId), &QPushButton::clicked, this, [this] { editing_ ? CancelBand() : DeleteBand(); });
  connect(button(kSaveId), &QPushButton::clicked, this, &CInterestScreen::SaveAndClose);
  connect(button(kNoUpperId), &QPushButton::clicked, this,
          [this] { SetControlText(kUpperId, Text(UpperLimitField(kNoUpperLimit))); });
  connect(button(kNoLowerId), &QPushButton::clicked, this,
          [this] { SetControlText(kLowerId, Text(LowerLimitField(kNoLowerLimit))); });
  connect(ControlAs<QComboBox>(kKindId), &QComboBox::currentIndexChanged, this, &CInterestScreen::KindChosen);
  // Moving through the list while viewing shows the current band. During an edit the list is
  // disabled anyway.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!editing_) ShowViewing();
  });
  // Every change of the band list resets the model.
  connect(model_, &QAbstractItemModel::modelReset, this, &CInterestScreen::ShowPicture);
  connect(list_, &QTreeView::doubleClicked, this, [this] {
    if (!editing_) EditBand();
  });
}

// The model is refreshed before a row is selected, so the first band exists in the view when it is
// chosen.
void CInterestScreen::InitDialog() {
  BindControls(kInterestControls);
  model_->Refresh();
  if (!bands_.Bands().empty()) SelectRow(0);
  ShowViewing();
}

int CInterestScreen::SelectedRow() const {
  const QModelIndex current = list_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

// A row outside the table clears the current index. For example, -1 after the last band is deleted
// leaves nothing selected.
void CInterestScreen::SelectRow(int row) {
  if (row < 0 || row >= model_->rowCount())
    list_->setCurrentIndex(QModelIndex());
  else
    list_->setCurrentIndex(model_->index(row, 0));
}

// The kinds offered depend on the band's position, with -1 for a new band. filling_ keeps
// KindChosen from reacting while the combo is refilled, and a kind that is not offered leaves no
// selection.
void CInterestScreen::FillKinds(int index, EInterestKind chosen) {
  filling_ = true;
  offered_ = bands_.OfferedKinds(index);
  auto* kinds = ControlAs<QComboBox>(kKindId);
  kinds->clear();
  for (EInterestKind kind : offered_) kinds->addItem(Text(InterestKindName(kind)));
  const auto found = std::find(offered_.begin(), offered_.end(), chosen);
  kinds->setCurrentIndex(found == offered_.end() ? -1 : static_cast<int>(found - offered_.begin()));
  filling_ = false;
}

// Maps the combo index back into offered_, with None when nothing valid is chosen.
EInterestKind CInterestScreen::ChosenKind() const {
  const int index = SelectedIndex(kKindId);
  return index >= 0 && index < static_cast<int>(offered_.size()) ? offered_[static_cast<std::size_t>(index)]
                                                                 : EInterestKind::None;
}

void CInterestScreen::ShowBand(const CEditedBand& band) {
  SetControlText(kUpperId, Text(UpperLimitField(band.upper)));
  SetControlText(kLowerId, Text(LowerLimitField(band.lower)));
  SetNumber(kRateId, band.rate, 3);
}

// The period is stored 1-based and the combo is 0-based.
void CInterestScreen::ShowAccountValues() {
  SelectIndex(kPeriodId, bands_.period - 1);
  SetNumber(kFixedCostsId, bands_.fixedCosts, 2);
}

// A new band takes the defaults of the kind chosen for it.
void CInterestScreen::KindChosen() {
  // Only a new band, with editIndex_ -1, takes defaults. An edited band keeps its values when its
  // kind changes, and refills are ignored.
  if (filling_ || !editing_ || editIndex_ >= 0) return;
  const EInterestKind kind = ChosenKind();
  if (kind != EInterestKind::None) ShowBand(bands_.NewBand(kind));
}

// Viewing fills the fields from the current band but disables all of them.
void CInterestScreen::ShowViewing() {
  editing_ = false;
  const int row = SelectedRow();
  const bool chosen = row >= 0 && row < static_cast<int>(bands_.Bands().size());
  if (chosen) {
    const CEditedBand& band = bands_.Bands()[static_cast<std::size_t>(row)];
    FillKinds(row, band.kind);
    ShowBand(band);
  } else {
    FillKinds(-1, EInterestKind::None);
    for (int id : {kUpperId, kLowerId, kRateId}) ClearControl(id);
  }
  ShowAccountValues();
  for (int id : {kKindId, kUpperId, kNoUpperId, kLowerId, kNoLowerId, kRateId, kPeriodId, kFixedCostsId})
    EnableControl(id, false);
  SetControlText(kEditId, "Bearbeiten");
  SetControlText(kDeleteId, QString::fromUtf8("Löschen"));
  EnableControl(kEditId, chosen);
  EnableControl(kDeleteId, chosen);
  // New stays disabled once the band set offers no kind for another band.
  EnableControl(kNewId, bands_.NewBandKind() != EInterestKind::None);
  list_->setEnabled(true);
}

// The list is disabled so the selection cannot move away from the band being edited, whose index
// is editIndex_.
void CInterestScreen::ShowEditing() {
  editing_ = true;
  for (int id : {kKindId, kUpperId, kNoUpperId, kLowerId, kNoLowerId, kRateId, kPeriodId, kFixedCostsId})
    EnableControl(id, true);
  SetControlText(kEditId, "Eintragen");
  SetControlText(kDeleteId, "Abbruch");
  EnableControl(kEditId, true);
  EnableControl(kDeleteId, true);
  EnableControl(kNewId, false);
  list_->setEnabled(false);
  Control(kRateId)->setFocus();
}

// ShowEditing runs before FillKinds, whose filling_ guard keeps the refill from calling
// KindChosen; ShowBand then shows the defaults of the offered kind.
void CInterestScreen::NewBand() {
  if (editing_) return;
  const EInterestKind kind = bands_.NewBandKind();
  if (kind == EInterestKind::None) {
    WarningText(kTooManyBandsText);
    return;
  }
  editIndex_ = -1;
  ShowEditing();
  FillKinds(-1, kind);
  ShowBand(bands_.NewBand(kind));
}

// An edit starts from the values ShowViewing already shows.
void CInterestScreen::EditBand() {
  const int row = SelectedRow();
  if (editing_ || row < 0 || row >= static_cast<int>(bands_.Bands().size())) return;
  editIndex_ = row;
  ShowEditing();
}

// Returns true when no edit is open and false when the edit stays open. Limits must differ
// strictly: an upper limit of 1000 with a lower limit of 1000 is refused. TakeOver may refuse as
// well.
bool CInterestScreen::ApplyBand() {
  if (!editing_) return true;
  CEditedBand band{ChosenKind(), ParseLimitField(ControlText(kUpperId).trimmed().toStdString()),
                   ParseLimitField(ControlText(kLowerId).trimmed().toStdString()), Number(kRateId)};
  if (band.kind == EInterestKind::None) {
    WarningText("Bitte wählen Sie eine Zinsart.");
    return false;
  }
  if (band.upper <= band.lower) {
    WarningText("Die obere Grenze muss über der unteren Grenze liegen.");
    return false;
  }
  if (!bands_.TakeOver(editIndex_, band)) return false;
  // Period and fixed costs belong to the whole account and are taken only together with a band.
  bands_.period = SelectedIndex(kPeriodId) + 1;
  bands_.fixedCosts = Number(kFixedCostsId);
  changed_ = true;
  model_->Refresh();
  const auto& shown = bands_.Bands();
  // The taken band is found again by its limits, since TakeOver may place it elsewhere. When no
  // band matches, the index equals the size and SelectRow clears the selection.
  const auto taken = std::find_if(shown.begin(), shown.end(), [&](const CEditedBand& b) {
    return b.upper == band.upper && b.lower == band.lower;
  });
  SelectRow(static_cast<int>(taken - shown.begin()));
  ShowViewing();
  return true;
}

void CInterestScreen::CancelBand() {
  if (!editing_) return;
  ShowViewing();
}

// Deletes without asking. Deleting row 2 of three bands selects the new last row 1; deleting the
// only band leaves no selection.
void CInterestScreen::DeleteBand() {
  const int row = SelectedRow();
  if (editing_ || row < 0) return;
  bands_.Remove(row);
  changed_ = true;
  model_->Refresh();
  SelectRow(std::min(row, model_->rowCount() - 1));
  ShowViewing();
}

void CInterestScreen::ShowPicture() {
  FillBandChart(bandChart_, bands_);
  picture_->Redraw();
}

// An unchanged band set leaves the account untouched.
void CInterestScreen::WriteBack() {
  if (changed_) bands_.WriteBack(account_);
}

// An open edit is settled first, with the chosen kind's name in the question. Yes stays open when
// ApplyBand refuses, No drops the edit, and Cancel stays open.
void CInterestScreen::SaveAndClose() {
  if (editing_) {
    const std::string kind(InterestKindName(ChosenKind()));
    const int answer = QuestionString(119, MessageButtons::YesNoCancel, kind);
    if (answer == kAnswerYes) {
      if (!ApplyBand()) return;
    } else if (answer == kAnswerNo) {
      CancelBand();
    } else {
      return;
    }
  }
  WriteBack();
  accept();
}

// The event is ignored, so only the accept in SaveAndClose closes the window.
void CInterestScreen::closeEvent(QCloseEvent* event) {
  event->ignore();
  SaveAndClose();
}

// Escape acts as the close box: the bands are written back.
void CInterestScreen::reject() { SaveAndClose(); }
