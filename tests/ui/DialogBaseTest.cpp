/*
 * Tests CDialogBase through a subclass that places its own controls: open and close lines in the
 * debug log, the active screen, Enter and Escape, proportional resizing, remembered column widths,
 * binding controls from a descriptor table, the rules that enable fields or make them read-only,
 * and screen-reader actions. The fixture opens the book's debug log in a temporary directory
 * before each test, so the log holds only what that test wrote. A control can be bound or named in
 * a rule only after Place has registered it under its id.
 */
#include "ui/DialogBase.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <gtest/gtest.h>

#include "model/BookData.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryDirectory.h"
#include "ui/EditExt.h"

namespace {

// The screen id appears in the log as "open Dialog 118" and "close Dialog 118".
constexpr int kScreenId = 118;
// kPlain is absent from kTable, so the binding test can register a plain QLineEdit under it and
// under kPlain + 1.
constexpr int kName = 1001, kAmount = 1002, kList = 1003, kCheck = 1004, kPlain = 1005, kOk = 1;

// A screen placed by hand: a name and an amount field, a list, a check box
// and an OK button that closes it.
class CTestScreen : public CDialogBase {
 public:
  // escapeCloses defaults to true; the Escape test passes false to check that such a screen stays
  // open.
  explicit CTestScreen(bool escapeCloses = true) : CDialogBase(kScreenId) {
    SetEscapeCloses(escapeCloses);
    // 400 x 300 is the base the resize tests scale from: at 800 x 600 every position and width
    // doubles.
    resize(400, 300);
    name = Place(kName, new CEditExt(this), {10, 10, 180, 20});
    amount = Place(kAmount, new CEditExt(this), {200, 10, 100, 20});
    list = Place(kList, new QTreeWidget(this), {10, 40, 380, 200});
    check = Place(kCheck, new QCheckBox("benutzerdefiniert", this), {10, 250, 150, 20});
    ok = Place(kOk, new QPushButton("OK", this), {300, 250, 90, 30});
    // OK is still the default button, but the Enter test expects Enter on it to move focus on
    // rather than accept the screen.
    ok->setDefault(true);
    // accept is what writes the "close Dialog" line that the logging test reads.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  }

  // Sets the geometry and registers the widget under its id, then returns it with its own type, so
  // the test keeps a typed pointer.
  template <class Widget>
  Widget* Place(int id, Widget* widget, QRect where) {
    widget->setGeometry(where);
    RegisterControl(id, widget);
    return widget;
  }

  CEditExt* name;
  CEditExt* amount;
  QTreeWidget* list;
  QCheckBox* check;
  QPushButton* ok;
};

// For kAmount, 3 is the number of decimals: SetNumber(kAmount, 1234.5) shows "1.234,500". For
// kName, 20 is the text limit, and its tooltip is checked after binding. The last row names id 0,
// which no control is registered under.
constexpr std::array<CControlDescriptor, 5> kTable = {{
    {kName, ControlKind::Edit, FieldType::Text, 20, "Name des Buchs", 7002},
    {kAmount, ControlKind::Edit, FieldType::Number, 3, nullptr, 0},
    {kCheck, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 7008},
    {kList, ControlKind::ListView, FieldType::Text, 0, nullptr, 7001},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

class DialogBaseTest : public ::testing::Test {
 protected:
  // Opening the log writes "Debugdatei geöffnet." first, which is the first line the logging test
  // expects.
  DialogBaseTest() { bookData.DebugLog().Open(directory.File("debug.log")); }

  CTemporaryDirectory directory;
  // Declared after directory, because members are built in declaration order and this one needs
  // the directory's path.
  CBookData bookData{directory.Path().string()};
};

TEST_F(DialogBaseTest, OpeningAndClosingAreLoggedAndStackTheScreens) {
  CTestScreen screen;
  // No screen is active before show, and none after reject, so the screen is pushed on show and
  // popped on closing.
  EXPECT_EQ(CDialogBase::ActiveScreen(), nullptr);
  screen.show();
  EXPECT_EQ(CDialogBase::ActiveScreen(), &screen);
  screen.reject();
  EXPECT_TRUE(screen.IsClosed());
  EXPECT_EQ(CDialogBase::ActiveScreen(), nullptr);
  screen.show();
  screen.accept();
  // Two open and close pairs are expected: one closed by reject and one by accept.
  EXPECT_EQ(directory.Read("debug.log"),
            "Debugdatei geöffnet.\nopen Dialog 118.\nclose Dialog 118.\nopen Dialog 118.\nclose Dialog 118.\n");
}

TEST_F(DialogBaseTest, EnterMovesToTheNextControlAndNeverCloses) {
  CTestScreen screen;
  screen.show();
  screen.name->setFocus();
  // Return in the name field moves focus to the amount field, the next control placed.
  QTest::keyClick(screen.name, Qt::Key_Return);
  EXPECT_EQ(screen.focusWidget(), screen.amount);
  screen.ok->setFocus();
  // Enter on the default button neither accepts the screen nor leaves the focus on the button.
  QTest::keyClick(screen.ok, Qt::Key_Enter);
  EXPECT_TRUE(screen.isVisible());
  EXPECT_NE(screen.focusWidget(), screen.ok);
}

TEST_F(DialogBaseTest, EscapeClosesUnlessTheScreenSwitchesItOff) {
  CTestScreen closing;
  closing.show();
  QTest::keyClick(closing.name, Qt::Key_Escape);
  // Escape rejects the screen, so result() is QDialog::Rejected.
  EXPECT_TRUE(closing.IsClosed());
  EXPECT_EQ(closing.result(), QDialog::Rejected);

  CTestScreen staying(false);
  staying.show();
  QTest::keyClick(staying.name, Qt::Key_Escape);
  EXPECT_TRUE(staying.isVisible());
  EXPECT_FALSE(staying.IsClosed());
}

TEST_F(DialogBaseTest, ResizingKeepsShortControlsHeightAndGrowsLists) {
  CTestScreen screen;
  screen.show();
  screen.resize(800, 600);
  // Worked example for the doubled size: the name field moves from {10, 10, 180, 20} to {20, 20,
  // 360, 20}, keeping its height of 20, while the list doubles all four values to {20, 80, 760,
  // 400}.
  EXPECT_EQ(screen.name->geometry(), QRect(20, 20, 360, 20));
  EXPECT_EQ(screen.list->geometry(), QRect(20, 80, 760, 400));
  EXPECT_EQ(screen.ok->height(), 30);

}

TEST_F(DialogBaseTest, RememberedColumnWidthsFollowTheScreensWidth) {
  CTestScreen screen;
  screen.show();
  screen.list->setColumnCount(2);
  screen.list->header()->resizeSection(0, 100);
  screen.RememberColumnWidths(kList);
  screen.resize(800, 600);
  screen.RestoreColumnWidths(kList);
  // Column 0 was 100 at width 400; after resizing to 800 it is restored to 100 × 800 / 400 = 200.
  EXPECT_EQ(screen.list->header()->sectionSize(0), 200);
}

TEST_F(DialogBaseTest, BindingConfiguresEditsAndReportsOtherWidgets) {
  // Collects the messages shown while it lives, so the test reads their texts and kinds.
  CScriptedMessages messages;
  CTestScreen screen;
  auto* plain = screen.Place(kPlain, new QLineEdit(&screen), {10, 270, 50, 20});
  const std::array<CControlDescriptor, 2> wrong = {{
      {kPlain, ControlKind::Edit, FieldType::Text, 5, nullptr, 0},
      {kName, ControlKind::ReadOnlyEdit, FieldType::Text, 5, nullptr, 0},
  }};
  screen.BindControls(wrong);
  // kPlain is registered as a plain QLineEdit, so binding it as an edit gives exactly one Stop
  // message and leaves that widget as it was, while the ReadOnlyEdit row still applies to kName.
  ASSERT_EQ(messages.Texts(), (std::vector<std::string>{"Widget kein EditExt-Widget"}));
  EXPECT_EQ(messages.Shown()[0].kind, MessageKind::Stop);
  EXPECT_TRUE(screen.name->isReadOnly());
  EXPECT_FALSE(plain->isReadOnly());

  // Binding again with kTable makes the name field editable again, so each binding sets read-only
  // anew.
  screen.BindControls(kTable);
  EXPECT_EQ(screen.name->toolTip(), "Name des Buchs");
  EXPECT_FALSE(screen.name->isReadOnly());
  screen.SetNumber(kAmount, 1234.5);
  EXPECT_EQ(screen.ControlText(kAmount), "1.234,500");
  EXPECT_DOUBLE_EQ(screen.Number(kAmount), 1234.5);
  // The third argument gives 0 decimals; SetNumber also writes into a Text field.
  screen.SetNumber(kName, 7, 0);
  EXPECT_EQ(screen.ControlText(kName), "7");
}

TEST_F(DialogBaseTest, RulesRunWhenTheUserTypesOrClicks) {
  CTestScreen screen;
  screen.show();
  screen.BindControls(kTable);
  screen.Rules().AddRule(kName, kAmount, 1);
  screen.Rules().AddRule(kCheck, kName, 9);
  // EvaluateAll applies the rules once before any input; without it the amount field would not
  // start disabled.
  screen.Rules().EvaluateAll();
  EXPECT_FALSE(screen.amount->isEnabled());

  QTest::keyClicks(screen.name, "Bank");
  // Typing into the name field runs the rules, so the amount field is enabled as soon as the name
  // is not empty.
  EXPECT_TRUE(screen.amount->isEnabled());
  QTest::mouseClick(screen.check, Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_TRUE(screen.check->isChecked());
  EXPECT_TRUE(screen.name->isReadOnly());
  // The rule tied to the check box makes the name field read-only and sets it to ClickFocus, which
  // takes it out of the Tab chain.
  EXPECT_EQ(screen.name->focusPolicy(), Qt::ClickFocus) << "Tab passes a field that only shows a value";
}

// A screen reader's action on a check box or radio button is a click: the
// rules run, an exclusive set keeps one ticked, and the field the rules
// made read-only stays out of the Tab chain until they free it.
TEST_F(DialogBaseTest, AScreenReadersToggleRunsTheRulesAsAClickDoes) {
  CTestScreen screen;
  // The two radio buttons use kPlain and kPlain + 1, ids that kTable does not bind.
  auto* first = screen.Place(kPlain, new QRadioButton("Einahme", &screen), {200, 250, 90, 20});
  auto* second = screen.Place(kPlain + 1, new QRadioButton("Ausgabe", &screen), {200, 270, 90, 20});
  // A QButtonGroup is exclusive by default, so ticking one button unticks the other.
  QButtonGroup group;
  group.addButton(first);
  group.addButton(second);
  screen.show();
  screen.BindControls(kTable);
  screen.Rules().AddRule(kCheck, kName, 9);
  screen.Rules().EvaluateAll();

  QAccessibleInterface* check = QAccessible::queryAccessibleInterface(screen.check);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->role(), QAccessible::CheckBox);
  EXPECT_EQ(check->text(QAccessible::Name), "benutzerdefiniert");
  ASSERT_NE(check->actionInterface(), nullptr);
  // The toggle action is expected to tick the box and run the rules, just as a mouse click does.
  check->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(screen.check->isChecked());
  EXPECT_TRUE(screen.name->isReadOnly()) << "the rules ran";

  for (QRadioButton* radio : {first, second}) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(radio);
    EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // After the second toggle the first button is unticked, because the group is exclusive.
    EXPECT_TRUE(accessible->state().checked);
  }
  EXPECT_FALSE(first->isChecked()) << "one of the set is ticked";
  // In an exclusive group, setChecked(false) on the ticked button alone is refused, so this
  // expects SetChecked to untick it anyway.
  screen.SetChecked(kPlain + 1, false);
  EXPECT_FALSE(second->isChecked()) << "the screen can still untick the whole set";
}

}  // namespace
