/*
 * Tests print templates loaded from a real database: the column order after moves and its
 * renumbering, which columns print and at what pixel width, how row conditions are ordered and
 * tied to printed columns, and the fixed catalogue of columns and conditions per screen. Each
 * fixture test loads templates through Prepared and changes them in memory. It then reads them
 * back either from the same object or after Store and a new load. The catalogue tests need no
 * database and check the static tables directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintTemplatesFixture.h"

namespace {

using ::testing::ElementsAre;

class PrintColumnsTest : public PrintTemplatesFixture {
 protected:
  // 116's template 1, every column printed: variables 1 ... 7 in order.
  std::unique_ptr<CPrintTemplates> AllPrinted() {
    auto templates = Prepared(kPrintEntryAnalysis);
    // The ticks are set only in memory; nothing is stored unless a test calls Store.
    for (CSpalten* column : templates->Columns().ColumnsOf(1)) column->Checked = 1;
    return templates;
  }
};

// One move case: the move, the selected variables, and the variable order expected after it.
struct CMoveCase {
  EColumnMove move;
  std::vector<int> selected;
  std::vector<int> order;
};

TEST_F(PrintColumnsTest, MovedColumnsAreRenumberedInTheirNewOrder) {
  // A selection moves as a block and keeps its own order. A selected column already at the edge
  // stays there while the others still move: in Up {1, 5}, only 5 passes 4.
  const CMoveCase cases[] = {
      {EColumnMove::Top, {4, 6}, {4, 6, 1, 2, 3, 5, 7}},
      {EColumnMove::Bottom, {1, 3}, {2, 4, 5, 6, 7, 1, 3}},
      {EColumnMove::Up, {3}, {1, 3, 2, 4, 5, 6, 7}},
      {EColumnMove::Up, {3, 4}, {1, 3, 4, 2, 5, 6, 7}},
      {EColumnMove::Up, {1, 5}, {1, 2, 3, 5, 4, 6, 7}},  // the first stays first
      {EColumnMove::Down, {2, 3}, {1, 4, 2, 3, 5, 6, 7}},
      {EColumnMove::Down, {6, 7}, {1, 2, 3, 4, 5, 6, 7}},  // the last stay last
  };
  for (const CMoveCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.selected));
    auto templates = AllPrinted();
    templates->MoveColumns(1, c.selected, c.move);
    const std::vector<CSpalten*> columns = templates->Columns().ColumnsOf(1);
    EXPECT_EQ(Variables(columns), c.order);
    // After a move, OrderNr runs from 1 to n with no gaps, in the new order.
    for (std::size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(columns[i]->OrderNr, static_cast<int>(i) + 1);
    // All columns are ticked, so the printed ones follow the same order.
    EXPECT_EQ(Variables(templates->PrintedColumns(1)), c.order);
  }
}

TEST_F(PrintColumnsTest, MovesStayWithinTheirTemplateAndSurviveTheStore) {
  auto templates = AllPrinted();
  templates->NewFromCurrent("Kopie");
  // Only the copy, template 2, is moved; template 1 keeps the order 1 to 7 after the store and
  // reload.
  templates->MoveColumns(2, {7}, EColumnMove::Top);
  templates->Store(*database_, kBook);

  auto loaded = Prepared(kPrintEntryAnalysis);
  EXPECT_EQ(Variables(loaded->Columns().ColumnsOf(1)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Variables(loaded->Columns().ColumnsOf(2)), (std::vector<int>{7, 1, 2, 3, 4, 5, 6}));
}

TEST_F(PrintColumnsTest, ColumnsOfEqualPositionPrintInTheOrderOfTheirVariablesWhateverTheRowOrder) {
  CVorlageList vorlagen;
  CVorlage& vorlage = vorlagen.AppendNew();
  vorlage.DruckId = kPrintClosingChart;
  vorlage.VorlageId = 1;
  vorlage.LastUsed = 1;
  vorlagen.Store(*database_, kBook);
  CSpaltenList stored;
  // The rows are stored in the order 4, 2, 3, 1, with variable 1 at position 1 and the other three
  // sharing position 2.
  for (int variable : {4, 2, 3, 1}) {
    CSpalten& column = stored.AppendWithNewId();
    column.DruckId = kPrintClosingChart;
    column.VorlageId = 1;
    column.SpaltenId = variable;
    column.Checked = 1;
    column.OrderNr = variable == 1 ? 1 : 2;
  }
  stored.Store(*database_, kBook);

  auto templates = Prepared(kPrintClosingChart);
  // Columns print by position first and then by variable id: 1 alone at position 1, then 2, 3, 4,
  // even though they were stored as 4, 2, 3.
  EXPECT_EQ(Headings(templates->PrintedColumns(1)),
            (std::vector<std::string>{"Monat", "Gewinn", "Vermögen", "Vermögenszuwachs"}));
}

TEST_F(PrintColumnsTest, PrintedColumnsAreTheTickedPlacedOnesWithTruncatedPixelWidths) {
  auto templates = AllPrinted();
  CSpalten& month = *templates->Columns().Find(1, 4);
  // Three ways out of the print: unticked, position 0 and deleted.
  month.Checked = 0;
  templates->Columns().Find(1, 6)->OrderNr = 0;
  templates->Columns().Find(1, 7)->MarkDeleted();
  // The columns are sorted again because a position was changed.
  templates->Columns().SortByPosition();

  const std::vector<CSpalten*> printed = templates->PrintedColumns(1);
  EXPECT_EQ(Variables(printed), (std::vector<int>{1, 2, 3, 5}));
  std::vector<int> widths;
  // Each width is the share of 2479 pixels with the fraction cut off, so each result is the
  // largest whole number not above its product.
  for (const CSpalten* column : printed) widths.push_back(column->PixelWidth(2479));
  EXPECT_EQ(widths, (std::vector<int>{743, 495, 247, 371}));
}

TEST_F(PrintColumnsTest, ConditionsAreOrderedWholeRowFirstThenByThePositionOfTheirTarget) {
  auto templates = AllPrinted();
  templates->MoveColumns(1, {5}, EColumnMove::Top);  // printed: 5 1 2 3 4 6 7
  CConstrain& onAmount = templates->NewCondition(1, 3);
  onAmount.GanzeZeile = 3;
  CConstrain& wholeRow = templates->NewCondition(1, 6);
  CConstrain& onFirst = templates->NewCondition(1, 1);
  onFirst.GanzeZeile = 5;  // the first printed column
  CConstrain& secondWholeRow = templates->NewCondition(1, 4);
  templates->NewCondition(2, 4);  // another template's

  const std::vector<CConstrain*> ordered = templates->OrderedConditions(1, templates->PrintedColumns(1));
  // Whole-row conditions come first, in the order they were made, then the others by the printed
  // position of their target. The condition of template 2 is left out.
  EXPECT_THAT(ordered, ElementsAre(&wholeRow, &secondWholeRow, &onFirst, &onAmount));
  EXPECT_EQ(wholeRow.SpaltenNr, -1);
  // SpaltenNr is -1 for the whole row, otherwise the target's index among the printed columns: in
  // 5 1 2 3, variable 5 is at 0 and variable 3 is at 3.
  EXPECT_EQ(onFirst.SpaltenNr, 0);
  EXPECT_EQ(onAmount.SpaltenNr, 3);

  // A target column that is not printed: no condition of the template applies.
  templates->Columns().Find(1, 3)->Checked = 0;
  EXPECT_TRUE(templates->OrderedConditions(1, templates->PrintedColumns(1)).empty());
}

TEST_F(PrintColumnsTest, ATemplateHoldsAnyNumberOfConditions) {
  auto templates = AllPrinted();
  // Even i gives whole-row conditions and odd i gives conditions on variable 3, thirty of each,
  // which are stored and loaded again.
  for (int i = 0; i < 60; ++i) templates->NewCondition(1, 3).GanzeZeile = i % 2 == 0 ? 0 : 3;
  templates->Store(*database_, kBook);
  auto loaded = Prepared(kPrintEntryAnalysis);
  for (CSpalten* column : loaded->Columns().ColumnsOf(1)) column->Checked = 1;
  const std::vector<CConstrain*> ordered = loaded->OrderedConditions(1, loaded->PrintedColumns(1));
  ASSERT_EQ(ordered.size(), 60u);
  // The thirty whole-row conditions fill places 0 to 29. From place 30 on they act on variable 3,
  // which is printed third (index 2).
  EXPECT_EQ(ordered[29]->SpaltenNr, -1);
  EXPECT_EQ(ordered[30]->SpaltenNr, 2);
  // The next id follows the 60 loaded.
  EXPECT_EQ(loaded->NewCondition(1, 3).ConstrainId, 61);
}

TEST_F(PrintColumnsTest, NewConditionsTakeTheValueTypeOfTheConditionCatalogue) {
  auto templates = Prepared(kPrintContracts);
  // Each variable is paired with the value type expected from the contracts' condition catalogue.
  const std::pair<int, int> variableAndType[] = {
      {2, kValueAmount}, {6, kValueMonth}, {7, kValueCategory}, {8, kValueNumber}, {11, kValueDate}, {16, kValueAccount},
  };
  for (const auto& [variable, type] : variableAndType) {
    const CConstrain& condition = templates->NewCondition(1, variable);
    EXPECT_EQ(condition.TypValue, type) << variable;
    EXPECT_EQ(condition.DruckId, kPrintContracts);
    // A new condition starts on the whole row.
    EXPECT_TRUE(condition.IsWholeRow());
  }
}

TEST(PrintCatalogueTest, OperatorSetsOfferTheirOperatorsInListOrder) {
  // Each set expands to its operators in list order: truth variable 7 gives true and false,
  // variable 4 gives only equality, and variable 2 gives all six comparisons.
  EXPECT_THAT(OperatorChoices(FindCatalogueCondition(103, 7)->operatorSet), ElementsAre(kOpTrue, kOpFalse));
  EXPECT_THAT(OperatorChoices(FindCatalogueCondition(103, 4)->operatorSet), ElementsAre(kOpEqual, kOpNotEqual));
  EXPECT_THAT(OperatorChoices(FindCatalogueCondition(103, 2)->operatorSet),
              ElementsAre(kOpEqual, kOpNotEqual, kOpGreater, kOpGreaterEqual, kOpLess, kOpLessEqual));
  // 116's and 117's "ausgewählt": true/false or the order comparisons.
  EXPECT_THAT(OperatorChoices(FindCatalogueCondition(116, 6)->operatorSet),
              ElementsAre(kOpTrue, kOpFalse, kOpGreater, kOpGreaterEqual, kOpLess, kOpLessEqual));
  // Screens 105 and 192 have no conditions, and variable 1 of 103 has none.
  EXPECT_TRUE(CatalogueConditions(105).empty());
  EXPECT_TRUE(CatalogueConditions(192).empty());
  EXPECT_EQ(FindCatalogueCondition(103, 1), nullptr);  // "Beschreibung" is not tested
}

TEST(PrintCatalogueTest, EveryConditionVariableIsACatalogueColumnOfItsScreen) {
  // Checked for every print screen listed in kPrintIds.
  for (int druckId : kPrintIds)
    for (const CCatalogueCondition& condition : CatalogueConditions(druckId))
      EXPECT_NE(FindCatalogueColumn(druckId, condition.variableId), nullptr) << druckId << "/" << condition.variableId;
}

TEST(PrintCatalogueTest, TheSecondSetOf103DiffersOnlyInDateNotBeingGroupable) {
  const auto entries = CatalogueColumns(kPrintEntries);
  // 26 entries form two sets of 13, with entry i of the first set matching entry i + 13 of the
  // second.
  ASSERT_EQ(entries.size(), 26u);
  for (std::size_t i = 0; i < 13; ++i) {
    const CCatalogueColumn& first = entries[i];
    const CCatalogueColumn& second = entries[i + 13];
    EXPECT_EQ(first.set, 1);
    EXPECT_EQ(second.set, 2);
    EXPECT_EQ(std::string(first.heading), second.heading);
    // Only variable 2 differs: in set 2 it is sortable alone.
    EXPECT_EQ(second.kinds, first.variableId == 2 ? kColumnSortable : first.kinds) << first.heading;
  }
  // Looking up variable 2 finds the first set's entry, which is sortable and groupable.
  EXPECT_EQ(FindCatalogueColumn(kPrintEntries, 2)->kinds, kColumnSortable | kColumnGroupable);
  EXPECT_EQ(FindCatalogueColumn(kPrintContractAnalysis, 11), nullptr);  // there is no variable 11
  // An unknown screen has no columns.
  EXPECT_TRUE(CatalogueColumns(999).empty());
}

}  // namespace
