#include "import/reading/StatementRead.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "model/MonthMath.h"


namespace {

// SEPA's word for "the payer gave no end-to-end id".
constexpr std::string_view kNotProvided = "NOTPROVIDED";

std::string JoinedWithBlank(std::string_view first, std::string_view second) {
  if (first.empty()) return std::string(second);
  if (second.empty()) return std::string(first);
  std::string joined(first);
  joined += ' ';
  joined += second;
  return joined;
}

// The letters and digits of the texts, so that a line break or a blank
// the bank moves between two files changes nothing.
void AppendLettersAndDigits(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'))
      out.push_back(c);
  }
}

std::string DateAndCents(const CImportRecord& record) {
  return std::to_string(record.date.DayNumber()) + ':' + std::to_string(std::llround(record.amount * 100.0));
}

}  // namespace

std::string StatementIdentity(const CImportRecord& record) {
  std::string identity = std::to_string(record.kind) + ':';
  if (!record.bankReference.empty()) return identity + "REF:" + record.bankReference;
  if (!record.endToEndId.empty() && record.endToEndId != kNotProvided)
    return identity + "E2E:" + record.endToEndId + ':' + DateAndCents(record);
  identity += "TXT:" + DateAndCents(record) + ':';
  AppendLettersAndDigits(identity, record.accountText);
  identity += ':';
  AppendLettersAndDigits(identity, record.counterpartName);
  AppendLettersAndDigits(identity, record.description);
  return identity;
}

void FinishStatementRecords(CTmpFileImport::COwned& records) {
  std::unordered_map<std::string, int> seen;
  for (const std::unique_ptr<CImportRecord>& record : records) {
    if (record->monthId == 0 && record->HasDate()) record->monthId = MonthIdOfDate(record->date);
    record->identity = StatementIdentity(*record);
    record->occurrence = ++seen[record->identity];
    record->description = JoinedWithBlank(record->counterpartName, record->description);
  }
}
