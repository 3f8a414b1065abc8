// The account screen's widgets, filter and list; the details and modes are
// in AccountScreenModes.cpp.

#include "accounting/screens/AccountScreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <array>

#include "accounting/screens/AccountListModel.h"
#include "accounting/screens/InterestScreen.h"
#include "forecast/screens/ForecastScreen.h"
#include "model/BookData.h"
#include "model/MonthMath.h"
#include "model/planner/ActionPlanner.h"
#include "print/screens/PrintPreview.h"
#include "storage/Format.h"
#include "ui/EditExt.h"
#include "ui/PellwickApplication.h"

namespace {

// Character room for the account name; it is the fourth value of the kNameId descriptor below, the
// same slot that holds the decimal count (2) for the signed-number fields.
constexpr int kAccountNameCharacters = 52;

// Blanks group an IBAN's 34 characters at most in fours.
constexpr int kIbanCharacters = 42;

// The descriptors BindControls reads in InitDialog, one per control id: its kind, its field type,
// a size value (decimals for signed numbers, characters for text edits), an accessible text or
// nullptr, and a trailing number. Registered controls that are not listed here, such as kStocksId,
// kSumDifferenceId and the confirmation and month-end buttons, get no descriptor.
constexpr std::array<CControlDescriptor, 27> kAccountControls = {{
    {CAccountScreen::kOnlyCurrentId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 12901},
    {CAccountScreen::kFromId, ControlKind::DropDown, FieldType::Text, 0, "erster angezeigter Monat", 12902},
    {CAccountScreen::kToId, ControlKind::DropDown, FieldType::Text, 0, "letzter angezeigter Monat", 12902},
    {CAccountScreen::kByMonthsId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 12903},
    {CAccountScreen::kByAccountsId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 12903},
    {CAccountScreen::kUnconfirmedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 12904},
    {CAccountScreen::kConfirmedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 12904},
    {CAccountScreen::kOnlyActiveId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 12904},
    {CAccountScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 12905},
    {CAccountScreen::kResultSumId, ControlKind::ReadOnlyEdit, FieldType::SignedNumber, 2, "Summe der Ergebnisse", 12906},
    {CAccountScreen::kUnconfirmedSumId, ControlKind::ReadOnlyEdit, FieldType::SignedNumber, 2,
     "Summe der unbestätigten Ergebnisse", 12906},
    {CAccountScreen::kNameId, ControlKind::Edit, FieldType::Text, kAccountNameCharacters, "Bezeichnung des Kontos", 12907},
    {CAccountScreen::kMonthId, ControlKind::ReadOnlyEdit, FieldType::Text, 40, nullptr, 12908},
    {CAccountScreen::kBalanceId, ControlKind::Edit, FieldType::SignedNumber, 2, "Stand am Monatsanfang", 12909},
    {CAccountScreen::kCorrectionId, ControlKind::CheckBox, FieldType::Text, 0,
     "bestätigten Stand abweichend vom berechneten eingeben", 12910},
    {CAccountScreen::kTodayId, ControlKind::ReadOnlyEdit, FieldType::Text, 10, nullptr, 12911},
    {CAccountScreen::kTodayBalanceId, ControlKind::ReadOnlyEdit, FieldType::SignedNumber, 2, nullptr, 12911},
    {CAccountScreen::kFirstMonthId, ControlKind::DropDown, FieldType::Text, 0, "erster Monat des Kontos", 12912},
    {CAccountScreen::kLastMonthCheckId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 12913},
    {CAccountScreen::kLastMonthId, ControlKind::Spin, FieldType::Text, 0, "letzter Monat des Kontos", 12913},
    {CAccountScreen::kResultId, ControlKind::ReadOnlyEdit, FieldType::SignedNumber, 2, nullptr, 12914},
    {CAccountScreen::kEndBalanceId, ControlKind::ReadOnlyEdit, FieldType::SignedNumber, 2, nullptr, 12914},
    {CAccountScreen::kMainAccountId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 12915},
    {CAccountScreen::kConditionsId, ControlKind::Button, FieldType::Text, 0, "Zinsbereiche bearbeiten", 12916},
    {CAccountScreen::kMonthInterestId, ControlKind::ReadOnlyEdit, FieldType::SignedNumber, 2, nullptr, 12916},
    {CAccountScreen::kIbanId, ControlKind::Edit, FieldType::Text, kIbanCharacters, "IBAN des Kontos", 12917},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Gives a new widget its fixed geometry in dialog pixels and returns it with its own type, so
// creating, placing and registering fit in one expression.
template <class Widget>
Widget* Placed(Widget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  return widget;
}

// The default interest opener runs the interest screen modally on the edited copy and reports its
// Changed flag. The constructor falls back to it when the caller passes an empty opener.
bool OpenInterestScreen(CBestandsdatenRow& edited, QWidget* parent) {
  CInterestScreen screen(edited, parent);
  screen.exec();
  return screen.Changed();
}

}  // namespace

// A special text shown at the minimum is how ShowLastMonth displays "unbegrenzt" with a range of
// 0..0. Every other value is a month id and is rendered through MonthLabel.
QString CMonthSpinBox::textFromValue(int value) const {
  if (value == minimum() && !specialValueText().isEmpty()) return specialValueText();
  return QString::fromStdString(MonthLabel(value));
}

// Construction only builds and wires the widgets; the data arrives in InitDialog. The order
// matters: ConnectControls looks up the buttons registered by CreateButtons and the selection
// model that CreateList gave the list, and ConnectDetails needs the controls made by
// CreateDetails.
CAccountScreen::CAccountScreen(QWidget* parent, CInterestOpener interestOpener)
    : CDialogBase(kAccountScreenId, parent),
      interestOpener_(interestOpener ? std::move(interestOpener) : CInterestOpener(OpenInterestScreen)),
      model_(new CAccountListModel(this)) {
  setWindowTitle("Bestandsdaten");
  resize(900, 710);
  // Every widget sits at fixed coordinates, so the dialog cannot shrink below the area they cover.
  setMinimumSize(900, 710);
  CreateFilter();
  CreateList();
  CreateDetails();
  CreateButtons();
  ConnectControls();
  ConnectDetails();
}

CAccountScreen::~CAccountScreen() = default;

void CAccountScreen::CreateFilter() {
  // The group box is only a frame and is not registered.
  Placed(new QGroupBox("Filter", this), 10, 4, 660, 94);
  RegisterControl(kOnlyCurrentId, Placed(new QCheckBox("nur aktueller Monat", this), 22, 24, 170, 22));
  auto* fromLabel = Placed(new QLabel("von", this), 22, 56, 30, 24);
  auto* from = Placed(new QComboBox(this), 52, 56, 140, 24);
  fromLabel->setBuddy(from);
  RegisterControl(kFromId, from);
  auto* toLabel = Placed(new QLabel("bis", this), 200, 56, 26, 24);
  auto* to = Placed(new QComboBox(this), 228, 56, 140, 24);
  toLabel->setBuddy(to);
  RegisterControl(kToId, to);
  Placed(new QLabel("gruppiert nach", this), 386, 22, 110, 22);
  // The button group makes the two grouping radios exclusive. Only the radios are registered, so
  // the filter reads and sets them one by one.
  auto* grouping = new QButtonGroup(this);
  auto* byMonths = Placed(new QRadioButton("Monaten", this), 386, 46, 110, 22);
  auto* byAccounts = Placed(new QRadioButton("Konten", this), 386, 68, 110, 22);
  grouping->addButton(byMonths);
  grouping->addButton(byAccounts);
  RegisterControl(kByMonthsId, byMonths);
  RegisterControl(kByAccountsId, byAccounts);
  RegisterControl(kUnconfirmedId, Placed(new QCheckBox(QString::fromUtf8("unbestätigte Konten"), this), 506, 22, 160, 22));
  RegisterControl(kConfirmedId, Placed(new QCheckBox(QString::fromUtf8("bestätigte Konten"), this), 506, 46, 160, 22));
  RegisterControl(kOnlyActiveId, Placed(new QCheckBox("nur aktive Konten", this), 506, 68, 160, 22));
  // Stocks are never offered: the check box keeps the saved value.
  auto* stocks = Placed(new QCheckBox(QString::fromUtf8("Vorräte"), this), 506, 90, 10, 10);
  stocks->hide();
  RegisterControl(kStocksId, stocks);
}

void CAccountScreen::CreateList() {
  // A flat, single-selection, read-only tree view. Rows are only chosen here; they are changed
  // through the detail fields.
  list_ = Placed(new QTreeView(this), 10, 104, 660, 292);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setModel(model_);
  list_->setAccessibleName("Konten");
  // The header widths come from the model's table, one per column, so they stay in the model's
  // column order.
  for (int column = 0; column < CAccountListModel::kColumns; ++column)
    list_->header()->resizeSection(column, CAccountListModel::kColumnWidths[column]);
  RegisterControl(kListId, list_);
  auto* sumLabel = Placed(new QLabel("Summe:", this), 160, 402, 60, 24);
  auto* resultSum = Placed(new CEditExt(this), 302, 402, 83, 24);
  resultSum->setReadOnly(true);
  resultSum->setAlignment(Qt::AlignRight);
  resultSum->setAccessibleName("Summe Ergebnis");
  sumLabel->setBuddy(resultSum);
  RegisterControl(kResultSumId, resultSum);
  auto* unconfirmedSum = Placed(new CEditExt(this), 387, 402, 128, 24);
  unconfirmedSum->setReadOnly(true);
  unconfirmedSum->setAlignment(Qt::AlignRight);
  unconfirmedSum->setAccessibleName("Summe Ergebnis nur unbestätigt");
  RegisterControl(kUnconfirmedSumId, unconfirmedSum);
  // This field stays hidden. It is registered so that ShowSums can store the difference of the two
  // sums in it.
  auto* difference = new CEditExt(this);
  difference->hide();
  RegisterControl(kSumDifferenceId, difference);
}

void CAccountScreen::CreateButtons() {
  // The buttons stack from the top in this order, 50 px apart (44 high plus a 6 px gap). Seven
  // buttons take tops 10 to 310, and the help button lands at 360.
  const std::pair<int, const char*> buttons[] = {
      {kSaveId, "Speichern und\nSchließen"}, {kEditId, "Eintrag\nbearbeiten"}, {kDeleteId, "Eintrag\nlöschen"},
      {kNewId, "Neuer\nEintrag"},           {kGraphId, "Grafik\nPrognose"},   {kPrintId, "Ausdruck"},
      {kReloadId, "Reload"}};
  int top = 10;
  for (const auto& [id, text] : buttons) {
    auto* button = Placed(new QPushButton(QString::fromUtf8(text), this), 690, top, 200, 44);
    // Without auto-default, pressing Enter in a detail field does not press one of these buttons.
    button->setAutoDefault(false);
    RegisterControl(id, button);
    top += 50;
  }
  CreateHelpButton()->setGeometry(690, top, 200, 44);
}

void CAccountScreen::ConnectControls() {
  const auto button = [this](int id) { return ControlAs<QPushButton>(id); };
  // While browsing this button starts editing; in the other modes it is "Eintrag OK" and applies
  // the change. A false result from Apply just leaves editing open.
  connect(button(kEditId), &QPushButton::clicked, this, [this] { mode_ == Mode::Browsing ? Edit() : (void)Apply(); });
  // The same button either deletes or cancels. Only deleting runs inside RunGuarded.
  connect(button(kDeleteId), &QPushButton::clicked, this, [this] {
    if (mode_ == Mode::Browsing)
      RunGuarded([this] { Delete(); });
    else
      Cancel();
  });
  connect(button(kNewId), &QPushButton::clicked, this, &CAccountScreen::New);
  connect(button(kSaveId), &QPushButton::clicked, this, &CAccountScreen::SaveAndClose);
  connect(button(kReloadId), &QPushButton::clicked, this, &CAccountScreen::Reload);
  connect(button(kPrintId), &QPushButton::clicked, this, [this] { PrintScreen(DialogId(), *this, this); });
  connect(button(kGraphId), &QPushButton::clicked, this, [this] { CForecastScreen(this).exec(); });
  // Any filter change rereads the whole filter and rebuilds the list. filling_ mutes these
  // handlers while ShowFilter sets the controls from code; otherwise every SetChecked would
  // rebuild the list from a half-set filter. Switching the grouping radios toggles both of them,
  // so the list is rebuilt twice.
  for (int id : {kOnlyCurrentId, kUnconfirmedId, kConfirmedId, kOnlyActiveId, kByMonthsId, kByAccountsId})
    connect(ControlAs<QAbstractButton>(id), &QAbstractButton::toggled, this, [this] {
      if (filling_) return;
      ReadFilter();
      FillList();
    });
  for (int id : {kFromId, kToId})
    connect(ControlAs<QComboBox>(id), &QComboBox::currentIndexChanged, this, [this] {
      if (filling_) return;
      ReadFilter();
      FillList();
    });
  // currentRowChanged fires for moves by the user and by code alike; SelectionChanged ignores it
  // outside browsing.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CAccountScreen::SelectionChanged);
  // A double-click edits only while browsing, just as the edit button does.
  connect(list_, &QTreeView::doubleClicked, this, [this] {
    if (mode_ == Mode::Browsing) Edit();
  });
}

CAccountContext CAccountScreen::Context() { return AccountContextOf(BookData()); }

// Controls are bound before any early return. Without accounts or months the screen stays empty.
// Accounts are recomputed before the first overview is built. The saved filter comes from the
// book's masks; without one, the default spans the book's existing months. The requested record is
// selected only after FillList; RowOf returns -1 when that record is not listed, and SelectRow
// then clears the selection.
void CAccountScreen::InitDialog() {
  BindControls(kAccountControls);
  CBookData& bookData = BookData();
  if (!bookData.Accounts() || !bookData.Months()) return;
  if (CActionPlanner* planner = bookData.Planner()) planner->Questions().Clear();
  Recompute(Context(), kAllAccounts, kFromFirstLoadedMonth);
  const CHaushaltsbuchRow& book = bookData.Book();
  CMaskDataList& masks = *bookData.MaskData();
  masks.Load(*bookData.Database(), bookData.CurrentBookId());
  const CMaskData* saved = masks.FindMask(kAccountScreenId);
  filter_ = saved ? ReadAccountFilter(*saved) : DefaultAccountFilter(book.FirstExistMonatId, book.LastExistMonatId);
  // When the saved filter is "only current month", lastGrouping_ keeps its default so one grouping
  // radio is still ticked.
  if (filter_.groupBy != kOnlyCurrentMonth) lastGrouping_ = filter_.groupBy;
  ShowFilter();
  FillList();
  ShowBrowsing();
  if (selectOnOpening_.first != 0) SelectRow(model_->RowOf(selectOnOpening_.first, selectOnOpening_.second));
}

void CAccountScreen::ShowFilter() {
  filling_ = true;
  const CHaushaltsbuchRow& book = BookData().Book();
  // Both combos list the same range of months. toChoice_ is its own copy so that each combo keeps
  // its own selected index.
  fromChoice_ = ::FillMonthChoice(*BookData().Months(), book.FirstExistMonatId, book.LastExistMonatId);
  toChoice_ = fromChoice_;
  SelectMonthChoice(fromChoice_, filter_.firstMonthId);
  SelectMonthChoice(toChoice_, filter_.lastMonthId);
  FillMonthChoice(kFromId, fromChoice_);
  FillMonthChoice(kToId, toChoice_);
  SetChecked(kOnlyCurrentId, filter_.groupBy == kOnlyCurrentMonth);
  SetChecked(kByMonthsId, lastGrouping_ == kGroupByMonths);
  SetChecked(kByAccountsId, lastGrouping_ != kGroupByMonths);
  SetChecked(kUnconfirmedId, filter_.unconfirmed);
  SetChecked(kConfirmedId, filter_.confirmed);
  SetChecked(kOnlyActiveId, filter_.onlyActive);
  SetChecked(kStocksId, filter_.stocks);
  // From, to and the grouping apply only when not limited to the current month, so they are
  // disabled otherwise.
  const bool months = filter_.groupBy != kOnlyCurrentMonth;
  for (int id : {kFromId, kToId, kByMonthsId, kByAccountsId}) EnableControl(id, months);
  filling_ = false;
}

// Works on a copy: the combo's current index replaces the stored selection before it is mapped
// back to a month id, and the member choice stays unchanged.
int CAccountScreen::ChosenMonth(int controlId, const CMonthChoice& choice) const {
  CMonthChoice shown = choice;
  shown.selected = SelectedIndex(controlId);
  return ReadMonthChoice(shown);
}

void CAccountScreen::ReadFilter() {
  // The grouping is read from the radios even while "only current month" is ticked, so unticking
  // it later restores that grouping.
  lastGrouping_ = IsChecked(kByMonthsId) ? kGroupByMonths : kGroupByAccounts;
  filter_.groupBy = IsChecked(kOnlyCurrentId) ? kOnlyCurrentMonth : lastGrouping_;
  filter_.firstMonthId = ChosenMonth(kFromId, fromChoice_);
  filter_.lastMonthId = ChosenMonth(kToId, toChoice_);
  filter_.unconfirmed = IsChecked(kUnconfirmedId);
  filter_.confirmed = IsChecked(kConfirmedId);
  filter_.onlyActive = IsChecked(kOnlyActiveId);
  filter_.stocks = IsChecked(kStocksId);
  const bool months = filter_.groupBy != kOnlyCurrentMonth;
  for (int id : {kFromId, kToId, kByMonthsId, kByAccountsId}) EnableControl(id, months);
}

// The selection is remembered by account and month ids rather than by row, because a rebuilt
// overview can shift the rows. It is restored only while browsing; while editing, the list is
// disabled and keeps its state. Row(-1) is null, so with nothing selected both ids are 0.
void CAccountScreen::FillList() {
  const CAccountRow* selected = model_->Row(SelectedRow());
  const int postenId = selected ? selected->postenId : 0;
  const int monthId = selected ? selected->monthId : 0;
  model_->SetOverview(BuildAccountOverview(*BookData().Accounts(), filter_, BookData().Book().AktMonatId));
  ShowSums();
  if (mode_ == Mode::Browsing) SelectRow(model_->RowOf(postenId, monthId));
}

void CAccountScreen::ShowSums() {
  const CAccountOverview& overview = model_->Overview();
  SetNumber(kResultSumId, overview.resultSum, 2);
  SetNumber(kUnconfirmedSumId, overview.unconfirmedResultSum, 2);
  // The hidden difference field holds the confirmed part. With results of 150.00 and 40.00
  // unconfirmed, it shows 110.00.
  SetNumber(kSumDifferenceId, overview.resultSum - overview.unconfirmedResultSum, 2);
}

int CAccountScreen::SelectedRow() const {
  const QModelIndex current = list_->currentIndex();
  // -1 means no current row; Row maps it to null.
  return current.isValid() ? current.row() : -1;
}

// Any row outside the list, -1 included, clears the current index. SelectionChanged is called
// directly because setCurrentIndex signals only when the row really changes, and the details must
// still refresh after the list is rebuilt under the same row.
void CAccountScreen::SelectRow(int row) {
  if (row < 0 || row >= model_->rowCount())
    list_->setCurrentIndex(QModelIndex());
  else
    list_->setCurrentIndex(model_->index(row, 0));
  SelectionChanged();
}

void CAccountScreen::closeEvent(QCloseEvent* event) {
  // The close box goes through SaveAndClose. Ignoring the event keeps the window open when saving
  // fails or the user cancels; on success accept() closes the window.
  event->ignore();
  SaveAndClose();
}

// Escape acts as the close box, which saves like "Speichern und\nSchließen".
void CAccountScreen::reject() { SaveAndClose(); }
