// The monitoring screen's widgets and rule list; editing a rule is in
// MonitoringScreenRules.cpp.

#include "monitoring/screens/MonitoringScreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <array>

#include "model/BookData.h"
#include "model/ColorTable.h"
#include "monitoring/screens/ProgramImages.h"
#include "ui/EditExt.h"

namespace {

// Data role that stores each row's ReportId; Qt::UserRole + 1 keeps it clear of Qt's own roles.
constexpr int kRuleRole = Qt::UserRole + 1;

// BindControls takes these descriptors in InitDialog. The 99 of the text agrees with the 99
// characters TakeDetails keeps, and the 2 of the amounts agrees with the two decimals ShowRule
// shows.
constexpr std::array<CControlDescriptor, 5> kMonitoringControls = {{
    {CMonitoringScreen::kTextId, ControlKind::Edit, FieldType::Text, 99, "Text der Meldung", 12101},
    {CMonitoringScreen::kDueCountId, ControlKind::Edit, FieldType::Number, 0, "Anzahl Tage oder Wochen", 12102},
    {CMonitoringScreen::kCategoryAmountId, ControlKind::Edit, FieldType::SignedNumber, 2, "Grenze in EUR", 12103},
    {CMonitoringScreen::kAccountAmountId, ControlKind::Edit, FieldType::SignedNumber, 2, "Grenze in EUR", 12104},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Returns the widget as its own type, so the call can sit inside Named, RegisterControl or
// RegisterLabelled.
template <class Widget>
Widget* Placed(Widget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  return widget;
}

QWidget* Named(QWidget* widget, const char* name) {
  widget->setAccessibleName(QString::fromUtf8(name));
  return widget;
}

// All combo boxes are 24 pixels high. An empty text list leaves the box for FillChoices to fill
// later.
QComboBox* ChoiceOf(QWidget* parent, const QStringList& texts, int left, int top, int width) {
  auto* combo = Placed(new QComboBox(parent), left, top, width, 24);
  combo->addItems(texts);
  return combo;
}

}  // namespace

// ConnectControls looks controls up by id, so every Create step must register its controls before
// it runs.
CMonitoringScreen::CMonitoringScreen(QWidget* parent) : CDialogBase(kMonitoringScreenId, parent) {
  setWindowTitle("Überwachung");
  resize(640, 584);
  CreateList();
  CreateDetails();
  CreateButtons();
  ConnectControls();
}

void CMonitoringScreen::CreateList() {
  list_ = Placed(new QTreeWidget(this), 10, 10, 620, 200);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setHeaderLabels({"überwachte Daten", "Ausgabetext"});
  list_->header()->resizeSection(0, 260);
  list_->setAccessibleName("Überwachungsregeln");
  RegisterControl(kListId, list_);
}

void CMonitoringScreen::CreateDetails() {
  RegisterLabelled(kTextId, Placed(new CEditExt(this), 74, 222, 400, 24), Placed(new QLabel("Text", this), 10, 222, 60, 24));
  RegisterControl(kOwnTextId, Placed(new QCheckBox("anderen Ausgabetext verwenden", this), 74, 250, 260, 22));
  QStringList colors;
  // The names keep ReportColorNames' order, because ShowRule and TakeDetails use the combo index
  // as the rule's FarbIndex.
  for (const std::string& name : ReportColorNames()) colors << QString::fromStdString(name);
  RegisterLabelled(kColorId, ChoiceOf(this, colors, 434, 250, 110), Placed(new QLabel("Darstellung", this), 350, 250, 80, 22));
  // An exclusive group, so exactly one of "aktiv" and "inaktiv" stays down; TakeDetails reads only
  // the inactive button.
  auto* group = new QButtonGroup(this);
  for (const auto& [id, active] : {std::pair{kActiveId, true}, std::pair{kInactiveId, false}}) {
    auto* button = Placed(new QToolButton(this), active ? 554 : 590, 222, 32, 32);
    button->setIcon(ActiveImage(active));
    button->setCheckable(true);
    button->setToolTip(active ? "aktiv" : "inaktiv");
    button->setAccessibleName(button->toolTip());
    group->addButton(button);
    RegisterControl(id, button);
  }
  // Makes the three kind radio buttons exclusive, so ChosenKind finds at most one of them checked.
  auto* kinds = new QButtonGroup(this);
  const std::pair<int, const char*> kindButtons[] = {
      {kContractKindId, "Vertrag"}, {kCategoryKindId, "Kategorie"}, {kAccountKindId, "Konto"}};
  // Each kind section is 80 pixels high, so the radio buttons sit at 286, 366 and 446, with their
  // group box starting 6 pixels above.
  int top = 286;
  for (const auto& [id, text] : kindButtons) {
    Placed(new QGroupBox(this), 10, top - 6, 620, 72);
    auto* radio = Placed(new QRadioButton(QString::fromUtf8(text), this), 20, top, 100, 22);
    kinds->addButton(radio);
    RegisterControl(id, radio);
    top += 80;
  }
  // These tops must match the radio buttons' tops so each kind's details stand in its own box.
  CreateContractDetails(286);
  CreateCategoryDetails(366);
  CreateAccountDetails(446);
}

// The choices of a kind stand beside the kind's radio button, the counts
// and amounts inside a sentence: they are named by accessible names.
void CMonitoringScreen::CreateContractDetails(int top) {
  RegisterControl(kContractId, Named(ChoiceOf(this, {}, 130, top, 200), "Vertrag"));
  RegisterLabelled(kDueDirectionId, ChoiceOf(this, {"ist in", "war vor"}, 244, top + 32, 90),
                   Placed(new QLabel("Fälligkeitstermin", this), 130, top + 32, 110, 24));
  auto* count = Placed(new CEditExt(this), 340, top + 32, 50, 24);
  // An emptied count means "1" only once the user has left the field, so
  // typing a new count starts from nothing.
  count->SetEmptyDefault(1);
  RegisterControl(kDueCountId, Named(count, "Anzahl Tage oder Wochen"));
  RegisterControl(kDueUnitId, Named(ChoiceOf(this, {"Tagen", "Wochen"}, 396, top + 32, 90), "Tage oder Wochen"));
}

void CMonitoringScreen::CreateCategoryDetails(int top) {
  RegisterControl(kCategoryId, Named(ChoiceOf(this, {}, 130, top, 260), "Kategorie"));
  RegisterLabelled(kCategoryLimitId, ChoiceOf(this, {"übersteigt", "unterschreitet "}, 194, top + 32, 120),
                   Placed(new QLabel("Summe", this), 130, top + 32, 60, 24));
  RegisterControl(kCategoryAmountId, Named(Placed(new CEditExt(this), 320, top + 32, 90, 24), "Summe in EUR"));
  Placed(new QLabel("EUR", this), 414, top + 32, 40, 24);
}

void CMonitoringScreen::CreateAccountDetails(int top) {
  RegisterControl(kAccountId, Named(ChoiceOf(this, {}, 130, top, 200), "Konto"));
  RegisterControl(kNotConfirmedId, Placed(new QCheckBox("nicht bestätigt", this), 340, top, 140, 24));
  RegisterControl(kBalanceId, Placed(new QCheckBox("Kontostand", this), 130, top + 32, 100, 24));
  RegisterControl(kAccountLimitId,
                  Named(ChoiceOf(this, {"übersteigt", "unterschreitet "}, 234, top + 32, 120), "Kontostand Vergleich"));
  RegisterControl(kAccountAmountId, Named(Placed(new CEditExt(this), 360, top + 32, 90, 24), "Kontostand in EUR"));
  Placed(new QLabel("EUR", this), 454, top + 32, 40, 24);
}

void CMonitoringScreen::CreateButtons() {
  // Five 100-pixel buttons 106 apart start at 10, 116, 222, 328 and 434; the last ends at 534,
  // before the help button at 540.
  const std::pair<int, const char*> buttons[] = {{kSaveId, "Speichern und\nSchließen"},
                                                 {kEditId, "Eintrag\nbearbeiten"},
                                                 {kDeleteId, "Eintrag\nLöschen"},
                                                 {kNewId, "Neuer\nEintrag"},
                                                 {kReloadId, "Nachladen"}};
  int left = 10;
  for (const auto& [id, text] : buttons) {
    auto* button = Placed(new QPushButton(QString::fromUtf8(text), this), left, 530, 100, 44);
    // Without autoDefault, none of these buttons becomes the default when it has focus, so Enter
    // does not press it.
    button->setAutoDefault(false);
    RegisterControl(id, button);
    left += 106;
  }
  CreateHelpButton()->setGeometry(540, 530, 90, 44);
}

void CMonitoringScreen::ConnectControls() {
  const auto button = [this](int id) { return ControlAs<QPushButton>(id); };
  // The dialog closes only when storing succeeded and no edit was left open by a Cancel answer.
  connect(button(kSaveId), &QPushButton::clicked, this, [this] {
    if (SaveAndClose()) accept();
  });
  // The same button starts editing the chosen rule while viewing and takes over the details while
  // editing or creating.
  connect(button(kEditId), &QPushButton::clicked, this, [this] {
    if (mode_ == Mode::Viewing)
      EditRule();
    else
      TakeDetails();
  });
  // While editing, the delete button cancels the edit instead of deleting.
  connect(button(kDeleteId), &QPushButton::clicked, this, [this] {
    if (mode_ == Mode::Viewing)
      DeleteRule();
    else
      CancelEdit();
  });
  connect(button(kNewId), &QPushButton::clicked, this, &CMonitoringScreen::NewRule);
  connect(button(kReloadId), &QPushButton::clicked, this, &CMonitoringScreen::Reload);
  connect(list_, &QTreeWidget::itemChanged, this, &CMonitoringScreen::ItemChanged);
  // SelectRow ignores the click outside viewing mode, although the list is disabled then anyway.
  connect(list_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* row) { SelectRow(list_->indexOfTopLevelItem(row)); });
  // Every detail control reports to DetailsChanged, which refreshes the default text and which
  // controls are enabled.
  for (int id : {kContractKindId, kCategoryKindId, kAccountKindId, kOwnTextId, kBalanceId, kNotConfirmedId})
    connect(ControlAs<QAbstractButton>(id), &QAbstractButton::toggled, this, &CMonitoringScreen::DetailsChanged);
  for (int id : {kContractId, kDueDirectionId, kDueUnitId, kCategoryId, kCategoryLimitId, kAccountId, kAccountLimitId})
    connect(ControlAs<QComboBox>(id), &QComboBox::currentIndexChanged, this, &CMonitoringScreen::DetailsChanged);
  // Edits report both while typing and on leaving, so the default text also catches an emptied
  // count that became 1 on leaving.
  for (int id : {kDueCountId, kCategoryAmountId, kAccountAmountId}) {
    connect(ControlAs<CEditExt>(id), &CEditExt::Typed, this, &CMonitoringScreen::DetailsChanged);
    connect(ControlAs<CEditExt>(id), &CEditExt::Left, this, &CMonitoringScreen::DetailsChanged);
  }
}

// FillList leaves chosen_ empty, so ShowViewing, called last, starts with Edit and Delete
// disabled.
void CMonitoringScreen::InitDialog() {
  BindControls(kMonitoringControls);
  FillChoices();
  FillList();
  ShowViewing();
}

void CMonitoringScreen::FillList() {
  // ShowRow sets check states, and the flag keeps ItemChanged from taking those as toggles.
  filling_ = true;
  list_->clear();
  // The rows the old pointer was chosen through are gone, so the choice is dropped.
  chosen_ = nullptr;
  int listRow = 0;
  for (CReport& rule : *BookData().Reports()) {
    // Only rules that are not deleted get consecutive rows. For rules A, deleted B and C, that
    // gives 0, -1 and 1.
    rule.listRow = -1;
    if (rule.IsDeleted()) continue;
    rule.listRow = listRow++;
    auto* row = new QTreeWidgetItem(list_);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setData(0, kRuleRole, rule.ReportId);
    ShowRow(row, rule);
  }
  filling_ = false;
}

void CMonitoringScreen::ShowRow(QTreeWidgetItem* row, const CReport& rule) {
  CBookData& book = BookData();
  const CRuleLine line = RuleLine(rule, *book.Contracts(), *book.Categories(), *book.Accounts());
  // Restoring the previous flag lets ShowRow run both inside FillList, which is already filling,
  // and from ToggleActive, which is not.
  const bool wasFilling = filling_;
  filling_ = true;
  row->setText(0, QString::fromStdString(line.watched));
  row->setText(1, QString::fromStdString(line.text));
  row->setIcon(0, ProgramImage(line.image));
  row->setCheckState(0, rule.Aktiv ? Qt::Checked : Qt::Unchecked);
  const CColor color = ProcessColorTable().Color(line.colorSlot);
  // A slot of 0 or less gives the default brush, so the row keeps the normal text colour.
  const QBrush brush = line.colorSlot > 0 ? QBrush(QColor(color.red, color.green, color.blue)) : QBrush();
  for (int column = 0; column < 2; ++column) row->setForeground(column, brush);
  filling_ = wasFilling;
}

void CMonitoringScreen::ItemChanged(QTreeWidgetItem* row, int column) {
  // Only column 0 holds the check box; text changes and changes made during filling are skipped.
  if (filling_ || column != 0) return;
  ToggleActive(list_->indexOfTopLevelItem(row));
}

void CMonitoringScreen::ToggleActive(int row) {
  CReport* rule = BookData().Reports()->FindByListRow(row);
  if (!rule) return;
  // The rule changes at once; ShowRow redraws the row under its own filling_ guard, so the redraw
  // does not toggle again.
  rule->Aktiv = rule->Aktiv ? 0 : 1;
  ShowRow(list_->topLevelItem(row), *rule);
}

void CMonitoringScreen::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (SaveAndClose()) accept();
}

// Escape closes as the close box does: the rules are stored.
void CMonitoringScreen::reject() {
  // Calls the base reject, not this override, so closing does not call SaveAndClose a second time.
  if (SaveAndClose()) QDialog::reject();
}
