#include "import/reading/ImportFileParser.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "import/reading/BankText.h"
#include "import/ImportTexts.h"
#include "import/LineOperators.h"
#include "import/transfer/UserImportKey.h"
#include "model/MonthMath.h"
#include "storage/StrFormat.h"

namespace {

bool HasDigit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }

bool IsDigitAt(std::string_view text, std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; }

// Day and month with their points at the start, a digit after them:
// "32.03.2024 12:00".
bool StartsWithDayAndMonth(std::string_view text) {
  std::size_t at = 0;
  for (int part = 0; part < 2; ++part) {
    if (!IsDigitAt(text, at)) return false;
    while (IsDigitAt(text, at)) ++at;
    if (at >= text.size() || text[at] != '.') return false;
    ++at;
  }
  return IsDigitAt(text, at);
}

// Digits with the characters of dates, or a text that begins like a date:
// an attempt at a date, not a heading.
bool LooksLikeDate(std::string_view text) {
  return (HasDigit(text) && text.find_first_not_of("0123456789./- ") == std::string_view::npos) ||
         StartsWithDayAndMonth(text);
}

// Digits with the characters of amounts and a currency at the end.
bool LooksLikeAmount(std::string_view text) {
  for (std::string_view currency : {"EUR", "€"})
    if (text.ends_with(currency)) text = TrimBlanks(text.substr(0, text.size() - currency.size()));
  return HasDigit(text) && text.find_first_not_of("0123456789.,+- ") == std::string_view::npos;
}

// "Umsatz vorgemerkt", "vorgemerkt", "VORGEMERKT" in any cell of the line.
bool MarkedPending(const CCsvLine& line) {
  return std::any_of(line.cells.begin(), line.cells.end(),
                     [](const std::optional<std::string>& cell) { return cell && MarksPending(*cell); });
}

void AddProblem(CImportRecord& record, const std::string& problem) {
  if (!record.readProblem.empty()) record.readProblem += ' ';
  record.readProblem += problem;
}

}  // namespace

std::string_view CImportFileParser::CellText(int line, int column) const {
  if (column <= 0) return {};
  const std::string* cell = table_.Cell(line, column - 1);
  return cell ? TrimBlanks(*cell) : std::string_view();
}

bool CImportFileParser::Passes(int line, int column, int mandatory, ECellTest test) const {
  if (column == 0 || mandatory == 0) return true;
  const std::string_view text = CellText(line, column);
  if (text.empty()) return false;
  switch (test) {
    case ECellTest::Present: return true;
    case ECellTest::Number: return ParseGermanAmount(text).has_value();
    case ECellTest::Date: return IsBankDate(text);
  }
  return false;
}

bool CImportFileParser::AmountPasses(int line) const {
  const int mandatory = format_.PflichtBetragHaben;
  const bool credit = Passes(line, format_.SpaltenNrBetragHaben, mandatory, ECellTest::Number);
  if (format_.AlternativBetragHaben == 0) return credit;
  return credit || Passes(line, format_.SpaltenNrBetragSoll, mandatory, ECellTest::Number);
}

// Banks leave the payee or the purpose empty on some bookings (a credit
// without a name, a fee without a text): a mandatory purpose is satisfied by
// any text column of the line, so such a booking never vanishes.
bool CImportFileParser::SomeTextPresent(int line) const {
  for (const int column : {format_.SpaltenNrBeschreibung, format_.SpaltenNrBeschreibung2,
                           format_.SpaltenNrBeschreibung3, format_.SpaltenNrZielkonto})
    if (!CellText(line, column).empty()) return true;
  for (const int column : furtherTextColumns_)
    if (!CellText(line, column).empty()) return true;
  return format_.PflichtBeschreibung == 0 || format_.SpaltenNrBeschreibung == 0;
}

bool CImportFileParser::OtherBookingCellsPass(int line) const {
  return SomeTextPresent(line) &&
         Passes(line, format_.SpaltenNrZielkonto, format_.PflichtZielkonto, ECellTest::Present) &&
         (format_.m_iKontoInfoEinzelZeile != 0 ||
          Passes(line, format_.SpaltenNrKonto, format_.PflichtKonto, ECellTest::Present));
}

bool CImportFileParser::IsBookingLine(int line) const {
  return format_.HasAmountColumn() && OtherBookingCellsPass(line) &&
         Passes(line, format_.SpaltenNrDatum, format_.PflichtDatum, ECellTest::Date) && AmountPasses(line);
}

// A line that is a booking but for one cell that cannot be read, or whose
// cells cannot be trusted (a quote never closed, a field too many), is kept
// with its reason rather than dropped without a word.
bool CImportFileParser::IsDamagedBookingLine(int line) const {
  if (!format_.HasAmountColumn() || !OtherBookingCellsPass(line)) return false;
  const std::string_view dateText = CellText(line, format_.SpaltenNrDatum);
  const std::string_view amountText = CellText(line, format_.SpaltenNrBetragHaben);
  const std::string_view debitText =
      format_.VorzeichenBetrag != 0 ? std::string_view() : CellText(line, format_.SpaltenNrBetragSoll);
  const bool hasDate = format_.SpaltenNrDatum != 0 && ParseBankDate(dateText).has_value();
  const bool dateGood = format_.SpaltenNrDatum == 0 || hasDate;
  const bool amountGood = ParseGermanAmount(amountText).has_value() || ParseGermanAmount(debitText).has_value();
  const bool dateDamaged = !dateGood && LooksLikeDate(dateText);
  // Beside a real date any text in the amount is a damaged amount ("NaN",
  // "1e308"); without a date column only what looks like one.
  const bool amountWritten = hasDate ? !amountText.empty() || !debitText.empty()
                                     : LooksLikeAmount(amountText) || LooksLikeAmount(debitText);
  const bool amountDamaged = !amountGood && amountWritten;
  const bool cellsUntrusted = hasDate && !table_.Line(line).problem.empty();
  // A dated line with a text but no amount at all is a booking whose amount
  // the bank left out, unless it is the format's balance line.
  const bool amountMissing = hasDate && !amountWritten && !BalanceCellsPass(line);
  return (dateDamaged && amountGood) || (amountDamaged && dateGood) || cellsUntrusted || amountMissing;
}

bool CImportFileParser::IsAccountInfoLine(int line) const {
  return Passes(line, format_.SpaltenNrKonto, format_.PflichtKonto, ECellTest::Present) &&
         LineOperatorMatches(format_.m_iKontoInfoZeilenOperator, format_.m_iKontoInfoZeile, line, table_.LineCount());
}

// A balance is an amount, never a date or a word; and a balance rule
// without an identifying text cannot tell a booking from a balance, so it
// takes none of the booking lines.
bool CImportFileParser::IsBalanceLine(int line) const {
  if (format_.SpaltenNrKontostandKennstring == 0 && (IsBookingLine(line) || IsDamagedBookingLine(line))) return false;
  return BalanceCellsPass(line);
}

bool CImportFileParser::BalanceCellsPass(int line) const {
  return format_.HasBalanceColumn() &&
         Passes(line, format_.SpaltenNrKontostandKennstring, format_.PflichtKontostandKennstring, ECellTest::Present) &&
         Passes(line, format_.SpaltenNrKontostandHaben, format_.PflichtKontostandHaben, ECellTest::Number) &&
         Passes(line, format_.SpaltenNrKontostandDatum, format_.PflichtKontostandDatum, ECellTest::Present) &&
         LineOperatorMatches(format_.m_iKontostandZeilenOperator, format_.m_iKontostandZeile, line,
                             table_.LineCount());
}

CTmpFileImport::COwned CImportFileParser::Parse() const {
  CTmpFileImport::COwned records;
  const int lineCount = table_.LineCount();
  if (format_.m_iKontoInfoEinzelZeile != 0)
    for (int line = 1; line <= lineCount; ++line)
      if (IsAccountInfoLine(line)) records.push_back(AccountInfoRecord(line));
  std::vector<int> bookingLines;
  for (int line = 1; line <= lineCount; ++line)
    if (IsBookingLine(line) || IsDamagedBookingLine(line)) bookingLines.push_back(line);
  const int usualCells = UsualCellCount(table_, bookingLines);
  for (const int line : bookingLines) records.push_back(BookingRecord(line, usualCells));
  for (int line = 1; line <= lineCount; ++line)
    if (IsBalanceLine(line)) records.push_back(BalanceRecord(line));
  CountOccurrences(records);
  return records;
}

// Lines the bank wrote alike are told apart by their order in the file.
void CImportFileParser::CountOccurrences(CTmpFileImport::COwned& records) {
  std::unordered_map<std::string, int> seen;
  for (const std::unique_ptr<CImportRecord>& record : records) record->occurrence = ++seen[record->identity];
}

std::unique_ptr<CImportRecord> CImportFileParser::NewRecord(int line, int kind) const {
  auto record = std::make_unique<CImportRecord>();
  record->fileNumber = fileNumber_;
  record->lineNumber = line;
  record->formatId = format_.ImportFormatId;
  record->format = &format_;
  record->kind = kind;
  record->identity = LineIdentity(table_.Line(line), kind);
  return record;
}

std::unique_ptr<CImportRecord> CImportFileParser::AccountInfoRecord(int line) const {
  auto record = NewRecord(line, kImportKindAccountInfo);
  record->description = CellText(line, format_.SpaltenNrKonto);
  return record;
}

// Rows kept before records had an identity know the purpose text of the
// three purpose columns alone: the further texts come after it, so that
// text is where it always was.
std::string CImportFileParser::Description(int line, std::size_t& purposeLength) const {
  std::string description(CellText(line, format_.SpaltenNrBeschreibung));
  for (const int column : {format_.SpaltenNrBeschreibung2, format_.SpaltenNrBeschreibung3}) {
    if (column == 0) continue;
    description += ' ';
    description += CellText(line, column);
  }
  purposeLength = description.size();
  for (const int column : furtherTextColumns_) {
    const std::string_view text = CellText(line, column);
    if (text.empty()) continue;
    if (!description.empty()) description += ' ';
    description += text;
  }
  return description;
}

std::unique_ptr<CImportRecord> CImportFileParser::BookingRecord(int line, int usualCells) const {
  auto record = NewRecord(line, kImportKindEntry);
  record->description = Description(line, record->olderKeyLength);
  ReadDate(line, format_.SpaltenNrDatum, *record);
  const CCsvLine& cells = table_.Line(line);
  const int cellCount = static_cast<int>(cells.cells.size());
  if (!cells.problem.empty()) AddProblem(*record, cells.problem);
  // The amount of a shifted line would be some other cell's text.
  if (HasFieldsBeyond(cells, usualCells)) {
    AddProblem(*record, StrFormat(kTextTooManyFields, cellCount, usualCells));
    record->amountRead = false;
  } else if (format_.VorzeichenBetrag != 0 && cellCount < format_.SpaltenNrBetragSoll) {
    // The line ends before its sign: a debit would read as a credit.
    AddProblem(*record, StrFormat(kTextSignMissing, cellCount, usualCells));
    record->amountRead = false;
  } else {
    ReadAmount(line, BookingAmountColumns(), *record);
  }
  if (format_.m_iKontoInfoEinzelZeile == 0 && IsAccountInfoLine(line))
    record->accountText = CellText(line, format_.SpaltenNrKonto);
  record->counterAccountText = CellText(line, format_.SpaltenNrZielkonto);
  record->pending = MarkedPending(cells);
  return record;
}

std::unique_ptr<CImportRecord> CImportFileParser::BalanceRecord(int line) const {
  auto record = NewRecord(line, kImportKindBalance);
  ReadAmount(line, BalanceAmountColumns(), *record);
  ReadDate(line, format_.SpaltenNrKontostandDatum, *record);
  record->description = CellText(line, format_.SpaltenNrKontostandKennstring);
  return record;
}

CImportFileParser::CAmountColumns CImportFileParser::BookingAmountColumns() const {
  return {format_.SpaltenNrBetragHaben, format_.SpaltenNrBetragSoll, format_.VorzeichenBetrag != 0,
          format_.VorzeichenBetragFormat};
}

CImportFileParser::CAmountColumns CImportFileParser::BalanceAmountColumns() const {
  return {format_.SpaltenNrKontostandHaben, format_.SpaltenNrKontostandSoll, format_.VorzeichenKontostand != 0,
          format_.VorzeichenKontostandFormat};
}

void CImportFileParser::ReadDate(int line, int column, CImportRecord& record) const {
  const std::string_view text = CellText(line, column);
  if (text.empty()) return;
  const std::optional<CDate> date = ParseBankDate(text);
  if (!date) {
    AddProblem(record, StrFormat(kTextBadDate, text));
    return;
  }
  record.date = *date;
  record.monthId = MonthIdOfDate(*date);
}

// The amount column, then the second column: a sign column turns the amount
// negative by its marker; a debit column wins over the credit unless it
// holds zero.
void CImportFileParser::ReadAmount(int line, const CAmountColumns& columns, CImportRecord& record) const {
  const std::string_view amountText = CellText(line, columns.amount);
  const std::string_view secondText = CellText(line, columns.second);
  bool read = false;
  if (!amountText.empty()) {
    const std::optional<double> amount = ParseGermanAmount(amountText);
    if (amount) record.amount = *amount;
    else AddProblem(record, StrFormat(kTextBadAmount, amountText));
    read = amount.has_value();
  }
  if (amountText.empty() && (secondText.empty() || columns.secondIsSign)) {
    AddProblem(record, std::string(kTextMissingAmount));
  }
  record.amountRead = read || (!columns.secondIsSign && ParseGermanAmount(secondText).has_value());
  if (secondText.empty()) return;
  if (columns.secondIsSign) {
    if (SignOfMarker(columns.signFormat, secondText) < 0) record.amount = -std::fabs(record.amount);
    return;
  }
  const std::optional<double> debit = ParseGermanAmount(secondText);
  if (!debit) {
    AddProblem(record, StrFormat(kTextBadAmount, secondText));
  } else if (*debit != 0.0) {
    if (record.amount != 0.0) AddProblem(record, std::string(kTextCreditAndDebit));
    record.amount = -std::fabs(*debit);
  }
}
