/*
 * Puts every event Qt delivers through RunGuarded. An exception from a handler then becomes a stop
 * message and a debug-log line instead of leaving the event loop, and notify reports the event as
 * unhandled.
 */
#include "ui/PellwickApplication.h"

#include <exception>
#include <new>
#include <string>

#include "model/BookData.h"
#include "model/Messages.h"
#include "storage/DatabaseError.h"
#include "storage/StrFormat.h"
#include "ui/AccessibleButtons.h"

namespace {

constexpr std::string_view kOutOfMemoryText =
    "Für diese Aktion reicht der Arbeitsspeicher nicht. Sie wurde abgebrochen; was schon gespeichert war, "
    "bleibt erhalten.";
constexpr std::string_view kInternalErrorText =
    "Die Aktion wurde wegen eines internen Fehlers abgebrochen (%s); was schon gespeichert war, bleibt erhalten.";
constexpr std::string_view kUnknownError = "unbekannter Fehler";
constexpr std::string_view kFailedStatementLine = "Fehlgeschlagene Anweisung: %s";
constexpr std::string_view kStoppedLine = "Aktion abgebrochen: %s";

// Logs only while the book data exists, so a failure before its start or after its deletion is
// still shown but leaves no log line.
void Log(std::string_view format, std::string_view text) {
  if (HasBookData()) BookData().DebugLog().WriteFormatted(format, text);
}

// The stop message; the user reads what went wrong, the debug log keeps
// the details (the statement that failed).
void Stop(const std::string& text) {
  Log(kStoppedLine, text);
  ErrorText(text);
}

}  // namespace

bool RunGuarded(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const CDatabaseError& error) {
    // The failed statement is logged first, so the log shows it before the "Aktion abgebrochen"
    // line.
    if (!error.Statement().empty()) Log(kFailedStatementLine, error.Statement());
    Stop(error.what());
  } catch (const std::bad_alloc&) {
    Stop(std::string(kOutOfMemoryText));
  } catch (const std::exception& error) {
    Stop(StrFormat(kInternalErrorText, error.what()));
  } catch (...) {
    Stop(StrFormat(kInternalErrorText, kUnknownError));
  }
  return false;
}

CPellwickApplication::CPellwickApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Pellwick");
  InstallAccessibleButtons();
}

bool CPellwickApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunGuarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
