// The grouping, sorting and row condition editing of a template: the rules
// between the boxes, the stored values, the texts of the condition list,
// the operator stored by its number in the full list, the editor's buttons
// and a condition entered and read back through a real database file.
#include <gtest/gtest.h>

#include "PrintTemplatesFixture.h"
#include "model/ColorTable.h"
#include "print/GroupingEditing.h"
#include "print/PrintMetrics.h"
#include "support/ScriptedMessages.h"

namespace {

// Variables of the entry list (103).
constexpr int kDescription = 1, kDate = 2, kAmount = 3, kCategory = 4, kAccount = 5, kMonth = 6, kConfirmed = 7;
// Id of the template that the editors here open and save.
constexpr int kTemplate = 1;

class GroupingEditingTest : public PrintTemplatesFixture {
 protected:
  // The colour numbers in the expected action texts (0 schwarz, 1 grau, 2 rot, 4 blau, 5 grün) are
  // read from the standard colour table filled here.
  GroupingEditingTest() { ProcessColorTable().FillStandard(); }

  // Each call reloads the templates from the database and builds a new editor over them. A
  // reference from an earlier call must not be used after the next call.
  CGroupingEditing& Editing(int druckId = kPrintEntries) {
    templates_ = Prepared(druckId);
    // Ids of categories, accounts and months, mapped to the names the condition lines print; for
    // example, category 8 prints as "Miete".
    names_.categories = {{7, "Lebensmittel"}, {8, "Miete"}};
    names_.accounts = {{20, "Girokonto"}, {21, "Sparbuch"}};
    names_.months = {{99, "März 2009"}, {100, "April 2009"}};
    editing_ = std::make_unique<CGroupingEditing>(*templates_, kTemplate, names_);
    return *editing_;
  }

  // A condition of the template as the list would show it.
  CConditionLine Line(int variable, int op, int typValue, double number, int id, int target, int style, int colour) {
    CConstrain& condition = templates_->NewCondition(kTemplate, variable);
    condition.Operator = op;
    condition.TypValue = typValue;
    condition.dCmpValue = number;
    condition.iCmpValue = id;
    condition.GanzeZeile = target;
    condition.Style = style;
    condition.Color = colour;
    return editing_->LineOf(condition);
  }

  CConditionNames names_;
  std::unique_ptr<CPrintTemplates> templates_;
  std::unique_ptr<CGroupingEditing> editing_;
  CScriptedMessages messages_;
};

TEST_F(GroupingEditingTest, BoxesAreEnabledByTheRulesAndWhatTheyDisableIsUnticked) {
  CGroupingEditing& editing = Editing();
  CGroupingForm& form = editing.Grouping();
  // The test starts from an empty form. Each sort entry is set as on, variable, group, subtotal,
  // the order in which the later checks read them.
  form = {};
  // "Gruppierung" only for a groupable variable of a ticked criterion.
  form.sorts[0] = {true, kDescription, true, true};  // sortable, not groupable
  form.sorts[1] = {true, kCategory, true, true};
  EXPECT_FALSE(GroupingEnabled(kPrintEntries, form, 0));
  EXPECT_TRUE(GroupingEnabled(kPrintEntries, form, 1));
  // "mit Zwischensumme" only with "Summe über" and the level's grouping.
  EXPECT_FALSE(SubtotalEnabled(form, 1));
  form.sumOn = true;
  form.sumVariable = kAmount;
  EXPECT_TRUE(SubtotalEnabled(form, 1));
  // Normalise unticks what its rules disable. Level 0 loses both boxes because "Beschreibung" is
  // not groupable; level 1 keeps both.
  editing.Normalise();
  EXPECT_FALSE(form.sorts[0].group);
  EXPECT_FALSE(form.sorts[0].subtotal);
  EXPECT_TRUE(form.sorts[1].group);
  EXPECT_TRUE(form.sorts[1].subtotal);
  // Unticking a criterion clears its variable and both boxes.
  form.sorts[1].on = false;
  editing.Normalise();
  EXPECT_EQ(form.sorts[1].variable, 0);
  EXPECT_FALSE(form.sorts[1].group);
  EXPECT_FALSE(form.sorts[1].subtotal);
  // Date is groupable in the first set of 103.
  form.sorts[0] = {true, kDate, true, false};
  EXPECT_TRUE(GroupingEnabled(kPrintEntries, form, 0));
}

TEST_F(GroupingEditingTest, TheChoicesOfferSummableAndSortableVariables) {
  CGroupingEditing& editing = Editing();
  // Choice 0 is "alle Summenfelder", followed by the summable variables, five choices in all for
  // the entry list.
  const std::vector<CPrintChoice> sums = editing.SumChoices();
  ASSERT_EQ(sums.size(), 5u);
  EXPECT_EQ(sums[0], (CPrintChoice{0, "alle Summenfelder"}));
  EXPECT_EQ(sums[1], (CPrintChoice{kAmount, "Betrag"}));
  const std::vector<CPrintChoice> sorts = editing.SortChoices();
  EXPECT_EQ(sorts.front(), (CPrintChoice{kDescription, "Beschreibung"}));
  for (const CPrintChoice& choice : sorts) EXPECT_NE(choice.name, "Betrag abs");
}

TEST_F(GroupingEditingTest, SavingStoresTheValuesOfTheBoxes) {
  struct Case {
    CGroupingForm form;
    // Expected stored values: the sum variable, then for each of the two levels the sort variable
    // and the grouping and subtotal flags as 0 or 1.
    int sum, sort1, group1, subtotal1, sort2, group2, subtotal2;
  };
  // Case 1 stores no sum (-1) and keeps the grouping but drops the subtotal. Case 2 keeps -1 yet
  // stores the subtotal tick. Case 3 stores 0 for all sum fields, with "Monat" grouped on level 2.
  // Case 4 stores 0 for a criterion ticked without a variable, and zeros for an unticked one.
  const Case cases[] = {
      // "Summe über" off, and ticked without a choice: no sums.
      {{false, kAmount, {{{true, kCategory, true, true}, {}}}}, -1, kCategory, 1, 0, 0, 0, 0},
      {{true, -1, {{{true, kCategory, true, true}, {}}}}, -1, kCategory, 1, 1, 0, 0, 0},
      {{true, 0, {{{true, kCategory, true, true}, {true, kMonth, true, false}}}}, 0, kCategory, 1, 1, kMonth, 1, 0},
      {{true, kAmount, {{{true, 0, false, false}, {false, kMonth, true, true}}}}, kAmount, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case gets a new editor, and then the whole grouping form is replaced by the case's
    // form.
    CGroupingEditing& editing = Editing();
    editing.Grouping() = c.form;
    // Save writes to the database, and the values are read back from a new load, not from the
    // editor.
    ASSERT_EQ(editing.Save(*database_, kBook), 1);
    const std::unique_ptr<CPrintTemplates> stored = Prepared(kPrintEntries);
    const CVorlage& tpl = *stored->Templates().FindId(kTemplate);
    EXPECT_EQ(tpl.SummeUeberVarId, c.sum);
    EXPECT_EQ(tpl.Sortierung1VarId, c.sort1);
    EXPECT_EQ(tpl.Gruppierung1, c.group1);
    EXPECT_EQ(tpl.Zwischensumme1, c.subtotal1);
    EXPECT_EQ(tpl.Sortierung2VarId, c.sort2);
    EXPECT_EQ(tpl.Gruppierung2, c.group2);
    EXPECT_EQ(tpl.Zwischensumme2, c.subtotal2);
  }
}

TEST_F(GroupingEditingTest, ConditionLinesShowValuesByTheirType) {
  Editing();
  struct Case {
    int variable, op, typValue;
    double number;
    int id, target, style, colour;
    const char* condition;
    const char* action;
  };
  // Amounts show two decimals with a point, dates show as day.month.year from the stored day
  // count, and ids show by the names above. A target of 0 reads "ganze Zeile"; any other target
  // reads "Spalte" with its heading. "nicht anzeigen" drops the colour, and "falsch" takes no
  // value, which leaves a trailing space.
  const Case cases[] = {
      {kAmount, kOpGreater, kValueAmount, 1234.5, 0, 0, kStyleBold, 2, "wenn Betrag größer 1234.50", "dann ganze Zeile fett, rot"},
      {kAmount, kOpLessEqual, kValueAmount, -0.1, 0, kAmount, kStyleItalic, 0, "wenn Betrag kleiner gleich -0.10",
       "dann Spalte Betrag kursiv, schwarz"},
      {kDate, kOpEqual, kValueDate, CDate::FromYmd(2009, 3, 7).Days(), 0, kDescription, kStyleUnderlined, 4,
       "wenn Datum gleich 07.03.2009", "dann Spalte Beschreibung unterstrichen, blau"},
      {kCategory, kOpNotEqual, kValueCategory, 0, 8, 0, kStyleHidden, 2, "wenn Kategorie ungleich Miete",
       "dann ganze Zeile nicht anzeigen"},
      {kAccount, kOpEqual, kValueAccount, 0, 21, 0, kStyleNormal, 5, "wenn Konto gleich Sparbuch", "dann ganze Zeile normal, grün"},
      {kMonth, kOpGreaterEqual, kValueMonth, 0, 99, 0, kStyleBold, 0, "wenn Monat größer gleich März 2009",
       "dann ganze Zeile fett, schwarz"},
      {kConfirmed, kOpFalse, kValueNumber, 0, 0, 0, kStyleItalic, 1, "wenn Bestätigt falsch ", "dann ganze Zeile kursiv, grau"},
  };
  for (const Case& c : cases) {
    const CConditionLine line = Line(c.variable, c.op, c.typValue, c.number, c.id, c.target, c.style, c.colour);
    EXPECT_EQ(line.condition, c.condition);
    EXPECT_EQ(line.action, c.action);
  }
  // Numbers without decimals (contracts' "Zahlungen pro Jahr").
  Editing(kPrintContracts);
  // A plain number shows without decimals, unlike an amount.
  EXPECT_EQ(Line(14, kOpGreater, kValueNumber, 4, 0, 0, kStyleBold, 0).condition, "wenn Zahlungen pro Jahr größer 4");
}

TEST_F(GroupingEditingTest, TheOperatorIsStoredByItsNumberInTheFullList) {
  CGroupingEditing& editing = Editing();
  // StartNew opens an empty form, and ChooseVariable fixes the list of operators offered.
  editing.StartNew();
  editing.ChooseVariable(kAmount);
  EXPECT_EQ(editing.OperatorChoices(),
            (std::vector<std::string>{"gleich", "ungleich", "größer", "größer gleich", "kleiner", "kleiner gleich"}));
  // The form holds the index in the variable's own list. Enter stores the operator's number in the
  // full list instead.
  editing.Form().operatorChoice = 2;  // "größer"
  // Amount text in German form, with a thousands point and a decimal comma, which is read as
  // 1000.5.
  editing.Form().valueText = "1.000,50";
  ASSERT_EQ(editing.Enter(), 1);
  const CConstrain& stored = *templates_->Conditions().FindId(editing.Selected());
  EXPECT_EQ(stored.Operator, kOpGreater);
  EXPECT_DOUBLE_EQ(stored.dCmpValue, 1000.5);
  EXPECT_EQ(stored.TypValue, kValueAmount);
  // Opening it again shows the operator at its place in the variable's combo.
  editing.StartEdit();
  EXPECT_EQ(editing.Form().operatorChoice, 2);
  EXPECT_EQ(editing.Form().valueText, "1.000,50");
  // A truth variable offers "wahr" and "falsch" only; "falsch" is 1.
  editing.ChooseVariable(kConfirmed);
  EXPECT_EQ(editing.OperatorChoices(), (std::vector<std::string>{"wahr", "falsch"}));
  EXPECT_EQ(editing.ValueInput(), EValueInput::None);
  editing.Form().operatorChoice = 1;
  ASSERT_EQ(editing.Enter(), 1);
  EXPECT_EQ(templates_->Conditions().FindId(editing.Selected())->Operator, kOpFalse);
  // Index 1 of the equality set is "ungleich". "kleiner" sits at 4 in the combined list, and the
  // result is -1 where the set does not hold it.
  EXPECT_EQ(OperatorAtChoice(kOperatorsEquality, 1), kOpNotEqual);
  EXPECT_EQ(ChoiceOfOperator(kOperatorsEquality | kOperatorsOrder, kOpLess), 4);
  EXPECT_EQ(ChoiceOfOperator(kOperatorsEquality, kOpLess), -1);
}

TEST_F(GroupingEditingTest, ButtonsAreRelabelledWhileAConditionIsEdited) {
  CGroupingEditing& editing = Editing();
  // Outside editing, the buttons read "Bearbeiten" and "Löschen", entering is off, and "Neu" is
  // on.
  EXPECT_EQ(editing.EnterCaption(), "Bearbeiten");
  EXPECT_EQ(editing.DeleteCaption(), "Löschen");
  EXPECT_FALSE(editing.EnterEnabled());
  EXPECT_TRUE(editing.NewEnabled());
  editing.StartNew();
  // While a condition is edited, the buttons become "Eintragen" and "Abbruch", and "Neu" is off.
  EXPECT_EQ(editing.EnterCaption(), "Eintragen");
  EXPECT_EQ(editing.DeleteCaption(), "Abbruch");
  EXPECT_FALSE(editing.NewEnabled());
  // "Abbruch" drops a new condition.
  editing.CancelEdit();
  EXPECT_TRUE(editing.Lines().empty());
  EXPECT_EQ(editing.EnterCaption(), "Bearbeiten");
  // The colour is off for "nicht anzeigen".
  editing.StartNew();
  editing.Form().style = kStyleHidden;
  EXPECT_FALSE(editing.ColourEnabled());
  // A month screen without conditions offers no "Neu".
  EXPECT_FALSE(Editing(kPrintMonthClosing).NewEnabled());
}

TEST_F(GroupingEditingTest, AValueThatIsNoAmountOrDateIsRefusedWithAMessageAndTheFormStays) {
  struct Case {
    int variable;
    const char* text;
    const char* message;
  };
  // An empty amount is refused like text, 31 February is no date, and a category needs a chosen
  // value because its value is picked from a list, not typed.
  const Case cases[] = {
      {kAmount, "zwölf", "\"zwölf\" ist kein Betrag. Bitte geben Sie einen Betrag wie 12,50 an."},
      {kAmount, "", "\"\" ist kein Betrag. Bitte geben Sie einen Betrag wie 12,50 an."},
      {kDate, "31.02.2009", "\"31.02.2009\" ist kein Datum. Bitte geben Sie ein Datum wie 01.03.2009 an."},
      {kCategory, nullptr, "Bitte wählen Sie den Wert aus, mit dem verglichen wird."},
  };
  for (const Case& c : cases) {
    CGroupingEditing& editing = Editing();
    // Each case reads its own message script, which must hold exactly the one refusal.
    CScriptedMessages messages;
    editing.StartNew();
    editing.ChooseVariable(c.variable);
    // The category case types nothing, so it is refused only for the missing choice.
    if (c.text) editing.Form().valueText = c.text;
    EXPECT_EQ(editing.Enter(), 0);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{c.message}));
    // After a refusal the editor stays in editing and no line is added.
    EXPECT_TRUE(editing.Editing());
    EXPECT_TRUE(editing.Lines().empty());
  }
}

TEST_F(GroupingEditingTest, APendingConditionIsEnteredOnCloseAndComesBackFromTheDatabase) {
  CGroupingEditing& editing = Editing();
  editing.StartNew();
  editing.ChooseVariable(kCategory);
  EXPECT_EQ(editing.ValueInput(), EValueInput::Choice);
  editing.Form().operatorChoice = 1;  // "ungleich"
  editing.Form().valueChoice = 1;     // "Miete"
  editing.Form().targetChoice = 3;    // "ganze Zeile", "Beschreibung", "Datum", "Betrag"
  editing.Form().style = kStyleBold;
  editing.Form().colour = 2;
  // Save first enters the pending condition and then stores; this also ends the editing.
  ASSERT_EQ(editing.Save(*database_, kBook), 1);
  EXPECT_FALSE(editing.Editing());

  // A fresh load reads the condition back from the database file.
  templates_ = Prepared(kPrintEntries);
  const std::vector<CConstrain*> stored = templates_->Conditions().ConditionsOf(kTemplate);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->VariableId, kCategory);
  EXPECT_EQ(stored[0]->Operator, kOpNotEqual);
  EXPECT_EQ(stored[0]->TypValue, kValueCategory);
  EXPECT_EQ(stored[0]->iCmpValue, 8);
  // The target is stored as its variable. SpaltenNr 2 is its position among the printed columns
  // counted from 0: "Beschreibung" 0, "Datum" 1, "Betrag" 2.
  EXPECT_EQ(stored[0]->GanzeZeile, kAmount);
  EXPECT_EQ(stored[0]->SpaltenNr, 2);
  EXPECT_EQ(stored[0]->Style, kStyleBold);
  EXPECT_EQ(stored[0]->Color, 2);
  // A second editor over the loaded templates builds the same texts.
  CGroupingEditing again(*templates_, kTemplate, names_);
  ASSERT_EQ(again.Lines().size(), 1u);
  EXPECT_EQ(again.Lines()[0].condition, "wenn Kategorie ungleich Miete");
  EXPECT_EQ(again.Lines()[0].action, "dann Spalte Betrag fett, rot");
  // Deleted and stored, it is gone.
  again.Select(stored[0]->ConstrainId);
  // The delete reaches the database through Save; afterwards no condition row is left.
  again.DeleteSelected();
  ASSERT_EQ(again.Save(*database_, kBook), 1);
  EXPECT_EQ(Count("Constrain"), 0);
}

TEST_F(GroupingEditingTest, SwitchingTemplatesEntersThePendingConditionAndKeepsEachForm) {
  CGroupingEditing& editing = Editing();
  // The copy becomes template 2, with no conditions.
  ASSERT_NE(templates_->NewFromCurrent("Zweite"), nullptr);
  editing.Grouping().sorts[0] = {true, kCategory, true, false};
  editing.StartNew();
  editing.ChooseVariable(kAmount);
  editing.Form().valueText = "5";
  // Showing template 2 first enters the pending amount condition into template 1. Template 2 then
  // shows its own empty list and grouping.
  ASSERT_EQ(editing.ShowTemplate(2), 1);
  EXPECT_TRUE(editing.Lines().empty());
  EXPECT_EQ(editing.Grouping().sorts[0].variable, 0);
  // Back on template 1, the entered condition and its grouping form are there again.
  ASSERT_EQ(editing.ShowTemplate(kTemplate), 1);
  EXPECT_EQ(editing.Lines().size(), 1u);
  EXPECT_EQ(editing.Grouping().sorts[0].variable, kCategory);
}

}  // namespace
