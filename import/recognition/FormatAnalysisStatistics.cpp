#include "import/recognition/FormatAnalysisStatistics.h"

#include <algorithm>
#include <charconv>

#include "import/reading/BankText.h"
#include "import/reading/CsvTable.h"
#include "storage/Format.h"

namespace {

constexpr double kAccountNumberFrom = 1000000.0;
constexpr std::size_t kLongTextFrom = 21;

// Account numbers, bank codes and references are plain digits: large ones,
// or ones written with leading zeros to a fixed width ("0042"). Their value
// is that of the leading numeric part, so "1234567-" counts and "-1234567"
// does not.
bool IsAccountNumber(std::string_view text) {
  // Digits only ("Info" must not be read as infinity).
  const std::string_view digits = text.ends_with('-') ? text.substr(0, text.size() - 1) : text;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  if (digits.size() >= 2 && digits[0] == '0') return true;
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value >= kAccountNumberFrom;
}

}  // namespace

// An amount is what the reading takes for one: a currency beside it, a "+"
// or a decimal point do not make it text, and points that do not group
// thousands ("1.2.3,4", a date) make it no number.
ECellClass ClassifyCell(std::string_view text) {
  if (text.empty()) return ECellClass::kEmpty;
  if (IsBankDate(text)) return ECellClass::kDate;
  const std::string_view core = AmountCore(text);
  if (IsAccountNumber(core)) return ECellClass::kAccountNumber;
  if (ParseGermanAmount(core).has_value())
    return core.find('-') != std::string_view::npos ? ECellClass::kNegativeNumber : ECellClass::kNumber;
  const std::size_t length = Utf8Length(text);
  if (length >= kLongTextFrom) return ECellClass::kLongText;
  return length >= 2 ? ECellClass::kShortText : ECellClass::kCharacter;
}

void CCellCounts::Add(ECellClass cellClass) {
  switch (cellClass) {
    case ECellClass::kEmpty: ++empty; break;
    case ECellClass::kNumber: ++number; break;
    case ECellClass::kNegativeNumber: ++negativeNumber; break;
    case ECellClass::kDate: ++date; break;
    case ECellClass::kLongText: ++longText; break;
    case ECellClass::kShortText: ++shortText; break;
    case ECellClass::kAccountNumber: ++accountNumber; break;
    case ECellClass::kCharacter: ++character; break;
  }
}

void CCellClassGrid::Classify(const CCsvTable& table) {
  lineCount_ = table.LineCount();
  columnCount_ = std::min(table.MaxCellCount(), kMaxRecognisedColumns);
  classes_.assign(static_cast<std::size_t>(lineCount_ + 1) * columnCount_,
                  static_cast<std::uint8_t>(ECellClass::kEmpty));
  for (const CCsvLine& line : table.Lines()) {
    if (line.number < 1 || line.number > lineCount_) continue;
    std::uint8_t* row = &classes_[static_cast<std::size_t>(line.number) * columnCount_];
    const int cells = std::min(static_cast<int>(line.cells.size()), columnCount_);
    for (int column = 0; column < cells; ++column) {
      if (line.cells[column]) row[column] = static_cast<std::uint8_t>(ClassifyCell(*line.cells[column]));
    }
  }
}

void CStatisticsBlock::Reset(const CCellClassGrid& grid) {
  lineCount_ = 0;
  columns_.assign(grid.ColumnCount(), CColumnRecord());
  lines_.clear();
}

void CStatisticsBlock::Count(const CCellClassGrid& grid, int first, int last, bool withLines,
                             const std::function<bool(int)>& counted) {
  const int from = std::max(first, 0);
  const int to = std::min(last, grid.LineCount());
  lineCount_ = last - first + 1;
  for (CColumnRecord& column : columns_) column.counts = CCellCounts();
  if (withLines) lines_.assign(static_cast<std::size_t>(grid.LineCount()) + 1, CCellCounts());
  for (int line = from; line <= to; ++line) {
    if (counted && !counted(line)) {
      --lineCount_;
      continue;
    }
    for (int column = 0; column < ColumnCount(); ++column) {
      const ECellClass cellClass = grid.At(line, column);
      columns_[column].counts.Add(cellClass);
      if (withLines) lines_[line].Add(cellClass);
    }
  }
}

const CCellCounts& CStatisticsBlock::Line(int line) const {
  static const CCellCounts kNone;
  return line >= 0 && static_cast<std::size_t>(line) < lines_.size() ? lines_[line] : kNone;
}
