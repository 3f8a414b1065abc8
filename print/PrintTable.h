#pragma once
// CPrintTable: the paged table one template makes of a screen's rows. The
// build prepares the printed columns and conditions, the screen hands its
// rows to Fill, and Fill sorts, filters, groups, sums and pages them; the
// header and footer texts are composed once the page count is known. The
// same table feeds the preview, the printer and the file export. No Qt;
// user-interface thread only.

#include <array>
#include <optional>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "print/PrintMetrics.h"
#include "print/PrintRowSource.h"
#include "storage/Date.h"

class CConstrain;
class CLayout;
class CPrintTemplates;
class CSpalten;

// Row kinds.
inline constexpr int kRowData = 0;  // the column heading row of a page too (position 1)
inline constexpr int kRowHeading1 = 1;
inline constexpr int kRowHeading2 = 2;
inline constexpr int kRowSubtotal1 = 3;
inline constexpr int kRowSubtotal2 = 4;
inline constexpr int kRowTotal = 5;

// Space either side of a cell's text, as a fraction of the page width.
inline constexpr double kPrintCellInset = 0.0062;

// Header and footer slots of a page: 0-2 header left, centre, right; 3-5
// footer left, centre, right.
inline constexpr int kPageTextSlots = 6;

// The moment a printout is dated with.
struct CPrintMoment {
  CDate date;
  int hour = 0;
  int minute = 0;
};

// What a build needs besides the template data and the rows.
struct CPrintSetup {
  const IPrintMetrics* metrics = nullptr;
  std::string bookName;
  CPrintMoment now;
};

// The texts of a page's six slots.
using CPageTexts = std::array<std::string, kPageTextSlots>;

// What the items of a layout print besides the page number.
struct CLayoutTextValues {
  CPrintMoment now;
  std::string bookName;
  std::string templateName;
  std::string filterText;
};

// The header and footer texts of the layout on that page: each ticked item
// in its place, items sharing a place joined by ", " in the order date,
// page number, book, template, filter; "nur erste Seite" items on page 1
// only.
CPageTexts ComposeLayoutTexts(const CLayout& layout, const CLayoutTextValues& values, int pageNumber, int pageCount);

struct CPrintTableRow {
  int kind = kRowData;
  int page = 0;      // from 1
  int position = 0;  // on its page; 1 is the column heading row
  std::vector<CPrintCell> cells;

  bool IsColumnHeading() const { return position == 1; }
};

struct CPrintPage {
  CPageTexts texts;
  bool hasHeader = false;
  bool hasFooter = false;
  int headerHeight = 0;
  int footerHeight = 0;
  int headerBand = 0;
  int footerBand = 0;
  int chartBand = 0;  // page 1 of a print with a chart
  int rowsPerPage = 0;
  std::size_t firstRow = 0;  // index into Rows()
  std::size_t rowCount = 0;
};

struct CPrintColumn {
  int variableId = 0;
  std::string heading;
  int left = 0;  // device units from the page's left edge
  int width = 0;
  int alignment = 0;
  bool summable = false;
};

// The template's font: its face and size, "Arial" 10 where they are unset
// (a 0-point font would print nothing).
CPrintFont TemplatePrintFont(const CVorlage& tpl);

class CPrintTable {
 public:
  // Builds the table of the templates' current template: measures its
  // columns, lets the source fill, and composes every page's texts with
  // the page count. Rows and pages of an earlier build are dropped.
  void Build(CPrintTemplates& templates, IPrintRowSource& source, const CPrintSetup& setup);

  // The generic filler a source calls from FillPrintTable: the rows in the
  // source's order, sorted by the template's sort variables (stable) unless
  // keepOrder; whole-row and cell conditions; group headings, subtotals and
  // the grand total; pages with their column heading rows.
  void Fill(const std::vector<const IPrintRow*>& rows, bool keepOrder);

  const std::vector<CPrintTableRow>& Rows() const { return rows_; }
  const std::vector<CPrintPage>& Pages() const { return pages_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<CPrintColumn>& Columns() const { return columns_; }
  // The text a built cell prints as.
  std::string CellText(const CPrintCell& cell) const;

  int PageWidth() const { return pageWidth_; }
  int PageHeight() const { return pageHeight_; }
  int RowHeight() const { return rowHeight_; }
  // Device units per inch of the device the table was measured on.
  double DotsPerInch() const { return dotsPerInch_; }
  const CPrintFont& TextFont() const { return textFont_; }
  const CPrintFont& LayoutFont() const { return layoutFont_; }
  bool LinesBetweenRows() const { return linesBetweenRows_; }
  bool LinesBetweenColumns() const { return linesBetweenColumns_; }
  bool Landscape() const { return landscape_; }
  // The chart printed on page 1, or null.
  const CGrafik* Chart() const { return chart_; }
  bool ChartInPatterns() const { return chartInPatterns_; }

 private:
  struct CSums {
    std::array<double, 3> totals{};  // grand, level 1, level 2
  };
  struct CGroupKeys {
    bool present = false;
    std::string key1, key2;
  };

  void Reset(const CPrintSetup& setup);
  void TakeTemplate(const CVorlage& tpl, const CLayout* layout, const std::vector<CSpalten*>& printed);
  void TakeConditions(const std::vector<CConstrain*>& ordered);
  int SumPosition(int sumVariable) const;
  CPrintCell Value(const IPrintRow& row, int variableId);
  std::vector<std::size_t> SortedOrder(const std::vector<const IPrintRow*>& rows, bool keepOrder);
  void AddDataRow(const IPrintRow& row, int rowStyle, int rowColour);
  bool RowStyle(const IPrintRow& row, int& style, int& colour);
  void CheckGroups(const CGroupKeys& keys);
  void AddSumRow(int kind, const std::string& label, int level);
  void AddHeadingRow(int kind, const std::string& text);
  void AddToSums(const std::vector<CPrintCell>& values);
  void ResetSums(int level);
  void AddRow(CPrintTableRow row);
  void StartPage();
  void ComposePageTexts(CPrintPage& page, int pageNumber, int pageCount) const;
  int StoreText(const std::string& text);
  CPrintCell StoredCell(const std::string& text, int style, int align);

  // Set up by Build.
  const IPrintMetrics* metrics_ = nullptr;
  const CVorlage* tpl_ = nullptr;
  const CLayout* layout_ = nullptr;
  std::string bookName_;
  std::string filterText_;
  CPrintMoment now_;
  CPrintFont textFont_;
  CPrintFont layoutFont_;
  int pageWidth_ = 0;
  int pageHeight_ = 0;
  double dotsPerInch_ = 72;
  int rowHeight_ = 1;
  int textHeight_ = 0;  // character height of the layout's font
  int chartBand_ = 0;
  const CGrafik* chart_ = nullptr;
  bool chartInPatterns_ = false;
  bool linesBetweenRows_ = false;
  bool linesBetweenColumns_ = false;
  bool landscape_ = false;

  std::vector<CPrintColumn> columns_;
  std::vector<std::vector<const CConstrain*>> cellConditions_;  // per printed position
  std::vector<const CConstrain*> rowConditions_;
  int sumVariable_ = 0;  // SummeUeberVarId
  int sumPosition_ = -1;  // printed position of a single-variable sum, -1 for none
  bool group1_ = false, group2_ = false, subtotal1_ = false, subtotal2_ = false;
  int sortVariable1_ = 0, sortVariable2_ = 0;

  // State of a fill.
  CSums singleSums_;
  std::vector<CSums> columnSums_;  // per printed position, sums over all summable columns
  bool hasKey1_ = false, hasKey2_ = false;
  std::string lastKey1_, lastKey2_;

  std::vector<CPrintTableRow> rows_;
  std::vector<CPrintPage> pages_;
  std::vector<std::string> texts_;
  std::unordered_map<std::string, int> textIds_;
};
