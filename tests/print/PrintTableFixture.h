/*
 * Tests derive from this class, add rows with Entry, shape the current template of templates_ with
 * PrintColumns, GroupBy, Condition and UseLayout, and then call Build, which fills table_ from
 * templates_ and source_. templates_ is prepared for kPrintEntries when the object is made. A test
 * that replaces it must do so before calling the helpers, since each helper acts on whatever
 * templates_ holds at that moment.
 */
#pragma once
// A print table of the entry list's print id over a real database file:
// entry rows, printed columns, grouping and conditions set up in a line
// each, built on fixed device measures.

#include <string>
#include <vector>

#include "PrintTableSupport.h"
#include "PrintTemplatesFixture.h"

// Variables of the entry screen's catalogue.
constexpr int kDescription = 1, kDate = 2, kAmount = 3, kCategory = 4, kAccount = 5, kMonth = 6, kConfirmed = 7;

class PrintTableFixture : public PrintTemplatesFixture {
 protected:
  CVorlage& Template() { return *templates_->Current(); }

  CCellRow& Entry(const std::string& text, int day, double amount, const std::string& category = "Haus",
                  const std::string& account = "Giro") {
    CCellRow& row = source_.rows.emplace_back();
    // Only "Auto" gets id 7 and every other category gets 8, so a condition comparing the category
    // id with 7 matches Auto rows alone.
    const int categoryId = category == "Auto" ? 7 : 8;
    row.Set(kDescription, TextCell(text))
        .Set(kDate, DateValue(CDate::FromYmd(2009, 3, day)))
        .Set(kAmount, AmountValue(amount))
        .Set(kCategory, TextCell(category, categoryId))
        .Set(kAccount, TextCell(account, account == "Giro" ? 1 : 2))
        .Set(kMonth, MonthValue("März 2009", 99))
        .Set(kConfirmed, TextCell("ja", 1));
    return row;
  }

  // Only these variables print, in this order.
  void PrintColumns(const std::vector<int>& variables) {
    // Every column of template 1 is first unchecked and unordered, then checked with its 1-based
    // place in the list. For example, {kAmount, kDescription} gives the amount OrderNr 1 and the
    // description OrderNr 2. A listed variable without a column is simply not found.
    for (CSpalten* column : templates_->Columns().ColumnsOf(1)) {
      column->Checked = 0;
      column->OrderNr = 0;
      for (std::size_t i = 0; i < variables.size(); ++i) {
        if (variables[i] != column->SpaltenId) continue;
        column->Checked = 1;
        column->OrderNr = static_cast<int>(i) + 1;
      }
    }
    // The list is resorted so that later readers see the columns in their new OrderNr order.
    templates_->Columns().SortByPosition();
  }

  void GroupBy(int first, int second) {
    Template().Sortierung1VarId = first;
    // Passing 0 for a level switches its grouping and its subtotal off together.
    Template().Gruppierung1 = Template().Zwischensumme1 = first != 0;
    Template().Sortierung2VarId = second;
    Template().Gruppierung2 = Template().Zwischensumme2 = second != 0;
  }

  CConstrain& Condition(int variableId, int op, int target, int style, int colour = 0) {
    CConstrain& condition = templates_->NewCondition(1, variableId);
    condition.Operator = op;
    condition.GanzeZeile = target;
    condition.Style = style;
    condition.Color = colour;
    return condition;
  }

  CLayout& UseLayout() {
    Template().LayoutId = 1;
    return *templates_->Layouts().FindId(1);
  }

  const CPrintTable& Build(const CFixedPrintMetrics& metrics = CFixedPrintMetrics()) {
    CPrintSetup setup;
    setup.metrics = &metrics;
    setup.bookName = "Buch1";
    // A fixed moment makes dated header texts predictable, for example "15.03.2009, 14:07".
    setup.now = {CDate::FromYmd(2009, 3, 15), 14, 7};
    table_.Build(*templates_, source_, setup);
    return table_;
  }

  std::unique_ptr<CPrintTemplates> templates_ = Prepared(kPrintEntries);
  CRowsSource source_;
  CPrintTable table_;
};
