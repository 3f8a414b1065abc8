#include "print/PrintTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "print/PrintTemplates.h"
#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

// Rows of a page, its column heading row included, never fewer than a
// heading and one row, however small the page or large the font.
constexpr int kMinRowsPerPage = 2;
// Device units around the header and footer texts.
constexpr int kBandWithoutHeader = 40;
constexpr int kHeaderSpacing = 45;
constexpr int kFooterSpacing = 5;
constexpr int kRowSpacing = 15;
// Sum levels in a total triple.
constexpr int kGrand = 0;
constexpr int kLevel1 = 1;
constexpr int kLevel2 = 2;

long long Cents(double euros) { return std::llround(euros * 100.0); }

bool IsTextKind(int kind) { return kind == kCellText || kind == kCellStoredText; }

// Compares a and b with the operator: -1/0/1 in, truth out.
bool OrderHolds(int op, int comparison) {
  switch (op) {
    case kOpEqual: return comparison == 0;
    case kOpNotEqual: return comparison != 0;
    case kOpGreater: return comparison > 0;
    case kOpGreaterEqual: return comparison >= 0;
    case kOpLess: return comparison < 0;
    case kOpLessEqual: return comparison <= 0;
    default: return false;
  }
}

template <class T>
int Compare(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Whether the condition holds for the row's value of its variable. Amounts
// compare in whole cents, so 0.1 + 0.2 equals 0.30.
bool ConditionHolds(const CConstrain& condition, const CPrintCell& cell) {
  const int op = condition.Operator;
  const int type = condition.TypValue;
  if (op == kOpTrue || op == kOpFalse) {
    if (type != kValueNumber) return false;
    return (cell.id != 0) == (op == kOpTrue);
  }
  switch (type) {
    case kValueAmount:
      return !IsTextKind(cell.kind) && OrderHolds(op, Compare(Cents(cell.number), Cents(condition.dCmpValue)));
    // A count prints as text and keeps its value as the number, so that
    // "Zahlungen pro Jahr größer 4" can hold.
    case kValueNumber:
      return (cell.kind != kCellStoredText) && OrderHolds(op, Compare(cell.number, condition.dCmpValue));
    case kValueDate:
      return !IsTextKind(cell.kind) && OrderHolds(op, Compare(cell.number, condition.dCmpValue));
    case kValueCategory:
    case kValueAccount:
      if (op != kOpEqual && op != kOpNotEqual) return false;
      return OrderHolds(op, Compare(cell.id, condition.iCmpValue));
    case kValueMonth: {
      const int month = static_cast<int>(cell.number);
      if (op != kOpEqual && op != kOpNotEqual && cell.kind != kCellStoredText) return false;
      return OrderHolds(op, Compare(month, condition.iCmpValue));
    }
    default:
      return false;
  }
}

// Lower case for ASCII and the German capitals, so that texts sort without
// regard to case ("Ärzte" next to "ärzte").
std::string FoldCase(const std::string& text) {
  std::string folded = text;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(folded[i]);
    if (c >= 'A' && c <= 'Z') {
      folded[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < folded.size()) {
      const unsigned char next = static_cast<unsigned char>(folded[i + 1]);
      if (next == 0x84 || next == 0x96 || next == 0x9C) folded[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return folded;
}

struct CSortKey {
  bool text = false;
  double number = 0;
  std::string folded;
};

CSortKey SortKeyOf(const CPrintCell& cell) {
  // Months sort by their id, amounts and dates by their value.
  if (cell.kind == kCellText) return {true, 0, FoldCase(cell.text)};
  return {false, cell.number, {}};
}

int CompareKeys(const CSortKey& a, const CSortKey& b) {
  if (a.text != b.text) return a.text ? 1 : -1;
  if (a.text) return a.folded.compare(b.folded) < 0 ? -1 : (a.folded == b.folded ? 0 : 1);
  return Compare(a.number, b.number);
}

CPrintCell AmountCell(double value, int style) {
  CPrintCell cell;
  SetPrintAmount(cell, value);
  cell.style = style;
  return cell;
}

}  // namespace

CPrintFont TemplatePrintFont(const CVorlage& tpl) {
  return {tpl.TextFont.empty() ? std::string("Arial") : tpl.TextFont, tpl.TextSize > 0 ? tpl.TextSize : 10};
}

void CPrintTable::Build(CPrintTemplates& templates, IPrintRowSource& source, const CPrintSetup& setup) {
  Reset(setup);
  CVorlage* tpl = templates.Current();
  if (!tpl) return;
  const CLayout* layout = tpl->LayoutId != 0 ? templates.Layouts().FindId(tpl->LayoutId) : nullptr;
  const std::vector<CSpalten*> printed = templates.PrintedColumns(tpl->VorlageId);
  // Only a column without a width prints as wide as its content; measuring
  // every row is spared when all have one.
  if (std::any_of(printed.begin(), printed.end(), [](const CSpalten* column) { return column->BreiteProz <= 0; }))
    source.MeasurePrintColumns(*tpl, templates.Columns(), *setup.metrics);
  TakeTemplate(*tpl, layout, printed);
  TakeConditions(templates.OrderedConditions(tpl->VorlageId, printed));
  filterText_ = source.PrintFilterText();
  if (tpl->InclGrafik != 0) chart_ = source.PrintChart();
  chartBand_ = chart_ ? 4 * rowHeight_ + pageWidth_ / 2 : 0;

  source.FillPrintTable(*this, *tpl, templates.Columns());
  // An empty print still shows its column headings.
  if (pages_.empty()) StartPage();
  for (std::size_t i = 0; i < pages_.size(); ++i)
    ComposePageTexts(pages_[i], static_cast<int>(i) + 1, PageCount());
}

void CPrintTable::Reset(const CPrintSetup& setup) {
  *this = CPrintTable();
  bookName_ = setup.bookName;
  now_ = setup.now;
  metrics_ = setup.metrics;
  pageWidth_ = static_cast<int>(setup.metrics->PageWidth());
  pageHeight_ = static_cast<int>(setup.metrics->PageHeight());
  dotsPerInch_ = setup.metrics->DotsPerInch();
}

void CPrintTable::TakeTemplate(const CVorlage& tpl, const CLayout* layout, const std::vector<CSpalten*>& printed) {
  tpl_ = &tpl;
  layout_ = layout;
  textFont_ = TemplatePrintFont(tpl);
  const bool ownFont = layout && layout->FontAusVorlage == 0 && !layout->TextFont.empty() && layout->TextSize > 0;
  layoutFont_ = ownFont ? CPrintFont{layout->TextFont, layout->TextSize} : textFont_;
  linesBetweenRows_ = tpl.TrenlinieW != 0;
  linesBetweenColumns_ = tpl.TrenlinieS != 0;
  landscape_ = tpl.SeitenFormat != 0;
  chartInPatterns_ = tpl.GrafikDesign != 0;
  sumVariable_ = tpl.SummeUeberVarId;
  // Grouping needs a sort variable to group by.
  sortVariable1_ = tpl.Sortierung1VarId;
  sortVariable2_ = tpl.Sortierung2VarId;
  group1_ = tpl.Gruppierung1 != 0 && sortVariable1_ != 0;
  group2_ = tpl.Gruppierung2 != 0 && sortVariable2_ != 0;
  // "No sums" prints no sum row at all, subtotals of groups included.
  const bool sums = sumVariable_ != CVorlage::kNoSums;
  subtotal1_ = sums && tpl.Zwischensumme1 != 0;
  subtotal2_ = sums && tpl.Zwischensumme2 != 0;
  columns_.clear();
  int left = 0;
  for (const CSpalten* column : printed) {
    CPrintColumn printedColumn;
    printedColumn.variableId = column->SpaltenId;
    printedColumn.heading = column->Heading();
    // A column without a width is as wide as its widest text.
    printedColumn.width = column->BreiteProz > 0 ? column->PixelWidth(pageWidth_)
                                                 : static_cast<int>(std::ceil(column->widestText));
    printedColumn.left = left;
    printedColumn.alignment = column->alignment;
    printedColumn.summable = column->IsSummable();
    left += printedColumn.width;
    columns_.push_back(printedColumn);
  }
  sumPosition_ = SumPosition(sumVariable_);
  const CFontMeasure text = metrics_->Measure(textFont_);
  rowHeight_ = std::max(1, static_cast<int>(std::lround(text.height + text.internalLeading + text.externalLeading)) +
                               kRowSpacing);
  textHeight_ = static_cast<int>(std::lround(metrics_->Measure(layoutFont_).height));
}

// With a single sum variable the sums go to its printed position, but never
// left of the third column; with fewer columns to the last one. A print of
// one column, or one that does not print the variable, shows only the label.
int CPrintTable::SumPosition(int sumVariable) const {
  if (sumVariable <= 0 || columns_.size() < 2) return -1;
  const auto found = std::find_if(columns_.begin(), columns_.end(),
                                  [&](const CPrintColumn& column) { return column.variableId == sumVariable; });
  if (found == columns_.end()) return -1;
  const int last = static_cast<int>(columns_.size()) - 1;
  return std::min(std::max(static_cast<int>(found - columns_.begin()), 2), last);
}

void CPrintTable::TakeConditions(const std::vector<CConstrain*>& ordered) {
  rowConditions_.clear();
  cellConditions_.assign(columns_.size(), {});
  for (const CConstrain* condition : ordered) {
    if (condition->SpaltenNr == CConstrain::kWholeRow)
      rowConditions_.push_back(condition);
    else if (condition->SpaltenNr >= 0 && condition->SpaltenNr < static_cast<int>(columns_.size()))
      cellConditions_[static_cast<std::size_t>(condition->SpaltenNr)].push_back(condition);
  }
}

CPrintCell CPrintTable::Value(const IPrintRow& row, int variableId) {
  CPrintCell cell;
  if (variableId == 0) return cell;
  row.GetPrintValue(variableId, cell);
  if (cell.kind == kCellStoredText) {
    cell.id = StoreText(cell.text);
    cell.text.clear();
  }
  return cell;
}

int CPrintTable::StoreText(const std::string& text) {
  const auto [found, added] = textIds_.try_emplace(text, static_cast<int>(texts_.size()));
  if (added) texts_.push_back(text);
  return found->second;
}

CPrintCell CPrintTable::StoredCell(const std::string& text, int style, int align) {
  CPrintCell cell;
  cell.kind = kCellStoredText;
  cell.id = StoreText(text);
  cell.style = style;
  cell.align = align;
  return cell;
}

std::string CPrintTable::CellText(const CPrintCell& cell) const {
  if (cell.kind != kCellStoredText) return PrintValueText(cell);
  return cell.id >= 0 && cell.id < static_cast<int>(texts_.size()) ? texts_[static_cast<std::size_t>(cell.id)]
                                                                     : std::string();
}

std::vector<std::size_t> CPrintTable::SortedOrder(const std::vector<const IPrintRow*>& rows, bool keepOrder) {
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (keepOrder || (sortVariable1_ == 0 && sortVariable2_ == 0)) return order;
  std::vector<std::array<CSortKey, 2>> keys(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    CPrintCell first, second;
    if (sortVariable1_ != 0) rows[i]->GetPrintValue(sortVariable1_, first);
    if (sortVariable2_ != 0) rows[i]->GetPrintValue(sortVariable2_, second);
    keys[i] = {SortKeyOf(first), SortKeyOf(second)};
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int first = CompareKeys(keys[a][0], keys[b][0]);
    return first != 0 ? first < 0 : CompareKeys(keys[a][1], keys[b][1]) < 0;
  });
  return order;
}

void CPrintTable::Fill(const std::vector<const IPrintRow*>& rows, bool keepOrder) {
  singleSums_ = {};
  columnSums_.assign(columns_.size(), {});
  hasKey1_ = hasKey2_ = false;
  lastKey1_.clear();
  lastKey2_.clear();
  for (const std::size_t index : SortedOrder(rows, keepOrder)) {
    int style = kStyleNormal;
    int colour = 0;
    // A hidden row is neither printed nor summed and starts no group.
    if (!RowStyle(*rows[index], style, colour)) continue;
    AddDataRow(*rows[index], style, colour);
  }
  CheckGroups({});
}

// The last whole-row condition that holds gives the row's style and colour;
// false for a row that is not to be shown.
bool CPrintTable::RowStyle(const IPrintRow& row, int& style, int& colour) {
  for (const CConstrain* condition : rowConditions_) {
    if (!ConditionHolds(*condition, Value(row, condition->VariableId))) continue;
    style = condition->Style;
    colour = condition->Color;
  }
  return style != kStyleHidden;
}

void CPrintTable::AddDataRow(const IPrintRow& row, int rowStyle, int rowColour) {
  if (pages_.empty()) StartPage();
  CGroupKeys keys;
  keys.present = true;
  if (group1_) keys.key1 = CellText(Value(row, sortVariable1_));
  if (group2_) keys.key2 = CellText(Value(row, sortVariable2_));
  CheckGroups(keys);

  CPrintTableRow printed;
  printed.kind = kRowData;
  printed.cells.resize(columns_.size());
  std::vector<CPrintCell> values(columns_.size());
  for (std::size_t j = 0; j < columns_.size(); ++j) values[j] = Value(row, columns_[j].variableId);
  if (sumVariable_ > 0) {
    const CPrintCell sumValue = Value(row, sumVariable_);
    if (sumValue.kind == kCellAmount)
      for (double& total : singleSums_.totals) total += sumValue.number;
  } else if (sumVariable_ == CVorlage::kSumsOverAll) {
    AddToSums(values);
  }
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    int style = rowStyle;
    int colour = rowColour;
    for (const CConstrain* condition : cellConditions_[j]) {
      if (!ConditionHolds(*condition, Value(row, condition->VariableId))) continue;
      style = condition->Style;
      colour = condition->Color;
    }
    if (style == kStyleHidden) continue;
    printed.cells[j] = std::move(values[j]);
    printed.cells[j].style = style;
    printed.cells[j].colour = colour;
  }
  AddRow(std::move(printed));
}

void CPrintTable::AddToSums(const std::vector<CPrintCell>& values) {
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    if (!columns_[j].summable || values[j].kind != kCellAmount) continue;
    for (double& total : columnSums_[j].totals) total += values[j].number;
  }
}

void CPrintTable::ResetSums(int level) {
  singleSums_.totals[static_cast<std::size_t>(level)] = 0;
  for (CSums& sums : columnSums_) sums.totals[static_cast<std::size_t>(level)] = 0;
}

// Level 2 means the first key changed, level 1 only the second: a change of
// the first key closes the group of the second level first.
void CPrintTable::CheckGroups(const CGroupKeys& keys) {
  if (!keys.present) {
    if (subtotal2_ && hasKey2_) AddSumRow(kRowSubtotal2, StrFormat("%s Summe über %s", ">", lastKey2_), kLevel2);
    if (subtotal1_ && hasKey1_) AddSumRow(kRowSubtotal1, StrFormat("Summe über %s", lastKey1_), kLevel1);
    if (sumVariable_ >= 0) AddSumRow(kRowTotal, "Gesamtsumme", kGrand);
    return;
  }
  int level = 0;
  if (group2_ && (!hasKey2_ || keys.key2 != lastKey2_)) level = 1;
  if (group1_ && (!hasKey1_ || keys.key1 != lastKey1_)) level = 2;
  if (level == 0) return;
  if (subtotal2_ && hasKey2_) AddSumRow(kRowSubtotal2, StrFormat("%s Summe über %s", ">", lastKey2_), kLevel2);
  if (level == 2 && subtotal1_ && hasKey1_) AddSumRow(kRowSubtotal1, StrFormat("Summe über %s", lastKey1_), kLevel1);
  if (level == 2 && group1_) {
    AddHeadingRow(kRowHeading1, keys.key1);
    ResetSums(kLevel1);
    lastKey1_ = keys.key1;
    hasKey1_ = true;
  }
  if (group2_) {
    AddHeadingRow(kRowHeading2, StrFormat("%s %s", ">", keys.key2));
    ResetSums(kLevel2);
    lastKey2_ = keys.key2;
    hasKey2_ = true;
  }
}

void CPrintTable::AddHeadingRow(int kind, const std::string& text) {
  CPrintTableRow row;
  row.kind = kind;
  row.cells.resize(std::max<std::size_t>(columns_.size(), 1));
  row.cells[0] = StoredCell(text, kStyleBold, kAlignLeft);
  AddRow(std::move(row));
}

// The label in the first cell; with one sum variable its total in the sum
// position, else each summable column's own total. The first cell keeps
// the label even when its column is summable.
void CPrintTable::AddSumRow(int kind, const std::string& label, int level) {
  const auto total = static_cast<std::size_t>(level);
  CPrintTableRow row;
  row.kind = kind;
  row.cells.resize(std::max<std::size_t>(columns_.size(), 1));
  row.cells[0] = StoredCell(label, kStyleBold, kAlignLeft);
  if (sumVariable_ > 0 && sumPosition_ > 0) {
    row.cells[static_cast<std::size_t>(sumPosition_)] = AmountCell(singleSums_.totals[total], kStyleBold);
  } else if (sumVariable_ == CVorlage::kSumsOverAll) {
    for (std::size_t j = 1; j < columns_.size(); ++j)
      if (columns_[j].summable) row.cells[j] = AmountCell(columnSums_[j].totals[total], kStyleBold);
  }
  AddRow(std::move(row));
}

void CPrintTable::AddRow(CPrintTableRow row) {
  if (pages_.empty() || static_cast<int>(pages_.back().rowCount) >= pages_.back().rowsPerPage) StartPage();
  CPrintPage& page = pages_.back();
  row.page = PageCount();
  row.position = static_cast<int>(page.rowCount) + 1;
  rows_.push_back(std::move(row));
  ++page.rowCount;
}

// A new page with its bands and the column heading row. The texts are
// composed here only to know whether the page has a header and a footer;
// Build composes them again once the page count is known.
void CPrintTable::StartPage() {
  CPrintPage page;
  const int number = PageCount() + 1;
  ComposePageTexts(page, number, number);
  page.headerHeight = page.hasHeader ? textHeight_ : 0;
  page.footerHeight = page.hasFooter ? textHeight_ : 0;
  page.headerBand = page.hasHeader ? page.headerHeight + kHeaderSpacing : kBandWithoutHeader;
  page.footerBand = page.hasFooter ? page.footerHeight + kFooterSpacing : 0;
  page.chartBand = number == 1 ? chartBand_ : 0;
  page.rowsPerPage =
      std::max(kMinRowsPerPage, (pageHeight_ - page.footerBand - page.headerBand - page.chartBand) / rowHeight_);
  page.firstRow = rows_.size();
  pages_.push_back(page);

  CPrintTableRow heading;
  heading.kind = kRowData;
  heading.page = number;
  heading.position = 1;
  for (const CPrintColumn& column : columns_) {
    CPrintCell cell;
    cell.kind = kCellText;
    cell.text = column.heading;
    cell.align = kAlignLeft;
    cell.style = kStyleBold;
    heading.cells.push_back(std::move(cell));
  }
  rows_.push_back(std::move(heading));
  pages_.back().rowCount = 1;
}

CPageTexts ComposeLayoutTexts(const CLayout& layout, const CLayoutTextValues& values, int pageNumber,
                              int pageCount) {
  CPageTexts texts{};
  const bool firstPage = pageNumber == 1;
  const auto append = [&](int place, const std::string& text) {
    const std::optional<ELayoutPlace> slot = LayoutItemPlace(place);
    if (!slot) return;
    std::string& target = texts[static_cast<std::size_t>(*slot)];
    if (!target.empty()) target += ", ";
    target += text;
  };
  if (layout.Datum != 0) {
    const CDate::CYmd day = values.now.date.ToYmd();
    std::string text = StrFormat("%02d.%02d.%04d", day.day, day.month, day.year);
    if (layout.DatumMitUhrzeit != 0) text += StrFormat(", %02d:%02d", values.now.hour, values.now.minute);
    append(layout.Datum, text);
  }
  if (layout.Seitenzahlen != 0) {
    std::string text = StrFormat("Seite %2d", pageNumber);
    if (layout.SeitenzahlenMitVonMaxSeite != 0) text += StrFormat(" von %d", pageCount);
    append(layout.Seitenzahlen, text);
  }
  if (layout.Buchname != 0 && (layout.BuchnameNurErsteSeite == 0 || firstPage)) append(layout.Buchname, values.bookName);
  if (layout.Vorlage != 0 && (layout.VorlageNurErsteSeite == 0 || firstPage)) append(layout.Vorlage, values.templateName);
  if (layout.Filter != 0 && (layout.FilterNurErsteSeite == 0 || firstPage)) append(layout.Filter, values.filterText);
  return texts;
}

void CPrintTable::ComposePageTexts(CPrintPage& page, int pageNumber, int pageCount) const {
  page.texts = {};
  if (layout_)
    page.texts = ComposeLayoutTexts(*layout_, {now_, bookName_, PrintedTemplateName(tpl_), filterText_}, pageNumber,
                                    pageCount);
  page.hasHeader = !page.texts[0].empty() || !page.texts[1].empty() || !page.texts[2].empty();
  page.hasFooter = !page.texts[3].empty() || !page.texts[4].empty() || !page.texts[5].empty();
}
