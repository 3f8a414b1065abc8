/*
 * Shared behaviour of all modal screens, kept in a process-wide stack of open screens. The first
 * show calls Open, which pushes the screen, logs, records the geometry of its hand-placed
 * children, runs the screen's InitDialog and widens list columns. done undoes this bookkeeping. An
 * application-wide event filter turns Enter into Tab for widgets of this window, and keyPressEvent
 * handles Escape and F1. resizeEvent rescales the recorded children from the recorded layout
 * unless a Qt layout is set.
 */
#include "ui/DialogBase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWhatsThis>
#include <algorithm>
#include <vector>

#include "model/BookData.h"
#include "ui/HelpTexts.h"
#include "ui/HelpViewer.h"
#include "ui/DialogRuleControls.h"
#include "ui/Icons.h"

namespace {

// The open screens, oldest first. Help and keys address the newest.
std::vector<CDialogBase*>& ScreenStack() {
  // A function-local static: it is created on first use and shared by every screen of the process.
  static std::vector<CDialogBase*> stack;
  return stack;
}

}  // namespace

void ForgetScreen(CDialogBase* screen) {
  auto& stack = ScreenStack();
  // Erase-remove drops every entry of the screen. Both done and the destructor call this, and a
  // second call finds nothing left to remove.
  stack.erase(std::remove(stack.begin(), stack.end(), screen), stack.end());
}

namespace {

// Key_Return is the main keyboard key and Key_Enter is the keypad one; both count as Enter.
bool IsEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

}  // namespace

CDialogBase::CDialogBase(int dialogId, QWidget* parent) : QDialog(parent), dialogId_(dialogId) {
  setModal(true);
  setWindowIcon(ProgramIcon());
  // Enter must reach no default button before it becomes Tab, whichever
  // child has the focus: the filter sits on the application.
  qApp->installEventFilter(this);
}

CDialogBase* CDialogBase::ActiveScreen() { return ScreenStack().empty() ? nullptr : ScreenStack().back(); }

void CDialogBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // showEvent runs on every show, so opened_ lets Open run only once per opening. After done
  // clears it, the next show opens the screen again.
  if (!opened_) Open();
}

void CDialogBase::Open() {
  opened_ = true;
  closed_ = false;
  // Pushed before InitDialog, so ActiveScreen already returns this screen while the screen
  // initialises.
  ScreenStack().push_back(this);
  WriteLog("open Dialog %d.");
  // The layout is recorded before InitDialog, so children created or moved during initialisation
  // are not part of the proportional record.
  RecordLayout();
  InitDialog();
  // Every registered control is passed; FitColumnsToHeadings does nothing for controls that are
  // not tree or table views.
  for (const auto& [id, control] : controls_) FitColumnsToHeadings(id);
}

void CDialogBase::done(int result) {
  // A screen closed without ever having been shown skips the bookkeeping and only reaches
  // QDialog::done.
  if (opened_) {
    SetWaitCursor(false);
    // The rules are dropped here; Rules() builds them anew when next asked, and EvaluateRules does
    // nothing until then.
    rules_.reset();
    opened_ = false;
    closed_ = true;
    ForgetScreen(this);
    WriteLog("close Dialog %d.");
  }
  QDialog::done(result);
}

void CDialogBase::WriteLog(const char* format) const {
  // Without book data nothing is logged. The dialog id fills the %d of the format.
  if (HasBookData()) BookData().DebugLog().WriteFormatted(format, dialogId_);
}

void CDialogBase::RecordLayout() {
  layoutWidgets_.clear();
  std::vector<CControlRect> rects;
  // Only direct children are recorded, because nested widgets move with their parent. Separate
  // windows such as child dialogs are skipped.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    const QRect geometry = child->geometry();
    rects.push_back({geometry.x(), geometry.y(), geometry.width(), geometry.height()});
    // layoutWidgets_[i] belongs to rects[i]; resizeEvent relies on this pairing by index.
    layoutWidgets_.emplace_back(child);
  }
  layout_.Record(width(), height(), std::move(rects));
  // Controls placed by hand only grow with the window: below the size they
  // were placed for, labels would be clipped.
  if (layout() == nullptr && minimumSize().isNull()) setMinimumSize(size());
}

void CDialogBase::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (layout() != nullptr) return;
  const std::vector<CControlRect> placed = layout_.Resize(width(), height());
  // Bounded by both sizes. A QPointer that has become null for a destroyed widget is skipped.
  for (std::size_t i = 0; i < placed.size() && i < layoutWidgets_.size(); ++i)
    if (QWidget* widget = layoutWidgets_[i])
      widget->setGeometry(placed[i].left, placed[i].top, placed[i].width, placed[i].height);
}

void CDialogBase::keyPressEvent(QKeyEvent* event) {
  // Swallowing Escape here keeps QDialog::keyPressEvent from rejecting the screen.
  if (event->key() == Qt::Key_Escape && !escapeCloses_) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F1) {
    // ControlIdHolding walks up from the focus widget, so F1 inside a spin box's inner line edit
    // shows the spin box's help.
    ShowControlHelp(ControlIdHolding(focusWidget()));
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool CDialogBase::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the Enter press, so no default button and no other handler sees it.
  if (event->type() == QEvent::KeyPress && TurnEnterIntoTab(watched, event)) return true;
  return QDialog::eventFilter(watched, event);
}

bool CDialogBase::TurnEnterIntoTab(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  const auto* key = static_cast<const QKeyEvent*>(event);
  // Every screen installs the same application-wide filter, so the window() check keeps each
  // screen to keys aimed at its own widgets.
  if (!widget || widget->window() != this || !IsEnter(*key)) return false;
  // Only Shift is carried over, so Shift+Enter moves backwards as Shift+Tab does; other modifiers
  // are dropped.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, key->modifiers() & Qt::ShiftModifier);
  // Sent to the widget that had the key, so the focus moves on from that widget.
  QCoreApplication::sendEvent(widget, &tab);
  return true;
}

QPushButton* CDialogBase::CreateHelpButton() {
  auto* button = new QPushButton(HelpIcon(), "Hilfe", this);
  // Push buttons in a QDialog become auto-default; switching this off keeps the help button from
  // becoming the default button.
  button->setAutoDefault(false);
  // Registering it under kHelpButtonId lets Control and the binding of the descriptor table find
  // it.
  RegisterControl(kHelpButtonId, button);
  connect(button, &QPushButton::clicked, this, &CDialogBase::ShowHelpPage);
  return button;
}

void CDialogBase::ShowHelpPage() { CHelpViewer::Show(ProcessHelp().PageOfScreen(dialogId_), this); }

int CDialogBase::ReloadScreen() { return BookData().ReloadPart(dialogId_); }

void CDialogBase::ShowControlHelp(int controlId) {
  const CControlDescriptor* entry = FindControl(table_, controlId);
  QWidget* widget = Control(controlId);
  // Nothing happens when the control has no table entry, no help topic or no registered widget.
  if (!entry || entry->helpTopic == 0 || !widget) return;
  const std::string& text = ProcessHelp().Texts().Text(entry->helpTopic);
  if (text.empty()) return;
  // The text pops up at the control's lower left corner, mapped to global coordinates.
  QWhatsThis::showText(widget->mapToGlobal(QPoint(0, widget->height())), QString::fromStdString(text), widget);
}
