#pragma once

// What the screen tests share: a book in a temporary folder as of 15 March
// 2009 with the preselection taken as preset, and acting on the modal
// screen a button opens. The one Qt application of the test program is made
// by UiTestEnvironment.cpp.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/BookData.h"
#include "model/Clock.h"
#include "model/FirstBook.h"
#include "model/Preselection.h"
#include "model/screens/CurrentMonthScreen.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryDirectory.h"

// Takes the items as the test sets them.
class CFixedPreselection final : public IPreselectionChoice {
 public:
  explicit CFixedPreselection(bool confirm = true) : confirm_(confirm) {}
  bool Choose(std::vector<CPreselectionItem>& items) override {
    ++asked_;
    for (CPreselectionItem& item : items)
      for (const std::string& name : extra_)
        if (item.name == name) item.checked = true;
    return confirm_;
  }
  void Tick(const std::string& name) { extra_.push_back(name); }
  int Asked() const { return asked_; }

 private:
  bool confirm_;
  int asked_ = 0;
  std::vector<std::string> extra_;
};

inline CDate March15() { return CDate::FromYmd(2009, 3, 15); }

// A started book data in a fresh folder; with makeBook the first book made
// with the preset preselection.
class CScreenBook {
 public:
  explicit CScreenBook(bool makeBook = true) {
    bookData_ = std::make_unique<CBookData>(folder_.Path().string());
    bookData_->StartUp();
    if (makeBook) {
      CFixedPreselection preset;
      CreateFirstBook(*bookData_, preset);
    }
  }

  CBookData& Book() { return *bookData_; }
  CTemporaryDirectory& Folder() { return folder_; }
  CScriptedMessages& Messages() { return messages_; }
  CFixedClock& Clock() { return clock_; }
  // Deletes the book data (the debug log closes).
  void End() { bookData_.reset(); }

 private:
  CTemporaryDirectory folder_;
  CFixedClock clock_{March15()};
  CScopedClock installedClock_{clock_};
  CScriptedMessages messages_;
  std::unique_ptr<CBookData> bookData_;
};

// Runs action on the modal screen the next call opens, once it is shown.
inline void OnNextModal(std::function<void(QWidget&)> action) {
  auto pending = std::make_shared<std::function<void(QWidget&)>>(std::move(action));
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, pending] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    (*pending)(*modal);
  });
  timer->start();
}

// The words a screen reader names a field by: its accessible name, the
// label it is the buddy of (reported as its "labelled by" relation), or a
// button's own text; empty when it has none. A drop-down list's current
// text is no name.
inline QString AccessibleFieldName(QWidget& widget) {
  if (!widget.accessibleName().trimmed().isEmpty()) return widget.accessibleName().trimmed();
  if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget)) {
    const auto labels = accessible->relations(QAccessible::Label);
    if (!labels.isEmpty() && labels.front().first) return labels.front().first->text(QAccessible::Name).trimmed();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text().simplified();
  return {};
}

// The fields the Tab key reaches from start, start first, by their names:
// real key presses on the shown screen, until the focus comes back to start
// or after limit presses.
inline std::vector<std::string> TabOrder(QWidget& screen, QWidget& start, int limit = 60) {
  screen.activateWindow();
  start.setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  std::vector<std::string> names;
  QWidget* focused = QApplication::focusWidget();
  for (int press = 0; focused != nullptr && press < limit; ++press) {
    const QString name = AccessibleFieldName(*focused);
    names.push_back(name.isEmpty() ? focused->metaObject()->className() : name.toStdString());
    QTest::keyClick(focused, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    if (next == &start || next == focused) break;
    focused = next;
  }
  return names;
}

// On the next "Aktueller Monat" screen: "benutzerdefiniert", the month with
// the label, "OK".
inline void ChooseCurrentMonthOnNextModal(const QString& label) {
  OnNextModal([label](QWidget& modal) {
    auto* screen = qobject_cast<CCurrentMonthScreen*>(&modal);
    ASSERT_NE(screen, nullptr);
    screen->SetChecked(CCurrentMonthScreen::kUserDefinedId, true);
    auto* months = screen->ControlAs<QComboBox>(CCurrentMonthScreen::kMonthId);
    months->setCurrentIndex(months->findText(label));
    screen->ControlAs<QPushButton>(CCurrentMonthScreen::kOkId)->click();
  });
}
