/*
 * Checks the application object in four ways. Exceptions thrown by actions that the event loop
 * delivers each become one stop message, and later actions still run. The first start writes the
 * debug log in a fixed order, and the closing line comes last. A PDF written after the application
 * exists is readable and writable by its owner alone. A start on a file that is not a database, or
 * one the user declines, returns kFailedStartExitCode before any main window opens.
 * RunQuitWhenShown drives these runs: it shows a bare dialog with the main window's id, and the
 * scripted messages sink stands in for the dialogs.
 */
#include "ui/PellwickApp.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <filesystem>
#include <sys/stat.h>
#include <functional>
#include <new>
#include <stdexcept>
#include <gtest/gtest.h>

#include "model/BookData.h"
#include "storage/DatabaseError.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryDirectory.h"
#include "ui/DialogBase.h"

namespace {

// The debug log names this id in "open Dialog 122." and "close Dialog 122.".
constexpr int kMainWindowId = 122;

TEST(PellwickAppTest, AnyExceptionOfAScreenActionIsShownAsAStopMessageAndTheProgramGoesOn) {
  struct CCase {
    const char* title;
    std::function<void()> fault;
    std::string shown;
  };
  const std::vector<CCase> cases = {
      {"database", [] { throw CDatabaseError("Die Datenbank ist gesperrt.", "database is locked", 5); },
       "Die Datenbank ist gesperrt."},
      {"memory", [] { throw std::bad_alloc(); }, "reicht der Arbeitsspeicher nicht"},
      {"other", [] { throw std::out_of_range("vector::at"); }, "internen Fehlers abgebrochen (vector::at)"},
      {"anything", [] { throw 42; }, "internen Fehlers abgebrochen (unbekannter Fehler)"},
  };
  // A fresh message sink per case, so each case must produce exactly one message.
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.title);
    CScriptedMessages messages;
    // Two actions delivered by the event loop as a screen's are; the first
    // fails. (Queued calls rather than mouse clicks: an exception unwinding
    // through Qt's own mouse delivery leaks Qt's event-point data.)
    QPushButton button("Speichern");
    int runs = 0;
    const auto action = [&] {
      // Only the first run throws; the second run counting to 2 shows the event loop carried on.
      if (++runs == 1) c.fault();
    };
    QMetaObject::invokeMethod(&button, action, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&button, action, Qt::QueuedConnection);
    // Delivers both queued calls.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find(c.shown), std::string::npos) << messages.Texts()[0];
    EXPECT_EQ(messages.Shown()[0].kind, MessageKind::Stop);
  }
}

// Splits debug.log into lines, without their line endings.
std::vector<std::string> LogLines(const CTemporaryDirectory& directory) {
  std::vector<std::string> lines;
  std::istringstream log(directory.Read("debug.log"));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

// Whether wanted appear in lines in this order (other lines in between).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  // Each search starts after the previous match, so the lines must appear in the given order; one
  // line cannot satisfy two wanted entries.
  auto next = lines.begin();
  for (const std::string& line : wanted) {
    next = std::find(next, lines.end(), line);
    if (next == lines.end()) return false;
    ++next;
  }
  return true;
}

int RunQuitWhenShown(const CTemporaryDirectory& directory, IMessageSink& messages) {
  // Runs the app on the given folder. The factory builds a bare dialog with the main window's id,
  // and the sink answers for it.
  CPellwickApp app({directory.Path().string(), true}, &messages);
  return app.Run([] { return std::make_unique<CDialogBase>(kMainWindowId); });
}

TEST(PellwickAppTest, FirstStartLogsInitThenTheMainWindowAndClosesTheLogLast) {
  CTemporaryDirectory directory;
  CScriptedMessages messages;
  EXPECT_EQ(RunQuitWhenShown(directory, messages), 0);
  const auto lines = LogLines(directory);
  EXPECT_TRUE(InOrder(lines, {"Debugdatei geöffnet.", "Init Pellwick erfolgreich", "open Dialog 122.",
                              "close Dialog 122.", "Debugdatei geschlossen."}))
      << directory.Read("debug.log");
  // Nothing may be logged after the log's closing line, and no book data is left once Run returns.
  EXPECT_EQ(lines.back(), "Debugdatei geschlossen.");
  EXPECT_FALSE(HasBookData());
}

// A desktop session usually hands the program a mask of 022; a printout
// written as PDF is the user's alone all the same.
TEST(PellwickAppTest, APdfWrittenAfterTheStartIsTheUsersAlone) {
  ::umask(022);
  CTemporaryDirectory directory;
  CScriptedMessages messages;
  CPellwickApp app({directory.Path().string(), true}, &messages);
  const std::string pdf = directory.File("Ausdruck.pdf");
  {
    // Painter and writer are destroyed at the closing brace, which completes the PDF before its
    // permissions are read.
    QPdfWriter writer(QString::fromStdString(pdf));
    QPainter painter(&writer);
    painter.drawText(100, 100, "Einahmen");
  }
  // perms::mask keeps only the permission bits.
  const auto mode = std::filesystem::status(pdf).permissions() & std::filesystem::perms::mask;
  EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PellwickAppTest, AStartThatFailsOrIsDeclinedEndsWithAnErrorStatusBeforeTheMainWindow) {
  CTemporaryDirectory directory;
  // 4096 bytes of 'x' are not a database. The start must fail with one stop message naming the
  // file, open no main window, and leave the file unchanged.
  directory.Write("Pellwick.db", std::string(4096, 'x'));
  {
    CScriptedMessages messages;
    EXPECT_EQ(RunQuitWhenShown(directory, messages), kFailedStartExitCode);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].kind, MessageKind::Stop);
    EXPECT_NE(messages.Texts()[0].find("Pellwick.db"), std::string::npos) << messages.Texts()[0];
    const auto lines = LogLines(directory);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "open Dialog 122."), lines.end()) << directory.Read("debug.log");
    EXPECT_EQ(directory.Read("Pellwick.db"), std::string(4096, 'x'));
  }
  // An empty file leads to a question instead; declining it with "No" also ends with the failure
  // status and writes nothing into the file.
  directory.Write("Pellwick.db", "");
  CScriptedMessages messages;
  messages.Answer(kAnswerNo);
  EXPECT_EQ(RunQuitWhenShown(directory, messages), kFailedStartExitCode);
  EXPECT_EQ(directory.Read("Pellwick.db"), "");
  EXPECT_FALSE(HasBookData());
}

}  // namespace
