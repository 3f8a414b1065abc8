/*
 * Checks print templates as they are prepared from, stored to and reloaded from a real database
 * for book 1. The cases cover the standard template and layout made for a screen never printed,
 * completion of missing columns, copies, deletion, resetting, the used mark, name checks and the
 * mapping of layout items to places. Most cases change a prepared CPrintTemplates, call Store or
 * StoreLayouts, and prepare again to see what the database now yields. Statement traces record the
 * SQL issued so that the order and targets of inserts, selects and deletes can be compared.
 * Messages shown to the user are captured by CScriptedMessages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PrintTemplatesFixture.h"
#include "support/ScriptedMessages.h"

namespace {

using ::testing::ElementsAre;

class PrintTemplatesTest : public PrintTemplatesFixture {
 protected:
  // Stores template 2 "Quartal" and template 3 "Jahr" beside the default
  // template of 116, the last one marked used; returns the prepared data.
  std::unique_ptr<CPrintTemplates> ThreeTemplates() {
    auto templates = Prepared(kPrintEntryAnalysis);
    templates->NewFromCurrent("Quartal");
    templates->NewFromCurrent("Jahr");
    templates->MarkUsed(3);
    templates->Store(*database_, kBook);
    // Preparing again returns what the database now holds, not the object that stored it.
    return Prepared(kPrintEntryAnalysis);
  }
};

struct CDefaultCase {
  int druckId;
  int inclGrafik;
  int columns;  // one per catalogue variable
  std::vector<std::string> printed;
  std::vector<int> widthPercent;
};

// Each case gives a druck id's default: its chart flag, its column count, the headings of its
// printed columns in print order, and their widths.
TEST_F(PrintTemplatesTest, AScreenNeverPrintedGetsTheStandardTemplateWithTheCataloguesFirstSet) {
  const CDefaultCase cases[] = {
      {103, 0, 13, {"Beschreibung", "Datum", "Betrag"}, {30, 10, 10}},
      {104, 0, 18, {"Bezeichnung", "Betrag abs", "Monat", "Kategorie"}, {30, 10, 25, 25}},
      {105, 0, 13, {"Gruppe", "Beschreibung", "Vorgangstyp", "Betrag abs"}, {20, 30, 30, 10}},
      {114, 1, 7, {"Monat", "Kontobezeichung", "Betrag Stand", "Datum"}, {15, 30, 20, 15}},
      {116, 1, 7, {"Kategrie", "Vorgangstyp", "Summe Betrag", "Monat", "Datum"}, {30, 20, 10, 15, 15}},
      {117, 1, 11, {"Vertrag", "Vertragstyp", "Betrag", "Monat", "Datum", "ausgewählt"}, {20, 15, 10, 15, 10, 10}},
      {129, 0, 14, {"Konto", "Betrag Anfang Monat", "Monat"}, {30, 30, 25}},
      // Three columns share position 2 and keep the order of their variables.
      {192, 1, 4, {"Monat", "Gewinn", "Vermögen", "Vermögenszuwachs"}, {30, 20, 20, 20}},
  };
  for (const CDefaultCase& expected : cases) {
    SCOPED_TRACE(expected.druckId);
    auto templates = Prepared(expected.druckId);
    const CVorlage* standard = templates->Current();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->VorlageId, 1);
    EXPECT_EQ(standard->Bezeichnung, "Standard");
    EXPECT_EQ(standard->InclGrafik, expected.inclGrafik);
    EXPECT_EQ(standard->LastUsed, 1);
    EXPECT_EQ(standard->TextFont, "Arial");
    EXPECT_EQ(standard->TextSize, 10);
    // The month closing's rows are not of one kind: nothing is added up.
    EXPECT_EQ(standard->SummeUeberVarId, expected.druckId == kPrintMonthClosing ? CVorlage::kNoSums : 0);
    EXPECT_EQ(templates->Columns().Count(), expected.columns);

    const std::vector<CSpalten*> printed = templates->PrintedColumns(1);
    EXPECT_EQ(Headings(printed), expected.printed);
    std::vector<int> widths;
    // With a base of 100, PixelWidth gives BreiteProz as whole percent, so 0.30 becomes 30.
    for (const CSpalten* column : printed) widths.push_back(column->PixelWidth(100));
    EXPECT_EQ(widths, expected.widthPercent);
  }
}

TEST_F(PrintTemplatesTest, PreparingMakesLayoutOneWithTheTemplatesFontOnlyWhenTheBookHasNone) {
  auto templates = Prepared(kPrintEntries);
  const CLayout* standard = templates->Layouts().FindId(1);
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(standard->Bezeichnung, "Standard");
  EXPECT_EQ(standard->FontAusVorlage, 1);
  EXPECT_TRUE(standard->TextFont.empty());
  EXPECT_EQ(standard->TextSize, 0);
  // A zero sum means no item is placed in the header or footer.
  EXPECT_EQ(standard->Datum + standard->Seitenzahlen + standard->Buchname + standard->Vorlage + standard->Filter, 0);

  // HeaderRight is stored as 3, which the other screen reads back below.
  templates->NewLayout(1, "Kopf")->Datum = LayoutItemValue(ELayoutPlace::HeaderRight);
  templates->StoreLayouts(*database_, kBook);
  // Layouts belong to the book: another screen sees both and makes none.
  auto other = Prepared(kPrintAccounts);
  EXPECT_EQ(other->Layouts().Count(), 2);
  EXPECT_EQ(other->Layouts().FindId(2)->Datum, 3);
}

TEST_F(PrintTemplatesTest, ColumnsCarryTheirCatalogueHeadingAndAlignment) {
  auto templates = Prepared(kPrintEntries);
  const CSpalten* amount = templates->Columns().Find(1, 3);
  const CSpalten* date = templates->Columns().Find(1, 2);
  EXPECT_EQ(amount->alignment, kAlignRight);
  EXPECT_TRUE(amount->IsSummable());
  EXPECT_EQ(date->alignment, kAlignLeft);
  EXPECT_EQ(date->kinds, kColumnSortable | kColumnGroupable);  // the first set's "Datum"
  EXPECT_DOUBLE_EQ(date->BreiteProz, 0.10);
}

TEST_F(PrintTemplatesTest, TheStoredPrintIdReadsBackThroughAFreshLoadInTemplateColumnConditionOrder) {
  auto templates = Prepared(kPrintEntryAnalysis);
  CConstrain& condition = templates->NewCondition(1, 3);
  condition.Operator = kOpGreater;
  condition.dCmpValue = 100.0;
  condition.Style = 2;
  condition.GanzeZeile = 3;
  templates->Columns().Find(1, 4)->AltBezeichnung = "Zeitraum";

  std::vector<std::string> statements;
  database_->SetStatementTrace([&](std::string_view sql) { statements.emplace_back(sql); });
  templates->Store(*database_, kBook);
  database_->SetStatementTrace({});
  std::vector<std::string> tables;
  for (const std::string& sql : statements)
    if (sql.starts_with("insert into ")) tables.push_back(sql.substr(12, sql.find(']') - 11));
  std::vector<std::string> expected{"[Vorlage]"};
  // The order is the template first, then its seven columns, then the one condition.
  expected.insert(expected.end(), 7, "[Spalten]");
  expected.push_back("[Constrain]");
  EXPECT_EQ(tables, expected);
  EXPECT_EQ(Count("Spalten", "BuchId = 1 and DruckId = 116 and VorlageId = 1"), 7);

  statements.clear();
  database_->SetStatementTrace([&](std::string_view sql) { statements.emplace_back(sql); });
  auto loaded = Prepared(kPrintEntryAnalysis);
  database_->SetStatementTrace({});
  EXPECT_THAT(statements,
              ElementsAre("select * from [Vorlage] where Vorlage.BuchId = 1 and Vorlage.DruckId = 116;",
                          "select * from [Spalten] where Spalten.BuchId = 1 and Spalten.DruckId = 116;",
                          "select * from [Constrain] where Constrain.BuchId = 1 and Constrain.DruckId = 116;",
                          "select * from [Layout] where Layout.BuchId = 1;"));
  EXPECT_EQ(loaded->Templates().Count(), 1);
  EXPECT_EQ(loaded->Current()->InclGrafik, 1);
  EXPECT_EQ(loaded->Current()->TextFont, "Arial");
  // All catalogue variables were stored, so completion adds nothing on reload.
  EXPECT_EQ(loaded->Columns().Count(), 7);  // nothing completed twice
  EXPECT_EQ(Headings(loaded->PrintedColumns(1)),
            (std::vector<std::string>{"Kategrie", "Vorgangstyp", "Summe Betrag", "Zeitraum", "Datum"}));
  EXPECT_DOUBLE_EQ(loaded->Columns().Find(1, 1)->BreiteProz, 0.30);
  EXPECT_EQ(loaded->Columns().Find(1, 3)->alignment, kAlignRight);
  ASSERT_EQ(loaded->Conditions().Count(), 1);
  const CConstrain& read = *loaded->Conditions().FindId(1);
  // The condition on variable 3 reads back with an amount type, although the case set none.
  EXPECT_EQ(read.TypValue, kValueAmount);
  EXPECT_EQ(read.Operator, kOpGreater);
  EXPECT_DOUBLE_EQ(read.dCmpValue, 100.0);
  EXPECT_EQ(read.GanzeZeile, 3);
  // Another book's print data stays apart.
  EXPECT_EQ(Count("Vorlage", "BuchId = 2"), 0);
}

TEST_F(PrintTemplatesTest, RowsWithoutPrintIdOrKeyAreNotWritten) {
  auto templates = Prepared(kPrintEntries);
  templates->Templates().AppendNew().Bezeichnung = "ohne Druck-Id";
  // A template without DruckId and a column with PostenId 0 both stay out of the tables, so the
  // counts remain the prepared 1 and 13.
  templates->Columns().AppendNew().DruckId = kPrintEntries;  // PostenId 0
  templates->Store(*database_, kBook);
  EXPECT_EQ(Count("Vorlage"), 1);
  EXPECT_EQ(Count("Spalten"), 13);
}

struct CCurrentCase {
  const char* what;
  std::vector<int> storedIds;
  int lastUsed;  // 0: none marked
  int current;
};

TEST_F(PrintTemplatesTest, TheCurrentTemplateIsTheLastUsedElseOneElseTheLowestAndNoDefaultIsAdded) {
  const CCurrentCase cases[] = {
      {"last used", {1, 2, 3}, 2, 2},
      {"none marked", {1, 2, 3}, 0, 1},
      {"none marked, no template 1", {4, 2}, 0, 2},
  };
  for (const CCurrentCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pass clears book 1's stored templates, so only the listed ids exist before preparing.
    database_->Execute("delete * from [Vorlage] where Vorlage.BuchId = 1;");
    CVorlageList stored;
    for (int id : c.storedIds) {
      CVorlage& vorlage = stored.AppendNew();
      vorlage.DruckId = kPrintEntryAnalysis;
      vorlage.VorlageId = id;
      vorlage.Bezeichnung = std::to_string(id);
      vorlage.LastUsed = id == c.lastUsed ? 1 : 0;
    }
    stored.Store(*database_, kBook);

    auto templates = Prepared(kPrintEntryAnalysis);
    // With none marked and no template 1, the lowest id, 2, becomes current.
    EXPECT_EQ(templates->CurrentId(), c.current);
    EXPECT_EQ(templates->Templates().Count(), static_cast<int>(c.storedIds.size()));
    // Every template gets the columns it lacks.
    for (int id : c.storedIds) EXPECT_EQ(templates->Columns().ColumnsOf(id).size(), 7u);
  }
}

TEST_F(PrintTemplatesTest, CompletingAddsOnlyTheMissingVariablesAndNeverTheSecondSetOf103) {
  Prepared(kPrintEntries)->Store(*database_, kBook);
  // Dropping the Konto column and unchecking variable 1 leave a stored set that lacks one variable
  // and keeps one user change.
  database_->Execute("delete * from [Spalten] where Spalten.SpaltenId = 5;");
  database_->Execute("update [Spalten] set Checked = 0,OrderNr = 9 where Spalten.SpaltenId = 1;");

  auto templates = Prepared(kPrintEntries);
  const std::vector<CSpalten*> columns = templates->Columns().ColumnsOf(1);
  ASSERT_EQ(columns.size(), 13u);
  const CSpalten& account = *templates->Columns().Find(1, 5);
  EXPECT_EQ(account.Heading(), "Konto");
  // The re-added column takes its catalogue position and stays unchecked.
  EXPECT_EQ(account.OrderNr, 5);
  EXPECT_EQ(account.Checked, 0);
  // The user's settings of the stored columns stay.
  EXPECT_EQ(templates->Columns().Find(1, 1)->Checked, 0);
  // The stored unchecked description stays out, so only Datum and Betrag print.
  EXPECT_EQ(Headings(templates->PrintedColumns(1)), (std::vector<std::string>{"Datum", "Betrag"}));
  // Posten ids continue after the stored ones.
  EXPECT_EQ(account.PostenId, 14);
}

TEST_F(PrintTemplatesTest, ACopyHasItsOwnColumnsAndConditionsAndIsNotMarkedUsed) {
  auto templates = Prepared(kPrintEntryAnalysis);
  templates->NewCondition(1, 6).Style = 1;
  templates->Columns().Find(1, 2)->Checked = 0;

  // The copy takes the next free id, 2, and becomes current at once, although its LastUsed stays
  // 0.
  CVorlage* copy = templates->NewFromCurrent("Quartal");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->VorlageId, 2);
  EXPECT_EQ(copy->LastUsed, 0);
  EXPECT_EQ(copy->InclGrafik, 1);
  EXPECT_EQ(copy->TextFont, "Arial");
  EXPECT_EQ(templates->CurrentId(), 2);
  EXPECT_EQ(Headings(templates->PrintedColumns(2)),
            (std::vector<std::string>{"Kategrie", "Summe Betrag", "Monat", "Datum"}));
  // Template 1 holds PostenIds 1 to 7, so the copy's columns continue at 8.
  EXPECT_EQ(templates->Columns().Find(2, 1)->PostenId, 8);
  ASSERT_EQ(templates->Conditions().ConditionsOf(2).size(), 1u);
  // Condition ids continue the same way: the copy's condition is 2.
  EXPECT_EQ(templates->Conditions().ConditionsOf(2)[0]->ConstrainId, 2);
  EXPECT_EQ(templates->Conditions().ConditionsOf(2)[0]->Style, 1);

  // The source changes later; the copy keeps what it had.
  templates->Columns().Find(1, 1)->Checked = 0;
  templates->Conditions().ConditionsOf(1)[0]->Style = 3;
  templates->Store(*database_, kBook);
  auto loaded = Prepared(kPrintEntryAnalysis);
  EXPECT_EQ(loaded->Templates().FindId(2)->Bezeichnung, "Quartal");
  // After later changes to template 1, the copy's stored column is still checked and its condition
  // still has Style 1.
  EXPECT_EQ(loaded->Columns().Find(2, 1)->Checked, 1);
  EXPECT_EQ(loaded->Conditions().ConditionsOf(2)[0]->Style, 1);
  EXPECT_EQ(loaded->CurrentId(), 1);  // still the one marked used
}

TEST_F(PrintTemplatesTest, ANewNameMustBeGivenAndFree) {
  CScriptedMessages messages;
  auto templates = Prepared(kPrintEntries);
  EXPECT_EQ(templates->NewFromCurrent(""), nullptr);
  EXPECT_EQ(templates->NewFromCurrent("Standard"), nullptr);
  EXPECT_EQ(templates->NewLayout(1, ""), nullptr);
  EXPECT_EQ(templates->NewLayout(1, "Standard"), nullptr);
  // Each refused call adds one message, in call order, and no template or layout is added.
  EXPECT_THAT(messages.Texts(), ElementsAre("Sie haben keine Bezeichnung angegeben !",
                                            "Diese Vorlagenbezeichnung ist schon vorhanden. ",
                                            "Sie haben keine Bezeichnung angegeben !",
                                            "Diese Seitenlayoutbezeichnung ist schon vorhanden."));
  EXPECT_EQ(templates->Templates().Count(), 1);
  EXPECT_EQ(templates->Layouts().Count(), 1);

  // Names compare as whole texts and are cut to 59 characters.
  EXPECT_NE(templates->NewFromCurrent("Standard 2"), nullptr);
  const std::string longName(70, 'x');
  EXPECT_EQ(templates->NewFromCurrent(longName)->Bezeichnung, std::string(59, 'x'));
  // 70 x's are cut to 59. The 71-character name with "y" is cut to the same 59 x's, so it clashes
  // with the copy just made.
  EXPECT_EQ(templates->NewFromCurrent(longName + "y"), nullptr);
  EXPECT_EQ(messages.Texts().back(), "Diese Vorlagenbezeichnung ist schon vorhanden. ");
}

TEST_F(PrintTemplatesTest, DeletingATemplateTakesItsColumnsAndConditionsAndTemplateOneStays) {
  auto templates = ThreeTemplates();
  ASSERT_EQ(templates->CurrentId(), 3);
  templates->NewCondition(3, 1).Style = 2;
  templates->Store(*database_, kBook);
  templates = Prepared(kPrintEntryAnalysis);

  // Deleting template 3 makes template 1 current again.
  EXPECT_EQ(templates->DeleteCurrent(), 1);
  EXPECT_EQ(templates->CurrentId(), 1);
  EXPECT_EQ(templates->DeleteCurrent(), 0);  // template 1 cannot go
  EXPECT_EQ(templates->CurrentId(), 1);
  templates->MarkUsed(1);
  std::vector<std::string> deletes;
  database_->SetStatementTrace([&](std::string_view sql) {
    if (sql.starts_with("delete")) deletes.emplace_back(sql);
  });
  // The deletes are issued at Store, with the template first and its condition last.
  templates->Store(*database_, kBook);
  database_->SetStatementTrace({});
  EXPECT_EQ(deletes.front(),
            "delete * from [Vorlage] where Vorlage.BuchId = 1 and Vorlage.DruckId = 116 and Vorlage.VorlageId = 3;");
  EXPECT_EQ(deletes.back(),
            "delete * from [Constrain] where Constrain.BuchId = 1 and Constrain.DruckId = 116 and "
            "Constrain.ConstrainId = 1;");
  EXPECT_EQ(deletes.size(), 9u);  // the template, its seven columns, its condition
  EXPECT_EQ(Count("Vorlage"), 2);
  EXPECT_EQ(Count("Spalten", "VorlageId = 3"), 0);
  EXPECT_EQ(Count("Constrain"), 0);
  EXPECT_EQ(templates->Templates().Count(), 2);  // deleted records left the list

  // The next copy takes id 3 again and starts without conditions.
  auto later = Prepared(kPrintEntryAnalysis);
  // Id 3 is free again, and the condition of the deleted template 3 is gone with it.
  ASSERT_EQ(later->NewFromCurrent("Neu")->VorlageId, 3);
  EXPECT_TRUE(later->Conditions().ConditionsOf(3).empty());
}

TEST_F(PrintTemplatesTest, ConditionsLeftBehindByATemplateDeletedEarlierAreRemovedAtTheNextStore) {
  auto templates = Prepared(kPrintEntryAnalysis);
  templates->NewCondition(1, 3);
  templates->NewCondition(2, 3).Style = 1;  // its template 2 was deleted without it
  templates->Store(*database_, kBook);

  auto loaded = Prepared(kPrintEntryAnalysis);
  // Storing a fresh load removes the stored condition of template 2, which has no template, and
  // leaves one condition.
  loaded->Store(*database_, kBook);
  EXPECT_EQ(Count("Constrain"), 1);
  auto later = Prepared(kPrintEntryAnalysis);
  // The new template 2 gets only the copy of template 1's condition, with Style 0, not the
  // left-behind Style 1.
  ASSERT_EQ(later->NewFromCurrent("Neu")->VorlageId, 2);
  EXPECT_EQ(later->Conditions().ConditionsOf(2).size(), 1u);  // the copy of template 1's
  EXPECT_EQ(later->Conditions().ConditionsOf(2)[0]->Style, 0);
}

TEST_F(PrintTemplatesTest, ResettingGivesTheColumnsBackTheirCatalogueValuesAndMarksTheTemplateUsed) {
  auto templates = ThreeTemplates();
  ASSERT_EQ(templates->SetCurrent(2), 1);
  templates->Current()->InclGrafik = 0;
  templates->Current()->Sortierung1VarId = 4;
  // Variable 5 moves to the top of template 2's column order; the reset below undoes this.
  templates->MoveColumns(2, {5}, EColumnMove::Top);
  CSpalten& category = *templates->Columns().Find(2, 1);
  category.Checked = 0;
  category.BreiteProz = 0.5;
  category.AltBezeichnung = "Art";
  templates->Columns().Find(3, 1)->AltBezeichnung = "bleibt";

  templates->ResetCurrent();
  const CVorlage& reset = *templates->Templates().FindId(2);
  EXPECT_EQ(reset.InclGrafik, 1);
  EXPECT_EQ(reset.Sortierung1VarId, 4);  // only the columns and the chart flag go back
  EXPECT_EQ(reset.LastUsed, 1);
  // Resetting marks template 2 used and takes the mark from template 3.
  EXPECT_EQ(templates->Templates().FindId(3)->LastUsed, 0);
  EXPECT_EQ(Headings(templates->PrintedColumns(2)),
            (std::vector<std::string>{"Kategrie", "Vorgangstyp", "Summe Betrag", "Monat", "Datum"}));
  EXPECT_DOUBLE_EQ(category.BreiteProz, 0.30);
  EXPECT_TRUE(category.AltBezeichnung.empty());
  // Template 3's renamed column is left alone by the reset of template 2.
  EXPECT_EQ(templates->Columns().Find(3, 1)->Heading(), "bleibt");
}

TEST_F(PrintTemplatesTest, MarkingUsedLeavesExactlyOneTemplateMarked) {
  auto templates = ThreeTemplates();
  // Marking 2 takes the mark from 3, which ThreeTemplates had marked.
  templates->MarkUsed(2);
  templates->Store(*database_, kBook);
  EXPECT_EQ(Count("Vorlage", "LastUsed = 1"), 1);
  EXPECT_EQ(Prepared(kPrintEntryAnalysis)->CurrentId(), 2);
}

TEST_F(PrintTemplatesTest, LayoutsAreCopiedWholeAndOnlyLayoutsOtherThanOneCanGo) {
  auto templates = Prepared(kPrintEntries);
  CLayout& standard = *templates->Layouts().FindId(1);
  standard.Seitenzahlen = LayoutItemValue(ELayoutPlace::FooterCentre);
  standard.SeitenzahlenMitVonMaxSeite = 1;
  CLayout* copy = templates->NewLayout(1, "Mit Seiten");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->LayoutId, 2);
  // FooterCentre is stored as 5, and the copy takes the value along with the other fields.
  EXPECT_EQ(copy->Seitenzahlen, 5);
  EXPECT_EQ(copy->SeitenzahlenMitVonMaxSeite, 1);
  EXPECT_EQ(copy->FontAusVorlage, 1);
  templates->Current()->LayoutId = 2;

  // Layout 1 cannot be deleted. Deleting layout 2 sets the current template, which used it, back
  // to layout 1.
  EXPECT_EQ(templates->DeleteLayout(1), 0);
  EXPECT_EQ(templates->DeleteLayout(2), 1);
  EXPECT_EQ(templates->Current()->LayoutId, 1);
  templates->StoreLayouts(*database_, kBook);
  // Storing removes the deleted layout from both the database and the list.
  EXPECT_EQ(Count("Layout"), 1);
  EXPECT_EQ(templates->Layouts().Count(), 1);
}

TEST_F(PrintTemplatesTest, LayoutItemsAreStoredAsZeroOrOnePlusTheIndexOfTheirPlace) {
  EXPECT_EQ(LayoutItemValue(std::nullopt), 0);
  EXPECT_EQ(LayoutItemValue(ELayoutPlace::HeaderLeft), 1);
  EXPECT_EQ(LayoutItemValue(ELayoutPlace::FooterRight), 6);
  // Every stored value from 1 to 6 maps to a place and back to itself, while 0 and 7 map to no
  // place.
  for (int value = 1; value <= 6; ++value) EXPECT_EQ(LayoutItemValue(LayoutItemPlace(value)), value);
  EXPECT_EQ(LayoutItemPlace(0), std::nullopt);
  EXPECT_EQ(LayoutItemPlace(7), std::nullopt);
}

TEST_F(PrintTemplatesTest, APrintoutNamesATemplateWithoutNameVorlage) {
  CVorlage unnamed;
  CVorlage named;
  named.Bezeichnung = "Quartal";
  EXPECT_EQ(PrintedTemplateName(&named), "Quartal");
  // An empty name and a null template both print as "Vorlage".
  EXPECT_EQ(PrintedTemplateName(&unnamed), "Vorlage");
  EXPECT_EQ(PrintedTemplateName(nullptr), "Vorlage");
}

}  // namespace
