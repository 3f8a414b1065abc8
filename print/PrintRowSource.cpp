/*
 * Fills print cells from row values and measures printed columns. Each setter sets a kind, a value
 * and an alignment. The date, month and side setters leave the cell untouched when there is
 * nothing to show. MeasurePrintRows reads each row's value for every printed column and turns it
 * into text with PrintValueText. It stores the widest text plus a margin in the column's
 * widestText.
 */
#include "print/PrintRowSource.h"

#include <algorithm>
#include <unordered_set>

#include "model/MonthMath.h"
#include "print/PrintRecords.h"
#include "print/PrintTable.h"
#include "storage/Date.h"
#include "storage/Format.h"

void SetPrintText(CPrintCell& cell, const std::string& text, int id) {
  cell.kind = kCellText;
  cell.text = text;
  cell.id = id;
  cell.align = kAlignLeft;
}

void SetPrintAmount(CPrintCell& cell, double amount) {
  cell.kind = kCellAmount;
  cell.number = amount;
  cell.align = kAlignRight;
}

void SetPrintDate(CPrintCell& cell, CDate date) {
  // A zero date leaves the cell as given, which is empty for a fresh cell.
  if (date.IsZero()) return;
  cell.kind = kCellDate;
  cell.number = date.DayNumber();
  cell.align = kAlignLeft;
}

void SetPrintMonth(CPrintCell& cell, int monthId) {
  if (monthId == 0) return;
  cell.kind = kCellStoredText;
  cell.text = MonthLabel(monthId);
  cell.number = monthId;
  cell.align = kAlignLeft;
}

// Sets the flag as id 1 or 0, which true/false conditions test.
void SetPrintYesNo(CPrintCell& cell, bool yes) { SetPrintText(cell, yes ? "ja" : "nein", yes ? 1 : 0); }

void SetPrintSide(CPrintCell& cell, double amount, bool positiveSide) {
  // Zero lies on neither side: -5 fills a negative-side cell, and 0 fills none.
  if (positiveSide ? amount > 0 : amount < 0) SetPrintAmount(cell, amount);
}

void SetPrintCount(CPrintCell& cell, int count) {
  SetPrintText(cell, std::to_string(count), count);
  // SetPrintText leaves number alone, so a count of 5 gets text "5", id 5 and number 5,
  // right-aligned.
  cell.number = count;
  cell.align = kAlignRight;
}

std::string PrintValueText(const CPrintCell& cell) {
  switch (cell.kind) {
    case kCellAmount: return FormatAmount(cell.number);
    case kCellDate: return CDate(cell.number).ToScreenText();
    case kCellText:
    case kCellStoredText: return cell.text;
    // An empty cell gives "", which is measured only once.
    default: return {};
  }
}

void MeasurePrintRows(const std::vector<const IPrintRow*>& rows, const CVorlage& tpl, CSpaltenList& columns,
                      const IPrintMetrics& metrics) {
  const CPrintFont font = TemplatePrintFont(tpl);
  const double pageWidth = metrics.PageWidth();
  bool first = true;
  // Visits the template's live columns in list order, so "first" means the first printed one.
  for (CSpalten* column : columns.ColumnsOf(tpl.VorlageId)) {
    if (!column->IsPrinted()) continue;
    // The first printed column gets a single inset of the page width, and each later one gets
    // twice that.
    const double margin = pageWidth * kPrintCellInset * (first ? 1.0 : 2.0);
    first = false;
    // Starts from the bold heading, so a column never measures narrower than its heading.
    double widest = metrics.TextWidth(font, kStyleBold, column->Heading());
    // Dates, months, categories and amounts repeat: each text is measured once.
    std::unordered_set<std::string> measured;
    CPrintCell cell;
    for (const IPrintRow* row : rows) {
      // A row that does not know the variable fills nothing, so without this reset the previous
      // row's value would be measured again.
      cell = CPrintCell();
      row->GetPrintValue(column->SpaltenId, cell);
      // A text already in the set is not measured again.
      const auto [text, fresh] = measured.insert(PrintValueText(cell));
      if (fresh) widest = std::max(widest, metrics.TextWidth(font, kStyleNormal, *text));
    }
    column->widestText = widest + margin;
  }
}
