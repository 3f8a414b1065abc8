#include "import/recognition/FormatAnalysisState.h"

#include <algorithm>
#include <optional>

#include "import/reading/BankText.h"
#include "import/reading/CsvTable.h"
#include "import/recognition/FormatXML.h"
#include "model/DebugLog.h"

namespace {

// A sign column needs more than this many marker cells, and a sign format
// is given up once the cells looked at outnumber its markers by more than
// kSignMisses.
constexpr int kSignMatchesNeeded = 5;
constexpr int kSignMisses = 3;
constexpr int kSignColumnWeight = 20;
constexpr int kSignMatchesInShortFile = 2;

}  // namespace

CRecognitionState::CRecognitionState(const CCsvTable& table, const CFormatXML& names, CDebugLog* log)
    : table_(table), names_(names), log_(log) {
  grid_.Classify(table);
  blockA_.Reset(grid_);
  blockA_.Count(grid_, 1, grid_.LineCount(), true);
  blockB_.Reset(grid_);
  statedBalances_.resize(static_cast<std::size_t>(LineCount()) + 1);
  for (int line = 0; line <= LineCount(); ++line) statedBalances_[line] = IsStatedBalance(line);
}

bool CRecognitionState::NamesBalance(int line, int column) const {
  if (ClassAt(line, column) != ECellClass::kShortText) return false;
  const std::string_view text = CellText(line, column);
  return names_.Match(header_key::kKontostand, text) > 0 || names_.Match(header_key::kKontostandNeu, text) > 0 ||
         names_.Match(header_key::kKontostandAlt, text) > 0;
}

bool CRecognitionState::IsStatedBalance(int line) const {
  const CCellCounts& counts = blockA_.Line(line);
  if (counts.date == 0 || counts.Numbers() == 0 || counts.shortText == 0 || counts.longText != 0) return false;
  for (int column = 0; column < ColumnCount(); ++column)
    if (NamesBalance(line, column)) return true;
  return false;
}

ECellClass CRecognitionState::ClassAt(int line, int column) const {
  if (line < 0 || line > LineCount() || !IsColumn(column)) return ECellClass::kEmpty;
  return grid_.At(line, column);
}

std::string_view CRecognitionState::CellText(int line, int column) const {
  const std::string* cell = table_.Cell(line, column);
  return cell != nullptr ? std::string_view(*cell) : std::string_view();
}

int CRecognitionState::RoleOf(int column) const { return IsColumn(column) ? blockA_.Column(column).role : 0; }

int CRecognitionState::WeightOf(int column) const { return IsColumn(column) ? blockA_.Column(column).weight : 0; }

// Block B counts the sound bookings only: a line kept in the range for its
// date and text but without an amount ("NaN"), and a line with a field too
// many, whose cells are shifted, would make the amount column look like
// text.
void CRecognitionState::SetDataRange(int first, int last) {
  result_.firstDataLine = first;
  result_.lastDataLine = last;
  // Every header candidate asks for the same range; count it once.
  if (first == countedFirst_ && last == countedLast_) return;
  usualCells_ = UsualCellCount(first, last);
  blockB_.Count(grid_, first, last, false, [this](int line) { return IsBookingDataLine(line); });
  countedFirst_ = first;
  countedLast_ = last;
}

int CRecognitionState::UsualCellCount(int first, int last) const {
  std::vector<int> bookingLike;
  for (int line = std::max(first, 1); line <= std::min(last, LineCount()); ++line)
    if (IsBookingLike(line)) bookingLike.push_back(line);
  return ::UsualCellCount(table_, bookingLike);
}

bool CRecognitionState::IsBookingDataLine(int line) const {
  if (!HasDataRange()) return IsBookingLike(line);
  return line >= result_.firstDataLine && line <= result_.lastDataLine && IsBookingLike(line) &&
         (line > table_.LineCount() || !HasFieldsBeyond(table_.Line(line), usualCells_));
}

bool CRecognitionState::HoldsAmount(int line, int column) const {
  if (!IsNumberClass(ClassAt(line, column))) return false;
  const std::optional<double> amount = ParseGermanAmount(CellText(line, column));
  return amount && *amount != 0.0;
}

bool CRecognitionState::IsDebitCreditPair(int credit, int debit) const {
  bool anyLine = false;
  for (int line = 1; line <= LineCount(); ++line) {
    if (!IsBookingDataLine(line)) continue;
    anyLine = true;
    const bool inCredit = HoldsAmount(line, credit);
    const bool inDebit = HoldsAmount(line, debit);
    if (inCredit == inDebit) return false;
  }
  return anyLine;
}

bool CRecognitionState::HasDecimals(int column) const {
  for (int line = 1; line <= LineCount(); ++line) {
    if (!IsBookingDataLine(line) || !IsNumberClass(ClassAt(line, column))) continue;
    const std::string_view core = AmountCore(CellText(line, column));
    if (core.find(',') != std::string_view::npos || core.find('.') != std::string_view::npos) return true;
  }
  return false;
}

bool CRecognitionState::IsTextColumn(int column) const {
  if (!IsColumn(column)) return false;
  const int role = RoleOf(column);
  if (role != 0 && role != header_key::kVerwendung) return false;
  const CCellCounts& counts = CurrentCounts(column);
  return counts.Texts() > counts.Numbers() + counts.date + counts.accountNumber;
}

// "Umsatzart", "Umsatztyp" begin like the amount's "Umsatz"; a column of
// words under such a name is the kind of the booking.
bool CRecognitionState::IsWordsUnderAmountName(int column) const {
  const int role = RoleOf(column);
  if (role != header_key::kBetrag && role != header_key::kBetragHaben && role != header_key::kBetragSoll) return false;
  const CCellCounts& counts = CurrentCounts(column);
  return counts.Texts() > 0 && counts.Numbers() + counts.date + counts.accountNumber == 0;
}

void CRecognitionState::FindFurtherTextColumns() {
  std::vector<int>& further = result_.furtherTextColumns;
  further.clear();
  if (!HasDataRange()) return;
  std::vector<int> bookings;
  for (int line = result_.firstDataLine; line <= result_.lastDataLine; ++line)
    if (IsBookingDataLine(line)) bookings.push_back(line);
  const int* purpose = result_.descriptionColumns;
  for (int column = 0; column < ColumnCount(); ++column) {
    if (column == purpose[0] || column == purpose[1] || column == purpose[2] || column == result_.amountColumn ||
        column == result_.debitColumn || !(IsTextColumn(column) || IsWordsUnderAmountName(column)))
      continue;
    std::string_view first;
    bool differs = false;
    bool onlyStates = true;
    for (const int line : bookings) {
      const std::string_view text = TrimBlanks(CellText(line, column));
      if (text.empty()) continue;
      if (first.empty()) first = text;
      differs = differs || text != first;
      onlyStates = onlyStates && NamesBookingState(text);
    }
    if (differs && !onlyStates) further.push_back(column);
  }
}

const CCellCounts& CRecognitionState::CurrentCounts(int column) const {
  return (HasDataRange() ? blockB_ : blockA_).Column(column).counts;
}

const CCellCounts* CRecognitionState::InRange(int column) const {
  return HasDataRange() ? &blockB_.Column(column).counts : nullptr;
}

bool CRecognitionState::IsNumericColumn(int column) const {
  if (!IsColumn(column)) return false;
  // A column headed as a balance ("Saldo", "Kontostand") holds the balance
  // after each booking: never the amount, however well its numbers fit.
  const int role = RoleOf(column);
  if (role == header_key::kKontostand || role == header_key::kKontostandNeu || role == header_key::kKontostandAlt)
    return false;
  // A column of empty cells holds no amount, however few texts it has.
  if (CurrentCounts(column).Numbers() == 0) return false;
  const CCellCounts* range = InRange(column);
  return range == nullptr ||
         range->longText + range->shortText + range->character + range->date + range->accountNumber == 0;
}

bool CRecognitionState::IsFullNumericColumn(int column) const {
  if (!IsNumericColumn(column)) return false;
  const CCellCounts* range = InRange(column);
  return range == nullptr || range->empty == 0;
}

bool CRecognitionState::IsCreditColumn(int column) const {
  if (!IsNumericColumn(column)) return false;
  const CCellCounts* range = InRange(column);
  return range == nullptr || range->negativeNumber == 0;
}

bool CRecognitionState::PassesSignColumnTest(int column) const {
  if (!IsColumn(column)) return false;
  const CCellCounts& current = CurrentCounts(column);
  if (current.shortText + current.character + current.empty == 0) return false;
  const CCellCounts* range = InRange(column);
  return range == nullptr || range->Numbers() + range->date + range->accountNumber == 0;
}

int CRecognitionState::NumericColumnCount() const {
  int count = 0;
  for (int column = 0; column < ColumnCount(); ++column) count += IsNumericColumn(column) ? 1 : 0;
  return count;
}

bool CRecognitionState::IsBookingLike(int line) const {
  const CCellCounts& counts = blockA_.Line(line);
  // Counts other than zero come from a line of the file, which has its mark.
  if (counts.date == 0 || counts.Numbers() == 0 || counts.Texts() == 0) return false;
  return !statedBalances_[line];
}

void CRecognitionState::ScoreHeader(int headerLine) {
  for (int column = 0; column < ColumnCount(); ++column) {
    const std::string_view text = CellText(headerLine, column);
    int bestKey = 0;
    int bestScore = 0;
    for (int key = 1; key <= header_key::kCount; ++key) {
      const int score = names_.Match(key, text);
      if (score > bestScore) {
        bestScore = score;
        bestKey = key;
      }
    }
    if (bestScore > 0) {
      blockA_.Column(column).role = bestKey;
      blockA_.Column(column).weight = bestScore;
    }
  }
}

bool CRecognitionState::SignEntryFits(int column, int headerLine, std::string_view signFormat) const {
  int looked = 0;
  int matched = 0;
  for (int line = headerLine + 1; line < LineCount(); ++line) {
    ++looked;
    if (SignOfMarker(signFormat, CellText(line, column)) != 0 && ++matched > kSignMatchesNeeded) return true;
    if (looked - matched > kSignMisses) return false;
  }
  // A short statement has fewer bookings than markers needed: there every
  // line but one must carry a marker.
  return matched >= kSignMatchesInShortFile && looked - matched <= 1;
}

// A column headed "Soll/Haben" is named like a debit column, but its
// markers show it is a sign column; a column of any other name is not.
bool CRecognitionState::MayBeSignColumn(int column) const {
  const int role = RoleOf(column);
  const bool amountName =
      role == header_key::kBetrag || role == header_key::kBetragHaben || role == header_key::kBetragSoll;
  return (role == 0 || amountName) && PassesSignColumnTest(column);
}

void CRecognitionState::DetectSignColumn(int headerLine) {
  for (int column = 0; column < ColumnCount(); ++column) {
    if (!MayBeSignColumn(column)) continue;
    for (int entry = 0; const CFormatXMLEntry* signFormat = names_.Entry(header_key::kVorzeichen, entry); ++entry) {
      if (!SignEntryFits(column, headerLine, signFormat->text)) continue;
      CColumnRecord& record = blockA_.Column(column);
      record.role = kSignColumnRole;
      record.weight = kSignColumnWeight;
      record.signEntry = entry;
      return;
    }
  }
}

void CRecognitionState::Log(std::string_view line) const {
  if (log_ != nullptr) log_->Write(line);
}
