// The monitoring screen on the first book of 15 March 2009: its rules are
// the two built-in ones and the due-date rule of the preselection.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QTest>
#include <QTreeWidget>

#include "monitoring/screens/MonitoringScreen.h"
#include "ui/EditExt.h"
#include "ui/ScreenTestSupport.h"

namespace {

// The screen is shown in the constructor. StoredRules counts the Report rows of book 1 in the
// database, not in the list, so it sees only what was actually written.
class MonitoringScreenTest : public ::testing::Test {
 protected:
  MonitoringScreenTest() { screen_.show(); }

  int StoredRules() {
    CResult rows = book_.Book().Database()->Query("select count(*) as n from [Report] where BuchId = 1;");
    return rows.Int("n");
  }

  CScreenBook book_;
  CMonitoringScreen screen_;
};

TEST_F(MonitoringScreenTest, BuiltInRulesCannotBeChosen) {
  // Three rules: the two built-in ones and the preselection's due-date rule.
  ASSERT_EQ(screen_.List()->topLevelItemCount(), 3);
  int builtIn = -1;
  for (int row = 0; row < 3; ++row)
    if (screen_.List()->topLevelItem(row)->text(0) == "Eingabefehler") builtIn = row;
  ASSERT_GE(builtIn, 0);
  // Selecting the built-in "Eingabefehler" row must yield no chosen rule and a disabled edit
  // button.
  screen_.SelectRow(builtIn);
  EXPECT_EQ(screen_.ChosenRule(), nullptr);
  EXPECT_FALSE(screen_.Control(CMonitoringScreen::kEditId)->isEnabled());
}

TEST_F(MonitoringScreenTest, NewAccountRuleGetsItsTextAndIsStoredOnClosing) {
  const int before = StoredRules();
  ASSERT_EQ(screen_.NewRule(), 1);
  // Choosing the account kind checks "not confirmed" by itself and fills in the matching text.
  // TakeDetails then adds the new rule as a fourth row, and SaveAndClose writes exactly one more
  // row.
  screen_.SetChecked(CMonitoringScreen::kAccountKindId, true);
  EXPECT_TRUE(screen_.IsChecked(CMonitoringScreen::kNotConfirmedId));
  EXPECT_EQ(screen_.ControlText(CMonitoringScreen::kTextId), "Konto wurde nicht bestätigt");
  screen_.TakeDetails();
  EXPECT_EQ(screen_.List()->topLevelItemCount(), 4);
  EXPECT_EQ(screen_.List()->topLevelItem(3)->text(0), "Alle Konten");
  ASSERT_TRUE(screen_.SaveAndClose());
  EXPECT_EQ(StoredRules(), before + 1);
}

TEST_F(MonitoringScreenTest, NewContractRuleNamesTheContractAsChosen) {
  ASSERT_EQ(screen_.NewRule(), 1);
  // A new rule starts as a contract rule over all contracts with 0 days. Picking "Miete" rewrites
  // the text at once.
  EXPECT_EQ(screen_.ControlText(CMonitoringScreen::kTextId), "Fälligkeit von Alle Verträge ist in 0 Tagen");
  auto* contract = screen_.ControlAs<QComboBox>(CMonitoringScreen::kContractId);
  contract->setCurrentIndex(contract->findText("Miete"));
  EXPECT_EQ(screen_.ControlText(CMonitoringScreen::kTextId), "Fälligkeit von Miete ist in 0 Tagen");
  // Queued answer for the question about unsaved changes that SaveAndClose asks; "No" discards and
  // still lets the screen close.
  book_.Messages().Answer(kAnswerNo);
  EXPECT_TRUE(screen_.SaveAndClose());
}

TEST_F(MonitoringScreenTest, CancelToString119KeepsTheScreenAndStoresNothing) {
  const int before = StoredRules();
  ASSERT_EQ(screen_.NewRule(), 1);
  // The third answer keeps the screen in Creating mode and writes nothing. The question shown is
  // the one about changes; a following "No" closes without storing.
  book_.Messages().Answer(kAnswerOther);
  EXPECT_FALSE(screen_.SaveAndClose());
  EXPECT_EQ(screen_.CurrentMode(), CMonitoringScreen::Mode::Creating);
  EXPECT_EQ(StoredRules(), before);
  EXPECT_EQ(book_.Messages().Shown().back().text.rfind("Wollen Sie die Änderungen von", 0), 0u);
  book_.Messages().Answer(kAnswerNo);
  EXPECT_TRUE(screen_.SaveAndClose());
  EXPECT_EQ(StoredRules(), before);
}

TEST_F(MonitoringScreenTest, CheckBoxSwitchesActive) {
  CReport* rule = BookData().Reports()->FindByListRow(0);
  ASSERT_NE(rule, nullptr);
  const int active = rule->Aktiv;
  // Toggling row 0 flips the Aktiv value of the rule behind that row, and the row's check box
  // follows the new value.
  screen_.ToggleActive(0);
  EXPECT_NE(rule->Aktiv, active);
  EXPECT_EQ(screen_.List()->topLevelItem(0)->checkState(0), rule->Aktiv ? Qt::Checked : Qt::Unchecked);
}

TEST_F(MonitoringScreenTest, DaysFieldCanBeEmptiedWhileTypingAndTakesNoComma) {
  ASSERT_EQ(screen_.NewRule(), 1);
  auto* days = screen_.ControlAs<CEditExt>(CMonitoringScreen::kDueCountId);
  // Emptying by select-all and Backspace mimics a user, rather than setting the text directly.
  const auto emptyByKeys = [days] {
    days->selectAll();
    QTest::keyClick(days, Qt::Key_Backspace);
  };
  emptyByKeys();
  EXPECT_EQ(days->text(), "") << "the default must not come back while typing";
  QTest::keyClicks(days, "4,5");
  // The comma is dropped as it is typed, so "4,5" becomes 45 days; the rule text follows each
  // keystroke.
  EXPECT_EQ(days->text(), "45");
  EXPECT_EQ(screen_.ControlText(CMonitoringScreen::kTextId), "Fälligkeit von Alle Verträge ist in 45 Tagen");

  emptyByKeys();
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  // Only leaving the field restores the default of 1; while typing, the empty text is kept.
  QApplication::sendEvent(days, &leave);
  EXPECT_EQ(days->text(), "1") << "an emptied field takes its default when it is left";
  EXPECT_EQ(screen_.ControlText(CMonitoringScreen::kTextId), "Fälligkeit von Alle Verträge ist in 1 Tagen");
  screen_.TakeDetails();
  ASSERT_TRUE(screen_.SaveAndClose());
  // Newest rule first, so the first row read is the one just stored.
  CResult stored = book_.Book().Database()->Query("select AnzTage from [Report] where BuchId = 1 order by ReportId desc;");
  EXPECT_EQ(stored.Int("AnzTage"), 1);
}

}  // namespace
