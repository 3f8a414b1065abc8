/*
 * The import records dialog places its controls at fixed positions, binds them to descriptors in
 * InitDialog and opens a CImportRecordsSession, which reads the import files and holds both the
 * settings and the filtered rows. Control changes are written into the session's settings and
 * followed by a refilter or a new read. The list model pulls its rows, cells, icons and colours
 * from the session through RowRecord each time it is reset. Sub-screens are reached through an
 * opener table, whose gaps the constructor fills with program defaults. The showing_ flag stops
 * handlers from writing values back while settings are being displayed. Closing stores the
 * session, and the dialog closes only when that succeeds.
 */
#include "import/screens/ImportRecordsScreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <array>

#include "accounting/screens/CategoryScreen.h"
#include "import/ImportPacket.h"
#include "import/ImportTexts.h"
#include "import/rules/ImportRegel.h"
#include "import/rules/RuleScreenValues.h"
#include "import/rules/RulesMadeByProgram.h"
#include "import/screens/FormatScreen.h"
#include "import/screens/RecordListColumns.h"
#include "import/screens/RuleListScreen.h"
#include "import/screens/RuleScreen.h"
#include "import/screens/TransferScreen.h"
#include "import/transfer/ImportRecord.h"
#include "import/transfer/RecordStatus.h"
#include "model/BookData.h"
#include "model/DebugLog.h"
#include "model/screens/CurrentMonthScreen.h"
#include "ui/EditExt.h"
#include "ui/FileChoice.h"
#include "ui/PellwickApplication.h"
#include "ui/PeriodChoice.h"
#include "ui/RowDelegate.h"
#include "ui/ScreenPlacing.h"
#include "ui/ScreenRowsModel.h"

namespace {

// InitDialog binds this table to the controls registered by CreateControls. A std::array with more
// initialisers than 17 would not compile, and one with fewer would value-initialise the rest.
constexpr std::array<CControlDescriptor, 17> kImportControls = {{
    {CImportRecordsScreen::kWholeRangeId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 28401},
    {CImportRecordsScreen::kFromId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 28402},
    {CImportRecordsScreen::kToId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 28402},
    {CImportRecordsScreen::kSingleFileId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 28403},
    {CImportRecordsScreen::kFolderId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 28403},
    {CImportRecordsScreen::kPathId, ControlKind::Edit, FieldType::Text, 0, "Importdatei oder Verzeichnis", 28404},
    {CImportRecordsScreen::kChoosePathId, ControlKind::Button, FieldType::Text, 0, "Datei oder Verzeichnis auswählen",
     28404},
    {CImportRecordsScreen::kFormatId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 28405},
    {CImportRecordsScreen::kEditFormatsId, ControlKind::Button, FieldType::Text, 0, nullptr, 28406},
    {CImportRecordsScreen::kShowImportedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 28407},
    {CImportRecordsScreen::kShowAssignedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 28407},
    {CImportRecordsScreen::kShowUnassignedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 28407},
    {CImportRecordsScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 28408},
    {CImportRecordsScreen::kReadAgainId, ControlKind::Button, FieldType::Text, 0, nullptr, 28409},
    {CImportRecordsScreen::kTransferId, ControlKind::Button, FieldType::Text, 0, nullptr, 28410},
    {CImportRecordsScreen::kReloadId, ControlKind::Button, FieldType::Text, 0, "Nachladen", 28411},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// A folder choice starts at the process's current directory. A cancelled or failed file choice
// (negative return) gives nullopt. Otherwise directory and file name are joined with '/'.
std::optional<std::string> ProgramPathChoice(QWidget& parent, bool folder) {
  if (folder) return ChooseFolder(&parent, QDir::currentPath().toStdString());
  CChosenFile chosen;
  // CSV exports, CAMT statements and the ZIP archives banks pack them in.
  if (ChooseFile(&parent, "csv xml zip sta mta txt", {}, false, chosen) < 0) return std::nullopt;
  return chosen.directory + "/" + chosen.fileName;
}

// The rule screen gets the current import packet. Only a result of 1 counts as saved.
bool ProgramRuleScreen(QWidget& parent, CImportRegelData& rule, CImportRecord& record, CImportRecord* assigning) {
  CRuleScreen screen({&rule, &record, assigning, CurrentImportPacket()}, &parent);
  screen.exec();
  return screen.Result() == 1;
}

// Without a current import packet no transfer screen opens and false is returned.
bool ProgramTransferScreen(QWidget& parent, CImportRecord& record, const CImportScreenOpeners& openers) {
  CImportPacket* packet = CurrentImportPacket();
  if (packet == nullptr) return false;
  CTransferScreenOpeners transferOpeners;
  if (openers.ruleScreen)
    transferOpeners.ruleScreen = [&openers](QWidget& over, CImportRegelData& rule, CImportRecord& shown) {
      openers.ruleScreen(over, rule, shown, &shown);
    };
  transferOpeners.ruleList = openers.ruleList;
  transferOpeners.categoryScreen = [](QWidget& over) {
    CCategoryScreen categories(&over);
    categories.exec();
  };
  CTransferScreen screen(record, *packet, std::move(transferOpeners), &parent);
  return screen.exec() == QDialog::Accepted;
}

// Asks the transfer screen about each record the transfer test found
// something to say about.
class CScreenConfirmation final : public ITransferConfirmation {
 public:
  CScreenConfirmation(QWidget& parent, const CImportScreenOpeners& openers) : parent_(parent), openers_(openers) {}
  bool Confirm(CImportRecord& record, int) override { return openers_.transferScreen(parent_, record); }

 private:
  QWidget& parent_;
  const CImportScreenOpeners& openers_;
};

}  // namespace

// transferScreen is left out here because it needs the screen's own completed openers; the
// constructor adds it.
CImportScreenOpeners ProgramImportOpeners() {
  CImportScreenOpeners openers;
  openers.choosePath = ProgramPathChoice;
  openers.ruleScreen = ProgramRuleScreen;
  openers.ruleList = [](QWidget& parent) {
    CRuleListScreen screen(CurrentImportPacket(), &parent);
    screen.exec();
  };
  openers.formatScreen = [](QWidget& parent, CImportRecordsSession& session) {
    const CImportRecordsSession::CFormatScreenTarget target = session.FormatScreenTarget();
    // The format screen edits the session's packet, not the current one, and opens on the file and
    // format given by FormatScreenTarget.
    CFormatScreen screen({target.filePath, target.formatId, &session.Packet()}, &parent);
    screen.exec();
  };
  return openers;
}

CImportRecordsScreen::CImportRecordsScreen(CImportScreenOpeners openers, QWidget* parent)
    : CDialogBase(kImportRecordsScreenId, parent), openers_(std::move(openers)) {
  // Openers the caller supplies take precedence. Only empty ones are filled with the program
  // defaults.
  const CImportScreenOpeners program = ProgramImportOpeners();
  if (!openers_.choosePath) openers_.choosePath = program.choosePath;
  if (!openers_.formatScreen) openers_.formatScreen = program.formatScreen;
  if (!openers_.ruleList) openers_.ruleList = program.ruleList;
  if (!openers_.ruleScreen) openers_.ruleScreen = program.ruleScreen;
  if (!openers_.transferScreen)
    openers_.transferScreen = [this](QWidget& over, CImportRecord& record) {
      return ProgramTransferScreen(over, record, openers_);
    };
  setWindowTitle(QString::fromUtf8("Importdatensätze"));
  resize(860, 626);
  CreateControls();
  ConnectControls();
}

CImportRecordsScreen::~CImportRecordsScreen() = default;

void CImportRecordsScreen::CreateControls() {
  CreateFilterControls();
  CreateFileControls();
  CreateList();
  CreateButtons();
}

void CImportRecordsScreen::CreateFilterControls() {
  // The month lists are wide enough for the longest month ("September 2026").
  Placed(new QGroupBox("Zeitraum", this), 10, 6, 340, 96);
  auto* whole = Placed(new QCheckBox("gesamter Monatsbereich", this), 20, 26, 170, 22);
  RegisterControl(kWholeRangeId, whole);
  Placed(CreateCurrentMonthButton(*this, [this] { FillList(); }), 210, 24, 110, 26);
  auto* from = Placed(new QComboBox(this), 50, 66, 130, 24);
  RegisterLabelled(kFromId, from, LabelFor(this, "von", from, 20, 66, 30));
  auto* to = Placed(new QComboBox(this), 212, 66, 130, 24);
  RegisterLabelled(kToId, to, LabelFor(this, "bis", to, 188, 66, 24));
  // period_ manages the two month lists through their ids; TakeFilter and ShowSettings read and
  // fill them through it.
  period_ = new CPeriodChoice(*this, kFromId, kToId);

  const std::array<std::pair<int, const char*>, 3> shows = {{{kShowImportedId, "schon importierte Datensätze anzeigen"},
                                                             {kShowAssignedId, "zugeordnete Datensätze anzeigen"},
                                                             {kShowUnassignedId,
                                                              "nicht zugeordnete Datensätze anzeigen"}}};
  int top = 112;
  // The three boxes are stacked 24 px apart, at y 112, 136 and 160.
  for (const auto& [id, text] : shows) {
    RegisterControl(id, Placed(new QCheckBox(QString::fromUtf8(text), this), 20, top, 290, 22));
    top += 24;
  }
}

void CImportRecordsScreen::CreateFileControls() {
  Placed(new QGroupBox("Importdatei", this), 360, 6, 490, 176);
  auto* single = Placed(new QRadioButton(QString::fromUtf8("Datei auswählen"), this), 370, 26, 150, 22);
  auto* folder = Placed(new QRadioButton("alle Datein im Verzeichnis", this), 530, 26, 220, 22);
  // QButtonGroup is exclusive by default, so checking one mode button unchecks the other.
  auto* mode = new QButtonGroup(this);
  mode->addButton(single);
  mode->addButton(folder);
  RegisterControl(kSingleFileId, single);
  RegisterControl(kFolderId, folder);
  auto* path = Placed(new CEditExt(this), 370, 56, 430, 26);
  path->setAccessibleName("Importdatei");
  RegisterControl(kPathId, path);
  const QIcon openIcon = QIcon::fromTheme("document-open");
  // The ". . ." text is shown only when the theme provides no open icon.
  auto* choose = Placed(new QPushButton(openIcon, openIcon.isNull() ? ". . ." : "", this), 806, 54, 34, 30);
  choose->setAutoDefault(false);
  choose->setAccessibleName(QString::fromUtf8("Datei auswählen"));
  RegisterControl(kChoosePathId, choose);
  auto* format = Placed(new QComboBox(this), 440, 96, 220, 24);
  RegisterLabelled(kFormatId, format, LabelFor(this, "Format", format, 370, 96, 60));
  auto* editFormats = Placed(new QPushButton("Formate bearbeiten", this), 670, 94, 170, 28);
  editFormats->setAutoDefault(false);
  RegisterControl(kEditFormatsId, editFormats);
}

void CImportRecordsScreen::CreateList() {
  model_ = new CScreenRowsModel(
      RecordListColumns({28, 300, 70, 70, 80, 100, 110}),
      [this] { return session_ ? static_cast<int>(session_->Rows().size()) : 0; },
      [this](int row, int column) {
        // RowRecord returns null for rows without a record, and those rows get empty cells.
        const CImportRecord* record = RowRecord(row);
        return record != nullptr ? RecordListCell(*record, column) : QString();
      },
      this, [this](int row) {
        const CImportRecord* record = RowRecord(row);
        return record != nullptr ? RecordListImage(*record) : QIcon();
      });
  model_->SetRowColour([this](int row) {
    const CImportRecord* record = RowRecord(row);
    const int colour = record != nullptr ? RecordStatusColour(*record) : kNoColour;
    // kNoColour is passed on as 0.
    return colour == kNoColour ? 0 : colour;
  });
  list_ = Placed(new QTreeView(this), 10, 190, 840, 330);
  model_->ShowIn(*list_);
  list_->setItemDelegate(new CRowDelegate(list_));
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setAccessibleName(QString::fromUtf8("Importdatensätze"));
  RegisterControl(kListId, list_);
}

void CImportRecordsScreen::CreateButtons() {
  PlaceButtonRow(*this,
                 {{kReadAgainId, "Datei(en)\n neu einlesen"},
                  {kTransferId, "Import \ndurchführen"},
                  {kRulesId, "Import-Regeln\nbearbeiten"},
                  {kReloadId, "Reload"},
                  {kCloseId, "Schließen"}},
                 536, 50, {});
  // The help button sits at x 760 on the same row as the button row at y 536.
  CreateHelpButton()->setGeometry(760, 536, 90, 50);
  status_ = Placed(new QLabel(this), 10, 594, 840, 22);
  status_->setAccessibleName("Statuszeile");
  // The status text can be selected, so a transfer summary can be copied.
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CImportRecordsScreen::ConnectControls() {
  connect(ControlAs<QPushButton>(kReadAgainId), &QPushButton::clicked, this, &CImportRecordsScreen::ReadAgain);
  connect(ControlAs<QPushButton>(kTransferId), &QPushButton::clicked, this, &CImportRecordsScreen::Transfer);
  connect(ControlAs<QPushButton>(kRulesId), &QPushButton::clicked, this, &CImportRecordsScreen::EditRules);
  connect(ControlAs<QPushButton>(kReloadId), &QPushButton::clicked, this, &CImportRecordsScreen::Reload);
  connect(ControlAs<QPushButton>(kCloseId), &QPushButton::clicked, this, &CImportRecordsScreen::reject);
  connect(ControlAs<QPushButton>(kChoosePathId), &QPushButton::clicked, this, &CImportRecordsScreen::ChoosePath);
  connect(ControlAs<QPushButton>(kEditFormatsId), &QPushButton::clicked, this, &CImportRecordsScreen::EditFormats);
  // currentIndexChanged also fires when ShowFormats clears and refills the list. FormatChosen
  // relies on showing_ to ignore those changes.
  connect(ControlAs<QComboBox>(kFormatId), &QComboBox::currentIndexChanged, this,
          &CImportRecordsScreen::FormatChosen);
  // toggled fires on both check and uncheck, so this one connection covers switching either way.
  connect(ControlAs<QRadioButton>(kFolderId), &QRadioButton::toggled, this, &CImportRecordsScreen::ModeChosen);
  connect(ControlAs<CEditExt>(kPathId), &QLineEdit::editingFinished, this, [this] {
    // Stores the path only when editing finishes. Reading does not wait for this, since ReadAgain
    // takes the edit's text itself.
    if (session_) session_->Settings().path = ControlText(kPathId).toStdString();
  });
  // Runs on every keystroke, so the read-again button follows the typed text.
  connect(ControlAs<CEditExt>(kPathId), &QLineEdit::textChanged, this, &CImportRecordsScreen::EnableReadAgain);
  for (int id : {kWholeRangeId, kShowImportedId, kShowAssignedId, kShowUnassignedId})
    connect(ControlAs<QCheckBox>(id), &QCheckBox::toggled, this, &CImportRecordsScreen::TakeFilter);
  period_->OnChanged([this] { TakeFilter(); });
  connect(list_, &QTreeView::doubleClicked, this,
          [this](const QModelIndex& index) { OpenTransferScreen(index.row()); });
  connect(list_, &QTreeView::customContextMenuRequested, this, &CImportRecordsScreen::ShowContextMenu);
}

void CImportRecordsScreen::InitDialog() {
  // Binding comes first because everything below works on the controls by id.
  BindControls(kImportControls);
  EnableOpenerButtons();
  BookData().DebugLog().Write("Init Importmaske");
  // Session creation, showing settings and the first read all run guarded. ShowFormats runs again
  // after ReadFiles because the read may add a format.
  const bool opened = RunGuarded([this] {
    session_ = std::make_unique<CImportRecordsSession>(BookData());
    ShowSettings();
    session_->ReadFiles();
    // Reading a CAMT file for the first time makes its format.
    ShowFormats();
  });
  if (!opened) {
    // closed_ is set so that the reject path skips storing the half-made session. The queued call
    // closes the dialog only after InitDialog has returned.
    closed_ = true;
    QMetaObject::invokeMethod(this, [this] { QDialog::reject(); }, Qt::QueuedConnection);
    return;
  }
  FillList();
}

// Without a file or folder there is nothing to read again.
void CImportRecordsScreen::EnableReadAgain() {
  const bool enabled = HasFileToRead(ControlText(kPathId).toStdString());
  EnableControl(kReadAgainId, enabled);
  // The tool tip says why the button is disabled and is cleared once it is enabled.
  Control(kReadAgainId)->setToolTip(enabled ? QString() : QString::fromUtf8(kTextNoFileChosen.data()));
}

void CImportRecordsScreen::EnableOpenerButtons() {
  // Missing openers leave their buttons disabled as coming later.
  if (!openers_.formatScreen) DisableComingLater(kEditFormatsId);
  if (!openers_.ruleList) DisableComingLater(kRulesId);
}

void CImportRecordsScreen::ShowSettings() {
  // std::exchange saves the previous flag, so nested calls (ShowFormats and ShowMode inside
  // ShowSettings) do not clear the outer call's guard when they finish.
  const bool was = std::exchange(showing_, true);
  const CImportScreenSettings& settings = session_->Settings();
  SetChecked(kWholeRangeId, settings.wholeRange != 0);
  period_->Fill(settings.firstMonthId, settings.lastMonthId);
  // A whole-range filter makes the month lists irrelevant, so they are disabled.
  period_->SetEnabled(settings.wholeRange == 0);
  SetChecked(kShowImportedId, settings.showImported != 0);
  SetChecked(kShowAssignedId, settings.showAssigned != 0);
  SetChecked(kShowUnassignedId, settings.showUnassigned != 0);
  SetControlText(kPathId, Utf8(settings.path));
  EnableReadAgain();
  ShowFormats();
  ShowMode();
  showing_ = was;
}

void CImportRecordsScreen::ShowFormats() {
  const bool was = std::exchange(showing_, true);
  auto* formats = ControlAs<QComboBox>(kFormatId);
  formats->clear();
  for (const std::string& name : session_->FormatChoices()) formats->addItem(Utf8(name));
  CImportScreenSettings& settings = session_->Settings();
  // An index beyond the list is reset to 0 and written back to the settings; for example index 5
  // with 3 choices becomes 0.
  if (settings.formatIndex >= formats->count()) settings.formatIndex = 0;
  formats->setCurrentIndex(settings.formatIndex);
  showing_ = was;
}

// Folder mode chooses the format of each file by its name.
void CImportRecordsScreen::ShowMode() {
  const bool was = std::exchange(showing_, true);
  const bool folder = session_->Settings().folderMode != 0;
  SetChecked(folder ? kFolderId : kSingleFileId, true);
  // In folder mode the format list is forced to its first entry and disabled, because each file's
  // format comes from its name.
  if (folder) SelectIndex(kFormatId, 0);
  EnableControl(kFormatId, !folder);
  showing_ = was;
}

void CImportRecordsScreen::TakeFilter() {
  // Returns while settings are being shown or when there is no session. All filter values are read
  // together, so any single toggle stores the full filter.
  if (showing_ || !session_) return;
  CImportScreenSettings& settings = session_->Settings();
  settings.wholeRange = IsChecked(kWholeRangeId) ? 1 : 0;
  settings.firstMonthId = period_->FromMonth();
  settings.lastMonthId = period_->ToMonth();
  settings.showImported = IsChecked(kShowImportedId) ? 1 : 0;
  settings.showAssigned = IsChecked(kShowAssignedId) ? 1 : 0;
  settings.showUnassigned = IsChecked(kShowUnassignedId) ? 1 : 0;
  period_->SetEnabled(settings.wholeRange == 0);
  session_->Refilter();
  FillList();
}

void CImportRecordsScreen::FormatChosen(int index) {
  if (showing_ || !session_) return;
  // Index -1, which a cleared list reports, is stored as 0. A new format means the files are read
  // again with it.
  session_->Settings().formatIndex = std::max(0, index);
  ReadAgain();
}

void CImportRecordsScreen::ModeChosen(bool folder) {
  if (showing_ || !session_) return;
  session_->SetFolderMode(folder);
  // ShowMode may select index 0 under its own showing_ guard, so switching modes does not trigger
  // a read by itself.
  ShowMode();
}

QString CImportRecordsScreen::StatusLine() const { return status_->text(); }

CImportRecord* CImportRecordsScreen::RowRecord(int row) const { return session_ ? session_->RowRecord(row) : nullptr; }

void CImportRecordsScreen::FillList() {
  // Resetting the model makes the view fetch row count and cells from the session again.
  model_->Reset();
}

void CImportRecordsScreen::ReadAgain() {
  if (!session_) return;
  // The edit's current text is used whether or not editingFinished has fired.
  session_->Settings().path = ControlText(kPathId).toStdString();
  SetWaitCursor(true);
  RunGuarded([this] {
    session_->ReadFiles();
    ShowFormats();
  });
  // RunGuarded contains any failure, so the wait cursor is always reset and the list is refilled
  // even after a failed read.
  SetWaitCursor(false);
  FillList();
}

void CImportRecordsScreen::ChoosePath() {
  if (!session_) return;
  // The chooser is told whether to pick a folder. A cancel changes nothing.
  const std::optional<std::string> path = openers_.choosePath(*this, session_->Settings().folderMode != 0);
  if (!path) return;
  SetControlText(kPathId, Utf8(*path));
  ReadAgain();
}

void CImportRecordsScreen::Transfer() {
  if (!session_) return;
  CScreenConfirmation confirmation(*this, openers_);
  // Imported records leave the list: the status line says where they went.
  RunGuarded([&] { status_->setText(Utf8(TransferSummary(session_->Transfer(confirmation)))); });
  FillList();
}

// The format screen works on the first file (see FormatScreenTarget).
void CImportRecordsScreen::EditFormats() {
  if (!session_ || !openers_.formatScreen) return;
  // The typed path is stored first so that FormatScreenTarget uses it.
  session_->Settings().path = ControlText(kPathId).toStdString();
  openers_.formatScreen(*this, *session_);
  // Formats are refreshed and files read again whether the format screen saved or not, since
  // formats changed in memory stay changed after cancel.
  ShowFormats();
  ReadAgain();
}

void CImportRecordsScreen::EditRules() {
  if (!session_ || !openers_.ruleList) return;
  openers_.ruleList(*this);
  // Edited rules can change how records are assigned, so the files are read again.
  ReadAgain();
}

void CImportRecordsScreen::Reload() {
  if (!session_) return;
  int reloaded = 0;
  RunGuarded([&] { reloaded = session_->Reload(); });
  // A reload of 0 leaves the screen as it is. Otherwise the settings are shown again along with
  // the list.
  if (reloaded == 0) return;
  ShowSettings();
  FillList();
}

void CImportRecordsScreen::OpenTransferScreen(int row) {
  CImportRecord* record = RowRecord(row);
  // Rows without a record, or whose record does not open the transfer screen, are ignored. The
  // screen's result is not used, and the files are always read again.
  if (record == nullptr || !OpensTransferScreen(*record)) return;
  openers_.transferScreen(*this, *record);
  ReadAgain();
}

std::unique_ptr<QMenu> CImportRecordsScreen::ContextMenu(int row) {
  const CImportRecord* record = RowRecord(row);
  // Returns null for a row without a record, including -1 from an invalid current index, or when
  // the record's menu is not shown. Each action carries its command number in its data.
  if (record == nullptr) return nullptr;
  const CRecordMenu shape = RecordMenuOf(*record);
  if (!shape.shown) return nullptr;
  auto menu = std::make_unique<QMenu>(shape.newRule ? "Menu Regel NEU" : "Menu Regel BEARBEITEN", this);
  // Assistive technology names a pop-up menu by its window title.
  menu->setWindowTitle(menu->title());
  menu->setAccessibleName(menu->title());
  const auto add = [&menu](int command, const char* text, bool enabled) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setData(command);
    action->setEnabled(enabled);
  };
  add(kCommandTransferScreen, "Import - Übernahme bearbeiten", true);
  if (shape.newRule)
    add(kCommandNewRule, "neue Regel erstellen", static_cast<bool>(openers_.ruleScreen));
  else
    add(kCommandEditRule, "Regel bearbeiten", static_cast<bool>(openers_.ruleScreen));
  menu->addSeparator();
  add(kCommandNotToImport, "Nicht importieren", shape.notToImport);
  add(kCommandResetStatus, "Status zurücksetzen", shape.resetStatus);
  return menu;
}

void CImportRecordsScreen::ShowContextMenu(const QPoint& position) {
  // From the keyboard (menu key, Shift+F10) the menu is for the current row.
  const QModelIndex pointed = list_->indexAt(position);
  // Keyboard requests give a position where indexAt finds nothing, so the current row is used
  // instead.
  const int row = pointed.isValid() ? pointed.row() : list_->currentIndex().row();
  std::unique_ptr<QMenu> menu = ContextMenu(row);
  if (!menu) return;
  const QAction* chosen = menu->exec(list_->viewport()->mapToGlobal(position));
  if (chosen != nullptr) RunCommand(chosen->data().toInt(), row);
}

void CImportRecordsScreen::RunCommand(int command, int row) {
  CImportRecord* record = RowRecord(row);
  if (record == nullptr || !session_) return;
  // The menu shape is computed again for the row, and each command runs only when that shape
  // allows it. An unknown command returns without AfterContextCommand.
  const CRecordMenu shape = RecordMenuOf(*record);
  if (!shape.shown) return;
  switch (command) {
    case kCommandTransferScreen: openers_.transferScreen(*this, *record); break;
    case kCommandNewRule:
      if (shape.newRule) RunNewRule(*record);
      break;
    case kCommandEditRule:
      if (!shape.newRule) RunEditRule(*record);
      break;
    case kCommandNotToImport:
      if (shape.notToImport) session_->NotToImport(*record);
      break;
    case kCommandResetStatus:
      if (shape.resetStatus) session_->ResetStatus(*record);
      break;
    default: return;
  }
  RunGuarded([this] { session_->AfterContextCommand(); });
  FillList();
}

// A new rule made for the record starts from its purpose text and is added
// to the rules (with the next number) only when the rule screen is left
// with save.
bool CImportRecordsScreen::RunNewRule(CImportRecord& record) {
  if (!openers_.ruleScreen) return false;
  // The new rule belongs to this unique_ptr. If the rule screen is not saved, the rule is
  // destroyed on return and never reaches the rules.
  std::unique_ptr<CImportRegelData> rule = NewRuleForRecord(record);
  const bool saved = openers_.ruleScreen(*this, *rule, record, nullptr);
  if (saved) session_->Packet().Rules().Add(std::move(rule));
  BookData().DebugLog().Write("Neue Regel durchgeführt");
  return saved;
}

bool CImportRecordsScreen::RunEditRule(CImportRecord& record) {
  // Only a record with a rule can be edited. The rule screen works on that rule object directly.
  if (!openers_.ruleScreen || record.rule == nullptr) return false;
  const bool saved = openers_.ruleScreen(*this, *record.rule, record, nullptr);
  BookData().DebugLog().Write("Neue Regel durchgeführt");
  return saved;
}

// The current import manager goes with the screen; its store and the
// settings' are one transaction. A failing store keeps the screen open with
// everything in memory.
bool CImportRecordsScreen::CloseScreen() {
  // Returns true at once when already closed or when no session exists. A failing Close returns
  // false, so reject keeps the dialog open.
  if (closed_ || !session_) return true;
  session_->Settings().path = ControlText(kPathId).toStdString();
  if (!RunGuarded([this] { session_->Close(); })) return false;
  closed_ = true;
  // Resetting the session and then the model leaves the list at zero rows.
  session_.reset();
  model_->Reset();
  return true;
}

void CImportRecordsScreen::closeEvent(QCloseEvent* event) {
  // The close is ignored and routed through reject, so closing from the window frame also stores
  // the session and stays open when storing fails.
  event->ignore();
  reject();
}

void CImportRecordsScreen::reject() {
  // Escape and the Schließen button also arrive here. The dialog is hidden only after CloseScreen
  // has succeeded.
  if (CloseScreen()) QDialog::reject();
}
