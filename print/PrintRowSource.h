#pragma once
// The interface between a printable screen and the print system. A screen
// hands its rows, in its own order, to the print table's one generic filler;
// each row says what it holds for a variable id of the screen's column
// catalogue. No Qt.

#include <string>
#include <vector>

#include "print/PrintCatalogue.h"
#include "print/PrintMetrics.h"
#include "storage/Date.h"

class CGrafik;
class CPrintTable;
class CSpaltenList;
class CVorlage;

// Cell kinds.
inline constexpr int kCellEmpty = 0;
inline constexpr int kCellAmount = 3;
inline constexpr int kCellText = 4;
inline constexpr int kCellDate = 5;        // number is a day number
inline constexpr int kCellStoredText = 6;  // the table keeps the text; number stays comparable

// One value of a row for one variable, and one cell of the built table.
// A row gives kind 6 with its text (a month label with its MonatId as the
// number); the table moves the text into its text store and keeps the store
// number in id.
struct CPrintCell {
  std::string text;
  double number = 0;
  int id = 0;  // category or account id, yes/no flag; store number for kind 6 in the table
  int align = 0;
  int kind = kCellEmpty;
  int colour = 0;
  int style = kStyleNormal;
};

class IPrintRow {
 public:
  virtual ~IPrintRow() = default;
  // Fills the cell with the row's value of the variable; variable 0 and
  // variables the row does not know fill nothing.
  virtual void GetPrintValue(int variableId, CPrintCell& cell) const = 0;
};

class IPrintRowSource {
 public:
  virtual ~IPrintRowSource() = default;
  // Hands the screen's rows to table.Fill.
  virtual void FillPrintTable(CPrintTable& table, const CVorlage& tpl, CSpaltenList& columns) = 0;
  // Records the widest text of each printed column of the template
  // (MeasurePrintRows does it for a screen's rows): a column of width 0
  // prints that wide, and the column dialog marks a column its content
  // does not fit.
  virtual void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) = 0;
  // The "Filterbeschreibung" of the printout.
  virtual std::string PrintFilterText() const = 0;
  // Graph screens give their chart for page 1.
  virtual const CGrafik* PrintChart() const { return nullptr; }
};

// Filling cells; shared by the rows of every screen.
void SetPrintText(CPrintCell& cell, const std::string& text, int id = 0);
void SetPrintAmount(CPrintCell& cell, double amount);
void SetPrintDate(CPrintCell& cell, CDate date);  // empty for the zero date
void SetPrintMonth(CPrintCell& cell, int monthId);  // empty for month 0
void SetPrintYesNo(CPrintCell& cell, bool yes);
// The amount when it lies on the side (positive or negative), else an empty
// cell that conditions count as 0.
void SetPrintSide(CPrintCell& cell, double amount, bool positiveSide);
// A count as text; its value is the cell's id and number.
void SetPrintCount(CPrintCell& cell, int count);

// The text a value of a row prints as: amounts "%0.2f", dates
// "%02d.%02d.%04d", texts (kind 4 and 6) as they are, empty otherwise.
std::string PrintValueText(const CPrintCell& cell);

// Measures the template's printed columns over the rows: the widest text
// in the template's font plus a margin of 0.62 % of the page width (1.24 %
// for every column but the first) goes to the column.
void MeasurePrintRows(const std::vector<const IPrintRow*>& rows, const CVorlage& tpl, CSpaltenList& columns,
                      const IPrintMetrics& metrics);

// The rows of a screen as the filler takes them.
template <class Row>
std::vector<const IPrintRow*> PrintRowPointers(const std::vector<Row>& rows) {
  std::vector<const IPrintRow*> pointers;
  pointers.reserve(rows.size());
  for (const Row& row : rows) pointers.push_back(&row);
  return pointers;
}
