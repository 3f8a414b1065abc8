/*
 * The program's main window. A column of buttons opens the working screens, the period and
 * grouping controls choose what the monitoring list shows, and the list displays it. Start-up
 * creates a first book if needed and loads the window's settings from the book's mask data;
 * EndProgram stores book and settings before closing. While code fills the controls, filling_ is
 * set so their change signals neither refill the other month list nor rebuild the list. The five
 * bookkeeping buttons act only through openers_, which also decides whether they are enabled.
 */
#include "ui/MainWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

#include "accounting/screens/AccountScreen.h"
#include "accounting/screens/CategoryScreen.h"
#include "accounting/screens/ContractScreen.h"
#include "accounting/screens/EntryScreen.h"
#include "accounting/screens/MonthClosingScreen.h"
#include "import/screens/ImportRecordsScreen.h"
#include "model/BookData.h"
#include "model/Clock.h"
#include "model/ColorTable.h"
#include "model/FirstBook.h"
#include "model/screens/BookScreen.h"
#include "model/screens/PreselectionScreen.h"
#include "monitoring/MonitoringView.h"
#include "monitoring/screens/MonitoringListModel.h"
#include "monitoring/screens/MonitoringScreen.h"
#include "ui/AboutDialog.h"
#include "ui/Icons.h"
#include "ui/PellwickApplication.h"

namespace {

// The list's background: "aliceblau" of the colour table.
constexpr int kListBackgroundSlot = 23;

// One button of the column: the control id it is registered under and its label.
struct CButtonPlace {
  int id;
  const char* text;
};

// The button column; the bookkeeping buttons are enabled by their openers
// (EnableScreenButtons).
constexpr CButtonPlace kScreenButtons[] = {
    {CMainWindow::kAccountsId, "Konten\nBestandsdaten"},
    {CMainWindow::kEntriesId, "Einnahmen / Ausgaben"},
    {CMainWindow::kContractsId, "regelmäßige Zahlungen \n Verträge"},
    {CMainWindow::kClosingId, "Monatsabschluß"},
    {CMainWindow::kImportId, "Import"},
    {CMainWindow::kMonitoringId, "Konfiguration\nÜberwachung"},
    {CMainWindow::kBooksId, "Buchverwaltung"},
    {CMainWindow::kQuitId, "Programm beenden"},
};

// Help topics of the controls; the three grouping buttons share one.
constexpr CControlDescriptor kMainWindowControls[] = {
    {CMainWindow::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 12201},
    {CMainWindow::kFromId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 12202},
    {CMainWindow::kToId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 12203},
    {CMainWindow::kCurrentMonthId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 12204},
    {CMainWindow::kNoGroupingId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 12205},
    {CMainWindow::kByMonthId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 12205},
    {CMainWindow::kByKindId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 12205},
    {CMainWindow::kRefreshId, ControlKind::Button, FieldType::Text, 0, nullptr, 12206},
    {CMainWindow::kAlwaysRefreshId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 12207},
    {CMainWindow::kAccountsId, ControlKind::Button, FieldType::Text, 0, nullptr, 12208},
    {CMainWindow::kEntriesId, ControlKind::Button, FieldType::Text, 0, nullptr, 12209},
    {CMainWindow::kContractsId, ControlKind::Button, FieldType::Text, 0, nullptr, 12210},
    {CMainWindow::kClosingId, ControlKind::Button, FieldType::Text, 0, nullptr, 12211},
    {CMainWindow::kImportId, ControlKind::Button, FieldType::Text, 0, nullptr, 12212},
    {CMainWindow::kMonitoringId, ControlKind::Button, FieldType::Text, 0, nullptr, 12213},
    {CMainWindow::kBooksId, ControlKind::Button, FieldType::Text, 0, nullptr, 12214},
    {CMainWindow::kQuitId, ControlKind::Button, FieldType::Text, 0, nullptr, 12215},
    {CMainWindow::kAboutId, ControlKind::Button, FieldType::Text, 0, nullptr, 12216},
    {kHelpButtonId, ControlKind::Button, FieldType::Text, 0, nullptr, 13004},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
};

// These buttons are enabled and clicked through openers_; the book, monitoring and quit buttons
// are connected directly.
constexpr int kBookkeepingButtons[] = {CMainWindow::kAccountsId, CMainWindow::kEntriesId, CMainWindow::kContractsId,
                                       CMainWindow::kClosingId, CMainWindow::kImportId};

// && stops at the first false condition, so BookData() is reached only once HasBookData() holds.
bool HasBook() { return HasBookData() && BookData().Database() && BookData().Months() && !BookData().NoBook(); }

// Runs screen S modally over the main window.
template <class S>
CScreenOpener Opens() {
  // The screen lives on the lambda's stack and is destroyed when exec returns.
  return [](QWidget& parent) {
    S screen(&parent);
    screen.exec();
  };
}

// "Bearbeiten" on the month closing screen opens the account or the entry
// screen over it; the closing screen evaluates again afterwards.
CClosingEditOpener ClosingEditOpener(QWidget& parent) {
  // parent is captured by reference, so the returned opener must not be called after parent is
  // gone. A screenId matching neither screen does nothing.
  return [&parent](const CClosingEditRequest& request) {
    if (request.screenId == kAccountScreenId) {
      CAccountScreen screen(&parent);
      screen.SelectOnOpening(request.postenId, request.monthId);
      screen.exec();
    }
    if (request.screenId == kEntryScreenId) {
      CEntryScreen screen(&parent);
      screen.SelectOnOpening(request.postenId);
      screen.exec();
    }
  };
}

// The bookkeeping screens the program opens from buttons 1000 to 1003 and
// the import (1408).
CScreenOpeners ProgramScreenOpeners() {
  // Only the five ids of kBookkeepingButtons receive openers here.
  CScreenOpeners openers;
  openers[CMainWindow::kAccountsId] = Opens<CAccountScreen>();
  openers[CMainWindow::kEntriesId] = Opens<CEntryScreen>();
  openers[CMainWindow::kContractsId] = [](QWidget& parent) {
    // The contract screen gets a callback that opens the category screen modally over the same
    // parent.
    CContractScreen screen({}, [&parent] { Opens<CCategoryScreen>()(parent); }, &parent);
    screen.exec();
  };
  openers[CMainWindow::kClosingId] = [](QWidget& parent) {
    CMonthClosingScreen screen(ClosingEditOpener(parent), &parent);
    screen.exec();
  };
  openers[CMainWindow::kImportId] = [](QWidget& parent) {
    CImportRecordsScreen screen({}, &parent);
    screen.exec();
  };
  return openers;
}

}  // namespace

// The controls are created and registered first, because NameControls and ConnectControls look
// them up by id. Settings and the list are filled later, in InitDialog.
CMainWindow::CMainWindow(IPreselectionChoice* preselection, QWidget* parent)
    : CDialogBase(kMainWindowId, parent),
      preselection_(preselection),
      monitoring_(new CMonitoringListModel(this)) {
  setWindowTitle("Pellwick");
  resize(780, 532);
  SetEscapeCloses(false);
  CreateButtons();
  CreatePeriodControls();
  CreateList();
  NameControls();
  ConnectControls();
  // The bookkeeping screens are wired by their openers (tests replace them
  // through SetScreenOpeners); a button without a screen stays disabled.
  openers_ = ProgramScreenOpeners();
  EnableScreenButtons();
}

CMainWindow::~CMainWindow() = default;

void CMainWindow::CreateButtons() {
  // The tops run 12, 64, 116, 168, 220, 282, 334 and 396. The last button ends at 442, clear of
  // the help and info buttons at 490.
  int top = 12;
  for (const CButtonPlace& place : kScreenButtons) {
    auto* button = new QPushButton(QString::fromUtf8(place.text), this);
    button->setGeometry(12, top, 170, 46);
    // Without this, a focused button would become the default and fire on Return.
    button->setAutoDefault(false);
    RegisterControl(place.id, button);
    top += place.id == CMainWindow::kImportId || place.id == CMainWindow::kBooksId ? 62 : 52;
  }
  CreateHelpButton()->setGeometry(12, 490, 82, 30);
  auto* about = new QPushButton(InfoIcon(), "Info", this);
  about->setGeometry(100, 490, 82, 30);
  about->setAutoDefault(false);
  RegisterControl(kAboutId, about);
}

void CMainWindow::CreatePeriodControls() {
  auto* period = new QGroupBox("Zeitraum", this);
  period->setGeometry(196, 8, 360, 84);
  auto* current = new QCheckBox("aktueller Monat", this);
  current->setGeometry(206, 28, 140, 22);
  RegisterControl(kCurrentMonthId, current);
  auto* fromLabel = new QLabel("von", this);
  fromLabel->setGeometry(206, 58, 28, 24);
  auto* from = new QComboBox(this);
  from->setGeometry(234, 58, 140, 24);
  // Registers the label with the combo box it names.
  RegisterLabelled(kFromId, from, fromLabel);
  auto* toLabel = new QLabel("bis", this);
  toLabel->setGeometry(382, 58, 24, 24);
  auto* to = new QComboBox(this);
  to->setGeometry(406, 58, 140, 24);
  RegisterLabelled(kToId, to, toLabel);

  auto* grouping = new QGroupBox("gruppiert nach", this);
  grouping->setGeometry(564, 8, 204, 84);
  // The radios are children of the window, not of the group box, so this group is what makes them
  // exclusive.
  auto* group = new QButtonGroup(this);
  const std::pair<int, const char*> radios[] = {
      {kNoGroupingId, "keine Gruppierung"}, {kByMonthId, "Monaten"}, {kByKindId, "Überwachungsstyp"}};
  // Below the group's title, clear of its frame.
  int top = 30;
  for (const auto& [id, text] : radios) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), this);
    radio->setGeometry(574, top, 190, 20);
    group->addButton(radio);
    RegisterControl(id, radio);
    top += 20;
  }
  auto* refresh = new QPushButton("aktualisieren", this);
  refresh->setGeometry(196, 100, 120, 28);
  refresh->setAutoDefault(false);
  RegisterControl(kRefreshId, refresh);
  auto* always = new QCheckBox("immer aktualisieren", this);
  always->setGeometry(330, 103, 180, 22);
  RegisterControl(kAlwaysRefreshId, always);
}

void CMainWindow::CreateList() {
  list_ = new QListView(this);
  list_->setGeometry(196, 136, 572, 384);
  list_->setModel(monitoring_);
  // The delegate is parented to list_, which deletes it.
  list_->setItemDelegate(new CMonitoringRowDelegate(list_));
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);
  RegisterControl(kListId, list_);
}

void CMainWindow::NameControls() {
  list_->setAccessibleName("Überwachung");
}

void CMainWindow::SetScreenOpeners(CScreenOpeners openers) {
  openers_ = std::move(openers);
  EnableScreenButtons();
}

void CMainWindow::EnableScreenButtons() {
  for (int id : kBookkeepingButtons) {
    // A button without an opener is disabled through DisableComingLater. One with an opener is
    // enabled and its tooltip cleared.
    if (openers_.count(id) == 0) {
      DisableComingLater(id);
      continue;
    }
    EnableControl(id, true);
    Control(id)->setToolTip(QString());
  }
}

void CMainWindow::ConnectControls() {
  for (int id : kBookkeepingButtons)
    connect(ControlAs<QPushButton>(id), &QPushButton::clicked, this, [this, id] { OpenBookkeepingScreen(id); });
  connect(ControlAs<QPushButton>(kBooksId), &QPushButton::clicked, this, &CMainWindow::OpenBookScreen);
  connect(ControlAs<QPushButton>(kMonitoringId), &QPushButton::clicked, this, &CMainWindow::OpenMonitoringScreen);
  connect(ControlAs<QPushButton>(kQuitId), &QPushButton::clicked, this, &CMainWindow::EndProgram);
  connect(ControlAs<QPushButton>(kRefreshId), &QPushButton::clicked, this, &CMainWindow::RebuildMonitoring);
  connect(ControlAs<QPushButton>(kAboutId), &QPushButton::clicked, this, [this] {
    CAboutDialog about(this);
    about.exec();
  });
  // These fire as well when code refills the combo boxes; the handlers return early while filling_
  // is set.
  connect(ControlAs<QComboBox>(kFromId), &QComboBox::currentIndexChanged, this, &CMainWindow::FromChanged);
  connect(ControlAs<QComboBox>(kToId), &QComboBox::currentIndexChanged, this, &CMainWindow::ToChanged);
  connect(ControlAs<QCheckBox>(kCurrentMonthId), &QCheckBox::toggled, this, &CMainWindow::CurrentMonthToggled);
  connect(ControlAs<QCheckBox>(kAlwaysRefreshId), &QCheckBox::toggled, this, [this](bool on) {
    // Turning the option on rebuilds at once unless the settings are being filled.
    if (on && !filling_) RebuildMonitoring();
  });
  for (int id : {kNoGroupingId, kByMonthId, kByKindId})
    connect(ControlAs<QRadioButton>(id), &QRadioButton::toggled, this, [this](bool on) {
      // toggled fires for the radio being unchecked as well; only the newly checked one refreshes.
      if (on) RefreshIfAlways();
    });
  // A row click is passed to the model by row number.
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { monitoring_->ClickRow(index.row()); });
}

void CMainWindow::InitDialog() {
  BindControls(kMainWindowControls);
  // The list background comes from slot 23 of the colour table.
  const CColor background = ProcessColorTable().Color(kListBackgroundSlot);
  QPalette palette = list_->palette();
  palette.setColor(QPalette::Base, QColor(background.red, background.green, background.blue));
  list_->setPalette(palette);
  RunStartUpDuties();
}

// The first book is created before the check, so a fresh database can still reach the full
// start-up. Without a book the controls get defaults for today's month and the list stays empty.
void CMainWindow::RunStartUpDuties() {
  CreateFirstBookIfNone();
  if (!HasBook()) {
    // Without a database or a book only the book screen can help.
    ShowSettings(DefaultMainWindowSettings(TodayMonthId()));
    return;
  }
  // The built-in monitoring rules came with loading the book.
  RunGuarded([] { BookData().CurrentMonthAtStart(); });
  // Entries are linked to the contracts before the list is built from them.
  RelinkContractEntries();
  LoadSettings();
  RebuildMonitoring();
}

void CMainWindow::CreateFirstBookIfNone() {
  // A book is created only when a database exists but holds no book.
  if (!HasBookData() || !BookData().Database() || !BookData().NoBook()) return;
  if (!preselection_) {
    // Without an injected choice, the window owns a screen-based one and keeps it for later use.
    preselectionScreen_ = std::make_unique<CPreselectionScreenChoice>(this);
    preselection_ = preselectionScreen_.get();
  }
  RunGuarded([this] { CreateFirstBook(BookData(), *preselection_); });
}

void CMainWindow::RelinkContractEntries() {
  CBookData& book = BookData();
  // Linking needs both lists; if either is missing, nothing is linked.
  if (book.Entries() && book.Contracts()) book.Entries()->LinkContracts(*book.Contracts());
}

void CMainWindow::LoadSettings() {
  CBookData& book = BookData();
  book.MaskData()->Load(*book.Database(), book.CurrentBookId());
  // The settings record belongs to the book's current month.
  ShowSettings(ReadMainWindowSettings(MainWindowRecord(*book.MaskData(), book.Book().AktMonatId)));
}

void CMainWindow::ShowSettings(const CMainWindowSettings& settings) {
  // filling_ keeps the change signals raised below from refilling the other list or rebuilding the
  // monitoring list.
  filling_ = true;
  FillPeriodLists(settings.firstMonthId, settings.lastMonthId);
  SetChecked(kCurrentMonthId, settings.currentMonthOnly != 0);
  EnableControl(kFromId, settings.currentMonthOnly == 0);
  EnableControl(kToId, settings.currentMonthOnly == 0);
  // Grouping 2 checks "by kind", 1 checks "by month", and any other value checks "no grouping".
  const int radio = settings.grouping == 2 ? kByKindId : settings.grouping == 1 ? kByMonthId : kNoGroupingId;
  SetChecked(radio, true);
  SetChecked(kAlwaysRefreshId, settings.alwaysRefresh != 0);
  filling_ = false;
}

void CMainWindow::FillPeriodLists(int firstMonthId, int lastMonthId) {
  if (!HasBook()) return;
  const CHaushaltsbuchRow& book = BookData().Book();
  const CMonatList& months = *BookData().Months();
  // The from list must be settled first, because the to list is built from the month read back
  // from fromChoice_.
  fromChoice_ = ::FillMonthChoice(months, book.FirstLoadMonatId, book.LastLoadMonatId, book.AktMonatId);
  SelectMonthChoice(fromChoice_, firstMonthId);
  const int from = ReadMonthChoice(fromChoice_);
  toChoice_ = RefillBisChoice(months, from, book.LastLoadMonatId, lastMonthId);
  SelectMonthChoice(toChoice_, lastMonthId);
  FillMonthChoice(kFromId, fromChoice_);
  FillMonthChoice(kToId, toChoice_);
}

int CMainWindow::ChosenMonth(int controlId, const CMonthChoice& choice) const {
  // A copy is changed, so the stored choice keeps its own selection.
  CMonthChoice shown = choice;
  shown.selected = SelectedIndex(controlId);
  return ReadMonthChoice(shown);
}

void CMainWindow::FromChanged() {
  if (filling_ || !HasBook()) return;
  const CHaushaltsbuchRow& book = BookData().Book();
  // The to month is read before the to list is rebuilt, so the user's choice is passed on as the
  // month to keep.
  const int to = ChosenMonth(kToId, toChoice_);
  fromChoice_.selected = SelectedIndex(kFromId);
  // Refilling the to combo emits currentIndexChanged. Without filling_, ToChanged would run and
  // refill the from list in turn.
  filling_ = true;
  toChoice_ = RefillBisChoice(*BookData().Months(), ReadMonthChoice(fromChoice_), book.LastLoadMonatId, to);
  FillMonthChoice(kToId, toChoice_);
  filling_ = false;
  RefreshIfAlways();
}

void CMainWindow::ToChanged() {
  if (filling_ || !HasBook()) return;
  const CHaushaltsbuchRow& book = BookData().Book();
  const int from = ChosenMonth(kFromId, fromChoice_);
  toChoice_.selected = SelectedIndex(kToId);
  filling_ = true;
  // This mirrors FromChanged: the from list is rebuilt from the new to month, preferring the from
  // month chosen before.
  fromChoice_ = RefillVonChoice(*BookData().Months(), ReadMonthChoice(toChoice_), book.FirstLoadMonatId, from);
  FillMonthChoice(kFromId, fromChoice_);
  filling_ = false;
  RefreshIfAlways();
}

void CMainWindow::CurrentMonthToggled() {
  // With "current month" checked, the from and to lists are disabled and MonitoringPeriod uses the
  // book's current month instead.
  const bool only = IsChecked(kCurrentMonthId);
  EnableControl(kFromId, !only);
  EnableControl(kToId, !only);
  if (!filling_) RefreshIfAlways();
}

void CMainWindow::RefreshIfAlways() {
  if (!filling_ && IsChecked(kAlwaysRefreshId)) RebuildMonitoring();
}

CMainWindowSettings CMainWindow::Settings() const {
  CMainWindowSettings settings;
  settings.firstMonthId = ChosenMonth(kFromId, fromChoice_);
  settings.lastMonthId = ChosenMonth(kToId, toChoice_);
  settings.grouping = MonitoringGrouping(IsChecked(kByKindId), IsChecked(kByMonthId));
  // The flags are stored as 1 or 0.
  settings.alwaysRefresh = IsChecked(kAlwaysRefreshId) ? 1 : 0;
  settings.currentMonthOnly = IsChecked(kCurrentMonthId) ? 1 : 0;
  return settings;
}

void CMainWindow::RebuildMonitoring() {
  // Without a book or reports the list is emptied rather than left showing old rows.
  if (!HasBook() || !BookData().Reports()) {
    monitoring_->Clear();
    return;
  }
  CBookData& book = BookData();
  const CMainWindowSettings settings = Settings();
  const CMonitoringPeriod period = MonitoringPeriod(settings.currentMonthOnly != 0, book.Book().AktMonatId,
                                                    settings.firstMonthId, settings.lastMonthId);
  monitoring_->Rebuild(*book.Reports(), book.MonthCollections(), period, settings.grouping);
}

void CMainWindow::OpenBookScreen() {
  {
    CBookScreen screen(this);
    screen.exec();
  }
  // The book screen may leave no book at all, so the list is emptied.
  if (!HasBook()) {
    monitoring_->Clear();
    return;
  }
  RelinkContractEntries();
  // A failing load is handled by RunGuarded and does not stop the refresh below.
  RunGuarded([this] { LoadSettings(); });
  AfterWorkingScreen();
}

void CMainWindow::OpenMonitoringScreen() {
  if (!HasBook()) return;
  {
    CMonitoringScreen screen(this);
    screen.exec();
  }
  AfterWorkingScreen();
}

void CMainWindow::OpenBookkeepingScreen(int buttonId) {
  const auto opener = openers_.find(buttonId);
  // A button without an opener, or with no book open, does nothing.
  if (opener == openers_.end() || !HasBook()) return;
  opener->second(*this);
  AfterBookkeepingScreen(buttonId);
}

void CMainWindow::AfterBookkeepingScreen(int buttonId) {
  if (!HasBook()) {
    monitoring_->Clear();
    return;
  }
  // The contract screen may have dropped or replaced contract records the
  // entries still point at.
  if (buttonId == kContractsId || buttonId == kImportId) RelinkContractEntries();
  AfterWorkingScreen();
}

void CMainWindow::AfterWorkingScreen() {
  // Without "immer aktualisieren" the list keeps its old rows until "aktualisieren" is clicked.
  if (IsChecked(kAlwaysRefreshId)) RebuildMonitoring();
}

void CMainWindow::EndProgram() {
  // Once done() has run, later close requests store nothing again.
  if (ended_) return;
  // A failing store is shown and the window stays open: closing now would
  // lose what the store could not write.
  if (!RunGuarded([this] {
        StoreBook();
        StoreSettings();
      }))
    return;
  // ended_ is set only after both stores succeeded.
  ended_ = true;
  done(QDialog::Accepted);
}

void CMainWindow::StoreBook() {
  if (!HasBook()) return;
  // The current book is saved under its own id.
  BookData().SaveCurrentBook(BookData().CurrentBookId());
}

void CMainWindow::StoreSettings() {
  if (!HasBook()) return;
  CBookData& book = BookData();
  // The settings are written into the current month's record before the mask data goes to the
  // database.
  WriteMainWindowSettings(Settings(), MainWindowRecord(*book.MaskData(), book.Book().AktMonatId));
  book.MaskData()->Store(*book.Database(), book.CurrentBookId());
}

void CMainWindow::closeEvent(QCloseEvent* event) {
  // The close event is ignored, so every close goes through EndProgram; the window closes via
  // done() only when storing succeeds.
  event->ignore();
  EndProgram();
}

// Escape and other cancels never close the main window.
void CMainWindow::reject() {}
