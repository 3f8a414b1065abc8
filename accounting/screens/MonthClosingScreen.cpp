/*
 * Builds the month closing dialog: filter controls, a list on a CClosingListModel, three read-only
 * figure fields and a button row, all created in the constructor and bound in InitDialog.
 * InitDialog reads the saved choice from the book's MaskData and fills the controls with filling_
 * set, so their change signals do not evaluate, then evaluates once. Each later change of a combo
 * box or check box calls Evaluate, which refills the model and the figures or clears both. Closing
 * runs CloseScreen only once, guarded by closed_, which writes the choice back and stores
 * MaskData.
 */
#include "accounting/screens/MonthClosingScreen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <array>

#include "accounting/screens/ClosingListModel.h"
#include "forecast/screens/ClosingChartScreen.h"
#include "model/BookData.h"
#include "print/screens/PrintPreview.h"
#include "ui/EditExt.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenPlacing.h"

namespace {

// Bound in InitDialog: the three figures are read-only signed numbers with two decimals, and only
// the month drop-down carries a text of its own.
constexpr std::array<CControlDescriptor, 6> kClosingControls = {{
    {CMonthClosingScreen::kAssetsId, ControlKind::ReadOnlyEdit, FieldType::SignedNumber, 2, nullptr, 10501},
    {CMonthClosingScreen::kProfitId, ControlKind::ReadOnlyEdit, FieldType::SignedNumber, 2, nullptr, 10502},
    {CMonthClosingScreen::kGrowthId, ControlKind::ReadOnlyEdit, FieldType::SignedNumber, 2, nullptr, 10503},
    {CMonthClosingScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 10504},
    {CMonthClosingScreen::kMonthId, ControlKind::DropDown, FieldType::Text, 0, "Monat des Abschlusses", 10505},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Rows of these kinds open the account screen from "Bearbeiten"; every other member row opens the
// entry screen.
bool IsAccountKind(int kind) { return kind == kClosingAssets || kind == kClosingStocks || kind == kClosingUncaptured; }

}  // namespace

// The model gets the screen as parent, so Qt deletes it with the screen. The constructor only
// builds the controls; values arrive in InitDialog.
CMonthClosingScreen::CMonthClosingScreen(CClosingEditOpener editOpener, QWidget* parent)
    : CDialogBase(kMonthClosingScreenId, parent), editOpener_(std::move(editOpener)), model_(new CClosingListModel(this)) {
  setWindowTitle("Monatsabschluss");
  resize(700, 600);
  setMinimumSize(700, 600);
  CreateFilter();
  CreateList();
  CreateFigures();
  CreateButtons();
  ConnectControls();
}

CMonthClosingScreen::~CMonthClosingScreen() = default;

void CMonthClosingScreen::CreateFilter() {
  Placed(new QGroupBox("Filter", this), 10, 4, 680, 84);
  auto* month = Placed(new QComboBox(this), 70, 24, 170, 24);
  LabelFor(this, "Monat", month, 20, 24, 48);
  RegisterControl(kMonthId, month);
  auto* account = Placed(new QComboBox(this), 70, 56, 170, 24);
  LabelFor(this, "Konto", account, 20, 56, 48);
  RegisterControl(kAccountId, account);
  RegisterControl(kYearAverageId, Placed(new QCheckBox("Jahresdurchschnitt", this), 270, 24, 170, 24));
  RegisterControl(kOnDueDatesId, Placed(new QCheckBox(QString::fromUtf8("Verträge termingenau"), this), 270, 56, 170, 24));
  auto* stocks = Placed(new QCheckBox(QString::fromUtf8("Vorräte/Verbräuche"), this), 450, 24, 170, 24);
  // Created and registered though hidden, so Choice still reads its state and FillChoices still
  // sets it, while the user cannot toggle it.
  stocks->hide();
  RegisterControl(kStocksId, stocks);
}

void CMonthClosingScreen::CreateList() {
  list_ = Placed(new QTreeView(this), 10, 96, 680, 344);
  list_->setModel(model_);
  list_->setUniformRowHeights(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setAccessibleName("Monatsabschluss");
  int column = 0;
  // "Haben" and "Soll" are wide enough for the separator rows under the sums.
  for (int width : {300, 96, 96, 80, 80}) list_->header()->resizeSection(column++, width);
  RegisterControl(kListId, list_);
}

void CMonthClosingScreen::CreateFigures() {
  Placed(new QGroupBox("Monatsabschlussdaten", this), 10, 446, 680, 86);
  // Each entry holds the control id, the label text and the label's left and top. The field sits
  // 130 to the right and "EUR" 244 to the right; for assets at left 20 that puts the field at 150
  // and "EUR" at 264.
  const std::tuple<int, const char*, int, int> figures[] = {{kAssetsId, "Vermögen:", 20, 466},
                                                             {kProfitId, "Gewinn", 20, 498},
                                                             {kGrowthId, "Vermögenszuwachs:", 360, 466}};
  for (const auto& [id, text, left, top] : figures) {
    auto* field = Placed(new CEditExt(this), left + 130, top, 110, 24);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    LabelFor(this, text, field, left, top, 126);
    Placed(new QLabel("EUR", this), left + 244, top, 34, 24);
    RegisterControl(id, field);
  }
}

void CMonthClosingScreen::CreateButtons() {
  PlaceButtonRow(*this, {{kCloseId, "Schließen"}, {kEditId, "Bearbeiten"}, {kChartId, "Grafik"}, {kPrintId, "Ausdruck"}},
                 546, 40, {});
  CreateHelpButton()->setGeometry(590, 546, 100, 40);
}

void CMonthClosingScreen::ConnectControls() {
  // CloseScreen saves before accept; because closed_ is then set, a later reject does not save a
  // second time.
  connect(ControlAs<QPushButton>(kCloseId), &QPushButton::clicked, this, [this] {
    CloseScreen();
    accept();
  });
  connect(ControlAs<QPushButton>(kEditId), &QPushButton::clicked, this, &CMonthClosingScreen::EditSelected);
  connect(ControlAs<QPushButton>(kPrintId), &QPushButton::clicked, this, [this] { PrintScreen(DialogId(), *this, this); });
  // The chart dialog is modal and lives on the stack only for the exec call.
  connect(ControlAs<QPushButton>(kChartId), &QPushButton::clicked, this, [this] { CClosingChartScreen(this).exec(); });
  // Every filter control goes through ChoiceChanged, which does nothing while FillChoices sets
  // them.
  for (int id : {kMonthId, kAccountId})
    connect(ControlAs<QComboBox>(id), &QComboBox::currentIndexChanged, this, &CMonthClosingScreen::ChoiceChanged);
  for (int id : {kYearAverageId, kOnDueDatesId, kStocksId})
    connect(ControlAs<QCheckBox>(id), &QCheckBox::toggled, this, &CMonthClosingScreen::ChoiceChanged);
  // Moving to another row decides afresh whether "Bearbeiten" is usable.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CMonthClosingScreen::UpdateButtons);
  connect(list_, &QTreeView::doubleClicked, this, [this] { EditSelected(); });
}

void CMonthClosingScreen::InitDialog() {
  BindControls(kClosingControls);
  CBookData& bookData = BookData();
  // The saved choice is read with the book's current month passed along, and the controls are
  // filled before the single Evaluate.
  FillChoices(ReadClosingChoice(*bookData.MaskData(), bookData.Book().AktMonatId));
  Evaluate();
}

// Every month of the book is offered, loaded or not.
void CMonthClosingScreen::FillChoices(const CClosingChoice& choice) {
  CBookData& bookData = BookData();
  const CHaushaltsbuchRow& book = bookData.Book();
  // Without filling_, every clear and addItem below would fire currentIndexChanged and evaluate
  // the month over and over.
  filling_ = true;
  // The free FillMonthChoice builds the choice over the first to last existing month. The saved
  // month is selected in it before the member FillMonthChoice puts it into the combo box.
  monthChoice_ = ::FillMonthChoice(*bookData.Months(), book.FirstExistMonatId, book.LastExistMonatId);
  SelectMonthChoice(monthChoice_, choice.monthId);
  FillMonthChoice(kMonthId, monthChoice_);
  auto* account = ControlAs<QComboBox>(kAccountId);
  account->clear();
  CBestandsdatenList& accounts = *bookData.Accounts();
  for (const std::string& name : accounts.ChoiceNames(book.AktMonatId, AccountChoice::AllWithHeader)) {
    const CBestandsdaten* record = accounts.FindAccountByName(name, book.AktMonatId);
    // Each entry stores the account's PostenId as data, or 0 when no record has that name, as for
    // the header entry.
    account->addItem(QString::fromStdString(name), record ? record->PostenId : 0);
  }
  // findData gives -1 when the saved filter is not offered; max turns that into the first entry.
  account->setCurrentIndex(std::max(0, account->findData(choice.options.accountFilter)));
  SetChecked(kYearAverageId, choice.options.evenedOut);
  SetChecked(kOnDueDatesId, choice.options.onDueDates);
  SetChecked(kStocksId, choice.options.stocks);
  filling_ = false;
}

CClosingChoice CMonthClosingScreen::Choice() const {
  CClosingChoice choice;
  // Works on a copy with the combo index as selection, so ReadMonthChoice maps the index back to a
  // month id without changing monthChoice_.
  CMonthChoice shown = monthChoice_;
  shown.selected = SelectedIndex(kMonthId);
  choice.monthId = ReadMonthChoice(shown);
  // The PostenId stored by FillChoices; 0 for entries without a record.
  choice.options.accountFilter = ControlAs<QComboBox>(kAccountId)->currentData().toInt();
  choice.options.evenedOut = IsChecked(kYearAverageId);
  choice.options.onDueDates = IsChecked(kOnDueDatesId);
  choice.options.stocks = IsChecked(kStocksId);
  return choice;
}

void CMonthClosingScreen::ChoiceChanged() {
  if (!filling_) Evaluate();
}

bool CMonthClosingScreen::Evaluate() {
  const CClosingChoice choice = Choice();
  bool shown = false;
  // shown only becomes true when the guarded body runs to its end. An empty result from
  // EvaluateMonth returns early and leaves it false.
  RunGuarded([&] {
    const std::optional<CMonthClosing> closing = EvaluateMonth(BookData(), choice.monthId, choice.options);
    if (!closing) return;
    model_->Show(closing->Rows());
    const CMonat* month = BookData().Months()->FindMonth(choice.monthId);
    // Growth is the month record's Zuwachs, and 0 when the month is not found.
    ShowFigures(closing->TotalAssets(), closing->Profit(), month ? month->Zuwachs : 0.0);
    shown = true;
  });
  // Clears the list and all three fields, so no figures from the previous choice stay visible.
  if (!shown) {
    model_->Clear();
    for (int id : {kAssetsId, kProfitId, kGrowthId}) ClearControl(id);
  }
  // The current row may be gone after the refill, so the edit button is decided again.
  UpdateButtons();
  return shown;
}

void CMonthClosingScreen::ShowFigures(double assets, double profit, double growth) {
  SetNumber(kAssetsId, assets, 2);
  SetNumber(kProfitId, profit, 2);
  SetNumber(kGrowthId, growth, 2);
}

CClosingEditRequest CMonthClosingScreen::EditRequestOf(const QModelIndex& index) const {
  const CClosingRow* row = model_->RowAt(index);
  // Only rows the model marks with kMemberRole can be edited. The default request has screenId 0,
  // which UpdateButtons and EditSelected read as nothing to edit.
  if (!row || !index.data(CClosingListModel::kMemberRole).toBool()) return {};
  // The month comes from the controls as they are now, and the row's id is passed as PostenId.
  return {IsAccountKind(row->kind) ? kAccountScreenId : kEntryScreenId, Choice().monthId, row->id};
}

void CMonthClosingScreen::UpdateButtons() {
  // Enabled only when an opener was given to the constructor and the current row yields a screen.
  EnableControl(kEditId, editOpener_ && EditRequestOf(list_->currentIndex()).screenId != 0);
}

int CMonthClosingScreen::EditSelected() {
  const CClosingEditRequest request = EditRequestOf(list_->currentIndex());
  if (request.screenId == 0 || !editOpener_) return 0;
  editOpener_(request);
  // Evaluates again after the opener returns, so changes made in the opened screen show in the
  // list.
  Evaluate();
  return 1;
}

void CMonthClosingScreen::CloseScreen() {
  // Both "Schließen" and reject call this; closed_ makes every call after the first do nothing.
  if (closed_) return;
  closed_ = true;
  CBookData& bookData = BookData();
  // The choice goes into MaskData before the guarded part, so it is written even when refreshing
  // or storing does not complete.
  WriteClosingChoice(*bookData.MaskData(), Choice());
  RunGuarded([&] {
    RefreshClosingFigures(bookData);
    bookData.MaskData()->Store(*bookData.Database(), bookData.CurrentBookId());
  });
}

void CMonthClosingScreen::closeEvent(QCloseEvent* event) {
  // The event is ignored and reject runs instead, so the close box takes the same path as Escape:
  // CloseScreen, then QDialog::reject.
  event->ignore();
  reject();
}

void CMonthClosingScreen::reject() {
  CloseScreen();
  QDialog::reject();
}
