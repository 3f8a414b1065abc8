#pragma once
// Print tables for tests: fixed device measures, rows made of cells by
// variable id, a row source over them, and a text dump of a built table.

#include <map>
#include <string>
#include <vector>

#include "print/PrintTable.h"
#include "storage/StrFormat.h"

// A page of width x height device units; every font has the character
// height given and no leading (row height = height + 15); a character is
// 10 units wide.
class CFixedPrintMetrics : public IPrintMetrics {
 public:
  CFixedPrintMetrics(double width = 1000, double height = 1000, double charHeight = 25)
      : width_(width), height_(height), charHeight_(charHeight) {}
  double PageWidth() const override { return width_; }
  double PageHeight() const override { return height_; }
  CFontMeasure Measure(const CPrintFont&) const override { return {charHeight_, 0, 0}; }
  double TextWidth(const CPrintFont&, int, const std::string& text) const override {
    return 10.0 * static_cast<double>(text.size());
  }

 private:
  double width_, height_, charHeight_;
};

class CCellRow : public IPrintRow {
 public:
  CCellRow& Set(int variableId, CPrintCell cell) {
    cells_[variableId] = std::move(cell);
    return *this;
  }
  void GetPrintValue(int variableId, CPrintCell& cell) const override {
    const auto found = cells_.find(variableId);
    if (found != cells_.end()) cell = found->second;
  }

 private:
  std::map<int, CPrintCell> cells_;
};

inline CPrintCell TextCell(const std::string& text, int id = 0) {
  CPrintCell cell;
  cell.kind = kCellText;
  cell.text = text;
  cell.id = id;
  return cell;
}
inline CPrintCell AmountValue(double amount) {
  CPrintCell cell;
  cell.kind = kCellAmount;
  cell.number = amount;
  cell.align = 2;
  return cell;
}
inline CPrintCell DateValue(CDate date) {
  CPrintCell cell;
  cell.kind = kCellDate;
  cell.number = date.Days();
  return cell;
}
inline CPrintCell MonthValue(const std::string& label, int monatId) {
  CPrintCell cell;
  cell.kind = kCellStoredText;
  cell.text = label;
  cell.number = monatId;
  return cell;
}

// A row source over fixed rows.
class CRowsSource : public IPrintRowSource {
 public:
  std::vector<CCellRow> rows;
  bool keepOrder = false;
  std::string filter;
  const CGrafik* chart = nullptr;

  void FillPrintTable(CPrintTable& table, const CVorlage&, CSpaltenList&) override { table.Fill(Pointers(), keepOrder); }
  void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) override {
    MeasurePrintRows(Pointers(), tpl, columns, metrics);
  }
  std::string PrintFilterText() const override { return filter; }
  const CGrafik* PrintChart() const override { return chart; }

 private:
  std::vector<const IPrintRow*> Pointers() const {
    std::vector<const IPrintRow*> pointers;
    for (const CCellRow& row : rows) pointers.push_back(&row);
    return pointers;
  }
};

// One line per row: "kind page.position: cell | cell ...", a cell's text
// followed by "*" when bold, "/" when italic, "_" when underlined.
inline std::vector<std::string> DumpTable(const CPrintTable& table) {
  std::vector<std::string> lines;
  for (const CPrintTableRow& row : table.Rows()) {
    std::string line = StrFormat("%d %d.%d:", row.kind, row.page, row.position);
    for (std::size_t j = 0; j < row.cells.size(); ++j) {
      const CPrintCell& cell = row.cells[j];
      line += j == 0 ? " " : " | ";
      line += table.CellText(cell);
      if (cell.style == kStyleBold) line += "*";
      if (cell.style == kStyleItalic) line += "/";
      if (cell.style == kStyleUnderlined) line += "_";
    }
    lines.push_back(line);
  }
  return lines;
}

inline std::vector<int> RowKinds(const CPrintTable& table) {
  std::vector<int> kinds;
  for (const CPrintTableRow& row : table.Rows()) kinds.push_back(row.kind);
  return kinds;
}

// Data rows (column heading rows left out) per page.
inline std::vector<int> DataRowsPerPage(const CPrintTable& table) {
  std::vector<int> counts;
  for (const CPrintPage& page : table.Pages()) counts.push_back(static_cast<int>(page.rowCount) - 1);
  return counts;
}
