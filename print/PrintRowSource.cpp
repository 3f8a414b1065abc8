#include "print/PrintRowSource.h"

#include <algorithm>

#include "print/PrintRecords.h"
#include "print/PrintTable.h"
#include "storage/Date.h"
#include "storage/Format.h"

std::string PrintValueText(const CPrintCell& cell) {
  switch (cell.kind) {
    case kCellAmount: return FormatAmount(cell.number);
    case kCellDate: return CDate(cell.number).ToScreenText();
    case kCellText:
    case kCellStoredText: return cell.text;
    default: return {};
  }
}

void MeasurePrintRows(const std::vector<const IPrintRow*>& rows, const CVorlage& tpl, CSpaltenList& columns,
                      const IPrintMetrics& metrics) {
  const CPrintFont font = TemplatePrintFont(tpl);
  const double pageWidth = metrics.PageWidth();
  bool first = true;
  for (CSpalten* column : columns.ColumnsOf(tpl.VorlageId)) {
    if (!column->IsPrinted()) continue;
    const double margin = pageWidth * kPrintCellInset * (first ? 1.0 : 2.0);
    first = false;
    if (column->BreiteProz > 0) continue;
    double widest = metrics.TextWidth(font, kStyleBold, column->Heading());
    CPrintCell cell;
    for (const IPrintRow* row : rows) {
      cell = CPrintCell();
      row->GetPrintValue(column->SpaltenId, cell);
      widest = std::max(widest, metrics.TextWidth(font, kStyleNormal, PrintValueText(cell)));
    }
    column->widestText = widest + margin;
  }
}
