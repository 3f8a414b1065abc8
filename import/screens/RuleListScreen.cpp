/*
 * Shows the packet's rules that are not marked deleted in a checkable list, and lets the user
 * edit, delete or create rules through the rule screen. rows_ maps list rows to rules in the
 * packet, and each rule's listRow holds its row or -1. After any change to the rules, Fill must
 * run before rows are read again. current_ is the rule last clicked, ticked or created, and Fill
 * clears it when its rule is no longer listed. Ticking writes the rule's Selected flag directly,
 * and deleting only marks the rule.
 */
#include "import/screens/RuleListScreen.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QTreeView>
#include <array>

#include "import/ImportPacket.h"
#include "import/rules/RuleListLine.h"
#include "import/rules/RulesMadeByProgram.h"
#include "import/screens/RuleScreen.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "monitoring/screens/ProgramImages.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenParts.h"
#include "ui/ScreenRowsModel.h"

namespace {

constexpr int kDeleteRuleString = 139;
constexpr const char* kFillLogLine = "Begin FillListbox Regelmaske";
constexpr const char* kTextNoRuleChosen = "Erst eine Regel in der Liste wählen.";

constexpr std::array<CControlDescriptor, 6> kRuleListControls = {{
    {CRuleListScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 13701},
    {CRuleListScreen::kEditId, ControlKind::Button, FieldType::Text, 0, nullptr, 13702},
    {CRuleListScreen::kDeleteId, ControlKind::Button, FieldType::Text, 0, nullptr, 13703},
    {CRuleListScreen::kNewId, ControlKind::Button, FieldType::Text, 0, nullptr, 13704},
    {CRuleListScreen::kSaveId, ControlKind::Button, FieldType::Text, 0, nullptr, 13705},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

QString CellOf(const CRuleListLine& line, int column) {
  switch (column) {
    case 1: return QString::fromStdString(line.number);
    case 2: return QString::fromStdString(line.formatName);
    case 3: return QString::fromStdString(line.typeText);
    case 4: return QString::fromStdString(line.kennstring);
    case 5: return QString::fromStdString(line.uebernahmeText);
    case 6: return QString::fromStdString(line.betrag);
    default: return {};
  }
}

void LogLine(const char* line) { BookData().DebugLog().Write(line); }

}  // namespace

// A null packet falls back to CurrentImportPacket. Each cell text is rebuilt from the rule and the
// packet's formats whenever the cell lambda is called.
CRuleListScreen::CRuleListScreen(CImportPacket* packet, QWidget* parent)
    : CDialogBase(kRuleListScreenId, parent),
      packet_(packet ? packet : CurrentImportPacket()),
      model_(new CScreenRowsModel(
          {{"", 48},
           {"Nr.", 30},
           {"Format", 70, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kRuleAllFormatsText)},
           {"RegelTyp", 100},
           {"Kennstring", 180},
           {QString::fromUtf8("Übernahme als"), 120},
           {"Betrag", 60, Qt::AlignRight | Qt::AlignVCenter}},
          [this] { return static_cast<int>(rows_.size()); },
          [this](int row, int column) { return CellOf(MakeRuleListLine(*rows_[row], packet_->Formats()), column); },
          this, [this](int row) { return ProgramImage(RuleImage(*rows_[row])); })) {
  // The tick shows whether Selected is nonzero. Through SetActive, ticking stores 1 and unticking
  // stores 0.
  model_->SetRowCheck([this](int row) { return rows_[row]->Selected != 0; },
                      [this](int row, bool checked) { SetActive(row, checked); });
  // Active rules get colour 0; inactive ones get slot kInactiveColour.
  model_->SetRowColour([this](int row) { return rows_[row]->Selected != 0 ? 0 : kInactiveColour; });
  setWindowTitle("Regel-Auflistung");
  resize(720, 460);
  CreateControls();
}

CRuleListScreen::~CRuleListScreen() = default;

void CRuleListScreen::CreateControls() {
  list_ = Placed(new QTreeView(this), 10, 10, 700, 380);
  model_->ShowIn(*list_);
  list_->setAccessibleName("Regeln");
  RegisterControl(kListId, list_);
  const std::tuple<int, const char*, int> buttons[] = {{kSaveId, "Speichern und \nSchließen", 10},
                                                       {kEditId, "Regel\n bearbeiten", 166},
                                                       {kDeleteId, "Regel\n löschen", 282},
                                                       {kNewId, "neue\n Regel", 398}};
  // The four buttons sit in one row at y 400, at left 10, 166, 282 and 398. Save is 150 wide and
  // the others are 110.
  for (const auto& [id, text, left] : buttons)
    RegisterControl(id, PlacedButton(this, QString::fromUtf8(text), left, 400, id == kSaveId ? 150 : 110, 48));
  Placed(CreateHelpButton(), 600, 400, 110, 48);
  connect(ControlAs<QAbstractButton>(kSaveId), &QAbstractButton::clicked, this, &CRuleListScreen::accept);
  connect(ControlAs<QAbstractButton>(kEditId), &QAbstractButton::clicked, this, [this] { EditRule(); });
  connect(ControlAs<QAbstractButton>(kDeleteId), &QAbstractButton::clicked, this, [this] { DeleteRule(); });
  connect(ControlAs<QAbstractButton>(kNewId), &QAbstractButton::clicked, this, [this] { NewRule(); });
  connect(list_, &QTreeView::clicked, this, [this](const QModelIndex& index) { ClickRow(index.row()); });
  // A row reached with the keyboard is chosen as a clicked one is.
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) { ClickRow(index.row()); });
  // The row is made current first, so EditRule opens the rule that was double-clicked.
  connect(list_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    ClickRow(index.row());
    EditRule();
  });
  // A tick in the check box makes the row's rule the current one as well.
  connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
    // Takes the top-left row of the change, which for a single tick is the ticked row.
    current_ = rows_[topLeft.row()];
    EnableRuleButtons();
  });
}

// Editing and deleting act on the rule chosen in the list.
void CRuleListScreen::EnableRuleButtons() {
  // When a rule is chosen the tool tip is set to empty, which clears the hint left from an earlier
  // state.
  const QString why = current_ ? QString() : QString::fromUtf8(kTextNoRuleChosen);
  for (int id : {kEditId, kDeleteId}) {
    EnableControl(id, current_ != nullptr);
    Control(id)->setToolTip(why);
  }
}

void CRuleListScreen::InitDialog() {
  BindControls(kRuleListControls);
  Fill();
}

void CRuleListScreen::Fill() {
  LogLine(kFillLogLine);
  rows_.clear();
  for (CImportRegelData& rule : packet_->Rules()) {
    // Every rule's listRow is reset first, so deleted rules end at -1 and the rest get consecutive
    // rows. For example, rules A, deleted B and C get 0, -1 and 1.
    rule.listRow = -1;
    if (rule.IsDeleted()) continue;
    rule.listRow = static_cast<int>(rows_.size());
    rows_.push_back(&rule);
  }
  // A current rule that has since been deleted now has listRow -1. It is dropped, so the edit and
  // delete buttons become disabled.
  if (current_ && current_->listRow < 0) current_ = nullptr;
  model_->Reset();
  EnableRuleButtons();
  LogLine(kFillLogLine);
}

void CRuleListScreen::ClickRow(int row, bool onCheckBox) {
  // Rows outside the list are ignored, such as -1 from an invalid index.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  current_ = rows_[row];
  EnableRuleButtons();
  // Sets the opposite of the rule's current state: a selected rule is unchecked, and an unselected
  // one is checked.
  if (onCheckBox) model_->setData(model_->index(row, 0), current_->Selected ? Qt::Unchecked : Qt::Checked,
                                  Qt::CheckStateRole);
}

void CRuleListScreen::SetActive(int row, bool active) { rows_[row]->Selected = active ? 1 : 0; }

// Runs the rule screen modally and returns its Result. The callers treat a nonzero Result as a
// saved rule.
int CRuleListScreen::OpenRuleScreen(CImportRegelData& rule) {
  CRuleScreen screen({.rule = &rule, .packet = packet_}, this);
  screen.exec();
  return screen.Result();
}

// Returns 1 whenever a rule was current, even if the rule screen was cancelled. The list is
// refilled only after a save.
int CRuleListScreen::EditRule() {
  if (!current_) return 0;
  if (OpenRuleScreen(*current_)) Fill();
  return 1;
}

int CRuleListScreen::DeleteRule() {
  if (!current_) return 0;
  // The rule's id becomes the text argument of question string 139.
  const std::string number = std::to_string(current_->ImportRegelId);
  if (QuestionString(kDeleteRuleString, MessageButtons::YesNo, number) != kAnswerYes) return 0;
  // The rule is marked, not removed, so Fill skips it from now on.
  current_->MarkDeleted();
  current_ = nullptr;
  Fill();
  return 1;
}

// The new rule lives outside the packet and is added only after a save; a cancelled rule is
// destroyed with its unique_ptr. Fill runs in both cases, so an added rule gets its row and
// becomes current.
int CRuleListScreen::NewRule() {
  std::unique_ptr<CImportRegelData> rule = NewScreenRule();
  LogLine("");
  const int saved = OpenRuleScreen(*rule);
  if (saved) {
    current_ = &packet_->Rules().Add(std::move(rule));
    LogLine("Regel aufgenommen");
  } else {
    LogLine("Regel nicht übernommen");
  }
  Fill();
  return saved;
}
