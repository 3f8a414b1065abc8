#include "import/reading/Mt940Reader.h"

#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "import/reading/BankText.h"
#include "import/reading/Mt940Blocks.h"
#include "import/reading/Mt940Fields.h"
#include "import/reading/Mt940Purpose.h"
#include "import/reading/TextDecoding.h"
#include "model/MonthMath.h"
#include "storage/StrFormat.h"

namespace {

constexpr std::string_view kTextPlace = "Importdatei %s, Zeile %d: %s";
constexpr std::string_view kTextNoClosingBalance = "Dem Kontoauszug fehlt der Schlusssaldo (:62F:).";
constexpr std::string_view kTextForeignStatement =
    "Der Kontoauszug lautet auf %s; übernommen werden nur Beträge in Euro.";
constexpr std::string_view kTextForeignAmount = "Der Betrag lautet auf %s, nicht auf Euro.";
constexpr std::string_view kTextNoStatement = "In der Importdatei %s steht kein Kontoauszug im Format MT940.";
constexpr std::string_view kEuro = "EUR";

// How much of a file the recognition looks at.
constexpr std::size_t kLookAtBytes = 64 * 1024;

// The tags only an interim report has: floor limit, date and time, sums.
constexpr std::array<std::string_view, 5> kInterimTags{"34F", "13D", "13", "90D", "90C"};

bool IsInterimTag(std::string_view tag) {
  for (const std::string_view interim : kInterimTags)
    if (tag == interim) return true;
  return false;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The account of ":25:": the IBAN where the bank writes one (alone or after
// the bank's code), else the text as written; a currency code after the
// account number is dropped ("50010517/1234567890EUR").
std::string StatementAccount(std::string_view text) {
  text = TrimBlanks(text);
  if (text.size() > 3 && IsDigit(text[text.size() - 4]) &&
      IsUpper(text[text.size() - 3]) && IsUpper(text[text.size() - 2]) && IsUpper(text.back()))
    text.remove_suffix(3);
  const std::size_t slash = text.rfind('/');
  if (slash != std::string_view::npos && HasIbanForm(text.substr(slash + 1))) return std::string(text.substr(slash + 1));
  return std::string(text);
}

// The lines after the first, joined by the line width rule: the
// supplementary details of a ":61:".
std::string FollowingLines(const CMt940Field& field) {
  std::string text;
  for (std::size_t i = 1; i < field.lines.size(); ++i) {
    if (!text.empty() && !field.LineIsFull(i - 1)) text.push_back(' ');
    text.append(TrimBlanks(field.lines[i]));
  }
  return text;
}

void AddReason(CImportRecord& record, const std::string& reason) {
  if (!record.readProblem.empty()) record.readProblem += ' ';
  record.readProblem += reason;
}

// Reads the statements of one file one after the other into its records.
class CStatementReader {
 public:
  CStatementReader(const std::string& fileName, int fileNumber, CStatementRead& read)
      : fileName_(fileName), fileNumber_(fileNumber), read_(read) {}

  // Returns whether the statement is an interim report.
  bool Read(const CMt940Block& block) {
    firstRecord_ = read_.records.size();
    interim_ = false;
    closed_ = false;
    account_.clear();
    currency_.clear();
    CImportRecord* booking = nullptr;
    for (const CMt940Field& field : block.fields) booking = ReadField(field, booking);
    Complete(block);
    return interim_;
  }

 private:
  // The field, given the booking a ":86:" belongs to; returns the booking
  // the next field's ":86:" belongs to.
  CImportRecord* ReadField(const CMt940Field& field, CImportRecord* booking) {
    const std::string_view tag = field.tag;
    if (tag == "61") return &Booking(field);
    if (tag == "86") {
      if (booking != nullptr) ReadPurpose(field, *booking);
    } else if (tag == "25") {
      account_ = StatementAccount(field.lines.front());
    } else if (tag == "60F" || tag == "60M") {
      Balance(field, kStatementOpeningBalance);
    } else if (tag == "62F" || tag == "62M") {
      Balance(field, kStatementClosingBalance);
      closed_ = true;
    } else if (IsInterimTag(tag)) {
      interim_ = true;
      if (tag == "34F" && currency_.empty()) currency_ = TrimBlanks(field.lines.front()).substr(0, 3);
    }
    return nullptr;
  }

  CImportRecord& NewRecord(int line, int kind) {
    auto record = std::make_unique<CImportRecord>();
    record->fileNumber = fileNumber_;
    record->lineNumber = line;
    record->kind = kind;
    read_.records.push_back(std::move(record));
    return *read_.records.back();
  }

  void Problem(int line, std::string_view text) { read_.problems.push_back(StrFormat(kTextPlace, fileName_, line, text)); }

  static void SetDate(CImportRecord& record, const CDate& date) {
    record.date = date;
    if (!date.IsZero()) record.monthId = MonthIdOfDate(date);
  }

  CImportRecord& Booking(const CMt940Field& field) {
    const CMt940Entry entry = ParseMt940Entry(field.lines.front());
    CImportRecord& record = NewRecord(field.lineNumber, kImportKindEntry);
    SetDate(record, entry.bookingDate);
    record.valueDate = entry.valueDate;
    record.amount = entry.amount;
    record.amountRead = entry.amountRead;
    record.bankReference = entry.bankReference;
    record.postingText = entry.transactionType;
    // The supplementary details are the purpose of a booking whose ":86:"
    // gives none.
    record.description = FollowingLines(field);
    if (!entry.problem.empty()) {
      record.readProblem = entry.problem;
      Problem(field.lineNumber, entry.problem);
    }
    return record;
  }

  static void ReadPurpose(const CMt940Field& field, CImportRecord& record) {
    CMt940Purpose purpose = ParseMt940Purpose(field);
    if (!purpose.postingText.empty()) record.postingText = std::move(purpose.postingText);
    if (!purpose.purpose.empty()) record.description = std::move(purpose.purpose);
    record.counterpartName = std::move(purpose.counterpartName);
    record.counterAccountText = std::move(purpose.counterAccount);
    record.endToEndId = std::move(purpose.endToEndId);
    record.mandateId = std::move(purpose.mandateId);
    record.creditorId = std::move(purpose.creditorId);
  }

  // A balance that cannot be read is left out: a wrong balance would
  // confirm a wrong account.
  void Balance(const CMt940Field& field, std::string_view description) {
    const CMt940Balance balance = ParseMt940Balance(field.lines.front());
    if (!balance.problem.empty()) {
      Problem(field.lineNumber, balance.problem);
      return;
    }
    CImportRecord& record = NewRecord(field.lineNumber, kImportKindBalance);
    // The opening balance is the closing balance of the day the bank names
    // (the day of the statement before): the balance the next day opens with.
    const bool opening = description == kStatementOpeningBalance;
    SetDate(record, opening && !balance.date.IsZero() ? balance.date.AddDays(1) : balance.date);
    record.amount = balance.amount;
    record.description = description;
    if (currency_.empty()) currency_ = balance.currency;
  }

  void Complete(const CMt940Block& block) {
    const bool foreign = !currency_.empty() && currency_ != kEuro;
    for (std::size_t i = firstRecord_; i < read_.records.size(); ++i) {
      CImportRecord& record = *read_.records[i];
      record.accountText = account_;
      if (foreign) AddReason(record, StrFormat(kTextForeignAmount, currency_));
    }
    if (foreign) Problem(block.lineNumber, StrFormat(kTextForeignStatement, currency_));
    if (!interim_ && !closed_) Problem(block.lineNumber, kTextNoClosingBalance);
  }

  const std::string& fileName_;
  const int fileNumber_;
  CStatementRead& read_;
  std::size_t firstRecord_ = 0;
  bool interim_ = false;
  bool closed_ = false;
  std::string account_;
  std::string currency_;
};

// A bank reference identifies a booking only when the file never gives
// it to another booking (another day or amount); some banks write the
// same text on every line.
void DropAmbiguousReferences(CTmpFileImport::COwned& records) {
  std::unordered_map<std::string, std::pair<int, long long>> bookingOf;
  std::unordered_set<std::string> ambiguous;
  for (const auto& record : records) {
    if (record->bankReference.empty()) continue;
    const std::pair<int, long long> booking{record->date.DayNumber(), std::llround(record->amount * 100.0)};
    const auto [known, added] = bookingOf.emplace(record->bankReference, booking);
    if (!added && known->second != booking) ambiguous.insert(record->bankReference);
  }
  if (ambiguous.empty()) return;
  for (const auto& record : records)
    if (ambiguous.contains(record->bankReference)) record->bankReference.clear();
}

}  // namespace

bool LooksLikeMt940(std::string_view bytes) {
  std::string decoded;
  std::string_view text = bytes.substr(0, kLookAtBytes);
  if (IsUtf16Text(bytes)) {
    decoded = DecodeBankFileText(bytes.substr(0, kLookAtBytes & ~std::size_t{1}));
    text = decoded;
  } else if (LooksLikeBinary(text)) {
    return false;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool first = true;
  bool opens = false;
  bool account = false;
  bool content = false;
  ForEachMt940Line(text, [&](std::string_view line, int) {
    if (TrimBlanks(line).empty()) return true;
    const std::string_view tag = Mt940TagOf(line);
    if (first) {
      first = false;
      opens = tag == "20";
      return opens;
    }
    if (tag == "25") account = true;
    else if (tag == "60F" || tag == "60M" || tag == "61" || tag == "34F" || tag == "13D" || tag == "13")
      content = true;
    return !(account && content);
  });
  return opens && account && content;
}

CStatementRead ReadMt940(std::string_view bytes, const std::string& fileName, int fileNumber) {
  CStatementRead read;
  const std::string text = DecodeBankFileText(bytes);
  const std::vector<CMt940Block> blocks = SplitMt940Blocks(text);
  CStatementReader reader(fileName, fileNumber, read);
  bool allInterim = !blocks.empty();
  for (const CMt940Block& block : blocks) allInterim = reader.Read(block) && allInterim;
  read.formatName = allInterim ? "MT942" : "MT940";
  if (blocks.empty()) read.problems.push_back(StrFormat(kTextNoStatement, fileName));
  DropAmbiguousReferences(read.records);
  KeepOuterBalances(read.records);
  FinishStatementRecords(read.records);
  return read;
}
