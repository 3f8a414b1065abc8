#include "ui/AccessibleButtons.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QRadioButton>

namespace {

class CAccessibleCheckable final : public QAccessibleWidget {
 public:
  CAccessibleCheckable(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return Button()->text().remove('&');
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Button()->isChecked();
    return state;
  }

  QStringList actionNames() const override { return {toggleAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // A click, not a bare toggle: what the screen does on a click (field
  // rules, exclusive sets) happens for the screen reader too.
  void doAction(const QString& name) override {
    if (name == toggleAction() && widget()->isEnabled()) Button()->click();
  }

 private:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Qt's accessibility cache owns the interfaces the factory makes.
QAccessibleInterface* CheckableFactory(const QString&, QObject* object) {
  if (auto* radio = qobject_cast<QRadioButton*>(object)) return new CAccessibleCheckable(radio, QAccessible::RadioButton);
  if (auto* box = qobject_cast<QCheckBox*>(object)) return new CAccessibleCheckable(box, QAccessible::CheckBox);
  return nullptr;
}

}  // namespace

void InstallAccessibleButtons() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(CheckableFactory);
}
