// Every screen of the books, months and monitoring and the main window as a
// new user meets them: each field has a name, lists show their headings
// whole, windows cannot shrink until labels clip, and F1 explains fields.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>
#include <QWhatsThis>
#include <functional>
#include <memory>
#include <stdexcept>

#include "model/screens/BookScreen.h"
#include "model/screens/CurrentMonthScreen.h"
#include "model/screens/DatabaseScreen.h"
#include "model/screens/MonthArchive.h"
#include "model/screens/PreselectionScreen.h"
#include "monitoring/screens/MonitoringScreen.h"
#include "ui/AboutDialog.h"
#include "ui/HelpTexts.h"
#include "ui/HelpViewer.h"
#include "ui/MainWindow.h"
#include "ui/ScreenTestSupport.h"

namespace {

// A widget whose parent is a spin box or combo box, such as the line edit a spin box keeps inside
// it, is reached through that owner, so it is not judged as an input of its own.
bool IsPartOfAnotherInput(const QWidget& widget) {
  const QWidget* parent = widget.parentWidget();
  return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

// QHeaderView derives from QAbstractItemView, so it is ruled out first; otherwise each list's
// heading row would be reported as an unnamed input.
bool IsInput(const QWidget& widget) {
  if (qobject_cast<const QHeaderView*>(&widget) || IsPartOfAnotherInput(widget)) return false;
  return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
         qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
         qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
         qobject_cast<const QTextEdit*>(&widget);
}

QString FieldName(QWidget& widget) { return AccessibleFieldName(widget); }

// Lists every input of window that has no name for a screen reader, by class and position so a
// failure points at the widget; an empty list means every input is named. Widgets whose window()
// is another top-level window are skipped, since they belong to that window.
std::vector<std::string> UnnamedInputs(QWidget& window) {
  std::vector<std::string> unnamed;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->window() != &window || !IsInput(*widget) || !FieldName(*widget).isEmpty()) continue;
    const QRect place = widget->geometry();
    unnamed.push_back(std::string(widget->metaObject()->className()) + " at " + std::to_string(place.x()) + "," +
                      std::to_string(place.y()));
  }
  return unnamed;
}

// A heading counts as cut when its column is narrower than the header's size hint: with a hint of
// 80 and a width of 60, that column's heading text from the list's model is reported.
std::vector<std::string> CutHeadings(QWidget& window) {
  std::vector<std::string> cut;
  for (QTreeView* list : window.findChildren<QTreeView*>()) {
    QHeaderView* header = list->header();
    for (int column = 0; column < header->count(); ++column)
      if (header->sectionSize(column) < header->sectionSizeHint(column))
        cut.push_back(list->model()->headerData(column, Qt::Horizontal).toString().toStdString());
  }
  return cut;
}

// The margins of a window placed by hand: left, right and bottom of the
// rectangle around its controls.
struct CMargins {
  int left, right, bottom;
  // The defaulted comparison lets EXPECT_EQ compare all three sides, and the stream operator below
  // lets gtest print them when the check fails.
  bool operator==(const CMargins&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CMargins& m) {
  return out << "left " << m.left << ", right " << m.right << ", bottom " << m.bottom;
}

// Unites the geometry of the visible direct children that are not windows. QRect::right() is left
// + width - 1, hence the extra 1: in the about box the buttons end at x 405 and y 173, so a 420 by
// 188 window gives left 14, right 420 - 405 - 1 = 14 and bottom 188 - 173 - 1 = 14.
CMargins MarginsOf(const QWidget& window) {
  QRect controls;
  for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow() && !child->isHidden()) controls |= child->geometry();
  return {controls.left(), window.width() - controls.right() - 1, window.height() - controls.bottom() - 1};
}

class ScreenUsabilityTest : public ::testing::Test {
 protected:
  // Every landed screen, opened on the book; the main window first.
  std::vector<std::pair<std::string, std::unique_ptr<QDialog>>> OpenEveryScreen() {
    std::vector<std::pair<std::string, std::unique_ptr<QDialog>>> screens;
    screens.emplace_back("Hauptfenster", std::make_unique<CMainWindow>(&preselection_));
    screens.emplace_back("Haushaltsbuch", std::make_unique<CBookScreen>(nullptr, &preselection_));
    screens.emplace_back("Datenbank", std::make_unique<CDatabaseScreen>(CProgramDirectory(book_.Folder().Path().string())));
    screens.emplace_back("Vorauswahl", std::make_unique<CPreselectionScreen>(items_));
    screens.emplace_back("Aktueller Monat", std::make_unique<CCurrentMonthScreen>());
    screens.emplace_back("Monatsarchiv", std::make_unique<CMonthArchive>());
    screens.emplace_back("Überwachung", std::make_unique<CMonitoringScreen>());
    screens.emplace_back("Info", std::make_unique<CAboutDialog>());
    screens.emplace_back("Hilfe", std::make_unique<CHelpViewer>(ProcessHelp().Folder(), "index.html"));
    for (auto& [name, screen] : screens) screen->show();
    return screens;
  }

  // Whether F1 on the focused widget of screen shows a pop-up help.
  static bool F1ShowsHelp(QDialog& screen, QWidget& field) {
    screen.activateWindow();
    field.setFocus();
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return false;
    QTest::keyClick(focused, Qt::Key_F1);
    const bool shown = QApplication::activePopupWidget() != nullptr;
    QWhatsThis::hideText();
    QApplication::processEvents();
    return shown;
  }

  // Members are built in declaration order, so the book exists, with its fixed clock installed,
  // before items_ is filled and before any screen is opened.
  CScreenBook book_;
  CFixedPreselection preselection_;
  std::vector<CPreselectionItem> items_ = PreselectionItems();
};

TEST_F(ScreenUsabilityTest, EveryInputOfEveryScreenIsNamedAndEveryHeadingShownWhole) {
  auto screens = OpenEveryScreen();
  for (auto& [name, screen] : screens) {
    EXPECT_EQ(UnnamedInputs(*screen), std::vector<std::string>{}) << name;
    EXPECT_EQ(CutHeadings(*screen), std::vector<std::string>{}) << name;
  }
  // The main window's period lists carry their labels' names (a drop-down
  // list's shown month is no name).
  auto& window = static_cast<CMainWindow&>(*screens[0].second);
  EXPECT_EQ(window.Control(CMainWindow::kFromId)->accessibleName(), "von");
  EXPECT_EQ(window.Control(CMainWindow::kToId)->accessibleName(), "bis");
}

// Only screens without a layout are checked, and all three margins must equal the left one, as the
// 14, 14, 14 of the about box does.
TEST_F(ScreenUsabilityTest, WindowsPlacedByHandEndAsFarBelowTheirControlsAsBesideThem) {
  auto screens = OpenEveryScreen();
  for (auto& [name, screen] : screens) {
    if (screen->layout()) continue;
    const CMargins margins = MarginsOf(*screen);
    EXPECT_EQ(margins, (CMargins{margins.left, margins.left, margins.left})) << name;
  }
}

// A screen must refuse a resize to half its opened size: every screen keeps its full opened size,
// and only the help viewer may go as small as 360 by 240.
TEST_F(ScreenUsabilityTest, NoScreenShrinksBelowTheSizeItsControlsWerePlacedFor) {
  auto screens = OpenEveryScreen();
  for (auto& [name, screen] : screens) {
    const QSize opened = screen->size();
    screen->resize(opened / 2);
    EXPECT_GE(screen->width(), name == "Hilfe" ? 360 : opened.width()) << name;
    EXPECT_GE(screen->height(), name == "Hilfe" ? 240 : opened.height()) << name;
  }
}

// Each screen lives in its own block, so it is closed and destroyed before the next one is opened
// and F1 cannot reach the wrong window.
TEST_F(ScreenUsabilityTest, F1ExplainsTheFieldsThatShowedNothing) {
  {
    CBookScreen screen(nullptr, &preselection_);
    screen.show();
    screen.SelectRow(0);
    screen.Edit();
    EXPECT_TRUE(F1ShowsHelp(screen, *screen.Control(CBookScreen::kNameId))) << "book name";
    EXPECT_TRUE(F1ShowsHelp(screen, *screen.Control(CBookScreen::kAheadId))) << "spin box";
    screen.reject();
  }
  {
    CMainWindow window(&preselection_);
    window.show();
    for (int id : {CMainWindow::kFromId, CMainWindow::kListId, CMainWindow::kAlwaysRefreshId})
      EXPECT_TRUE(F1ShowsHelp(window, *window.Control(id))) << "main window control " << id;
    window.hide();
  }
}

// Only screens derived from CDialogBase carry control descriptors; a help topic of 0 means the
// control has none and is not looked up.
TEST_F(ScreenUsabilityTest, EveryHelpTopicOfTheScreensHasAText) {
  auto screens = OpenEveryScreen();
  for (auto& [name, screen] : screens) {
    auto* base = dynamic_cast<CDialogBase*>(screen.get());
    if (!base) continue;
    for (const CControlDescriptor& entry : base->Controls())
      if (entry.helpTopic != 0) {
        EXPECT_FALSE(ProcessHelp().Texts().Text(entry.helpTopic).empty()) << name << " " << entry.helpTopic;
      }
  }
}

TEST_F(ScreenUsabilityTest, MonitoringHelpSaysThatEscapeStoresTheRules) {
  CHelpViewer help(ProcessHelp().Folder(), ProcessHelp().PageOfScreen(kMonitoringScreenId));
  // The page is read as plain text with runs of whitespace collapsed, so a line break inside the
  // sentence in the page's markup does not stop the match.
  const QString page = help.Browser()->toPlainText().simplified();
  EXPECT_TRUE(page.contains("auch die Esc-Taste und das Schließfeld des Fensters die Regeln")) << page.toStdString();
}

}  // namespace

// Tab reads a screen as it is laid out: the month archive's range before its
// list; the preselection's explanation is read, not typed into, so Tab
// passes it.
TEST_F(ScreenUsabilityTest, TabFollowsTheLayoutAndPassesTextThatOnlyExplains) {
  auto screens = OpenEveryScreen();
  // Throws with the screen's name when no screen of that name was opened, so the test fails there
  // instead of using a reference to nothing.
  const auto screen = [&screens](const std::string& name) -> CDialogBase& {
    for (auto& [shown, dialog] : screens)
      if (shown == name) return static_cast<CDialogBase&>(*dialog);
    throw std::runtime_error(name);
  };
  CDialogBase& archive = screen("Monatsarchiv");
  // Tab order is compared by the names a screen reader would announce, starting at the archive's
  // first range field and ending before focus returns to it.
  EXPECT_EQ(TabOrder(archive, *archive.Control(CMonthArchive::kFromId)),
            (std::vector<std::string>{"von", "bis", "Monate", "OK", "Abbruch", "Hilfe"}));
  CDialogBase& preselection = screen("Vorauswahl");
  EXPECT_EQ(TabOrder(preselection, *preselection.Control(CPreselectionScreen::kListId)),
            (std::vector<std::string>{"Vorauswahl", "Auswahl OK", "Abbrechen", "Hilfe"}));
}
