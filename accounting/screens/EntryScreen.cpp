// The entry screen's widgets, filter and list; the modes are in
// EntryScreenModes.cpp.

#include "accounting/screens/EntryScreen.h"

#include "forecast/screens/EntryAnalysisScreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <tuple>

#include "accounting/EntryRow.h"
#include "accounting/screens/CategoryScreen.h"
#include "accounting/screens/UnitCalculatorScreen.h"
#include "forecast/screens/EntryAnalysisScreen.h"
#include "model/BookData.h"
#include "model/Clock.h"
#include "model/screens/CurrentMonthScreen.h"
#include "model/screens/MonthArchive.h"
#include "print/screens/PrintPreview.h"
#include "ui/EditExt.h"
#include "ui/Icons.h"
#include "ui/PellwickApplication.h"
#include "ui/PeriodChoice.h"
#include "ui/ScreenParts.h"

namespace {

// Right alignment, vertically centred; used for the date and amount columns of the list and for
// the labels in front of the totals and amounts.
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The date's spin control only steps the date: it shows no number of its
// own, however wide the window makes it.
class CDateStepper final : public QSpinBox {
 public:
  explicit CDateStepper(QWidget* parent) : QSpinBox(parent) {}

 protected:
  // The value still changes by one for each arrow press. The handler set up in ConnectControls
  // reads that value as an offset and sets it back to zero.
  QString textFromValue(int) const override { return {}; }
};

// Describes each registered control: id, kind, field type, decimals or maximum length, tooltip
// text or null, and a help number. Amounts and totals keep two decimals, and the profit may be
// negative. The name field is limited to kEntryNameLength. The final row with id 0 closes the
// table, which InitDialog binds. Controls registered in the Create methods without a row here are
// the edit, delete, new, graph and print buttons and the two consumption controls.
constexpr std::array<CControlDescriptor, 33> kEntryControls = {{
    {CEntryScreen::kCurrentMonthId, ControlKind::CheckBox, FieldType::Text, 0, "Nur die Vorgänge des aktuellen Monats",
     10301},
    {CEntryScreen::kFromId, ControlKind::DropDown, FieldType::Text, 0, "Erster angezeigter Monat", 10302},
    {CEntryScreen::kToId, ControlKind::DropDown, FieldType::Text, 0, "Letzter angezeigter Monat", 10302},
    {CEntryScreen::kMonthsId, ControlKind::Button, FieldType::Text, 0, "Geladene Monate wählen", 10303},
    {CEntryScreen::kFilterCategoryId, ControlKind::DropDown, FieldType::Text, 0, "Nur Vorgänge dieser Kategorie",
     10304},
    {CEntryScreen::kFilterAccountId, ControlKind::DropDown, FieldType::Text, 0, "Nur Vorgänge dieses Kontos", 10305},
    {CEntryScreen::kUnconfirmedId, ControlKind::CheckBox, FieldType::Text, 0, "Auch unbestätigte Vorgänge zeigen",
     10306},
    {CEntryScreen::kOnDueDatesId, ControlKind::CheckBox, FieldType::Text, 0,
     "Vertragszahlungen im Monat ihrer Fälligkeit zeigen", 10307},
    {CEntryScreen::kYearAverageId, ControlKind::CheckBox, FieldType::Text, 0,
     "Monatsanteile statt der Zahlungen von Verträgen mit Rückstellung", 10308},
    {CEntryScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 10309},
    {CEntryScreen::kIncomeTotalId, ControlKind::ReadOnlyEdit, FieldType::Number, 2, nullptr, 10310},
    {CEntryScreen::kExpenseTotalId, ControlKind::ReadOnlyEdit, FieldType::Number, 2, nullptr, 10310},
    {CEntryScreen::kProfitId, ControlKind::ReadOnlyEdit, FieldType::SignedNumber, 2, nullptr, 10311},
    {CEntryScreen::kIncomeTypeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 10312},
    {CEntryScreen::kExpenseTypeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 10312},
    {CEntryScreen::kTransferTypeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 10312},
    {CEntryScreen::kIncomeAmountId, ControlKind::Edit, FieldType::Number, 2, "Betrag einer Einnahme in EUR", 10313},
    {CEntryScreen::kExpenseAmountId, ControlKind::Edit, FieldType::Number, 2,
     "Betrag einer Ausgabe oder Transaktion in EUR", 10313},
    {CEntryScreen::kCalculatorId, ControlKind::Button, FieldType::Text, 0, "Betrag mit dem Einheitenrechner", 10314},
    {CEntryScreen::kNameId, ControlKind::Edit, FieldType::Text, static_cast<int>(kEntryNameLength),
     "Bezeichnung des Vorgangs", 10315},
    {CEntryScreen::kCategoryId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 10316},
    {CEntryScreen::kCategoriesId, ControlKind::Button, FieldType::Text, 0, "Kategorien bearbeiten", 10317},
    {CEntryScreen::kFromAccountId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 10318},
    {CEntryScreen::kToAccountId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 10318},
    {CEntryScreen::kSpecialId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 10319},
    {CEntryScreen::kDueDateId, ControlKind::ReadOnlyEdit, FieldType::Date, 0, nullptr, 10320},
    {CEntryScreen::kDateId, ControlKind::Edit, FieldType::Date, 0, "Erfassungsdatum (Taste d: Kalenderinfo)", 10321},
    {CEntryScreen::kDateSpinId, ControlKind::Spin, FieldType::Text, 0, "Datum um einen Tag verschieben", 10321},
    {CEntryScreen::kConfirmedId, ControlKind::Button, FieldType::Text, 0, "bestätigt", 10322},
    {CEntryScreen::kUnconfirmedEntryId, ControlKind::Button, FieldType::Text, 0, "unbestätigt", 10322},
    {CEntryScreen::kReloadId, ControlKind::Button, FieldType::Text, 0, "Nachladen", 10323},
    {CEntryScreen::kSaveId, ControlKind::Button, FieldType::Text, 0, nullptr, 10324},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Picks the list icon for an entry. The icons are function statics, so each is built once, on the
// first call.
QIcon IconOf(const CVorgang& entry) {
  static const QIcon income = SignIcon(QColor(40, 140, 60), '+');
  static const QIcon expense = SignIcon(QColor(190, 50, 40), '-');
  static const QIcon transfer = SignIcon(QColor(40, 90, 180), '=');
  static const QIcon contract = SignIcon(QColor(120, 70, 160), 'V');
  static const QIcon correction = SignIcon(QColor(200, 130, 20), 'K');
  static const QIcon reserve = SignIcon(QColor(0, 130, 140), 'R');
  static const QIcon interest = SignIcon(QColor(110, 110, 110), 'Z');
  // A special kind from EntryIcon wins over the entry's type: a contract payment that is an
  // expense shows the 'V' icon, not the minus.
  switch (EntryIcon(entry)) {
    case EEntryIcon::Contract: return contract;
    case EEntryIcon::Correction: return correction;
    case EEntryIcon::Reserve: return reserve;
    case EEntryIcon::Interest: return interest;
    default: break;
  }
  // Anything that is not income is shown as a transfer if IsTransfer says so, otherwise as an
  // expense.
  if (entry.Typ == kEntryIncome) return income;
  return entry.IsTransfer() ? transfer : expense;
}

// The orders of the columns; the note column does not sort.
constexpr EEntryOrder kColumnOrders[] = {EEntryOrder::Name,    EEntryOrder::Date,   EEntryOrder::Category,
                                         EEntryOrder::Account, EEntryOrder::Income, EEntryOrder::Expense};

// Converts via QString::fromStdString, which reads the bytes as UTF-8.
QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The model holds no rows of its own. Its lambdas read the row count from listing_.rows, the cells
// from CellText and the icons from RowIcon. Whenever listing_ is replaced, the model must be
// reset, as Refill does.
CEntryScreen::CEntryScreen(QWidget* parent, COpeners openers)
    : CDialogBase(kEntryScreenId, parent),
      openers_(std::move(openers)),
      model_(new CScreenRowsModel({{"Bezeichnung", 200},
                                   {"Datum", 90, kRight},
                                   {"Kategorie", 110},
                                   {"Konto", 170},
                                   {"Einahmen", 80, kRight},
                                   {"Ausgaben", 80, kRight},
                                   {"Hinweis", 130}},
                                  [this] { return static_cast<int>(listing_.rows.size()); },
                                  [this](int row, int column) { return CellText(row, column); }, this,
                                  [this](int row) { return RowIcon(row); })) {
  // Any opener the caller leaves empty gets a default that runs the matching screen modally. A
  // caller can pass its own openers instead.
  if (!openers_.categories) openers_.categories = [](QWidget* parent) {
      CCategoryScreen screen(parent);
      screen.exec();
    };
  if (!openers_.calculator) openers_.calculator = [](QWidget* parent) { return CalculateWithUnits(parent); };
  if (!openers_.months) openers_.months = [](QWidget* parent) {
      CMonthArchive archive(parent);
      archive.exec();
    };
  // The minimum size equals the start size because every widget is placed at fixed pixel
  // positions, and a smaller window would cut controls off.
  setWindowTitle("Einahmen / Ausgaben");
  resize(900, 700);
  setMinimumSize(900, 700);
  // The order matters. CreateFilter creates period_, and CreateList creates list_ and gives it its
  // selection model. ConnectControls comes last because it looks every control up by id and
  // connects to list_ and period_.
  CreateFilter();
  CreateList();
  CreateTotals();
  CreateEditArea();
  CreateButtons();
  ConnectControls();
}

// The view must not ask for rows while the screen's members go.
CEntryScreen::~CEntryScreen() { list_->setModel(nullptr); }

// The group box is created first; later siblings stack above it in Qt, so the filter controls stay
// visible on the frame.
void CEntryScreen::CreateFilter() {
  Placed(new QGroupBox("Filter", this), 10, 4, 880, 94);
  RegisterControl(kCurrentMonthId, Placed(new QCheckBox("nur aktueller Monat", this), 20, 26, 160, 24));
  auto* from = Placed(new QComboBox(this), 220, 26, 150, 24);
  // The '&' in a label's text marks its keyboard shortcut letter.
  LabelFor(from, "&von", 188, 26, 30);
  RegisterControl(kFromId, from);
  auto* to = Placed(new QComboBox(this), 410, 26, 150, 24);
  LabelFor(to, "b&is", 380, 26, 28);
  RegisterControl(kToId, to);
  auto* months = PlacedButton(this, "...", 566, 26, 30, 24);
  months->setAccessibleName("Monate wählen");
  RegisterControl(kMonthsId, months);
  auto* category = Placed(new QComboBox(this), 686, 26, 194, 24);
  LabelFor(category, "&Kategorie:", 612, 26, 72);
  category->setAccessibleName("Filter Kategorie");
  RegisterControl(kFilterCategoryId, category);
  RegisterControl(kUnconfirmedId, Placed(new QCheckBox(QString::fromUtf8("unbestätigte Vorgänge"), this), 20, 62, 180, 24));
  RegisterControl(kOnDueDatesId, Placed(new QCheckBox(QString::fromUtf8("Verträge termingenau"), this), 206, 62, 170, 24));
  RegisterControl(kYearAverageId, Placed(new QCheckBox("Jahresdurchschnitt", this), 384, 62, 160, 24));
  // The hidden box stays registered so that Filter and ShowFilter still read and write its value.
  // It shares the year-average box's position, but it is never shown.
  auto* consumption = Placed(new QCheckBox("Vorratsverbrauch", this), 384, 62, 160, 24);
  consumption->hide();  // keeps the saved value so consumption stays hidden
  RegisterControl(kConsumptionId, consumption);
  auto* account = Placed(new QComboBox(this), 686, 62, 194, 24);
  LabelFor(account, "Kont&o:", 612, 62, 72);
  account->setAccessibleName("Filter Konto");
  RegisterControl(kFilterAccountId, account);
  // The callback given to the current-month button refills the list.
  Placed(CreateCurrentMonthButton(*this, [this] { Refill(); }), 520, 62, 86, 24);
  // Couples the from and to combos. It must exist before ConnectControls hooks OnChanged and
  // before ShowFilter or Refill fill it.
  period_ = new CPeriodChoice(*this, kFromId, kToId);
}

void CEntryScreen::CreateList() {
  list_ = Placed(new QTreeView(this), 10, 106, 880, 300);
  // Unconfirmed entries as the account screen shows unconfirmed records.
  model_->SetRowUnconfirmed([this](int row) {
    const CVorgang* entry = EntryAt(row);
    return entry != nullptr && entry->Bestaetigt == 0;
  });
  // Setting the model gives the tree view its selection model. ConnectControls relies on that when
  // it connects currentRowChanged.
  model_->ShowIn(*list_);
  list_->setAccessibleName("Vorgänge");
  // Clickable headers emit sectionClicked, which ConnectControls routes to SortByColumn.
  list_->header()->setSectionsClickable(true);
  list_->header()->setStretchLastSection(true);
  RegisterControl(kListId, list_);
}

void CEntryScreen::CreateTotals() {
  // Each tuple holds id, left and top. The income and expense totals sit in the same columns (560
  // and 670) as the amount fields of the edit area, and the profit sits under the income total.
  const std::tuple<int, int, int> fields[] = {{kIncomeTotalId, 560, 412}, {kExpenseTotalId, 670, 412}, {kProfitId, 560, 442}};
  for (const auto& [id, left, top] : fields) {
    auto* field = Placed(new CEditExt(this), left, top, 100, 24);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    RegisterControl(id, field);
  }
  // LabelFor returns the label it creates, so the alignment is set on it directly.
  LabelFor(Control(kIncomeTotalId), "Gesamt:", 490, 412, 66)->setAlignment(kRight);
  Control(kIncomeTotalId)->setAccessibleName("Gesamt Einahmen");
  Control(kExpenseTotalId)->setAccessibleName("Gesamt Ausgaben");
  Placed(new QLabel("EUR", this), 778, 412, 40, 24);
  LabelFor(Control(kProfitId), "Gewinn:", 490, 442, 66)->setAlignment(kRight);
  Placed(new QLabel("EUR", this), 668, 442, 40, 24);
}

void CEntryScreen::CreateEditArea() {
  Placed(new QGroupBox("Eintrag", this), 10, 474, 880, 150);
  // A QButtonGroup is exclusive by default. Switching type emits toggled(false) for the old radio
  // and toggled(true) for the new one; ConnectControls reacts only to true, so TypeChanged runs
  // once per switch.
  auto* types = new QButtonGroup(this);
  const std::tuple<int, const char*, int> radios[] = {
      {kIncomeTypeId, "Einahme", 20}, {kExpenseTypeId, "Ausgabe", 110}, {kTransferTypeId, "Transaktion", 200},
      {kConsumptionTypeId, "Verbrauch", 300}};
  for (const auto& [id, text, left] : radios) {
    auto* radio = Placed(new QRadioButton(QString::fromUtf8(text), this), left, 494, 96, 24);
    types->addButton(radio);
    RegisterControl(id, radio);
  }
  // The consumption radio stays registered and connected, but it is never shown.
  Control(kConsumptionTypeId)->hide();
  auto* income = Placed(new CEditExt(this), 560, 494, 100, 24);
  LabelFor(income, "&Betrag:", 490, 494, 66)->setAlignment(kRight);
  income->setAccessibleName("Betrag Einahme");
  RegisterControl(kIncomeAmountId, income);
  auto* expense = Placed(new CEditExt(this), 670, 494, 100, 24);
  expense->setAccessibleName("Betrag Ausgabe");
  RegisterControl(kExpenseAmountId, expense);
  auto* calculator = PlacedButton(this, "E", 778, 494, 30, 24);
  calculator->setAccessibleName("Einheitenrechner");
  RegisterControl(kCalculatorId, calculator);
  auto* name = Placed(new CEditExt(this), 110, 528, 330, 24);
  LabelFor(name, "Be&zeichnung:", 20, 528, 88);
  RegisterControl(kNameId, name);
  auto* category = Placed(new QComboBox(this), 560, 528, 210, 24);
  LabelFor(category, "Kat&egorie:", 490, 528, 66)->setAlignment(kRight);
  RegisterControl(kCategoryId, category);
  auto* categories = PlacedButton(this, "...", 778, 528, 30, 24);
  categories->setAccessibleName("Kategorien bearbeiten");
  RegisterControl(kCategoriesId, categories);
  // The account row starts 560 pixels down; CreateEditAccounts puts the date row 32 pixels below
  // it.
  CreateEditAccounts(560);
}

// Builds the account row and, 32 pixels lower, the due date, date and confirmation row. The tool
// buttons start at top+28 and are 32 high, so they centre on the 24-pixel fields at top+32.
void CEntryScreen::CreateEditAccounts(int top) {
  auto* from = Placed(new QComboBox(this), 110, top, 200, 24);
  LabelFor(from, "von Konto", 20, top, 88);
  RegisterControl(kFromAccountId, from);
  auto* to = Placed(new QComboBox(this), 400, top, 200, 24);
  LabelFor(to, "nach Konto", 318, top, 80);
  RegisterControl(kToAccountId, to);
  RegisterControl(kSpecialId, Placed(new QCheckBox("Sonderausgabe", this), 620, top, 150, 24));
  auto* due = Placed(new CEditExt(this), 110, top + 32, 100, 24);
  due->setReadOnly(true);
  LabelFor(due, QString::fromUtf8("Fälligkeit"), 20, top + 32, 88);
  RegisterControl(kDueDateId, due);
  auto* date = Placed(new CEditExt(this), 290, top + 32, 100, 24);
  LabelFor(date, "&Datum", 230, top + 32, 56);
  RegisterControl(kDateId, date);
  auto* spin = Placed(new CDateStepper(this), 392, top + 32, 20, 24);
  // The value is reset to 0 after every step, so only +1 or -1 ever reaches the handler. The wide
  // range keeps both arrows enabled; a limit at 0 would disable one of them.
  spin->setRange(-100000, 100000);
  spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  spin->setAccessibleName("Datum verschieben");
  RegisterControl(kDateSpinId, spin);
  // Exclusive group: once one of the two buttons is checked, checking the other unchecks it, and
  // clicking a checked button leaves it checked.
  auto* confirmation = new QButtonGroup(this);
  // Each tuple holds id, icon, accessible name and left edge. The accessible name comes from UTF-8
  // because of the umlaut.
  const std::tuple<int, QIcon, const char*, int> pictures[] = {
      {kConfirmedId, SignIcon(QColor(40, 140, 60), QChar(0x2713)), "bestätigt", 430},
      {kUnconfirmedEntryId, SignIcon(QColor(200, 130, 20), '?'), "unbestätigt", 466}};
  for (const auto& [id, icon, text, left] : pictures) {
    auto* button = Placed(new QToolButton(this), left, top + 28, 32, 32);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setCheckable(true);
    button->setAccessibleName(QString::fromUtf8(text));
    confirmation->addButton(button);
    RegisterControl(id, button);
  }
}

void CEntryScreen::CreateButtons() {
  // The loop lays the four buttons out 106 pixels apart from 10. Afterwards left is 10 + 4 × 106 =
  // 434, so graph, print, reload and help land at 434, 540, 646 and 752.
  const std::pair<int, const char*> buttons[] = {{kSaveId, "Speichern und\nSchließen"},
                                                 {kEditId, "Eintrag\nbearbeiten"},
                                                 {kDeleteId, "Eintrag\nLöschen"},
                                                 {kNewId, "Neuer\nEintrag"}};
  int left = 10;
  for (const auto& [id, text] : buttons) {
    RegisterControl(id, PlacedButton(this, QString::fromUtf8(text), left, 640, 100, 44));
    left += 106;
  }
  RegisterControl(kGraphId, PlacedButton(this, "Grafik\nAnalyse", left, 640, 100, 44));
  RegisterControl(kPrintId, PlacedButton(this, "Ausdruck", left + 106, 640, 100, 44));
  auto* reload = PlacedButton(this, "Nachladen", left + 212, 640, 100, 44);
  // QIcon::fromTheme returns a null icon when the theme lacks this one, and the button then shows
  // only its text.
  reload->setIcon(QIcon::fromTheme("view-refresh"));
  RegisterControl(kReloadId, reload);
  // The help button is positioned with setGeometry, since it comes from CreateHelpButton rather
  // than Placed.
  CreateHelpButton()->setGeometry(left + 318, 640, 100, 44);
}

void CEntryScreen::ConnectControls() {
  const auto button = [this](int id) { return ControlAs<QAbstractButton>(id); };
  // The edit button does two jobs. While editing or creating it applies the edit; otherwise it
  // starts editing.
  connect(button(kEditId), &QAbstractButton::clicked, this, [this] { mode_ == Mode::Editing || mode_ == Mode::Creating ? ApplyEdit() : EditEntry(); });
  // Likewise, the delete button cancels a running edit and deletes only while browsing.
  connect(button(kDeleteId), &QAbstractButton::clicked, this, [this] {
    if (mode_ == Mode::Editing || mode_ == Mode::Creating)
      CancelEdit();
    else
      DeleteEntry();
  });
  connect(button(kNewId), &QAbstractButton::clicked, this, &CEntryScreen::NewEntry);
  // The dialog closes only when SaveAndClose reports success. On false it stays open with its
  // data.
  connect(button(kSaveId), &QAbstractButton::clicked, this, [this] {
    if (SaveAndClose()) accept();
  });
  connect(button(kReloadId), &QAbstractButton::clicked, this, &CEntryScreen::Reload);
  connect(button(kPrintId), &QAbstractButton::clicked, this, [this] { PrintScreen(DialogId(), *this, this); });
  // The analysis screen is a temporary modal dialog, living only until exec returns.
  connect(button(kGraphId), &QAbstractButton::clicked, this, [this] { CEntryAnalysisScreen(this).exec(); });
  connect(button(kMonthsId), &QAbstractButton::clicked, this, &CEntryScreen::ChooseMonths);
  connect(button(kCategoriesId), &QAbstractButton::clicked, this, &CEntryScreen::OpenCategories);
  connect(button(kCalculatorId), &QAbstractButton::clicked, this, &CEntryScreen::TakeCalculatorResult);
  // Programmatic SetChecked also emits toggled. Refill returns at once while filling_ is set, so
  // ShowFilter does not refill once per control.
  for (int id : {kCurrentMonthId, kUnconfirmedId, kOnDueDatesId, kYearAverageId})
    connect(button(id), &QAbstractButton::toggled, this, [this] { Refill(); });
  // Clearing and refilling a combo in FillChoices also changes its index. The same filling_ guard
  // keeps those changes from refilling the list.
  for (int id : {kFilterCategoryId, kFilterAccountId})
    connect(ControlAs<QComboBox>(id), &QComboBox::currentIndexChanged, this, [this] { Refill(); });
  period_->OnChanged([this] { Refill(); });
  for (int id : {kIncomeTypeId, kExpenseTypeId, kTransferTypeId, kConsumptionTypeId})
    connect(button(id), &QAbstractButton::toggled, this, [this](bool on) {
      if (on) TypeChanged();
    });
  // SortByColumn ignores the note column, so clicking that header changes nothing.
  connect(list_->header(), &QHeaderView::sectionClicked, this, &CEntryScreen::SortByColumn);
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CEntryScreen::UpdateButtons);
  // A double click starts editing only while browsing or after a delete, so an edit in progress is
  // never replaced.
  connect(list_, &QTreeView::doubleClicked, this, [this] {
    if (mode_ == Mode::Browsing || mode_ == Mode::Deleted) EditEntry();
  });
  auto* spin = ControlAs<QSpinBox>(kDateSpinId);
  // The value is the offset from 0: an up arrow gives 1 and StepDate(1). The reset to 0 runs under
  // filling_, so the valueChanged(0) it causes returns at the first check.
  connect(spin, &QSpinBox::valueChanged, this, [this, spin](int value) {
    if (filling_) return;
    StepDate(value);
    filling_ = true;
    spin->setValue(0);
    filling_ = false;
  });
}

// The order matters. Past-due contract entries are confirmed as of today and linked to their
// contracts before anything is listed. The mask data must be loaded before the screen's record is
// looked up. The choices must be filled before ShowFilter selects items in them.
void CEntryScreen::InitDialog() {
  BindControls(kEntryControls);
  CBookData& book = BookData();
  book.Entries()->ConfirmPastDueEntries(*book.Contracts(), Today());
  book.Entries()->LinkContracts(*book.Contracts());
  book.MaskData()->Load(*book.Database(), book.CurrentBookId());
  // made is read before EntryScreenRecord is called, so it tells whether the screen's record
  // existed beforehand. The mask data is stored only in that first case.
  const bool made = book.MaskData()->FindMask(kEntryScreenId) == nullptr;
  CMaskData& record = EntryScreenRecord(*book.MaskData(), book.Book().AktMonatId);
  if (made) RunGuarded([&] { book.MaskData()->Store(*book.Database(), book.CurrentBookId()); });
  FillChoices();
  ShowFilter(ReadEntryFilter(record));
  ShowBrowsing();
  // ShowFilter left filling_ cleared, so this refill runs with the stored filter.
  Refill();
  const auto& rows = listing_.rows;
  // selectOnOpening_ names an entry by PostenId; 0 means none. If the filter leaves that entry
  // out, no row is preselected.
  const auto chosen = std::find_if(rows.begin(), rows.end(),
                                   [this](const CVorgang* entry) { return entry->PostenId == selectOnOpening_; });
  if (selectOnOpening_ != 0 && chosen != rows.end()) SelectRow(static_cast<int>(chosen - rows.begin()));
}

// Runs under filling_, so the combos' index changes trigger no refill. The filter's account list
// comes with a header row at index 0, which ChosenAccount reads as no account. The two edit lists
// leave out stock accounts.
void CEntryScreen::FillChoices() {
  filling_ = true;
  CBookData& book = BookData();
  const int month = book.Book().AktMonatId;
  FillCategoryChoices();
  auto* filterAccount = ControlAs<QComboBox>(kFilterAccountId);
  filterAccount->clear();
  for (const std::string& name : book.Accounts()->ChoiceNames(month, AccountChoice::AllWithHeader))
    filterAccount->addItem(Text(name));
  for (int id : {kFromAccountId, kToAccountId}) {
    auto* accounts = ControlAs<QComboBox>(id);
    accounts->clear();
    for (const std::string& name : book.Accounts()->ChoiceNames(month, AccountChoice::NoStocks))
      accounts->addItem(Text(name));
  }
  filling_ = false;
}

// The filter offers "Alle Kategorien" first; the edit area an empty entry
// for an entry without category, so editing never gives it one unasked.
void CEntryScreen::FillCategoryChoices() {
  // The previous flag is restored rather than cleared, so this method works inside FillChoices,
  // which already holds filling_, as well as on its own.
  const bool wasFilling = filling_;
  filling_ = true;
  // The choices are read as category ids before the combos are cleared and reselected by id
  // afterwards. A selection therefore follows its category, not its row; a category no longer
  // offered becomes no selection.
  const int filterCategory = ChosenCategory(kFilterCategoryId, 1);
  const int category = ChosenCategory(kCategoryId, 1);
  const CKategorieList& categories = *BookData().Categories();
  auto* filter = ControlAs<QComboBox>(kFilterCategoryId);
  filter->clear();
  for (const std::string& label : categories.ChoiceLabels(CategoryChoice::All)) filter->addItem(Text(label));
  auto* edit = ControlAs<QComboBox>(kCategoryId);
  edit->clear();
  // The empty first row is why both combos use 1 as their first category row.
  edit->addItem(QString());
  for (const std::string& label : categories.ChoiceLabels(CategoryChoice::Plain)) edit->addItem(Text(label));
  SelectCategory(kFilterCategoryId, filterCategory, 1);
  SelectCategory(kCategoryId, category, 1);
  filling_ = wasFilling;
}

// An index below firstCategoryRow, including -1 for no selection, means no category (0). Otherwise
// the list position is the index minus the leading rows: index 3 with first row 1 gives position
// 2.
int CEntryScreen::ChosenCategory(int controlId, int firstCategoryRow) const {
  const int index = SelectedIndex(controlId);
  if (index < firstCategoryRow) return 0;
  const CKategorie* kategorie = BookData().Categories()->FindAtListPosition(index - firstCategoryRow);
  return kategorie ? kategorie->KategorieId : 0;
}

// Counts only non-deleted categories in list order, matching the positions ChosenCategory passes
// to FindAtListPosition. Example: if the first category is deleted and the second has id 7, id 7
// is found at row 0 and selected at index 1.
void CEntryScreen::SelectCategory(int controlId, int kategorieId, int firstCategoryRow) {
  int row = 0;
  for (const CKategorie& kategorie : *BookData().Categories()) {
    if (kategorie.IsDeleted()) continue;
    if (kategorie.KategorieId == kategorieId) {
      SelectIndex(controlId, row + firstCategoryRow);
      return;
    }
    ++row;
  }
  // Id 0 selects the leading row. An id not found, or belonging to a deleted category, leaves
  // nothing selected (-1).
  SelectIndex(controlId, kategorieId == 0 ? 0 : -1);
}

int CEntryScreen::ChosenAccount(int controlId) const {
  // In the filter, the header row or no selection means all accounts (0). Otherwise the account is
  // found by its shown name across all loaded months, and an unknown name gives 0.
  if (controlId == kFilterAccountId && SelectedIndex(controlId) <= 0) return 0;
  const CBestandsdaten* account =
      BookData().Accounts()->FindAccountByName(ControlText(controlId).toStdString(), kAllLoadedMonths);
  return account ? account->PostenId : 0;
}

// An account that is not offered (no longer active) is added, so the entry
// keeps it.
void CEntryScreen::SelectAccount(int controlId, int accountId) {
  // With id 0, or an account without a name, the filter shows its header row and an edit combo is
  // left empty. An added name goes to the end of the list, and the second SelectText then finds
  // it.
  const QString name = Text(BookData().Accounts()->AccountName(accountId));
  if (accountId == 0 || name.isEmpty()) {
    SelectIndex(controlId, controlId == kFilterAccountId ? 0 : -1);
    return;
  }
  if (!SelectText(controlId, name)) {
    ControlAs<QComboBox>(controlId)->addItem(name);
    SelectText(controlId, name);
  }
}

void CEntryScreen::ShowFilter(const CEntryFilter& filter) {
  // Held during the whole method so no step refills; InitDialog refills once afterwards. The
  // period is editable only when the current-month box is clear.
  filling_ = true;
  SetChecked(kCurrentMonthId, filter.currentMonthOnly);
  period_->Fill(filter.firstMonthId, filter.lastMonthId);
  period_->SetEnabled(!filter.currentMonthOnly);
  SelectCategory(kFilterCategoryId, filter.kategorieId, 1);
  SelectAccount(kFilterAccountId, filter.kontoId);
  SetChecked(kUnconfirmedId, filter.withUnconfirmed);
  SetChecked(kOnDueDatesId, filter.onDueDates);
  SetChecked(kYearAverageId, filter.yearAverage);
  SetChecked(kConsumptionId, filter.consumption);
  filling_ = false;
}

// Reads the controls back into a filter. Category and account come back as ids, so an unset combo
// yields 0.
CEntryFilter CEntryScreen::Filter() const {
  CEntryFilter filter;
  filter.currentMonthOnly = IsChecked(kCurrentMonthId);
  filter.firstMonthId = period_->FromMonth();
  filter.lastMonthId = period_->ToMonth();
  filter.kategorieId = ChosenCategory(kFilterCategoryId, 1);
  filter.kontoId = ChosenAccount(kFilterAccountId);
  filter.withUnconfirmed = IsChecked(kUnconfirmedId);
  filter.onDueDates = IsChecked(kOnDueDatesId);
  filter.yearAverage = IsChecked(kYearAverageId);
  filter.consumption = IsChecked(kConsumptionId);
  return filter;
}

void CEntryScreen::Refill() {
  // While filling_ is set, nothing is relisted.
  if (filling_) return;
  const bool only = IsChecked(kCurrentMonthId);
  // With the current-month box checked, the period is forced to the current month alone. This runs
  // under filling_, so period_'s OnChanged callback cannot re-enter Refill.
  if (only) {
    filling_ = true;
    const int current = BookData().Book().AktMonatId;
    period_->Fill(current, current);
    filling_ = false;
  }
  period_->SetEnabled(!only);
  // The entry selected before relisting is matched by address in the new rows. It stays selected
  // if it is still listed; otherwise the selection is cleared.
  const CVorgang* selected = EntryAt(SelectedRow());
  CBookData& book = BookData();
  const CEntryFilter filter = Filter();
  // Kept for CellText, which passes it to EntryRowTexts for the rows it shows.
  listedAccountId_ = filter.kontoId;
  listing_ = ListEntries(*book.Entries(), *book.Contracts(), filter, book.Book().AktMonatId, EntryListOrder());
  // The model reads listing_ through its lambdas, so it must be reset right after listing_ is
  // replaced and before any row is selected.
  model_->Reset();
  const auto found = std::find(listing_.rows.begin(), listing_.rows.end(), selected);
  SelectRow(found == listing_.rows.end() ? -1 : static_cast<int>(found - listing_.rows.begin()));
  ShowTotals();
}

void CEntryScreen::ShowTotals() {
  // Totals are shown with two decimals; the profit comes from the listing's Profit().
  SetNumber(kIncomeTotalId, listing_.income, 2);
  SetNumber(kExpenseTotalId, listing_.expense, 2);
  SetNumber(kProfitId, listing_.Profit(), 2);
}

void CEntryScreen::SortByColumn(int column) {
  // Columns outside the table are ignored, including the note column (6). Clicking "Konto" (3)
  // sets the account order.
  if (column < 0 || column >= static_cast<int>(std::size(kColumnOrders))) return;
  // Assigns through the reference EntryListOrder returns; Refill reads the order back through the
  // same call.
  EntryListOrder() = kColumnOrders[column];
  Refill();
}

CVorgang* CEntryScreen::EntryAt(int row) const {
  // Returns null for any row outside the listing, including the -1 that SelectedRow gives for no
  // selection.
  return row >= 0 && row < static_cast<int>(listing_.rows.size()) ? listing_.rows[row] : nullptr;
}

void CEntryScreen::SelectRow(int row) {
  // An out-of-range row, such as -1, clears both the selection and the current index.
  if (row < 0 || row >= static_cast<int>(listing_.rows.size())) {
    list_->selectionModel()->clearSelection();
    list_->setCurrentIndex(QModelIndex());
  } else {
    list_->setCurrentIndex(model_->index(row, 0));
  }
  // Called in both branches, because setting the row that is already current emits no
  // currentRowChanged.
  UpdateButtons();
}

int CEntryScreen::SelectedRow() const {
  const QModelIndex current = list_->currentIndex();
  // A current row that is not selected counts as no row (-1).
  return current.isValid() && list_->selectionModel()->isSelected(current) ? current.row() : -1;
}

QString CEntryScreen::CellText(int row, int column) const {
  const CVorgang* entry = EntryAt(row);
  if (!entry) return {};
  CBookData& book = BookData();
  // Name, category and account come straight from the entry. A transfer shows its accounts as
  // "source → target".
  switch (column) {
    case 0: return Text(entry->Bezeichnung);
    case 2: return Text(book.Categories()->Description(entry->KategorieId));
    case 3:
      if (entry->IsTransfer())
        return Text(book.Accounts()->AccountName(entry->SrcKontoId) + " → " + book.Accounts()->AccountName(entry->TarKontoId));
      return Text(book.Accounts()->AccountName(entry->BetrKontoId));
    default: break;
  }
  // The remaining columns come from EntryRowTexts, computed only when one of them is asked for.
  // Column 6 and any other column fall to the note.
  const CEntryRowTexts texts = EntryRowTexts(*entry, *book.Contracts(), listedAccountId_);
  switch (column) {
    case 1: return Text(texts.date);
    case 4: return Text(texts.income);
    case 5: return Text(texts.expense);
    default: return Text(texts.note);
  }
}

QIcon CEntryScreen::RowIcon(int row) const {
  // A row outside the listing gets an empty icon.
  const CVorgang* entry = EntryAt(row);
  return entry ? IconOf(*entry) : QIcon();
}
