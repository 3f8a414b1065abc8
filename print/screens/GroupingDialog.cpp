/*
 * Edits the sum, the two sort criteria and the row conditions of one print template; all state
 * lives in editing_ (a CGroupingEditing). ShowGrouping and ShowEditor copy its forms into the
 * controls, and GroupingChanged, EditorChanged and VariableChosen copy the controls back, each
 * followed by a refill so the controls reflect the core's rules. The showing_ flag is set while
 * code fills controls, because filling combos and setting checks emits the same signals the user's
 * edits do; the handlers return early while it is set. lines_ is a snapshot of the condition lines
 * that the list model reads through lambdas, and RefreshList renews it, restores the selection and
 * redraws the editor. OK saves through the job's database, and done() enters a pending condition
 * first unless the save already happened.
 */
#include "print/screens/GroupingDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeView>

#include "accounting/PrintRows.h"
#include "model/BookData.h"
#include "model/ColorTable.h"
#include "print/PrintJob.h"
#include "print/PrintRecords.h"
#include "ui/EditExt.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenParts.h"
#include "ui/ScreenRowsModel.h"

namespace {

using Ids = CGroupingDialog;

// The two sort levels use the same kinds and the same last values, so their rows behave alike;
// only the control ids differ.
constexpr std::array<CControlDescriptor, 20> kGroupingControls = {{
    {Ids::kTemplateId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13301},
    {Ids::kSumId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13302},
    {Ids::kSumVariableId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13302},
    {Ids::kSortIds[0].check, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13303},
    {Ids::kSortIds[0].variable, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13303},
    {Ids::kSortIds[0].group, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13304},
    {Ids::kSortIds[0].subtotal, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13305},
    {Ids::kSortIds[1].check, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13303},
    {Ids::kSortIds[1].variable, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13303},
    {Ids::kSortIds[1].group, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13304},
    {Ids::kSortIds[1].subtotal, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 13305},
    {Ids::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 13306},
    {Ids::kVariableId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13307},
    {Ids::kOperatorId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13308},
    {Ids::kValueEditId, ControlKind::Edit, FieldType::Text, 40, nullptr, 13309},
    {Ids::kValueChoiceId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13309},
    {Ids::kTargetId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13310},
    {Ids::kStyleId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13311},
    {Ids::kColourId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 13312},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// With no book open the condition names stay empty.
CConditionNames BookConditionNames() {
  if (!HasBookData()) return {};
  CBookData& book = BookData();
  return PrintConditionNames(book.Accounts(), book.Categories(), book.Months());
}

// Fills the combo with the choices, their ids as item data, and selects the
// entry at position (none for -1).
void FillChoices(QComboBox& combo, const std::vector<CPrintChoice>& choices, int position) {
  combo.clear();
  for (const CPrintChoice& choice : choices) combo.addItem(Text(choice.name), choice.id);
  // Qt makes the first added item current and emits currentIndexChanged, so callers fill combos
  // only while showing_ is set.
  combo.setCurrentIndex(position);
}

// Id 0 means nothing is chosen and maps to no entry; an id not in the list also yields -1 from
// findData.
int PositionOf(const QComboBox& combo, int id) { return id == 0 ? -1 : combo.findData(id); }

// The reverse of PositionOf: no current entry reads as id 0.
int ChosenId(const QComboBox& combo) { return combo.currentIndex() < 0 ? 0 : combo.currentData().toInt(); }

}  // namespace

// A vorlageId of 0 edits the templates' current template.
CGroupingDialog::CGroupingDialog(CPrintJob& job, int vorlageId, QWidget* parent)
    : CDialogBase(kGroupingDialogId, parent),
      job_(job),
      editing_(job.Templates(), vorlageId != 0 ? vorlageId : job.Templates().CurrentId(), BookConditionNames()) {
  setWindowTitle(QStringLiteral("Gruppierung / Sortierung / Zeilenbedingungen"));
  resize(680, 600);
  auto* templates = Placed(new QComboBox(this), 120, 10, 260, 24);
  RegisterLabelled(kTemplateId, templates, LabelFor(templates, QString::fromUtf8("für Vorlage"), 10, 10, 108));
  BuildGrouping();
  BuildConditions();
  BuildEditor();
  RegisterControl(kOkId, PlacedButton(this, QStringLiteral("OK"), 10, 548, 110, 40));
  RegisterControl(kCancelId, PlacedButton(this, QStringLiteral("Abbruch"), 126, 548, 110, 40));
  Placed(CreateHelpButton(), 570, 548, 100, 40);
  // activated fires only on the user's choice. When editing_ refuses the switch, the combo goes
  // back to the template still being edited and nothing is redrawn; otherwise grouping and list
  // show the new template.
  connect(templates, &QComboBox::activated, this, [this, templates](int index) {
    if (!editing_.ShowTemplate(templates->itemData(index).toInt())) {
      templates->setCurrentIndex(templates->findData(editing_.VorlageId()));
      return;
    }
    ShowGrouping();
    RefreshList();
  });
  connect(ControlAs<QPushButton>(kOkId), &QPushButton::clicked, this, [this] { Save(); });
  connect(ControlAs<QPushButton>(kCancelId), &QPushButton::clicked, this, &CGroupingDialog::reject);
  // The templates go in first; RefreshList ends with ShowEditor, so all three parts show the
  // chosen template's forms.
  FillTemplates();
  ShowGrouping();
  RefreshList();
}

// The view must not ask for rows while the dialog's members go.
CGroupingDialog::~CGroupingDialog() { list_->setModel(nullptr); }

// Every control of this group reports to GroupingChanged, which reads the whole group at once.
// Rows sit at 98 + level * 32, so level 0 is at 98 and level 1 at 130.
void CGroupingDialog::BuildGrouping() {
  Placed(new QGroupBox(QStringLiteral("Gruppierung/Sortierung"), this), 10, 42, 660, 124);
  auto* sum = Placed(new QCheckBox(QString::fromUtf8("Summe über"), this), 20, 64, 172, 24);
  auto* sumVariable = Placed(new QComboBox(this), 196, 64, 200, 24);
  sumVariable->setAccessibleName(QString::fromUtf8("Summe über Variable"));
  RegisterControl(kSumId, sum);
  RegisterControl(kSumVariableId, sumVariable);
  connect(sum, &QCheckBox::toggled, this, &CGroupingDialog::GroupingChanged);
  connect(sumVariable, &QComboBox::currentIndexChanged, this, &CGroupingDialog::GroupingChanged);
  const char* criteria[] = {"erstes Sortierkriterium", "zweites Sortierkriterium"};
  for (std::size_t level = 0; level < kSortIds.size(); ++level) {
    const int top = 98 + static_cast<int>(level) * 32;
    const QString name = QString::fromUtf8(criteria[level]);
    auto* check = Placed(new QCheckBox(name, this), 20, top, 172, 24);
    auto* variable = Placed(new QComboBox(this), 196, top, 200, 24);
    variable->setAccessibleName(name + QStringLiteral(" Variable"));
    auto* group = Placed(new QCheckBox(QStringLiteral("Gruppierung"), this), 406, top, 104, 24);
    group->setAccessibleName(name + QStringLiteral(" Gruppierung"));
    auto* subtotal = Placed(new QCheckBox(QStringLiteral("mit Zwischensumme"), this), 514, top, 152, 24);
    subtotal->setAccessibleName(name + QStringLiteral(" mit Zwischensumme"));
    RegisterControl(kSortIds[level].check, check);
    RegisterControl(kSortIds[level].variable, variable);
    RegisterControl(kSortIds[level].group, group);
    RegisterControl(kSortIds[level].subtotal, subtotal);
    connect(check, &QCheckBox::toggled, this, &CGroupingDialog::GroupingChanged);
    connect(variable, &QComboBox::currentIndexChanged, this, &CGroupingDialog::GroupingChanged);
    connect(group, &QCheckBox::toggled, this, &CGroupingDialog::GroupingChanged);
    connect(subtotal, &QCheckBox::toggled, this, &CGroupingDialog::GroupingChanged);
  }
}

void CGroupingDialog::BuildConditions() {
  Placed(new QGroupBox(QStringLiteral("Zeilenbedingungen"), this), 10, 174, 660, 364);
  // The model holds no rows of its own: it asks for lines_.size() and ShownLine, so lines_ must be
  // replaced before model_->Reset is called.
  model_ = new CScreenRowsModel({{"Bedingung", 180}, {"Aktion", 180}},
                                [this] { return static_cast<int>(lines_.size()); },
                                [this](int row, int column) { return ShownLine(row, column); }, this);
  list_ = Placed(new QTreeView(this), 20, 196, 640, 150);
  list_->setAccessibleName(QStringLiteral("Zeilenbedingungen"));
  model_->ShowIn(*list_);
  list_->header()->setStretchLastSection(true);
  RegisterControl(kListId, list_);
  // While showing_ is set, RefreshList picks the row itself and this handler is skipped. A row
  // beyond lines_ or no row selects id 0, that is no condition.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    if (showing_) return;
    const bool valid = current.isValid() && current.row() < static_cast<int>(lines_.size());
    editing_.Select(valid ? lines_[static_cast<std::size_t>(current.row())].constrainId : 0);
    UpdateConditionControls();
  });
  auto* enter = PlacedButton(this, QStringLiteral("Bearbeiten"), 20, 494, 110, 34);
  auto* fresh = PlacedButton(this, QStringLiteral("Neu"), 136, 494, 110, 34);
  auto* remove = PlacedButton(this, QString::fromUtf8("Löschen"), 252, 494, 110, 34);
  RegisterControl(kEnterId, enter);
  RegisterControl(kNewId, fresh);
  RegisterControl(kDeleteId, remove);
  connect(enter, &QPushButton::clicked, this, &CGroupingDialog::PressEnter);
  connect(fresh, &QPushButton::clicked, this, &CGroupingDialog::PressNew);
  connect(remove, &QPushButton::clicked, this, &CGroupingDialog::PressDelete);
}

// The value edit and the value combo share one place; UpdateConditionControls shows just one of
// them, depending on the value input kind.
void CGroupingDialog::BuildEditor() {
  Placed(new QGroupBox(QStringLiteral("Bedingung"), this), 20, 354, 316, 132);
  auto* variable = Placed(new QComboBox(this), 116, 376, 210, 24);
  RegisterLabelled(kVariableId, variable, LabelFor(variable, QStringLiteral("wenn"), 30, 376, 84));
  auto* op = Placed(new QComboBox(this), 116, 412, 210, 24);
  RegisterLabelled(kOperatorId, op, LabelFor(op, QStringLiteral("Vergleich"), 30, 412, 84));
  auto* value = Placed(new CEditExt(this), 116, 448, 210, 24);
  RegisterLabelled(kValueEditId, value, LabelFor(value, QStringLiteral("Wert"), 30, 448, 84));
  auto* valueChoice = Placed(new QComboBox(this), 116, 448, 210, 24);
  valueChoice->setAccessibleName(QStringLiteral("Wert"));
  RegisterControl(kValueChoiceId, valueChoice);
  Placed(new QGroupBox(QStringLiteral("Aktion"), this), 344, 354, 316, 132);
  auto* target = Placed(new QComboBox(this), 440, 376, 210, 24);
  RegisterLabelled(kTargetId, target, LabelFor(target, QStringLiteral("dann"), 354, 376, 84));
  auto* style = Placed(new QComboBox(this), 440, 412, 210, 24);
  for (const char* name : kConditionStyleNames) style->addItem(QString::fromUtf8(name));
  RegisterLabelled(kStyleId, style, LabelFor(style, QStringLiteral("Darstellung"), 354, 412, 84));
  auto* colour = Placed(new QComboBox(this), 440, 448, 210, 24);
  for (const std::string& name : ProcessColorTable().ChoiceNames()) colour->addItem(Text(name));
  RegisterLabelled(kColourId, colour, LabelFor(colour, QStringLiteral("Farbe"), 354, 448, 84));
  connect(variable, &QComboBox::currentIndexChanged, this, &CGroupingDialog::VariableChosen);
  // The variable combo goes to VariableChosen instead, because a new variable changes the choices
  // of the other controls.
  for (QComboBox* combo : {op, valueChoice, target, style, colour})
    connect(combo, &QComboBox::currentIndexChanged, this, &CGroupingDialog::EditorChanged);
  connect(value, &QLineEdit::textChanged, this, &CGroupingDialog::EditorChanged);
}

void CGroupingDialog::InitDialog() { BindControls(kGroupingControls); }

// Filled with nothing selected, then the edited template is selected by its id.
void CGroupingDialog::FillTemplates() {
  FillChoices(*ControlAs<QComboBox>(kTemplateId), editing_.TemplateChoices(), -1);
  SelectIndex(kTemplateId, ControlAs<QComboBox>(kTemplateId)->findData(editing_.VorlageId()));
}

// The combos are refilled on every call, so choices that depend on the form appear after each
// change.
void CGroupingDialog::ShowGrouping() {
  showing_ = true;
  const CGroupingForm& form = editing_.Grouping();
  auto* sumVariable = ControlAs<QComboBox>(kSumVariableId);
  FillChoices(*sumVariable, editing_.SumChoices(), -1);
  SetChecked(kSumId, form.sumOn);
  // The sum variable shows a choice only while the sum is on.
  sumVariable->setCurrentIndex(form.sumOn ? sumVariable->findData(form.sumVariable) : -1);
  EnableControl(kSumVariableId, form.sumOn);
  for (std::size_t level = 0; level < kSortIds.size(); ++level) {
    const CSortIds& ids = kSortIds[level];
    const CSortForm& sort = form.sorts[level];
    auto* variable = ControlAs<QComboBox>(ids.variable);
    FillChoices(*variable, editing_.SortChoices(), -1);
    variable->setCurrentIndex(PositionOf(*variable, sort.variable));
    SetChecked(ids.check, sort.on);
    SetChecked(ids.group, sort.group);
    SetChecked(ids.subtotal, sort.subtotal);
    EnableControl(ids.variable, sort.on);
    // Whether grouping is allowed depends on the job's DruckId as well as the form and level.
    EnableControl(ids.group, GroupingEnabled(job_.DruckId(), form, static_cast<int>(level)));
    EnableControl(ids.subtotal, SubtotalEnabled(form, static_cast<int>(level)));
  }
  showing_ = false;
}

// Reads the whole group into the form, lets editing_.Normalise adjust it, then redraws so the
// controls show the normalised form. A sum combo with nothing chosen stores CVorlage::kNoSums.
void CGroupingDialog::GroupingChanged() {
  if (showing_) return;
  CGroupingForm& form = editing_.Grouping();
  form.sumOn = IsChecked(kSumId);
  auto* sumVariable = ControlAs<QComboBox>(kSumVariableId);
  form.sumVariable = sumVariable->currentIndex() < 0 ? CVorlage::kNoSums : sumVariable->currentData().toInt();
  for (std::size_t level = 0; level < kSortIds.size(); ++level) {
    const CSortIds& ids = kSortIds[level];
    form.sorts[level] = {IsChecked(ids.check), ChosenId(*ControlAs<QComboBox>(ids.variable)), IsChecked(ids.group),
                         IsChecked(ids.subtotal)};
  }
  editing_.Normalise();
  ShowGrouping();
}

// Takes a fresh snapshot of the lines, resets the model and reselects the line whose constrainId
// equals editing_'s selection; should two lines share that id, the last one stays current.
void CGroupingDialog::RefreshList() {
  showing_ = true;
  lines_ = editing_.Lines();
  model_->Reset();
  list_->selectionModel()->clearSelection();
  for (std::size_t row = 0; row < lines_.size(); ++row)
    if (lines_[row].constrainId == editing_.Selected())
      list_->setCurrentIndex(model_->index(static_cast<int>(row), 0));
  // A selection the list no longer shows is none.
  if (!list_->currentIndex().isValid()) editing_.Select(0);
  showing_ = false;
  ShowEditor();
}

int CGroupingDialog::ShownLines() const { return static_cast<int>(lines_.size()); }

// Out-of-range rows give an empty string; column 0 is the condition and any other column the
// action.
QString CGroupingDialog::ShownLine(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(lines_.size())) return {};
  const CConditionLine& line = lines_[static_cast<std::size_t>(row)];
  return Text(column == 0 ? line.condition : line.action);
}

// For a row of 0 or more, setting the current index fires currentRowChanged, and that handler
// selects the line in editing_ and updates the controls.
void CGroupingDialog::SelectLine(int row) {
  if (row < 0) {
    list_->setCurrentIndex({});
    list_->selectionModel()->clearSelection();
    editing_.Select(0);
    UpdateConditionControls();
    return;
  }
  list_->setCurrentIndex(model_->index(row, 0));
}

// The operator is selected only once a variable is chosen, and target, style and colour only while
// a condition is being edited; otherwise they show no entry.
void CGroupingDialog::ShowEditor() {
  showing_ = true;
  const CConditionForm& form = editing_.Form();
  auto* variable = ControlAs<QComboBox>(kVariableId);
  FillChoices(*variable, editing_.VariableChoices(), -1);
  variable->setCurrentIndex(PositionOf(*variable, form.variable));
  auto* op = ControlAs<QComboBox>(kOperatorId);
  op->clear();
  for (const std::string& text : editing_.OperatorChoices()) op->addItem(Text(text));
  op->setCurrentIndex(form.variable != 0 ? form.operatorChoice : -1);
  SetControlText(kValueEditId, Text(form.valueText));
  FillChoices(*ControlAs<QComboBox>(kValueChoiceId), editing_.ValueChoices(), form.valueChoice);
  FillChoices(*ControlAs<QComboBox>(kTargetId), editing_.TargetChoices(), editing_.Editing() ? form.targetChoice : -1);
  SelectIndex(kStyleId, editing_.Editing() ? form.style : -1);
  SelectIndex(kColourId, editing_.Editing() ? form.colour : -1);
  showing_ = false;
  UpdateConditionControls();
}

// A new variable brings new operator and value choices, so the editor is filled anew from the
// form.
void CGroupingDialog::VariableChosen() {
  if (showing_) return;
  // The other controls still show the variable left: the form has them.
  editing_.ChooseVariable(ChosenId(*ControlAs<QComboBox>(kVariableId)));
  ShowEditor();
}

// Stores each combo's position, -1 when nothing is chosen, and the value text as typed.
void CGroupingDialog::EditorChanged() {
  if (showing_) return;
  CConditionForm& form = editing_.Form();
  form.operatorChoice = SelectedIndex(kOperatorId);
  form.valueText = ControlText(kValueEditId).toStdString();
  form.valueChoice = SelectedIndex(kValueChoiceId);
  form.targetChoice = SelectedIndex(kTargetId);
  form.style = SelectedIndex(kStyleId);
  form.colour = SelectedIndex(kColourId);
  UpdateConditionControls();
}

// The list and the template combo are locked while a condition is edited, so the selection cannot
// change under the form. The button captions come from editing_ and change with the mode. Input
// kinds other than Choice and Text show the value edit disabled.
void CGroupingDialog::UpdateConditionControls() {
  const bool editing = editing_.Editing();
  SetControlText(kEnterId, Text(editing_.EnterCaption()));
  SetControlText(kDeleteId, Text(editing_.DeleteCaption()));
  EnableControl(kEnterId, editing_.EnterEnabled());
  EnableControl(kNewId, editing_.NewEnabled());
  EnableControl(kDeleteId, editing_.DeleteEnabled());
  EnableControl(kListId, !editing);
  EnableControl(kTemplateId, !editing);
  const EValueInput input = editing_.ValueInput();
  ShowControl(kValueEditId, input != EValueInput::Choice);
  ShowControl(kValueChoiceId, input == EValueInput::Choice);
  EnableControl(kValueEditId, editing && input == EValueInput::Text);
  EnableControl(kValueChoiceId, editing);
  for (const int id : {kVariableId, kOperatorId, kTargetId, kStyleId}) EnableControl(id, editing);
  EnableControl(kColourId, editing && editing_.ColourEnabled());
}

// The first press starts editing the selected condition; the next press enters it. The list is
// refreshed only when Enter succeeds, so a condition that cannot be entered stays in the editor.
void CGroupingDialog::PressEnter() {
  if (!editing_.Editing()) {
    editing_.StartEdit();
    ShowEditor();
    return;
  }
  if (editing_.Enter()) RefreshList();
}

// Focus goes to the variable combo because a new condition starts with its variable.
void CGroupingDialog::PressNew() {
  editing_.StartNew();
  ShowEditor();
  ControlAs<QComboBox>(kVariableId)->setFocus();
}

// While editing, the button cancels the edit; otherwise it deletes the selected condition. Both
// change what the list shows, so it is refreshed.
void CGroupingDialog::PressDelete() {
  if (editing_.Editing())
    editing_.CancelEdit();
  else
    editing_.DeleteSelected();
  RefreshList();
}

// A failure inside RunGuarded or a zero result refreshes the list and leaves the dialog open.
// saved_ is set before accept so that done() does not try to close the edit again.
int CGroupingDialog::Save() {
  int saved = 0;
  if (!RunGuarded([&] { saved = editing_.Save(job_.Database(), job_.BookId()); }) || !saved) {
    RefreshList();
    return 0;
  }
  saved_ = true;
  accept();
  return 1;
}

void CGroupingDialog::done(int result) {
  // OK entered the pending condition already.
  if (!saved_ && !editing_.Close()) return;
  CDialogBase::done(result);
}

// Runs the dialog modally; only OK, which calls accept after a successful save, yields 1.
int OpenGroupingDialog(CPrintJob& job, int vorlageId, QWidget* parent) {
  CGroupingDialog dialog(job, vorlageId, parent);
  return dialog.exec() == QDialog::Accepted ? 1 : 0;
}
