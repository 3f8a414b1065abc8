/*
 * Builds the "Spaltenlayout" dialog, registers each control under its id and wires the signals,
 * then shows the template being edited in `editing_`. Control values flow into `editing_.Form()`
 * through `FormChanged` and `LayoutTicked`, and back out through `ShowForm`. While `ShowForm` is
 * setting controls, `showing_` is set so that the signals those settings emit are ignored. The
 * column list mirrors `editing_.Lines()` and the strip mirrors `editing_.Strip()`. Each button
 * action calls into `editing_` first and then refreshes the list, the strip and the enabled states
 * from it.
 */
#include "print/screens/ColumnLayoutDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeWidget>

#include "print/PrintJob.h"
#include "print/screens/ColumnStrip.h"
#include "print/screens/GroupingDialog.h"
#include "print/screens/LayoutDialog.h"
#include "print/screens/PrintFontChoice.h"
#include "ui/NameDialog.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenParts.h"

namespace {

using Ids = CColumnLayoutDialog;

// The descriptors `InitDialog` hands to `BindControls`: seven registered controls and a last entry
// with id 0.
constexpr std::array<CControlDescriptor, 8> kColumnLayoutControls = {{
    {Ids::kTemplateId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 27001},
    {Ids::kFontId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 27002},
    {Ids::kSizeId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 27003},
    {Ids::kWithChartId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 27004},
    {Ids::kLayoutId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 27005},
    {Ids::kColumnsId, ControlKind::ListView, FieldType::Text, 0, nullptr, 27006},
    {Ids::kStripId, ControlKind::Group, FieldType::Text, 0, nullptr, 27007},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// The list's one column, and where a line keeps its variable id.
constexpr int kColumnWidth = 160;
// `ColumnLine`, `SelectedColumns`, `ColumnTicked` and the double-click handler read the spaltenId
// back from this role, so a line is identified by its column id rather than by its row.
constexpr int kSpaltenIdRole = Qt::UserRole;

// Radio buttons sharing a parent are auto-exclusive across that whole parent; putting each pair
// into its own `QButtonGroup` limits the exclusion to the pair. Without it, portrait/landscape and
// colour/pattern would switch each other off. The group is owned by the owner widget.
QButtonGroup* PairOf(QWidget* owner, QRadioButton* first, QRadioButton* second) {
  auto* pair = new QButtonGroup(owner);
  pair->addButton(first);
  pair->addButton(second);
  return pair;
}

}  // namespace

// The controls must be built and registered before the Fill and Show calls, because those calls
// find the controls through `ControlAs`. `ShowForm` ends in `UpdateControls`, which reads
// `columns_`, so the column list must also exist first.
CColumnLayoutDialog::CColumnLayoutDialog(CPrintJob& job, QWidget* parent)
    : CDialogBase(kColumnLayoutDialogId, parent), job_(job), editing_(job) {
  setWindowTitle(QStringLiteral("Spaltenlayout"));
  resize(780, 640);
  BuildTemplateAndFont();
  BuildChartAndLayout();
  BuildColumnList();
  BuildTablePreview();
  BuildButtons();
  FillTemplates();
  FillLayouts();
  ShowForm();
  ShowColumns();
  UpdateStrip();
}

void CColumnLayoutDialog::BuildTemplateAndFont() {
  Placed(new QGroupBox(QStringLiteral("Vorlage"), this), 10, 8, 370, 86);
  auto* templates = Placed(new QComboBox(this), 20, 30, 350, 24);
  RegisterControl(kTemplateId, templates);
  templates->setAccessibleName(QStringLiteral("Vorlage"));
  auto* portrait = Placed(new QRadioButton(QStringLiteral("Hochformat"), this), 20, 62, 150, 24);
  auto* landscape = Placed(new QRadioButton(QStringLiteral("Querformat"), this), 180, 62, 150, 24);
  // Portrait and landscape need their own group, or they would exclude the chart's colour/pattern
  // buttons.
  PairOf(this, portrait, landscape);
  RegisterControl(kPortraitId, portrait);
  RegisterControl(kLandscapeId, landscape);

  Placed(new QGroupBox(QStringLiteral("Schrift"), this), 10, 100, 370, 86);
  auto* font = Placed(new QComboBox(this), 130, 122, 240, 24);
  RegisterLabelled(kFontId, font, LabelFor(font, QStringLiteral("Schirftart"), 20, 122, 108));
  auto* size = Placed(new QComboBox(this), 130, 154, 80, 24);
  RegisterLabelled(kSizeId, size, LabelFor(size, QString::fromUtf8("Schirftgröße"), 20, 154, 108));
  // The combos are filled before the connections below are made, so filling them does not reach
  // `FormChanged`.
  FillPrintFontChoice(*font, *size);

  // `activated` fires only on a user choice, not on the `setCurrentIndex` in `FillTemplates`, so
  // refilling the combo does not re-enter `ChooseTemplate`. The item data is the VorlageId added
  // in `FillTemplates`.
  connect(templates, &QComboBox::activated, this,
          [this, templates](int index) { ChooseTemplate(templates->itemData(index).toInt()); });
  // Only landscape is connected: in the exclusive pair, checking portrait unchecks landscape,
  // which emits `toggled` as well.
  connect(landscape, &QRadioButton::toggled, this, &CColumnLayoutDialog::FormChanged);
  connect(font, &QComboBox::currentIndexChanged, this, &CColumnLayoutDialog::FormChanged);
  connect(size, &QComboBox::currentIndexChanged, this, &CColumnLayoutDialog::FormChanged);
}

void CColumnLayoutDialog::BuildChartAndLayout() {
  // Registered under an id so that `InitDialog` can hide the whole chart group.
  RegisterControl(kChartGroupId, Placed(new QGroupBox(QStringLiteral("Grafik"), this), 10, 192, 370, 60));
  auto* withChart = Placed(new QCheckBox(QStringLiteral("Ausdruck mit Grafik"), this), 20, 216, 170, 24);
  auto* colour = Placed(new QRadioButton(QStringLiteral("Farbe"), this), 200, 216, 80, 24);
  auto* pattern = Placed(new QRadioButton(QStringLiteral("Muster"), this), 284, 216, 86, 24);
  PairOf(this, colour, pattern);
  RegisterControl(kWithChartId, withChart);
  RegisterControl(kColourId, colour);
  RegisterControl(kPatternId, pattern);

  Placed(new QGroupBox(QStringLiteral("Seitenlayout"), this), 10, 258, 370, 90);
  auto* useLayout = Placed(new QCheckBox(QStringLiteral("Seitenlayout:"), this), 20, 280, 116, 24);
  auto* layouts = Placed(new QComboBox(this), 140, 280, 230, 24);
  useLayout->setAccessibleName(QStringLiteral("mit Seitenlayout"));
  layouts->setAccessibleName(QStringLiteral("Seitenlayout"));
  RegisterControl(kLayoutCheckId, useLayout);
  RegisterControl(kLayoutId, layouts);
  RegisterControl(kHeaderFooterId, PlacedButton(this, QStringLiteral("Kopf-/Fusszeilen"), 140, 312, 150, 28));

  connect(withChart, &QCheckBox::toggled, this, &CColumnLayoutDialog::FormChanged);
  // As with the orientation pair, pattern's `toggled` also covers a click on colour.
  connect(pattern, &QRadioButton::toggled, this, &CColumnLayoutDialog::FormChanged);
  connect(useLayout, &QCheckBox::toggled, this, &CColumnLayoutDialog::LayoutTicked);
  // A user choice goes straight into the form's `layoutId` without a full `FormChanged` pass,
  // since no measure or strip depends on it.
  connect(layouts, &QComboBox::activated, this, [this, layouts](int index) {
    editing_.Form().layoutId = layouts->itemData(index).toInt();
  });
  connect(ControlAs<QPushButton>(kHeaderFooterId), &QPushButton::clicked, this, &CColumnLayoutDialog::OpenHeaderFooter);
}

void CColumnLayoutDialog::BuildColumnList() {
  Placed(new QGroupBox(QString::fromUtf8("erwünschte Spalteninhalte"), this), 390, 8, 380, 340);
  columns_ = Placed(new QTreeWidget(this), 400, 30, 236, 308);
  columns_->setColumnCount(1);
  columns_->setHeaderLabels({QStringLiteral("Spalteninhalt")});
  columns_->header()->resizeSection(0, kColumnWidth);
  columns_->setRootIsDecorated(false);
  columns_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  columns_->setAccessibleName(QString::fromUtf8("erwünschte Spalteninhalte"));
  RegisterControl(kColumnsId, columns_);
  const struct {
    int id;
    const char* text;
    EColumnMove move;
  } moves[] = {{kTopId, "ganz nach oben", EColumnMove::Top},
               {kUpId, "nach oben", EColumnMove::Up},
               {kDownId, "nach unten", EColumnMove::Down},
               {kBottomId, "ganz nach unten", EColumnMove::Bottom}};
  // The four move buttons are stacked 36 pixels apart from the list's top: 30, 66, 102, 138.
  int top = 30;
  for (const auto& move : moves) {
    QPushButton* button = PlacedButton(this, QString::fromUtf8(move.text), 644, top, 118, 30);
    RegisterControl(move.id, button);
    // The capture copies the enum value, because `move` refers into the local array, which is gone
    // once this function returns.
    connect(button, &QPushButton::clicked, this, [this, move = move.move] { MoveSelected(move); });
    top += 36;
  }
  // `itemChanged` also fires on text and data changes; `ShowColumns` blocks the list's signals
  // while rewriting lines, so only the user's tick reaches `ColumnTicked`.
  connect(columns_, &QTreeWidget::itemChanged, this, &CColumnLayoutDialog::ColumnTicked);
  connect(columns_, &QTreeWidget::itemSelectionChanged, this, &CColumnLayoutDialog::UpdateControls);
  // A double click on a line gives its column a heading as a click on the
  // strip does, also to a column not printed.
  connect(columns_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { RenameColumn(item->data(0, kSpaltenIdRole).toInt()); });
}

void CColumnLayoutDialog::BuildTablePreview() {
  RegisterControl(kTablePreviewId,
                  Placed(new QGroupBox(QStringLiteral("Tabellenvoransicht"), this), 10, 354, 760, 222));
  auto* vertical = Placed(new QCheckBox(QStringLiteral("senkrechte Trennlinien "), this), 20, 376, 200, 24);
  auto* horizontal = Placed(new QCheckBox(QStringLiteral("waagerechte Trennlinien "), this), 230, 376, 200, 24);
  RegisterControl(kVerticalLinesId, vertical);
  RegisterControl(kHorizontalLinesId, horizontal);
  strip_ = Placed(new CColumnStrip(this), 20, 404, 740, 166);
  RegisterControl(kStripId, strip_);
  connect(vertical, &QCheckBox::toggled, this, &CColumnLayoutDialog::FormChanged);
  connect(horizontal, &QCheckBox::toggled, this, &CColumnLayoutDialog::FormChanged);
  // The strip reports the width measured from the column's left edge; the editing core also gets
  // the strip's current pixel width for that width. The strip is then redrawn from the core's new
  // layout.
  connect(strip_, &CColumnStrip::BorderDragged, this, [this](int spaltenId, int width) {
    editing_.SetStripWidth(spaltenId, width, strip_->StripWidth());
    UpdateStrip();
  });
  connect(strip_, &CColumnStrip::HeadingClicked, this, &CColumnLayoutDialog::RenameColumn);
}

void CColumnLayoutDialog::BuildButtons() {
  const struct {
    int id;
    const char* text;
    int left, width;
  } buttons[] = {{kGroupingId, "Gruppierung/Sortierung\nZeilenbedingungen", 10, 160},
                 {kSaveId, "Speichern und\nSchließen", 176, 104},
                 {kCancelId, "Abbruch", 286, 80},
                 {kSaveAsId, "Speichern als \nneue Vorlage", 372, 104},
                 {kDeleteId, "Vorlage \nlöschen", 482, 84},
                 {kResetId, "Vorlage \nvorbelegen", 572, 90}};
  // All six buttons share the bottom row at 584 with height 46, each at its own left and width.
  for (const auto& button : buttons)
    RegisterControl(button.id, PlacedButton(this, QString::fromUtf8(button.text), button.left, 584, button.width, 46));
  Placed(CreateHelpButton(), 668, 584, 102, 46);
  connect(ControlAs<QPushButton>(kGroupingId), &QPushButton::clicked, this, &CColumnLayoutDialog::OpenGrouping);
  // The lambdas discard the int results of `Save`, `SaveAsNew` and `DeleteShown`.
  connect(ControlAs<QPushButton>(kSaveId), &QPushButton::clicked, this, [this] { Save(); });
  connect(ControlAs<QPushButton>(kCancelId), &QPushButton::clicked, this, &CColumnLayoutDialog::reject);
  connect(ControlAs<QPushButton>(kSaveAsId), &QPushButton::clicked, this, [this] { SaveAsNew(); });
  connect(ControlAs<QPushButton>(kDeleteId), &QPushButton::clicked, this, [this] { DeleteShown(); });
  connect(ControlAs<QPushButton>(kResetId), &QPushButton::clicked, this, &CColumnLayoutDialog::Reset);
}

void CColumnLayoutDialog::InitDialog() {
  BindControls(kColumnLayoutControls);
  // The chart settings only where the default template prints a chart.
  if (!editing_.OffersChart()) HideWithFrame(kChartGroupId);
}

// Deleted templates are left out. The entry whose VorlageId matches the edited template becomes
// current; with no match, the combo's own choice after `clear` and `addItem` stays.
void CColumnLayoutDialog::FillTemplates() {
  auto* combo = ControlAs<QComboBox>(kTemplateId);
  combo->clear();
  for (const CVorlage& tpl : job_.Templates().Templates()) {
    if (tpl.IsDeleted()) continue;
    combo->addItem(QString::fromStdString(PrintedTemplateName(&tpl)), tpl.VorlageId);
    if (tpl.VorlageId == editing_.VorlageId()) combo->setCurrentIndex(combo->count() - 1);
  }
}

void CColumnLayoutDialog::FillLayouts() {
  auto* combo = ControlAs<QComboBox>(kLayoutId);
  combo->clear();
  for (const CLayout& layout : job_.Templates().Layouts())
    if (!layout.IsDeleted()) combo->addItem(QString::fromStdString(layout.Bezeichnung), layout.LayoutId);
  // `findData` gives -1 when the form's `layoutId` is not among the non-deleted layouts, which
  // leaves the combo without a current entry.
  combo->setCurrentIndex(combo->findData(editing_.Form().layoutId));
}

void CColumnLayoutDialog::ShowForm() {
  // Each `SetChecked` and combo change below emits signals that reach `FormChanged` and
  // `LayoutTicked`. Without this flag, the first change (for example the orientation) would read
  // the not yet updated font combos back into the form and could trigger a measure with mixed
  // values.
  showing_ = true;
  const CColumnLayoutForm& form = editing_.Form();
  SetChecked(form.landscape ? kLandscapeId : kPortraitId, true);
  ShowPrintFont(*ControlAs<QComboBox>(kFontId), *ControlAs<QComboBox>(kSizeId), {form.font, form.size});
  SetChecked(kWithChartId, form.withChart);
  SetChecked(form.chartPatterns ? kPatternId : kColourId, true);
  SetChecked(kLayoutCheckId, form.WithLayout());
  auto* layouts = ControlAs<QComboBox>(kLayoutId);
  layouts->setCurrentIndex(layouts->findData(form.layoutId));
  SetChecked(kVerticalLinesId, form.verticalLines);
  SetChecked(kHorizontalLinesId, form.horizontalLines);
  showing_ = false;
  // Called after the flag is cleared so that the enabled states follow the form just shown.
  UpdateControls();
}

// Reads every control back into the form, not only the one that changed. The copy `before` lets a
// change of font, size or orientation be detected; for example, switching portrait to landscape
// leaves font and size equal but differs in `landscape`, so `Measure` runs once.
void CColumnLayoutDialog::FormChanged() {
  if (showing_) return;
  CColumnLayoutForm& form = editing_.Form();
  const CColumnLayoutForm before = form;
  form.landscape = IsChecked(kLandscapeId);
  const CPrintFont font = ShownPrintFont(*ControlAs<QComboBox>(kFontId), *ControlAs<QComboBox>(kSizeId));
  form.font = font.face;
  form.size = font.points;
  form.withChart = IsChecked(kWithChartId);
  form.chartPatterns = IsChecked(kPatternId);
  form.verticalLines = IsChecked(kVerticalLinesId);
  form.horizontalLines = IsChecked(kHorizontalLinesId);
  // Another font or page width changes what fits into the columns.
  if (form.font != before.font || form.size != before.size || form.landscape != before.landscape)
    editing_.Measure();
  UpdateControls();
  UpdateStrip();
}

// `TickLayout` decides the `layoutId` from the tick and the layout list; the combo is then set to
// whatever it chose, or to no entry when `findData` finds none.
void CColumnLayoutDialog::LayoutTicked(bool ticked) {
  if (showing_) return;
  editing_.Form().TickLayout(ticked, job_.Templates().Layouts());
  auto* layouts = ControlAs<QComboBox>(kLayoutId);
  layouts->setCurrentIndex(layouts->findData(editing_.Form().layoutId));
  UpdateControls();
}

void CColumnLayoutDialog::UpdateControls() {
  const CColumnLayoutForm& form = editing_.Form();
  EnableControl(kColourId, form.withChart);
  EnableControl(kPatternId, form.withChart);
  EnableControl(kLayoutId, form.WithLayout());
  // The four move buttons are enabled only while at least one line is selected.
  const bool selected = !columns_->selectedItems().isEmpty();
  for (const int id : {kTopId, kUpId, kDownId, kBottomId}) EnableControl(id, selected);
  EnableControl(kDeleteId, editing_.CanDelete());
}

void CColumnLayoutDialog::ShowColumns() {
  const std::vector<CColumnLine> lines = editing_.Lines();
  // The blocker keeps `setCheckState` and `setText` below from firing `itemChanged` into
  // `ColumnTicked`; it lifts when the function returns.
  const QSignalBlocker quiet(columns_);
  // The list of a template keeps its lines; only another template changes
  // their number.
  while (columns_->topLevelItemCount() > static_cast<int>(lines.size())) delete columns_->takeTopLevelItem(0);
  while (columns_->topLevelItemCount() < static_cast<int>(lines.size())) new QTreeWidgetItem(columns_);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    QTreeWidgetItem* item = columns_->topLevelItem(static_cast<int>(i));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setText(0, QString::fromStdString(lines[i].text));
    item->setData(0, kSpaltenIdRole, lines[i].spaltenId);
    item->setCheckState(0, lines[i].checked ? Qt::Checked : Qt::Unchecked);
  }
  columns_->viewport()->update();
}

// Linear search by the id kept in `kSpaltenIdRole`; the first match wins, and null is returned
// when no line holds the id.
QTreeWidgetItem* CColumnLayoutDialog::ColumnLine(int spaltenId) const {
  for (int i = 0; i < columns_->topLevelItemCount(); ++i)
    if (columns_->topLevelItem(i)->data(0, kSpaltenIdRole).toInt() == spaltenId) return columns_->topLevelItem(i);
  return nullptr;
}

// The new check state is passed to the core; a tick also gets the strip width for laying out the
// added column.
void CColumnLayoutDialog::ColumnTicked(QTreeWidgetItem* item) {
  const int spaltenId = item->data(0, kSpaltenIdRole).toInt();
  if (item->checkState(0) == Qt::Checked)
    editing_.Tick(spaltenId, strip_->StripWidth());
  else
    editing_.Untick(spaltenId);
  // A refused tick or a kept column shows as it stays.
  ShowColumns();
  UpdateStrip();
}

// The ids are returned in the order `selectedItems` gives them.
std::vector<int> CColumnLayoutDialog::SelectedColumns() const {
  std::vector<int> selected;
  for (const QTreeWidgetItem* item : columns_->selectedItems()) selected.push_back(item->data(0, kSpaltenIdRole).toInt());
  return selected;
}

void CColumnLayoutDialog::MoveSelected(EColumnMove move) {
  // The ids are taken before moving, because `ShowColumns` rewrites lines in place by row. The old
  // row selection would then sit on other columns, so it is rebuilt by id below.
  const std::vector<int> selected = SelectedColumns();
  editing_.Move(selected, move);
  ShowColumns();
  // The moved lines stay selected.
  const QSignalBlocker quiet(columns_);
  columns_->clearSelection();
  for (const int spaltenId : selected)
    if (QTreeWidgetItem* item = ColumnLine(spaltenId)) item->setSelected(true);
  UpdateStrip();
}

// The strip's layout and used width are computed by the core for the strip's current pixel width,
// so a strip of another size gets other column positions.
void CColumnLayoutDialog::UpdateStrip() {
  const CColumnLayoutForm& form = editing_.Form();
  const int width = strip_->StripWidth();
  strip_->Show(editing_.Strip(width), editing_.UsedWidth(width), form.verticalLines, form.horizontalLines);
}

// After the core switches templates, every view is rebuilt. `FillTemplates` comes first so that
// the combo shows the new current template.
void CColumnLayoutDialog::ChooseTemplate(int vorlageId) {
  editing_.Show(vorlageId);
  FillTemplates();
  ShowForm();
  ShowColumns();
  UpdateStrip();
}

void CColumnLayoutDialog::OpenHeaderFooter() {
  // The dialog is opened on the form's current layout and runs application-modal.
  CLayoutDialog dialog(job_, this, editing_.Form().layoutId);
  dialog.setWindowModality(Qt::ApplicationModal);
  const bool saved = dialog.exec() == QDialog::Accepted;
  // The layout saved is the one the template prints with; one deleted
  // there is no choice here any more.
  if (saved) editing_.Form().layoutId = dialog.Editing().LayoutId();
  // Runs even after a cancel: `TickLayout` re-applies the current tick against the layout list as
  // it is now, which may have changed in the layout dialog. The combo is then refilled and the
  // form shown again.
  editing_.Form().TickLayout(editing_.Form().WithLayout(), job_.Templates().Layouts());
  FillLayouts();
  ShowForm();
}

// Grouping, sorting and row conditions of the template shown; a condition
// added or removed there changes which unticking asks, and the columns
// shown keep what this dialog holds.
void CColumnLayoutDialog::OpenGrouping() {
  // After the grouping dialog closes, the list, strip and button states are refreshed from the
  // core.
  OpenGroupingDialog(job_, editing_.VorlageId(), this);
  ShowColumns();
  UpdateStrip();
  UpdateControls();
}

void CColumnLayoutDialog::RenameColumn(int spaltenId) {
  // Only a column of the template being edited can be renamed; an unknown id does nothing.
  const CSpalten* column = job_.Templates().Columns().Find(editing_.VorlageId(), spaltenId);
  if (!column) return;
  // The name dialog starts with the current heading and also gets the catalogue heading; a cancel
  // leaves the heading unchanged.
  CNameDialog names(CNameDialog::EMode::ColumnHeading, QString::fromStdString(column->Heading()), nullptr, this,
                    QString::fromStdString(column->catalogueHeading));
  if (names.exec() != QDialog::Accepted) return;
  editing_.Rename(spaltenId, names.Name().toStdString());
  ShowColumns();
  UpdateStrip();
}

int CColumnLayoutDialog::Save() {
  // When `RunGuarded` reports failure, the dialog stays open and 0 is returned; only a completed
  // save closes it with accept.
  if (!RunGuarded([this] { editing_.Save(job_.Database(), job_.BookId()); })) return 0;
  accept();
  return 1;
}

int CColumnLayoutDialog::SaveAsNew() {
  CPrintTemplates& templates = job_.Templates();
  // Each proposed name is checked by `TemplateNameRefusal` of the job's templates while the name
  // dialog is open.
  CNameDialog names(CNameDialog::EMode::NewTemplateName, {},
                    [&templates](const std::string& name) { return templates.TemplateNameRefusal(name); }, this);
  if (names.exec() != QDialog::Accepted) return 0;
  // A refusal by the core returns 0 without touching the views; after success the combo is
  // refilled and the other views refreshed, while the form controls keep their values.
  if (!editing_.SaveAsNew(names.Name().toStdString())) return 0;
  FillTemplates();
  ShowColumns();
  UpdateControls();
  UpdateStrip();
  return 1;
}

int CColumnLayoutDialog::DeleteShown() {
  // The core decides whether the shown template may be deleted; only after a deletion are the
  // combo and all views rebuilt for the template the core shows then.
  if (!editing_.DeleteShown()) return 0;
  FillTemplates();
  ShowForm();
  ShowColumns();
  UpdateStrip();
  return 1;
}

// The core resets the template; the form, the list and the strip are then shown again from it.
void CColumnLayoutDialog::Reset() {
  editing_.Reset();
  ShowForm();
  ShowColumns();
  UpdateStrip();
}
