// The contract screen's widgets, filter and list; the details and modes are
// in ContractScreenDetails.cpp.

#include "accounting/screens/ContractScreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <array>

#include "accounting/ContractEdit.h"
#include "accounting/screens/ContractListModel.h"
#include "forecast/screens/ContractAnalysisScreen.h"
#include "model/BookData.h"
#include "model/Clock.h"
#include "model/screens/CurrentMonthScreen.h"
#include "model/screens/MonthArchive.h"
#include "print/screens/PrintPreview.h"
#include "ui/EditExt.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenPlacing.h"

namespace {

// Length limit given to the name edit in the control table.
constexpr int kContractNameLength = 100;

// Bound in InitDialog, after the constructor has created and registered each id listed here. The
// amount edits carry 2 where the name carries its length.
constexpr std::array<CControlDescriptor, 15> kContractControls = {{
    {CContractScreen::kNameId, ControlKind::Edit, FieldType::Text, kContractNameLength, "Name des Vertrages", 10401},
    {CContractScreen::kIncomeAmountId, ControlKind::Edit, FieldType::Number, 2, "Betrag einer Zahlung", 10402},
    {CContractScreen::kExpenseAmountId, ControlKind::Edit, FieldType::Number, 2, "Betrag einer Zahlung", 10402},
    {CContractScreen::kFirstDueId, ControlKind::Edit, FieldType::Date, 0, "Tag der ersten Zahlung", 10403},
    {CContractScreen::kTermMonthsId, ControlKind::Edit, FieldType::Number, 0, "Laufzeit in Monaten", 10404},
    {CContractScreen::kDaysId, ControlKind::Edit, FieldType::Number, 0, "Abstand der Zahlungen in Tagen", 10405},
    {CContractScreen::kShareId, ControlKind::ReadOnlyEdit, FieldType::Number, 2, "Anteil je Monat", 10406},
    {CContractScreen::kDueEndId, ControlKind::Edit, FieldType::Date, 0, "letzter Tag der Fälligkeiten", 10407},
    {CContractScreen::kDueCountId, ControlKind::Spin, FieldType::Number, 0, "Zeitraum der Fälligkeiten", 10408},
    {CContractScreen::kIncomeTotalId, ControlKind::ReadOnlyEdit, FieldType::Number, 2, nullptr, 10409},
    {CContractScreen::kExpenseTotalId, ControlKind::ReadOnlyEdit, FieldType::Number, 2, nullptr, 10409},
    {CContractScreen::kRecordMonthId, ControlKind::ReadOnlyEdit, FieldType::Text, 40, nullptr, 10410},
    {CContractScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 10411},
    {CContractScreen::kDayCycleId, ControlKind::CheckBox, FieldType::Text, 0,
     "Zahlungen pro Jahr oder alle x Tage", 10412},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// A function-local static, so the filter outlives one screen and is handed to the next one opened.
// TakeFilter writes it and InitDialog reads it.
CContractScreenFilter& CContractScreen::KeptFilter() {
  static CContractScreenFilter kept;
  return kept;
}

CContractScreen::CContractScreen(CContractScreenOpening opening, std::function<void()> categoryScreen,
                                 QWidget* parent)
    : CDialogBase(kContractScreenId, parent),
      opening_(opening),
      categoryScreen_(std::move(categoryScreen)),
      model_(new CContractListModel(this)) {
  setWindowTitle(QString::fromUtf8("regelmäßige Vorgänge"));
  resize(920, 700);
  setMinimumSize(920, 700);
  // The creation steps register every control by id before the connect steps look them up with
  // ControlAs. Reordering them would connect to missing controls.
  CreateFilter();
  CreateList();
  CreateDetails();
  CreateButtons();
  ConnectControls();
  ConnectDetails();
}

CContractScreen::~CContractScreen() = default;

void CContractScreen::CreateFilter() {
  Placed(new QGroupBox("Filter", this), 10, 4, 900, 114);
  RegisterControl(kCurrentOnlyId, Placed(new QCheckBox("nur aktueller Monat", this), 20, 26, 150, 24));
  auto* from = Placed(new QComboBox(this), 210, 26, 150, 24);
  LabelFor(this, "von", from, 180, 26, 28);
  RegisterControl(kFromId, from);
  auto* to = Placed(new QComboBox(this), 394, 26, 150, 24);
  LabelFor(this, "bis", to, 368, 26, 24);
  RegisterControl(kToId, to);
  auto* months = Placed(new QPushButton("...", this), 550, 26, 32, 24);
  // Keeps the button from becoming the dialog's default button when it gets focus.
  months->setAutoDefault(false);
  months->setAccessibleName("Monate auswählen");
  RegisterControl(kMonthsButtonId, months);
  Placed(new QGroupBox("gruppiert nach", this), 600, 12, 300, 46);
  // The group makes the two radio buttons exclusive of each other.
  auto* grouping = new QButtonGroup(this);
  for (const auto& [id, text, left] : {std::tuple{kByMonthsId, "Monaten", 612}, std::tuple{kByContractsId, "Verträgen", 722}}) {
    auto* radio = Placed(new QRadioButton(QString::fromUtf8(text), this), left, 30, 104, 22);
    grouping->addButton(radio);
    RegisterControl(id, radio);
  }
  auto* category = Placed(new QComboBox(this), 94, 62, 180, 24);
  LabelFor(this, "Kategorie:", category, 20, 62, 72);
  RegisterControl(kCategoryFilterId, category);
  auto* account = Placed(new QComboBox(this), 336, 62, 208, 24);
  LabelFor(this, "Konto:", account, 284, 62, 50);
  RegisterControl(kAccountFilterId, account);
  // New contracts and the account lists follow the current month.
  Placed(CreateCurrentMonthButton(*this,
                                  [this] {
                                    // The month lists and the account lists depend on the current
                                    // month, so both are refilled before the list is filtered
                                    // again.
                                    FillMonthChoices();
                                    FillNameChoices();
                                    FilterChanged();
                                  }),
         20, 90, 86, 24);
  Placed(new QGroupBox(QString::fromUtf8("Fälligkeiten"), this), 600, 58, 300, 54);
  // Inside the group's frame: the unit list ends 6 pixels before its edge.
  RegisterControl(kDueUntilId, Placed(new QCheckBox("bis zum:", this), 610, 80, 74, 24));
  auto* end = Placed(new CEditExt(this), 684, 80, 80, 24);
  end->setAccessibleName("bis zum");
  RegisterControl(kDueEndId, end);
  auto* count = Placed(new QSpinBox(this), 768, 80, 44, 24);
  // The unit count runs from 1 to 99; SetDueView resets it to 1 whenever the due view is switched
  // on.
  count->setRange(1, 99);
  count->setAccessibleName("Anzahl");
  RegisterControl(kDueCountId, count);
  auto* unit = Placed(new QComboBox(this), 816, 80, 78, 24);
  // Index 0 means months and index 1 means weeks, as DueChanged reads them.
  unit->addItems({"Monate", "Wochen"});
  unit->setAccessibleName("Einheit");
  RegisterControl(kDueUnitId, unit);
}

void CContractScreen::CreateList() {
  list_ = Placed(new QTreeView(this), 10, 124, 900, 236);
  list_->setModel(model_);
  // A flat list; group rows are shown as spanned rows instead of tree nodes.
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setAccessibleName(QString::fromUtf8("regelmäßige Vorgänge"));
  RegisterControl(kListId, list_);
  auto* income = Placed(new CEditExt(this), 390, 366, 70, 24);
  income->setReadOnly(true);
  income->setAlignment(Qt::AlignRight);
  LabelFor(this, "Gesamt:", income, 330, 366, 58);
  RegisterControl(kIncomeTotalId, income);
  auto* expense = Placed(new CEditExt(this), 462, 366, 70, 24);
  expense->setReadOnly(true);
  expense->setAlignment(Qt::AlignRight);
  expense->setAccessibleName("Gesamt Ausgaben");
  income->setAccessibleName("Gesamt Einahmen");
  RegisterControl(kExpenseTotalId, expense);
  Placed(new QLabel("EUR", this), 536, 366, 30, 24);
}

void CContractScreen::CreateDetails() {
  Placed(new QGroupBox(this), 10, 396, 900, 236);
  auto* types = new QButtonGroup(this);
  const std::tuple<int, const char*, int> typeButtons[] = {
      {kIncomeTypeId, "regelm. Einahmen", 412}, {kExpenseTypeId, "regelm. Ausgaben", 440},
      {kTransferTypeId, "regelm. Transaktionen", 468}};
  for (const auto& [id, text, top] : typeButtons) {
    auto* radio = Placed(new QRadioButton(QString::fromUtf8(text), this), 20, top, 170, 24);
    types->addButton(radio);
    RegisterControl(id, radio);
  }
  auto* income = Placed(new CEditExt(this), 196, 412, 100, 24);
  income->setAccessibleName("Betrag Einahmen");
  RegisterControl(kIncomeAmountId, income);
  auto* expense = Placed(new CEditExt(this), 196, 440, 100, 24);
  expense->setAccessibleName("Betrag Ausgaben");
  RegisterControl(kExpenseAmountId, expense);
  auto* name = Placed(new CEditExt(this), 402, 412, 240, 24);
  LabelFor(this, "Bezeichnung:", name, 310, 412, 90);
  RegisterControl(kNameId, name);
  auto* month = Placed(new CEditExt(this), 704, 412, 196, 24);
  month->setReadOnly(true);
  LabelFor(this, "Monat:", month, 652, 412, 50);
  RegisterControl(kRecordMonthId, month);
  auto* category = Placed(new QComboBox(this), 402, 444, 206, 24);
  LabelFor(this, "Kategorie:", category, 310, 444, 90);
  RegisterControl(kCategoryId, category);
  auto* categories = Placed(new QPushButton("...", this), 612, 444, 30, 24);
  categories->setAutoDefault(false);
  categories->setAccessibleName("Kategorien bearbeiten");
  RegisterControl(kCategoryButtonId, categories);
  RegisterControl(kDirectConfirmId, Placed(new QCheckBox(QString::fromUtf8("direkte Bestätigung"), this), 652, 444, 200, 24));
  auto* fromAccount = Placed(new QComboBox(this), 402, 476, 240, 24);
  LabelFor(this, "von Konto", fromAccount, 310, 476, 90)->setObjectName("fromAccountLabel");
  RegisterControl(kFromAccountId, fromAccount);
  auto* toAccount = Placed(new QComboBox(this), 704, 476, 196, 24);
  LabelFor(this, "nach", toAccount, 652, 476, 50);
  RegisterControl(kToAccountId, toAccount);

  Placed(new QGroupBox(QString::fromUtf8("Gültigkeit"), this), 20, 508, 430, 116);
  auto* first = Placed(new QComboBox(this), 62, 530, 150, 24);
  LabelFor(this, "von", first, 30, 530, 30);
  RegisterControl(kFirstMonthId, first);
  auto* firstDue = Placed(new CEditExt(this), 362, 530, 80, 24);
  LabelFor(this, "Datum erste Fälligkeit:", firstDue, 218, 530, 142);
  RegisterControl(kFirstDueId, firstDue);
  RegisterControl(kTermId, Placed(new QCheckBox("Laufzeit in Monaten", this), 30, 564, 160, 24));
  auto* term = Placed(new CEditExt(this), 192, 564, 50, 24);
  term->setAccessibleName("Laufzeit in Monaten");
  RegisterControl(kTermMonthsId, term);
  Placed(new QLabel("bis", this), 252, 564, 24, 24);
  auto* last = Placed(new QLabel(this), 278, 564, 164, 24);
  last->setAccessibleName("bis");
  RegisterControl(kLastMonthId, last);
  CreateCycle(508);
}

void CContractScreen::CreateCycle(int top) {
  Placed(new QGroupBox("Zahlungsweise", this), 460, top, 440, 116);
  auto* toggle = Placed(new QToolButton(this), 470, top + 22, 32, 28);
  toggle->setCheckable(true);
  toggle->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  toggle->setAccessibleName("Zahlung in Tagen");
  RegisterControl(kDayCycleId, toggle);
  auto* perYear = Placed(new QComboBox(this), 662, top + 22, 80, 24);
  perYear->addItems({"1 ", "2", "3", "4", "6", "12", ""});
  auto* cycleLabel = LabelFor(this, "Zahlungen pro Jahr:", perYear, 508, top + 22, 150);
  cycleLabel->setObjectName("cycleLabel");
  RegisterControl(kPaymentsPerYearId, perYear);
  // Placed exactly over the per-year list, and starts hidden.
  auto* days = Placed(new CEditExt(this), 662, top + 22, 80, 24);
  days->setAccessibleName("Zahlung alle x Tage");
  days->hide();
  RegisterControl(kDaysId, days);
  auto* share = Placed(new CEditExt(this), 662, top + 56, 100, 24);
  share->setReadOnly(true);
  share->setAlignment(Qt::AlignRight);
  LabelFor(this, "Durchschnittsbetrag", share, 508, top + 56, 150);
  RegisterControl(kShareId, share);
  Placed(new QLabel("EUR", this), 766, top + 56, 30, 24);
}

void CContractScreen::CreateButtons() {
  PlaceButtonRow(*this,
                 {{kSaveId, "Speichern und\nSchließen"}, {kEditId, "Eintrag\nbearbeiten"}, {kDeleteId, "Eintrag\nlöschen"},
                  {kNewId, "Neuer\nEintrag"}, {kChartId, "Grafik\nAnalyse"}, {kPrintId, "Ausdruck"}, {kReloadId, "Nachladen"}},
                 644, 44, {});
  CreateHelpButton()->setGeometry(820, 644, 90, 44);
}

void CContractScreen::ConnectControls() {
  const auto button = [this](int id) { return ControlAs<QPushButton>(id); };
  // The dialog closes only when SaveAndClose succeeds; otherwise it stays open.
  connect(button(kSaveId), &QPushButton::clicked, this, [this] {
    if (SaveAndClose()) accept();
  });
  // While a contract is being edited, the edit button applies the details and the delete button
  // cancels the edit.
  connect(button(kEditId), &QPushButton::clicked, this, [this] { mode_ == Mode::Browsing ? EditContract() : ApplyDetails(); });
  connect(button(kDeleteId), &QPushButton::clicked, this, [this] {
    if (mode_ == Mode::Browsing)
      DeleteContract();
    else
      CancelEdit();
  });
  connect(button(kNewId), &QPushButton::clicked, this, &CContractScreen::NewContract);
  connect(button(kReloadId), &QPushButton::clicked, this, &CContractScreen::Reload);
  connect(button(kPrintId), &QPushButton::clicked, this, [this] { PrintScreen(DialogId(), *this, this); });
  connect(button(kChartId), &QPushButton::clicked, this, [this] { CContractAnalysisScreen(this).exec(); });
  connect(button(kMonthsButtonId), &QPushButton::clicked, this, &CContractScreen::ChooseMonths);
  connect(ControlAs<QCheckBox>(kCurrentOnlyId), &QCheckBox::toggled, this, &CContractScreen::FilterChanged);
  // Toggling fires for the button switched off as well as the one switched on. Reacting only to
  // "on" filters once per change.
  for (int id : {kByMonthsId, kByContractsId})
    connect(ControlAs<QRadioButton>(id), &QRadioButton::toggled, this, [this](bool on) {
      if (on) FilterChanged();
    });
  connect(ControlAs<QComboBox>(kFromId), &QComboBox::currentIndexChanged, this, &CContractScreen::FromChanged);
  connect(ControlAs<QComboBox>(kToId), &QComboBox::currentIndexChanged, this, &CContractScreen::ToChanged);
  for (int id : {kCategoryFilterId, kAccountFilterId})
    connect(ControlAs<QComboBox>(id), &QComboBox::currentIndexChanged, this, &CContractScreen::FilterChanged);
  connect(ControlAs<QCheckBox>(kDueUntilId), &QCheckBox::toggled, this, [this](bool on) {
    // ShowFilter sets this box itself while filling_ is set, which must not switch the view.
    if (!filling_) SetDueView(on);
  });
  connect(ControlAs<QSpinBox>(kDueCountId), &QSpinBox::valueChanged, this, &CContractScreen::DueChanged);
  connect(ControlAs<QComboBox>(kDueUnitId), &QComboBox::currentIndexChanged, this, &CContractScreen::DueChanged);
  connect(ControlAs<CEditExt>(kDueEndId), &CEditExt::Left, this, [this] {
    // dueEnd_ changes only when the edit holds a valid date and the due view is active; otherwise
    // the typed text is ignored.
    if (const std::optional<CDate> typed = ControlAs<CEditExt>(kDueEndId)->Date(); typed && dueView_) {
      dueEnd_ = *typed;
      FillList();
    }
  });
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& row) {
    // While editing, a selection change must not overwrite the details being edited.
    if (mode_ != Mode::Browsing) return;
    if (CVertrag* record = SelectedRecord())
      ShowRecord(*record);
    else
      ClearDetails();
    UpdateButtons();
    (void)row;
  });
}

void CContractScreen::InitDialog() {
  BindControls(kContractControls);
  BeginContractScreen(BookData());
  // The kept filter is restored before the month lists are filled, so FillMonthChoices can clamp
  // its months to the book's loaded range.
  filter_ = KeptFilter();
  FillMonthChoices();
  FillNameChoices();
  ShowFilter();
  FillList();
  ShowBrowsing();
  // Runs last because finding the requested record needs the filled list.
  OpenAsAsked();
}

void CContractScreen::OpenAsAsked() {
  // A PostenId of -1 opens a new contract, zero or any other negative value just browses, and a
  // positive one selects and edits that record if it is listed.
  if (opening_.postenId == -1) {
    NewContract();
    return;
  }
  if (opening_.postenId <= 0) return;
  const int row = model_->RowOf(opening_.postenId, opening_.monthId);
  if (row < 0) return;
  SelectRow(row);
  EditContract();
}

void CContractScreen::FillMonthChoices() {
  CBookData& bookData = BookData();
  const CHaushaltsbuchRow& book = bookData.Book();
  // The combo boxes emit index changes while refilled; filling_ makes the handlers return instead
  // of filtering halfway.
  filling_ = true;
  // For example, with loaded months 10 to 15, a kept first month of 8 becomes 10, and a kept last
  // month of 20 or of 9 becomes 15.
  if (filter_.firstMonthId < book.FirstLoadMonatId || filter_.firstMonthId > book.LastLoadMonatId)
    filter_.firstMonthId = book.FirstLoadMonatId;
  if (filter_.lastMonthId < filter_.firstMonthId || filter_.lastMonthId > book.LastLoadMonatId)
    filter_.lastMonthId = book.LastLoadMonatId;
  // Each list is bounded by the other's choice, so the offered "from" months never pass the chosen
  // "to" month and the reverse.
  fromChoice_ = RefillVonChoice(*bookData.Months(), filter_.lastMonthId, book.FirstLoadMonatId, filter_.firstMonthId);
  toChoice_ = RefillBisChoice(*bookData.Months(), filter_.firstMonthId, book.LastLoadMonatId, filter_.lastMonthId);
  FillMonthChoice(kFromId, fromChoice_);
  FillMonthChoice(kToId, toChoice_);
  // The detail's first-month list spans all existing months, not only the loaded ones.
  firstMonthChoice_ = ::FillMonthChoice(*bookData.Months(), book.FirstExistMonatId, book.LastExistMonatId);
  FillMonthChoice(kFirstMonthId, firstMonthChoice_);
  filling_ = false;
}

// The filter's and the details' lists of categories and accounts, each
// entry carrying its id. A refill keeps each list's choice while it is
// still offered, so a contract being edited keeps its category and accounts.
void CContractScreen::FillNameChoices() {
  CBookData& bookData = BookData();
  const int month = bookData.Book().AktMonatId;
  filling_ = true;
  // A non-null first adds an entry with id 0 ahead of the names; the details lists pass "" and so
  // get a blank entry with id 0.
  const auto fill = [this](int controlId, const char* first, const auto& addItems) {
    auto* combo = ControlAs<QComboBox>(controlId);
    const QVariant chosen = combo->currentData();
    combo->clear();
    if (first) combo->addItem(QString::fromUtf8(first), 0);
    addItems(*combo);
    // When the old choice is gone, the combo stays on its first entry, which becomes current when
    // it is added to the emptied list.
    if (const int index = chosen.isValid() ? combo->findData(chosen) : -1; index >= 0) combo->setCurrentIndex(index);
  };
  const auto addCategories = [&bookData](QComboBox& combo) {
    for (const CKategorie& category : *bookData.Categories())
      if (!category.IsDeleted()) combo.addItem(Q(category.Beschreibung), category.KategorieId);
  };
  for (const auto& [id, first] : {std::pair{kCategoryFilterId, CKategorieList::kAllCategories}, std::pair{kCategoryId, ""}})
    fill(id, first, addCategories);
  CBestandsdatenList& accounts = *bookData.Accounts();
  const auto addAccounts = [&accounts, month](QComboBox& combo) {
    // Names come from the current month's choice list without stocks; a name that finds no account
    // is skipped.
    for (const std::string& name : accounts.ChoiceNames(month, AccountChoice::NoStocks))
      if (const CBestandsdaten* account = accounts.FindAccountByName(name, month)) combo.addItem(Q(name), account->PostenId);
  };
  for (const auto& [id, first] : {std::pair{kAccountFilterId, CBestandsdatenList::kAllActiveAccounts},
                                  std::pair{kFromAccountId, ""}, std::pair{kToAccountId, ""}})
    fill(id, first, addAccounts);
  filling_ = false;
}

int CContractScreen::ChosenId(int controlId) const {
  const auto* combo = ControlAs<QComboBox>(controlId);
  // Gives 0 for a missing control and for an entry without data, since an invalid QVariant
  // converts to 0.
  return combo ? combo->currentData().toInt() : 0;
}

void CContractScreen::SelectId(int controlId, int id) {
  auto* combo = ControlAs<QComboBox>(controlId);
  // An id not in the list makes findData return -1, which leaves the combo with no current entry.
  if (combo) combo->setCurrentIndex(combo->findData(id));
}

int CContractScreen::ChosenMonth(int controlId, const CMonthChoice& choice) const {
  CMonthChoice shown = choice;
  // Works on a copy, so the stored choice keeps its old selection while the shown index is read.
  shown.selected = SelectedIndex(controlId);
  return ReadMonthChoice(shown);
}

void CContractScreen::ShowFilter() {
  filling_ = true;
  SetChecked(kCurrentOnlyId, filter_.currentMonthOnly);
  SetChecked(filter_.grouping == ContractGrouping::ByContracts ? kByContractsId : kByMonthsId, true);
  SelectId(kCategoryFilterId, filter_.kategorieId);
  SelectId(kAccountFilterId, filter_.kontoId);
  // A kept id that is no longer offered, such as a deleted category's, falls back to the first
  // entry.
  if (ChosenId(kCategoryFilterId) != filter_.kategorieId) SelectIndex(kCategoryFilterId, 0);
  if (ChosenId(kAccountFilterId) != filter_.kontoId) SelectIndex(kAccountFilterId, 0);
  SetChecked(kDueUntilId, dueView_);
  filling_ = false;
  // The month range applies only when the list is neither the due view nor limited to the current
  // month.
  const bool monthsOpen = !dueView_ && !filter_.currentMonthOnly;
  for (int id : {kFromId, kToId, kMonthsButtonId}) EnableControl(id, monthsOpen);
  for (int id : {kCurrentOnlyId, kByMonthsId, kByContractsId}) EnableControl(id, !dueView_);
  for (int id : {kDueEndId, kDueCountId, kDueUnitId}) EnableControl(id, dueView_);
  // Leaving the due view blanks the end date it showed.
  if (!dueView_) ClearControl(kDueEndId);
}

void CContractScreen::TakeFilter() {
  filter_.currentMonthOnly = IsChecked(kCurrentOnlyId);
  filter_.firstMonthId = ChosenMonth(kFromId, fromChoice_);
  filter_.lastMonthId = ChosenMonth(kToId, toChoice_);
  filter_.grouping = IsChecked(kByContractsId) ? ContractGrouping::ByContracts : ContractGrouping::ByMonths;
  filter_.kategorieId = ChosenId(kCategoryFilterId);
  filter_.kontoId = ChosenId(kAccountFilterId);
  // Stored for the next screen opened.
  KeptFilter() = filter_;
}

void CContractScreen::FilterChanged() {
  if (filling_) return;
  TakeFilter();
  // ShowFilter runs again because the new state decides which filter controls are enabled.
  ShowFilter();
  FillList();
}

void CContractScreen::FromChanged() {
  if (filling_) return;
  const CHaushaltsbuchRow& book = BookData().Book();
  filling_ = true;
  // The "to" list is rebuilt from the newly chosen "from" month and keeps the earlier "to" month
  // where it still fits.
  toChoice_ = RefillBisChoice(*BookData().Months(), ChosenMonth(kFromId, fromChoice_), book.LastLoadMonatId,
                              ChosenMonth(kToId, toChoice_));
  fromChoice_.selected = SelectedIndex(kFromId);
  FillMonthChoice(kToId, toChoice_);
  filling_ = false;
  FilterChanged();
}

void CContractScreen::ToChanged() {
  if (filling_) return;
  const CHaushaltsbuchRow& book = BookData().Book();
  filling_ = true;
  fromChoice_ = RefillVonChoice(*BookData().Months(), ChosenMonth(kToId, toChoice_), book.FirstLoadMonatId,
                                ChosenMonth(kFromId, fromChoice_));
  toChoice_.selected = SelectedIndex(kToId);
  FillMonthChoice(kFromId, fromChoice_);
  filling_ = false;
  FilterChanged();
}

// The month chooser may move the loading window; the lists follow it.
void CContractScreen::ChooseMonths() {
  {
    // The inner scope ends the archive dialog before the lists are refilled from the possibly
    // moved months.
    CMonthArchive archive(this);
    archive.exec();
  }
  FillMonthChoices();
  FilterChanged();
}

void CContractScreen::FillList() {
  CBookData& bookData = BookData();
  const CContractNames names{*bookData.Categories(), *bookData.Accounts()};
  CContractFilter filter{filter_.firstMonthId, filter_.lastMonthId, filter_.kategorieId, filter_.kontoId};
  const int current = bookData.Book().AktMonatId;
  // "Current month only" narrows the range to that single month.
  if (filter_.currentMonthOnly) filter.firstMonthId = filter.lastMonthId = current;
  // The record held in record_ is remembered so it can be selected again after the model reset.
  const int keptPosten = record_ ? record_->PostenId : 0;
  const int keptMonth = record_ ? record_->MonatId : 0;
  if (dueView_)
    model_->Show(DueDateRows(*bookData.Contracts(), names, filter, current, Today(), dueEnd_), true);
  else
    model_->Show(ContractRows(*bookData.Contracts(), names, filter, filter_.grouping), false);
  int column = 0;
  for (int width : model_->ColumnWidths()) list_->header()->resizeSection(column++, width);
  for (int row = 0; row < model_->rowCount(); ++row)
    list_->setFirstColumnSpanned(row, {}, model_->index(row, 0).data(CContractListModel::kGroupRole).toBool());
  ShowTotals(model_->Listing());
  // Reselection happens only in the contract view.
  if (keptPosten != 0 && !dueView_) {
    const int row = model_->RowOf(keptPosten, keptMonth);
    if (row >= 0) list_->setCurrentIndex(model_->index(row, 0));
  }
}

void CContractScreen::ShowTotals(const CContractListing& listing) {
  SetNumber(kIncomeTotalId, listing.incomeTotal, 2);
  SetNumber(kExpenseTotalId, listing.expenseTotal, 2);
}

void CContractScreen::SetDueView(bool on) {
  dueView_ = on;
  if (on) {
    filling_ = true;
    // Switching the due view on restarts at one month; filling_ keeps these changes from calling
    // DueChanged, which then runs once below.
    ControlAs<QSpinBox>(kDueCountId)->setValue(1);
    SelectIndex(kDueUnitId, 0);
    filling_ = false;
  }
  ShowFilter();
  if (on) DueChanged();
  else FillList();
}

void CContractScreen::DueChanged() {
  if (filling_ || !dueView_) return;
  // Unit index 1 means weeks; any other index means months.
  const auto unit = SelectedIndex(kDueUnitId) == 1 ? DueViewUnit::Weeks : DueViewUnit::Months;
  // The end is counted from today and written back into the edit so it shows the date in use.
  dueEnd_ = DueViewEnd(Today(), ControlAs<QSpinBox>(kDueCountId)->value(), unit);
  ControlAs<CEditExt>(kDueEndId)->SetDate(dueEnd_);
  FillList();
}

void CContractScreen::SelectRow(int row) {
  // A row outside the list clears the current index, which the selection handler treats as no
  // record.
  if (row < 0 || row >= model_->rowCount())
    list_->setCurrentIndex({});
  else
    list_->setCurrentIndex(model_->index(row, 0));
  UpdateButtons();
}

CVertrag* CContractScreen::SelectedRecord() const {
  const QModelIndex current = list_->currentIndex();
  // Group rows and an empty selection have no record behind them.
  if (!current.isValid() || current.data(CContractListModel::kGroupRole).toBool()) return nullptr;
  const int postenId = current.data(CContractListModel::kPostenIdRole).toInt();
  CBookData& bookData = BookData();
  // The due-date view lists the current month's records.
  const int monthId = current.data(CContractListModel::kMonthRole).toInt();
  CVertrag* record = bookData.Contracts()->FindContract(postenId, monthId);
  // A record marked deleted counts as not selected.
  return record && !record->IsDeleted() ? record : nullptr;
}

void CContractScreen::closeEvent(QCloseEvent* event) {
  // The close box is routed through reject so that closing stores like the save button does.
  event->ignore();
  reject();
}

// Escape acts as the close box: it stores like closing does.
void CContractScreen::reject() {
  // If storing fails, the dialog stays open.
  if (SaveAndClose()) QDialog::reject();
}
