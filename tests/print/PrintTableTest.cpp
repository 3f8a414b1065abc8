/*
 * Builds print tables from a handful of entry rows and checks them through text dumps, row kinds,
 * pages and column widths. Each case starts from the entries screen's prepared templates, changes
 * grouping, sums, conditions, columns or layout, and then calls Build. Table-driven cases prepare
 * templates_ and clear source_ on every pass, so no setting carries over from one case to the
 * next. In the dumps the row kind is 0 for headings and data rows, 1 and 2 for first- and
 * second-level group headings, 3 and 4 for their subtotals, and 5 for the grand total. The last
 * case checks the month closing's print rows apart from any table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PrintTableFixture.h"
#include "accounting/PrintRows.h"
#include "forecast/chart/Grafik.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using PrintTableTest = PrintTableFixture;

TEST_F(PrintTableTest, OneGroupingLevelClosesEachCategoryWithItsSubtotalAndEndsWithTheGrandTotal) {
  Entry("Miete", 1, -500, "Haus");
  Entry("Werkstatt", 10, -120, "Auto");
  Entry("Tanken", 3, -45.1, "Auto");
  GroupBy(kCategory, 0);
  Build();
  // Groups come out sorted, Auto before Haus, although Haus was entered first.
  EXPECT_THAT(RowKinds(table_), ElementsAre(0, 1, 0, 0, 3, 1, 0, 3, 5));
  // Rows of one category keep the order they came in.
  EXPECT_THAT(DumpTable(table_), ElementsAre("0 1.1: Beschreibung* | Datum* | Betrag*",  //
                                             "1 1.2: Auto* |  | ",                         //
                                             "0 1.3: Werkstatt | 10.03.2009 | -120.00",    //
                                             "0 1.4: Tanken | 03.03.2009 | -45.10",        //
                                             "3 1.5: Summe über Auto* |  | -165.10*",      //
                                             "1 1.6: Haus* |  | ",                         //
                                             "0 1.7: Miete | 01.03.2009 | -500.00",        //
                                             "3 1.8: Summe über Haus* |  | -500.00*",      //
                                             "5 1.9: Gesamtsumme* |  | -665.10*"));
}

TEST_F(PrintTableTest, NoSumsPrintsTheGroupsWithoutAnySumRow) {
  Entry("Miete", 1, -500, "Haus");
  Entry("Werkstatt", 10, -120, "Auto");
  GroupBy(kCategory, 0);
  // With kNoSums neither the subtotals switched on by GroupBy nor the grand total appear.
  Template().SummeUeberVarId = CVorlage::kNoSums;
  Build();
  EXPECT_THAT(DumpTable(table_), ElementsAre("0 1.1: Beschreibung* | Datum* | Betrag*",  //
                                             "1 1.2: Auto* |  | ",                         //
                                             "0 1.3: Werkstatt | 10.03.2009 | -120.00",    //
                                             "1 1.4: Haus* |  | ",                         //
                                             "0 1.5: Miete | 01.03.2009 | -500.00"));
}

// The month closing's rows are profits, assets and balances side by side:
// its default template adds none of them up.
TEST_F(PrintTableTest, TheMonthClosingsDefaultTemplatePrintsNoTotal) {
  // Replacing templates_ before Build makes the table use the month closing's catalogue, where
  // description and amount are variables 2 and 4.
  templates_ = Prepared(kPrintMonthClosing);
  EXPECT_EQ(Template().SummeUeberVarId, CVorlage::kNoSums);
  constexpr int kClosingDescription = 2, kClosingAmount = 4;
  for (const auto& [text, amount] : {std::pair{"Gewinn", 120.0}, std::pair{"Vermögen gesamt", 5000.0}}) {
    source_.rows.emplace_back()
        .Set(kClosingDescription, TextCell(text))
        .Set(kClosingAmount, AmountValue(amount));
  }
  Build();
  // These are the heading row and the two data rows, with no total row after them.
  EXPECT_THAT(RowKinds(table_), ElementsAre(0, 0, 0));
  // The entries screen's default, by contrast, sums over all columns.
  EXPECT_EQ(Prepared(kPrintEntries)->Current()->SummeUeberVarId, CVorlage::kSumsOverAll);
}

TEST_F(PrintTableTest, AChangeOfTheFirstKeyClosesTheSecondLevelGroupFirst) {
  Entry("Miete", 1, -500, "Haus", "Giro");
  Entry("Tanken", 3, -45, "Auto", "Giro");
  Entry("Parken", 4, -5, "Auto", "Bar");
  GroupBy(kCategory, kAccount);
  Template().SummeUeberVarId = kAmount;
  Build();
  // Within Auto the second level sorts Bar before Giro. When the category changes, the open
  // second-level subtotal prints before the Auto subtotal.
  EXPECT_THAT(DumpTable(table_), ElementsAre("0 1.1: Beschreibung* | Datum* | Betrag*",   //
                                             "1 1.2: Auto* |  | ",                          //
                                             "2 1.3: > Bar* |  | ",                         //
                                             "0 1.4: Parken | 04.03.2009 | -5.00",          //
                                             "4 1.5: > Summe über Bar* |  | -5.00*",        //
                                             "2 1.6: > Giro* |  | ",                        //
                                             "0 1.7: Tanken | 03.03.2009 | -45.00",         //
                                             "4 1.8: > Summe über Giro* |  | -45.00*",      //
                                             "3 1.9: Summe über Auto* |  | -50.00*",        //
                                             "1 1.10: Haus* |  | ",                         //
                                             "2 1.11: > Giro* |  | ",                       //
                                             "0 1.12: Miete | 01.03.2009 | -500.00",        //
                                             "4 1.13: > Summe über Giro* |  | -500.00*",    //
                                             "3 1.14: Summe über Haus* |  | -500.00*",      //
                                             "5 1.15: Gesamtsumme* |  | -550.00*"));
}

TEST_F(PrintTableTest, ConditionsHideRowsEmptyCellsAndStyleThem) {
  Entry("Zinsen", 2, 0.1 + 0.2, "Bank");
  Entry("Erstattung", 5, 12, "Auto").Set(kConfirmed, TextCell("nein", 0));
  Entry("Miete", 1, -500, "Haus");
  // A hidden row is neither printed nor summed and starts no group.
  Condition(kAmount, kOpLess, 0, kStyleHidden);
  // Target 0 styles the whole row: the unconfirmed Erstattung prints italic in every cell and
  // carries colour 2.
  Condition(kConfirmed, kOpFalse, 0, kStyleItalic, 2);
  // Amounts compare in whole cents: 0.1 + 0.2 is 0.30.
  Condition(kAmount, kOpEqual, kAmount, kStyleBold).dCmpValue = 0.3;
  // With target kDate only the date cell of Auto rows is hidden, which is why Erstattung shows an
  // empty date while the rest of its row still prints.
  Condition(kCategory, kOpEqual, kDate, kStyleHidden).iCmpValue = 7;
  GroupBy(kCategory, 0);
  Build();
  EXPECT_THAT(DumpTable(table_), ElementsAre("0 1.1: Beschreibung* | Datum* | Betrag*",  //
                                             "1 1.2: Auto* |  | ",                         //
                                             "0 1.3: Erstattung/ |  | 12.00/",             //
                                             "3 1.4: Summe über Auto* |  | 12.00*",        //
                                             "1 1.5: Bank* |  | ",                         //
                                             "0 1.6: Zinsen | 02.03.2009 | 0.30*",         //
                                             "3 1.7: Summe über Bank* |  | 0.30*",         //
                                             "5 1.8: Gesamtsumme* |  | 12.30*"));
  // Rows()[2] is the Erstattung row, below the heading and the Auto group heading.
  EXPECT_EQ(table_.Rows()[2].cells[0].colour, 2);
}

TEST_F(PrintTableTest, CountsPrintedAsTextCompareByTheirNumber) {
  for (int count : {12, 2}) {
    // The text holds "12" or "2" while number holds the count.
    CPrintCell cell = TextCell(std::to_string(count), count);
    cell.number = count;
    Entry("Vertrag", 1, 10).Set(kDescription, cell);
  }
  CConstrain& moreThanFour = Condition(kDescription, kOpGreater, kDescription, kStyleBold);
  // As text "12" would come before "4". kValueNumber makes the condition compare number instead,
  // so 12 prints bold and 2 does not.
  moreThanFour.TypValue = kValueNumber;
  moreThanFour.dCmpValue = 4;
  Template().SummeUeberVarId = CVorlage::kNoSums;
  Build();
  EXPECT_THAT(DumpTable(table_), ElementsAre("0 1.1: Beschreibung* | Datum* | Betrag*",  //
                                             "0 1.2: 12* | 01.03.2009 | 10.00",            //
                                             "0 1.3: 2 | 01.03.2009 | 10.00"));
}

struct CSumCase {
  const char* what;
  std::vector<int> printed;
  int sumVariable;
  std::string total;  // the grand total row, "" for none
};

TEST_F(PrintTableTest, TheSumGoesToTheThirdColumnOrTheLastAndShowsOnlyItsLabelWhenNotPrinted) {
  const CSumCase cases[] = {
      {"variable printed first", {kAmount, kDescription, kDate}, kAmount, "5 1.4: Gesamtsumme* |  | 10.00*"},
      {"variable fourth", {kDescription, kDate, kCategory, kAmount}, kAmount, "5 1.4: Gesamtsumme* |  |  | 10.00*"},
      {"variable not printed", {kDescription, kDate}, kAmount, "5 1.4: Gesamtsumme* | "},
      {"two columns", {kAmount, kDescription}, kAmount, "5 1.4: Gesamtsumme* | 10.00*"},
      {"one column", {kAmount}, kAmount, "5 1.4: Gesamtsumme*"},
      // Summing every column: the label keeps the first cell.
      {"all, summable first", {kAmount, kDescription, kDate}, CVorlage::kSumsOverAll, "5 1.4: Gesamtsumme* |  | "},
      {"no sums", {kDescription, kAmount}, CVorlage::kNoSums, ""},
  };
  for (const CSumCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Templates and rows are made afresh on each pass, so one case's columns and sum variable do
    // not leak into the next.
    templates_ = Prepared(kPrintEntries);
    source_.rows.clear();
    Entry("Zinsen", 2, 3.5, "Bank");
    Entry("Bonus", 3, 6.5, "Bank");
    PrintColumns(c.printed);
    Template().SummeUeberVarId = c.sumVariable;
    // Subtotals switched on print nothing without grouping.
    Template().Zwischensumme1 = 1;
    Build();
    const std::vector<std::string> dump = DumpTable(table_);
    // With kNoSums the dump holds only the heading and the two entries.
    if (c.total.empty()) {
      EXPECT_EQ(dump.size(), 3u);
    } else {
      // The last dump line is the grand total, with one cell per printed column. When the summed
      // variable is not printed, only the label and empty cells remain.
      EXPECT_EQ(dump.back(), c.total);
    }
  }
}

struct CPagingCase {
  const char* what;
  int rows;
  bool layout;
  bool chart;
  double pageHeight;
  std::vector<int> perPage;
};

TEST_F(PrintTableTest, PagesHoldAsManyRowsAsFitBelowTheirBandsEachWithItsHeadingRow) {
  CGrafik chart;
  const CPagingCase cases[] = {
      {"plain", 60, false, false, 1000, {23, 23, 14}},
      // Book name on page 1 only (header), page number on every page (footer).
      {"header and footer", 60, true, false, 1000, {21, 22, 17}},
      // The chart band: 4 rows and half the page width.
      {"chart", 60, false, true, 1000, {6, 23, 23, 8}},
      {"no rows", 0, false, false, 1000, {0}},
      // A heading and one row at the least.
      {"tiny page", 3, false, false, 60, {1, 1, 1}},
  };
  for (const CPagingCase& c : cases) {
    SCOPED_TRACE(c.what);
    templates_ = Prepared(kPrintEntries);
    source_.rows.clear();
    // Days cycle through 1 to 28 so every row has a valid March date, and the amount is the row
    // index.
    for (int i = 0; i < c.rows; ++i) Entry("Zeile", 1 + i % 28, i);
    Template().SummeUeberVarId = CVorlage::kNoSums;
    Template().InclGrafik = c.chart;
    // The chart is always offered, and only InclGrafik decides whether the table takes it, as the
    // Chart() check shows.
    source_.chart = &chart;
    if (c.layout) {
      CLayout& layout = UseLayout();
      layout.Buchname = 1;
      layout.BuchnameNurErsteSeite = 1;
      layout.Seitenzahlen = 5;
    }
    Build(CFixedPrintMetrics(1000, c.pageHeight));
    EXPECT_THAT(DataRowsPerPage(table_), ElementsAreArray(c.perPage));
    EXPECT_EQ(table_.Chart(), c.chart ? &chart : nullptr);
    // Positions restart on each page, so every page begins with its heading row at position 1.
    for (const CPrintPage& page : table_.Pages()) EXPECT_EQ(table_.Rows()[page.firstRow].position, 1);
  }
}

TEST_F(PrintTableTest, HeaderAndFooterTextsCarryTheRealPageCount) {
  for (int i = 0; i < 30; ++i) Entry("Zeile", 1, 1);
  source_.filter = "nur erste Seite";
  CLayout& layout = UseLayout();
  layout.Buchname = 1;
  layout.Vorlage = 1;
  // Datum 3, Filter 4 and Seitenzahlen 5 land in the third, fourth and fifth of the six texts.
  // Book name and template name, both set to 1, share the first text and are joined by ", ".
  layout.Datum = 3;
  layout.DatumMitUhrzeit = 1;
  layout.Seitenzahlen = 5;
  layout.SeitenzahlenMitVonMaxSeite = 1;
  layout.Filter = 4;
  layout.FilterNurErsteSeite = 1;
  Build();
  // "von 2" in the footer needs the page count, which is only known once all rows are placed on
  // pages.
  ASSERT_EQ(table_.PageCount(), 2);
  EXPECT_THAT(table_.Pages()[0].texts,
              ElementsAre("Buch1, Standard", "", "15.03.2009, 14:07", "nur erste Seite", "Seite  1 von 2", ""));
  EXPECT_THAT(table_.Pages()[1].texts, ElementsAre("Buch1, Standard", "", "15.03.2009, 14:07", "", "Seite  2 von 2", ""));
  // Header 25 + 45, footer 25 + 5.
  EXPECT_EQ(table_.Pages()[1].headerBand, 70);
  EXPECT_EQ(table_.Pages()[1].footerBand, 30);
}

struct CSortCase {
  const char* what;
  int sortVariable;
  bool keepOrder;
  std::vector<std::string> expected;  // descriptions in print order
};

TEST_F(PrintTableTest, RowsSortStablyTextsWithoutCaseAndDatesAndMonthsByValue) {
  const CSortCase cases[] = {
      {"texts", kDescription, false, {"Alpha", "alpha", "beta", "Gamma"}},
      {"dates", kDate, false, {"Gamma", "Alpha", "alpha", "beta"}},
      {"months", kMonth, false, {"Gamma", "beta", "Alpha", "alpha"}},
      {"order kept", kDescription, true, {"beta", "Alpha", "Gamma", "alpha"}},
  };
  for (const CSortCase& c : cases) {
    SCOPED_TRACE(c.what);
    templates_ = Prepared(kPrintEntries);
    source_.rows.clear();
    source_.keepOrder = c.keepOrder;
    // The month numbers 96, 99 and 100 order Dezember 2008, März and April 2009 by value. Sorted
    // by label, April would come first. Alpha and alpha tie and keep their input order.
    Entry("beta", 20, 1).Set(kMonth, MonthValue("März 2009", 99));
    Entry("Alpha", 15, 1).Set(kMonth, MonthValue("April 2009", 100));
    Entry("Gamma", 2, 1).Set(kMonth, MonthValue("Dezember 2008", 96));
    Entry("alpha", 15, 1).Set(kMonth, MonthValue("April 2009", 100));
    Template().Sortierung1VarId = c.sortVariable;
    Template().SummeUeberVarId = CVorlage::kNoSums;
    Build();
    std::vector<std::string> order;
    // Row 0 is the heading. Without grouping or sums the rest are the four entries.
    for (std::size_t i = 1; i < table_.Rows().size(); ++i) order.push_back(table_.CellText(table_.Rows()[i].cells[0]));
    EXPECT_EQ(order, c.expected);
  }
}

TEST_F(PrintTableTest, GroupingByDateGroupsByTheDateAsPrinted) {
  Entry("Tanken", 10, -40);
  Entry("Miete", 1, -500);
  Entry("Parken", 10, -5);
  GroupBy(kDate, 0);
  // Grouping by date labels the groups and subtotals with the date as printed, and Tanken and
  // Parken on day 10 share one group in input order. With the amount printed second, the sums move
  // to the second cell.
  PrintColumns({kDescription, kAmount, kMonth});
  Build();
  EXPECT_THAT(DumpTable(table_), ElementsAre("0 1.1: Beschreibung* | Betrag* | Monat*",  //
                                             "1 1.2: 01.03.2009* |  | ",                  //
                                             "0 1.3: Miete | -500.00 | März 2009",         //
                                             "3 1.4: Summe über 01.03.2009* | -500.00* | ",  //
                                             "1 1.5: 10.03.2009* |  | ",                  //
                                             "0 1.6: Tanken | -40.00 | März 2009",         //
                                             "0 1.7: Parken | -5.00 | März 2009",          //
                                             "3 1.8: Summe über 10.03.2009* | -45.00* | ",  //
                                             "5 1.9: Gesamtsumme* | -545.00* | "));
}

TEST_F(PrintTableTest, ColumnsWithoutWidthAreAsWideAsTheirWidestText) {
  Entry("Werkstattrechnung", 1, -120);
  PrintColumns({kDescription, kAmount});
  for (CSpalten* column : templates_->Columns().ColumnsOf(1))
    if (column->SpaltenId == kDescription) column->BreiteProz = 0;
  Build();
  // 17 characters of 10 units and 0.62 % of 1000 units.
  ASSERT_EQ(table_.Columns().size(), 2u);
  // 17 characters of 10 units is 170; adding 6.2 gives 176.2, which comes out as 177.
  EXPECT_EQ(table_.Columns()[0].width, 177);
  // The second column starts where the first ends, and the amount keeps its 10 % of 1000 units.
  EXPECT_EQ(table_.Columns()[1].left, 177);
  EXPECT_EQ(table_.Columns()[1].width, 100);
}

// The month closing prints its members under the group of their kind and
// state, an unconfirmed member without a group of its own under its kind's
// confirmed group, a lone summary as its own group, and no group or spacer.
TEST(ClosingPrintRowsTest, MembersPrintUnderTheirGroupAndSpacersAreLeftOut) {
  // Builds a closing row with only the fields that ClosingPrintRows reads.
  const auto row = [](int kind, int state, int id, const char* text) {
    CClosingRow closing;
    closing.kind = kind;
    closing.state = state;
    closing.id = id;
    closing.text = text;
    return closing;
  };
  const std::vector<CClosingRow> closing = {
      row(1, kClosingConfirmed, 0, "Einnahmen"),    row(1, kClosingConfirmed, 5, "Lohn"),
      row(1, kClosingUnconfirmed, 6, "Bonus"),      row(2, kClosingUnconfirmed, 0, "Ausgaben offen"),
      row(2, kClosingUnconfirmed, 7, "Miete"),      row(8, kClosingSummary, 1, "-"),
      row(8, kClosingSummary, 2, "Gewinn"),         row(8, kClosingSummary, 3, "="),
  };
  std::vector<std::string> printed;
  // Each print row answers variable 1 with its group's text and variable 2 with the member's own
  // text.
  for (const CClosingPrintRow& printRow : ClosingPrintRows(closing)) {
    CPrintCell group, description;
    printRow.GetPrintValue(1, group);
    printRow.GetPrintValue(2, description);
    printed.push_back(group.text + ": " + description.text);
  }
  EXPECT_THAT(printed, ElementsAre("Einnahmen: Lohn", "Einnahmen: Bonus", "Ausgaben offen: Miete", "Gewinn: Gewinn"));
}

}  // namespace
