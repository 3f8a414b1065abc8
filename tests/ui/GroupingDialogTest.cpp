// "Gruppierung / Sortierung / Zeilenbedingungen" over the entry list's
// templates in a real book: the boxes enabled by the rules, the editor's
// buttons relabelled, a condition still being edited entered by closing,
// a value that is no amount refused, OK storing the boxes, and the picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "accounting/Kategorie.h"
#include "print/PrintJob.h"
#include "print/screens/GroupingDialog.h"
#include "ui/HelpTexts.h"
#include "ui/Screenshot.h"
#include "ui/ScreenTestSupport.h"

namespace {

using Ids = CGroupingDialog;

class GroupingDialogTest : public ::testing::Test {
 protected:
  GroupingDialogTest() {
    // The entry templates have to be prepared before a dialog opens, and "Miete" gives the
    // category choice a value to pick.
    job_.Templates().Prepare(job_.Database(), job_.BookId(), kPrintEntries);
    if (CKategorieList* categories = book_.Book().Categories()) categories->New("Miete");
  }

  // A fatal assertion in a void helper returns only from the helper, but the test still fails; a
  // missing or disabled button is never clicked.
  static void Press(CGroupingDialog& dialog, int id) {
    auto* button = dialog.ControlAs<QPushButton>(id);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
  }
  static void Choose(CGroupingDialog& dialog, int id, const QString& text) {
    auto* combo = dialog.ControlAs<QComboBox>(id);
    // findText gives -1 for text that is not in the list, which the assertion below catches before
    // setCurrentIndex.
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
  }
  static void Tick(CGroupingDialog& dialog, int id, bool ticked = true) {
    dialog.ControlAs<QCheckBox>(id)->setChecked(ticked);
  }
  static bool Enabled(CGroupingDialog& dialog, int id) { return dialog.Control(id)->isEnabled(); }

  // A new condition "Betrag <operator> <value>" on the whole row, bold.
  static void NewAmountCondition(CGroupingDialog& dialog, const QString& op, const QString& value) {
    Press(dialog, Ids::kNewId);
    Choose(dialog, Ids::kVariableId, "Betrag");
    Choose(dialog, Ids::kOperatorId, op);
    dialog.ControlAs<QLineEdit>(Ids::kValueEditId)->setText(value);
    Choose(dialog, Ids::kStyleId, "fett");
    Choose(dialog, Ids::kColourId, "rot");
  }

  // Reads a column of template 1, the row that OK writes in these tests.
  int StoredInt(const std::string& column) {
    return job_.Database().Query("select " + column + " as v from [Vorlage] where VorlageId = 1;").Int("v");
  }

  CScreenBook book_;
  CPrintJob job_{*book_.Book().Database(), book_.Book().CurrentBookId(), "Buch1"};
};

TEST_F(GroupingDialogTest, SortBoxesFollowTheRulesAndOkStoresThem) {
  CGroupingDialog dialog(job_, 0);
  dialog.show();
  const auto& first = Ids::kSortIds[0];
  // The sum is unticked first, to show that a subtotal stays disabled until a sum is ticked and a
  // sum variable is chosen.
  Tick(dialog, Ids::kSumId, false);
  Tick(dialog, first.check);
  EXPECT_TRUE(Enabled(dialog, first.variable));
  // Grouping is offered for "Kategorie" but not for "Beschreibung".
  Choose(dialog, first.variable, "Beschreibung");
  EXPECT_FALSE(Enabled(dialog, first.group));
  Choose(dialog, first.variable, "Kategorie");
  ASSERT_TRUE(Enabled(dialog, first.group));
  Tick(dialog, first.group);
  EXPECT_FALSE(Enabled(dialog, first.subtotal));
  Tick(dialog, Ids::kSumId);
  Choose(dialog, Ids::kSumVariableId, "Betrag");
  ASSERT_TRUE(Enabled(dialog, first.subtotal));
  Tick(dialog, first.subtotal);
  // The second criterion ticked and unticked again is empty.
  const auto& second = Ids::kSortIds[1];
  Tick(dialog, second.check);
  Choose(dialog, second.variable, "Monat");
  Tick(dialog, second.group);
  // Unticking a criterion clears its variable (index -1) and its group tick and disables it, so 0
  // is stored for it.
  Tick(dialog, second.check, false);
  EXPECT_EQ(dialog.SelectedIndex(second.variable), -1);
  EXPECT_FALSE(dialog.IsChecked(second.group));
  EXPECT_FALSE(Enabled(dialog, second.variable));
  Press(dialog, Ids::kOkId);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The stored ids show "Betrag" as 3 and "Kategorie" as 4.
  EXPECT_EQ(StoredInt("SummeUeberVarId"), 3);
  EXPECT_EQ(StoredInt("Sortierung1VarId"), 4);
  EXPECT_EQ(StoredInt("Gruppierung1"), 1);
  EXPECT_EQ(StoredInt("Zwischensumme1"), 1);
  EXPECT_EQ(StoredInt("Sortierung2VarId"), 0);
  EXPECT_EQ(StoredInt("Gruppierung2"), 0);
}

TEST_F(GroupingDialogTest, TheEditorsButtonsAreRelabelledAndTheColourFollowsTheStyle) {
  CGroupingDialog dialog(job_, 0);
  dialog.show();
  EXPECT_EQ(dialog.ControlText(Ids::kEnterId), "Bearbeiten");
  // With no line selected, "Bearbeiten" is disabled. While a condition is being edited the buttons
  // read "Eintragen" and "Abbruch" and "Neu" is disabled.
  EXPECT_FALSE(Enabled(dialog, Ids::kEnterId));
  NewAmountCondition(dialog, QString::fromUtf8("größer"), "12,5");
  EXPECT_EQ(dialog.ControlText(Ids::kEnterId), "Eintragen");
  EXPECT_EQ(dialog.ControlText(Ids::kDeleteId), "Abbruch");
  EXPECT_FALSE(Enabled(dialog, Ids::kNewId));
  // The style "nicht anzeigen" disables the colour, and another style enables it again.
  Choose(dialog, Ids::kStyleId, "nicht anzeigen");
  EXPECT_FALSE(Enabled(dialog, Ids::kColourId));
  Choose(dialog, Ids::kStyleId, "fett");
  EXPECT_TRUE(Enabled(dialog, Ids::kColourId));
  // A category is chosen from the book's names, not typed.
  Choose(dialog, Ids::kVariableId, "Kategorie");
  // For "Kategorie" the typed value is hidden and the choice of category names is shown.
  EXPECT_FALSE(dialog.Control(Ids::kValueEditId)->isVisible());
  EXPECT_TRUE(dialog.Control(Ids::kValueChoiceId)->isVisible());
  Choose(dialog, Ids::kValueChoiceId, "Miete");
  Press(dialog, Ids::kEnterId);
  ASSERT_EQ(dialog.ShownLines(), 1);
  EXPECT_EQ(dialog.ShownLine(0, 0), "wenn Kategorie gleich Miete");
  EXPECT_EQ(dialog.ShownLine(0, 1), "dann ganze Zeile fett, rot");
  EXPECT_EQ(dialog.ControlText(Ids::kEnterId), "Bearbeiten");
  EXPECT_EQ(dialog.ControlText(Ids::kDeleteId), QString::fromUtf8("Löschen"));
  // The line stays selected: "Bearbeiten" opens it, "Löschen" removes it.
  Press(dialog, Ids::kEnterId);
  EXPECT_EQ(dialog.ControlText(Ids::kValueChoiceId), "Miete");
  Press(dialog, Ids::kDeleteId);  // "Abbruch"
  Press(dialog, Ids::kDeleteId);  // "Löschen"
  EXPECT_EQ(dialog.ShownLines(), 0);
}

TEST_F(GroupingDialogTest, ClosingEntersTheConditionStillBeingEdited) {
  {
    CGroupingDialog dialog(job_, 0);
    dialog.show();
    NewAmountCondition(dialog, QString::fromUtf8("kleiner gleich"), "-100,00");
    // Cancel closes the dialog but still enters the condition being edited. The scope ends here,
    // so the dialog is destroyed before the stored conditions are read.
    Press(dialog, Ids::kCancelId);
    EXPECT_FALSE(dialog.isVisible());
  }
  const std::vector<CConstrain*> conditions = job_.Templates().Conditions().ConditionsOf(1);
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0]->Operator, kOpLessEqual);
  EXPECT_DOUBLE_EQ(conditions[0]->dCmpValue, -100.0);
  // The style "fett" is stored as 2.
  EXPECT_EQ(conditions[0]->Style, 2);
  // A value that is no amount keeps the dialog open with a message.
  CGroupingDialog dialog(job_, 0);
  dialog.show();
  ASSERT_EQ(dialog.ShownLines(), 1);
  // The stored value is shown with a decimal point and two decimals.
  EXPECT_EQ(dialog.ShownLine(0, 0), QString::fromUtf8("wenn Betrag kleiner gleich -100.00"));
  NewAmountCondition(dialog, "gleich", "zehn Euro");
  // A value that is not an amount keeps the dialog open with one message. Once the value is fixed,
  // OK stores the second condition, so there are two rows.
  dialog.close();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(book_.Messages().Texts(),
            (std::vector<std::string>{"\"zehn Euro\" ist kein Betrag. Bitte geben Sie einen Betrag wie 12,50 an."}));
  dialog.ControlAs<QLineEdit>(Ids::kValueEditId)->setText("10");
  Press(dialog, Ids::kOkId);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(job_.Database().Query("select count(*) as n from [Constrain];").Int("n"), 2);
}

TEST_F(GroupingDialogTest, HasItsHelpPageAndATextForEveryFieldWithHelp) {
  const std::filesystem::path folder = PELLWICK_SOURCE_HELP_DIR;
  const CHelpTexts texts = CHelpTexts::FromFile(folder / std::string(kHelpTextFileName));
  CGroupingDialog dialog(job_, 0);
  dialog.show();
  EXPECT_TRUE(std::filesystem::exists(folder / "dialog133.html"));
  QFile index(QString::fromStdString((folder / "index.html").string()));
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  EXPECT_TRUE(index.readAll().contains("dialog133.html"));
  for (const CControlDescriptor& entry : dialog.Controls()) {
    // The control list ends with an entry whose id is 0. Each entry before it must have a widget
    // and a non-empty help text.
    if (entry.controlId == 0) break;
    EXPECT_NE(dialog.Control(entry.controlId), nullptr) << entry.controlId;
    EXPECT_FALSE(texts.Text(entry.helpTopic).empty()) << entry.helpTopic;
  }
  dialog.reject();
}

TEST_F(GroupingDialogTest, Screenshot) {
  CGroupingDialog dialog(job_, 0);
  dialog.show();
  const auto& first = Ids::kSortIds[0];
  Tick(dialog, first.check);
  Choose(dialog, first.variable, "Kategorie");
  Tick(dialog, first.group);
  Tick(dialog, first.subtotal);
  NewAmountCondition(dialog, QString::fromUtf8("größer"), "500,00");
  Press(dialog, Ids::kEnterId);
  Press(dialog, Ids::kNewId);
  Choose(dialog, Ids::kVariableId, "Kategorie");
  Choose(dialog, Ids::kOperatorId, "ungleich");
  Choose(dialog, Ids::kValueChoiceId, "Miete");
  Choose(dialog, Ids::kTargetId, "Beschreibung");
  Choose(dialog, Ids::kStyleId, "kursiv");
  Choose(dialog, Ids::kColourId, "blau");
  EXPECT_TRUE(std::filesystem::exists(SaveScreenshot(dialog, "grouping_dialog")));
  // A second condition is still being edited, so this press is "Abbruch" and discards it after the
  // picture is taken.
  Press(dialog, Ids::kDeleteId);
}

}  // namespace
