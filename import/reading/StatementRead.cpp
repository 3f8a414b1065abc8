#include "import/reading/StatementRead.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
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

namespace {

bool NamesBankReference(const CImportRecord& record) { return !record.bankReference.empty(); }

// A booking the bank gave a reference is the same booking wherever the file
// repeats it (an interim report before the day's statement, overlapping
// statements in one file): it is kept once, booked rather than pending.
void DropRepeatedReferences(CTmpFileImport::COwned& records) {
  std::unordered_map<std::string, CImportRecord*> first;
  std::erase_if(records, [&first](std::unique_ptr<CImportRecord>& record) {
    if (!NamesBankReference(*record)) return false;
    const auto [found, isNew] = first.try_emplace(record->identity, record.get());
    if (isNew) return false;
    if (found->second->pending && !record->pending) std::swap(*found->second, *record);
    return true;
  });
}

}  // namespace

namespace {

bool IsOpening(const CImportRecord& record) { return record.description == kStatementOpeningBalance; }

}  // namespace

void KeepOuterBalances(CTmpFileImport::COwned& records) {
  std::map<std::string, const CImportRecord*> outer;
  for (const std::unique_ptr<CImportRecord>& record : records) {
    if (record->kind != kImportKindBalance || !record->HasDate()) continue;
    const bool opening = IsOpening(*record);
    const std::string key = (opening ? "A:" : "S:") + record->accountText;
    const auto found = outer.find(key);
    if (found == outer.end() || (opening ? record->date < found->second->date : found->second->date < record->date))
      outer[key] = record.get();
  }
  std::set<const CImportRecord*> kept;
  for (const auto& [key, record] : outer) kept.insert(record);
  // A balance between them that opens a month confirms that month: one of
  // each account and day (a closing balance and the next statement's
  // opening balance state the same).
  std::set<std::pair<std::string, int>> monthsOpened;
  for (const std::unique_ptr<CImportRecord>& record : records) {
    if (record->kind != kImportKindBalance || !record->HasDate()) continue;
    const CDate startDay = IsOpening(*record) ? record->date : record->date.AddDays(1);
    if (startDay.ToYmd().day != 1) continue;
    if (monthsOpened.emplace(record->accountText, startDay.DayNumber()).second) kept.insert(record.get());
  }
  std::erase_if(records, [&kept](const std::unique_ptr<CImportRecord>& record) {
    return record->kind == kImportKindBalance && record->HasDate() && kept.count(record.get()) == 0;
  });
}

void FinishStatementRecords(CTmpFileImport::COwned& records) {
  for (const std::unique_ptr<CImportRecord>& record : records) {
    if (record->monthId == 0 && record->HasDate()) record->monthId = MonthIdOfDate(record->date);
    record->identity = StatementIdentity(*record);
  }
  DropRepeatedReferences(records);
  std::unordered_map<std::string, int> seen;
  for (const std::unique_ptr<CImportRecord>& record : records) {
    record->occurrence = ++seen[record->identity];
    record->description = JoinedWithBlank(record->counterpartName, record->description);
  }
}
