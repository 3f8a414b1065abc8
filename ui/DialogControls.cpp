// The short operations of CDialogBase on the controls of a screen.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

#include "model/MonthChoice.h"
#include "storage/Format.h"
#include "ui/DialogBase.h"
#include "ui/EditExt.h"

namespace {

// The column header of a list control, or nullptr for other widgets.
QHeaderView* ColumnHeader(QWidget* widget) {
  // Tree views and table views have a column header; every other widget yields nullptr.
  if (auto* tree = qobject_cast<QTreeView*>(widget)) return tree->header();
  if (auto* table = qobject_cast<QTableView*>(widget)) return table->horizontalHeader();
  return nullptr;
}

}  // namespace

// An id registered again replaces the earlier widget.
void CDialogBase::RegisterControl(int controlId, QWidget* widget) { controls_[controlId] = widget; }

QString NameOfLabel(const QString& labelText) {
  // For example "&Betrag:" becomes "Betrag". Only one colon is dropped, and only when it is the
  // last character before trimming.
  QString name = labelText;
  name.remove('&');
  if (name.endsWith(':')) name.chop(1);
  return name.trimmed();
}

// The label names its field for screen readers too: a drop-down list's
// shown text is no name.
void CDialogBase::RegisterLabelled(int controlId, QWidget* widget, QLabel* label) {
  label->setBuddy(widget);
  // An accessible name that is already set is kept.
  if (widget->accessibleName().isEmpty()) widget->setAccessibleName(NameOfLabel(label->text()));
  RegisterControl(controlId, widget);
}

QWidget* CDialogBase::Control(int controlId) const {
  const auto found = controls_.find(controlId);
  // QPointer::data is nullptr once the widget is destroyed, so a destroyed control reads like an
  // unknown id.
  return found == controls_.end() ? nullptr : found->second.data();
}

int CDialogBase::ControlId(const QWidget* widget) const {
  // This is a linear search over all controls; a null widget always yields 0.
  for (const auto& [id, control] : controls_)
    if (widget && control == widget) return id;
  return 0;
}

int CDialogBase::ControlIdHolding(const QWidget* widget) const {
  // The walk goes up through the parents, stops at the screen itself, and returns the nearest
  // registered widget.
  for (; widget && widget != this; widget = widget->parentWidget())
    if (const int id = ControlId(widget); id != 0) return id;
  return 0;
}

void CDialogBase::EnableControl(int controlId, bool enabled) {
  if (QWidget* widget = Control(controlId)) widget->setEnabled(enabled);
}

void CDialogBase::DisableComingLater(int controlId) {
  QWidget* widget = Control(controlId);
  if (!widget) return;
  widget->setEnabled(false);
  widget->setToolTip(QString::fromUtf8(kComingLaterToolTip));
}

void CDialogBase::DisableAndClear(int controlId) {
  EnableControl(controlId, false);
  ClearControl(controlId);
}

void CDialogBase::ShowControl(int controlId, bool visible) {
  if (QWidget* widget = Control(controlId)) widget->setVisible(visible);
}

void CDialogBase::HideWithFrame(int controlId) {
  QWidget* frame = Control(controlId);
  if (!frame) return;
  const QRect area = frame->geometry();
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow() && area.contains(child->geometry())) child->hide();
  frame->hide();
}

void CDialogBase::SetControlText(int controlId, const QString& text) {
  QWidget* widget = Control(controlId);
  // Dispatch goes by widget type; an unknown id or another widget type does nothing. On a
  // non-editable combo box setCurrentText only selects an item with that text.
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    edit->setText(text);
  else if (auto* combo = qobject_cast<QComboBox*>(widget))
    combo->setCurrentText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(widget))
    button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(widget))
    label->setText(text);
}

QString CDialogBase::ControlText(int controlId) const {
  QWidget* widget = Control(controlId);
  // CEditExt derives from QLineEdit, so input fields are read here.
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  return {};
}

void CDialogBase::ClearControl(int controlId) {
  QWidget* widget = Control(controlId);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->clear();
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // Index -1 leaves no item selected.
    combo->setCurrentIndex(-1);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable()) {
    // A radio button of an exclusive set cannot be unchecked otherwise.
    const bool exclusive = button->autoExclusive();
    QButtonGroup* group = button->group();
    const bool groupExclusive = group != nullptr && group->exclusive();
    // Exclusivity is switched off on both the button and its group, the button is unchecked, and
    // then both earlier settings are restored.
    button->setAutoExclusive(false);
    if (group) group->setExclusive(false);
    button->setChecked(false);
    if (group) group->setExclusive(groupExclusive);
    button->setAutoExclusive(exclusive);
  }
}

double CDialogBase::Number(int controlId) const { return ParseGermanNumber(ControlText(controlId).toStdString()); }

void CDialogBase::SetNumber(int controlId, double value, int decimals) {
  if (decimals == -2) {
    const CControlDescriptor* entry = FindControl(table_, controlId);
    // A descriptor of number type gives its limit as the decimals; otherwise 2 is used. The clamp
    // then turns 5 into 3 and -1 into 0.
    decimals = entry && IsNumberType(entry->type) ? entry->limit : 2;
  }
  SetControlText(controlId, QString::fromStdString(FormatGermanNumber(value, std::clamp(decimals, 0, 3))));
}

bool CDialogBase::IsChecked(int controlId) const {
  auto* button = ControlAs<QAbstractButton>(controlId);
  return button && button->isChecked();
}

void CDialogBase::SetChecked(int controlId, bool checked) {
  if (!checked) {
    // Unchecking goes through ClearControl, so an exclusive radio button can be unchecked too.
    ClearControl(controlId);
  } else if (auto* button = ControlAs<QAbstractButton>(controlId)) {
    button->setChecked(true);
  }
}

void CDialogBase::SelectIndex(int controlId, int index) {
  // An index at or past the count becomes -1, which means no selection; a negative index is passed
  // on as it is.
  if (auto* combo = ControlAs<QComboBox>(controlId)) combo->setCurrentIndex(index < combo->count() ? index : -1);
}

int CDialogBase::SelectedIndex(int controlId) const {
  auto* combo = ControlAs<QComboBox>(controlId);
  return combo ? combo->currentIndex() : -1;
}

int CDialogBase::ItemCount(int controlId) const {
  auto* combo = ControlAs<QComboBox>(controlId);
  return combo ? combo->count() : 0;
}

bool CDialogBase::SelectText(int controlId, const QString& text) {
  auto* combo = ControlAs<QComboBox>(controlId);
  // findText matches exactly by default. With no match or no combo box, the selection stays and
  // false is returned.
  const int index = combo ? combo->findText(text) : -1;
  if (index >= 0) combo->setCurrentIndex(index);
  return index >= 0;
}

void CDialogBase::FillMonthChoice(int controlId, const CMonthChoice& choice) {
  auto* combo = ControlAs<QComboBox>(controlId);
  if (!combo) return;
  combo->clear();
  for (const std::string& label : choice.labels) combo->addItem(QString::fromStdString(label));
  // The old items are removed first, and choice.selected indexes the new labels.
  combo->setCurrentIndex(choice.selected);
}

void CDialogBase::SetButtonIcon(int controlId, const QIcon& icon) {
  if (auto* button = ControlAs<QAbstractButton>(controlId)) button->setIcon(icon);
}

void CDialogBase::SetWaitCursor(bool waiting) {
  // Qt keeps override cursors as a stack; waitCursor_ makes each screen push at most one, so a
  // restore never removes another screen's cursor.
  if (waiting == waitCursor_) return;
  waitCursor_ = waiting;
  if (waiting)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void CDialogBase::RememberColumnWidths(int listId) const {
  QHeaderView* header = ColumnHeader(Control(listId));
  if (!header) return;
  std::vector<int> widths;
  for (int column = 0; column < header->count(); ++column) widths.push_back(header->sectionSize(column));
  // The widths of all columns go into the program-wide table, whatever listId is.
  ProcessColumnWidths().Remember(widths);
}

void CDialogBase::FitColumnsToHeadings(int listId) const {
  QHeaderView* header = ColumnHeader(Control(listId));
  // A list whose header is hidden is left as it is.
  if (!header || header->isHidden()) return;
  for (int column = 0; column < header->count(); ++column)
    header->resizeSection(column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
}

void CDialogBase::RestoreColumnWidths(int listId) const {
  QHeaderView* header = ColumnHeader(Control(listId));
  if (!header) return;
  // At most kColumns columns are set. The stored width is scaled by the layout's horizontal
  // factor, and a width of 0 or less leaves the column unchanged.
  for (int column = 0; column < header->count() && column < CColumnWidthTable::kColumns; ++column)
    if (const int width = ProcessColumnWidths().Width(column, layout_.HorizontalFactor()); width > 0)
      header->resizeSection(column, width);
}
