#pragma once

// The Qt application of the program with its top-level handler: any
// exception thrown by a screen action (a click, a key, a timer of a screen)
// ends that action only. A German stop message says what happened, the
// debug log keeps the details, and the program goes on with the next event.

#include <QApplication>
#include <functional>

// Runs action; whatever it throws is shown with ErrorText (a database error
// with its own message, lack of memory and anything else with a German text
// of their own) and swallowed. Returns false when something was.
bool RunGuarded(const std::function<void()>& action);

class CPellwickApplication : public QApplication {
  Q_OBJECT

 public:
  // REQUIRES: argc and argv outlive the application (Qt keeps them).
  CPellwickApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};
