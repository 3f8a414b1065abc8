/*
 * Turns balance lines of bank files into balance records. PairBalanceLines gives each open balance
 * line its rule and account. ComputeBalanceRecords sorts the list, walks it through MonthBalances
 * and adds one record per further month with AppendComputedBalance. MapBalances handles the pairs
 * in turn and re-sorts by date at the end. The pairs' raw pointers stay valid across the sorts and
 * erasures, because sorting moves only the owning pointers and RemoveBookingsOfLine never erases a
 * kind 6 record.
 */
#include "import/transfer/BalanceRecords.h"

#include <algorithm>
#include <utility>

#include "import/transfer/ImportRecord.h"
#include "import/rules/ImportRegel.h"
#include "import/transfer/MappingPhases.h"
#include "import/rules/RuleChoice.h"
#include "model/MonthMath.h"

namespace {

CDate FirstOfMonth(int monthId) {
  const CDate::CYmd day = FirstDayOfMonth(monthId);
  return CDate::FromYmd(day.year, day.month, day.day);
}

// Account-information and balance lines are not bookings, so they never change the computed
// balance.
bool IsBookingOf(const CImportRecord& record, int fileNumber, int accountId) {
  return record.kind != kImportKindAccountInfo && record.kind != kImportKindBalance &&
         record.fileNumber == fileNumber && record.accountId == accountId;
}

// By date, then by id; ascending or descending.
void SortByDateAndId(CTmpFileImport& records, bool ascending) {
  // Descending order makes MonthBalances start from the newest booking, which a closing balance
  // walked backwards needs.
  std::stable_sort(records.Records().begin(), records.Records().end(),
                   [ascending](const std::unique_ptr<CImportRecord>& a, const std::unique_ptr<CImportRecord>& b) {
                     const auto keyA = std::make_pair(a->date, a->id);
                     const auto keyB = std::make_pair(b->date, b->id);
                     return ascending ? keyA < keyB : keyB < keyA;
                   });
}

void SortByDate(CTmpFileImport& records) {
  std::stable_sort(records.Records().begin(), records.Records().end(),
                   [](const std::unique_ptr<CImportRecord>& a, const std::unique_ptr<CImportRecord>& b) {
                     // Stable, so records of one date keep the order they had before, such as the
                     // order left by an earlier SortByDateAndId.
                     return a->date < b->date;
                   });
}

// A line can be a booking and a balance line at once; the balance wins.
void RemoveBookingsOfLine(CTmpFileImport& records, const CImportRecord& balanceLine) {
  // Computed balance records copy their line's line number but are kind 6, so they are kept.
  std::erase_if(records.Records(), [&](const std::unique_ptr<CImportRecord>& record) {
    return record->kind != kImportKindBalance && record->fileNumber == balanceLine.fileNumber &&
           record->lineNumber == balanceLine.lineNumber;
  });
}

struct CBalancePair {
  CImportRegelData* rule = nullptr;
  CImportRecord* record = nullptr;
  int accountId = 0;  // the account the balance states
};

std::vector<CBalancePair> PairBalanceLines(CTmpFileImport& records, const CMappingContext& context,
                                           const CRuleChoice& choice) {
  std::vector<CBalancePair> pairs;
  for (const auto& record : records) {
    // Computed balance records are not lines of a file and get no rule of their own.
    if (record->kind != kImportKindBalance || record->assignment != kAssignmentOpen ||
        record->checkState == kCheckComputedBalance)
      continue;
    CImportRegelData* rule = choice.Choose(*record, kWantBalance, true);
    // Without a rule the line is marked to skip and left out of the pairs, so none of its line's
    // bookings are removed.
    if (rule == nullptr) {
      record->skip = 1;
      continue;
    }
    record->rule = rule;
    record->ruleId = rule->ImportRegelId;
    // A statement naming the IBAN of a book account states that account's
    // balance, whatever account the balance rule names.
    if (!record->accountByIban) AssignAccount(*record, context.accounts, rule->KontoStandKontoId);
    // The rule's account id is used even when AssignAccount found no live account for it.
    pairs.push_back({rule, record.get(), record->accountByIban ? record->accountId : rule->KontoStandKontoId});
  }
  return pairs;
}

void ComputeBalanceRecords(CTmpFileImport& records, const CBalancePair& pair) {
  // Value 1 marks an opening balance that is carried forwards; any other value walks a closing
  // balance backwards.
  const bool forwards = pair.rule->m_iKontoStandAltNeu == 1;
  SortByDateAndId(records, forwards);
  const std::vector<CMonthBalance> balances =
      MonthBalances(records, pair.record->fileNumber, pair.accountId, pair.record->amount, forwards);
  // When the file has no booking of the account, the line keeps its own date and no record is
  // added.
  if (balances.empty()) return;
  // The stated line becomes the first entry, dated at the first booking it meets.
  pair.record->date = balances.front().date;
  pair.record->monthId = MonthIdOfDate(balances.front().date);
  for (std::size_t i = 1; i < balances.size(); ++i) AppendComputedBalance(records, *pair.record, balances[i]);
}

}  // namespace

std::vector<CMonthBalance> MonthBalances(const CTmpFileImport& records, int fileNumber, int accountId,
                                         double startBalance, bool forwards) {
  std::vector<CMonthBalance> balances;
  double balance = startBalance;
  int previousMonth = 0;
  CDate remembered;
  for (const auto& record : records) {
    if (!IsBookingOf(*record, fileNumber, accountId)) continue;
    const bool first = balances.empty();
    if (first) {
      balances.push_back({record->monthId, record->date, balance});
    } else if (record->monthId != previousMonth) {
      // On a month change, the balance so far holds at the remembered first of month. Forwards
      // from 100 with Jan 10 +20, Jan 20 -5 and Feb 3 +10, the entries are Jan/Jan 10/100 and
      // Feb/Feb 1/115. Backwards from 100 with Feb 3 +10 and then Jan 20 -5, they are Feb/Feb
      // 3/100 and Feb/Feb 1/90.
      balances.push_back({forwards ? NextMonthId(previousMonth) : previousMonth, remembered, balance});
    }
    if (first || record->monthId != previousMonth)
      remembered = FirstOfMonth(forwards ? NextMonthId(record->monthId) : record->monthId);
    previousMonth = record->monthId;
    // Backwards, each booking is subtracted to undo it, which gives the balance before it.
    balance += forwards ? record->amount : -record->amount;
  }
  return balances;
}

CImportRecord& AppendComputedBalance(CTmpFileImport& records, const CImportRecord& line,
                                     const CMonthBalance& balance) {
  CImportRecord& record = records.New();
  record.fileNumber = line.fileNumber;
  record.lineNumber = line.lineNumber;
  record.formatId = line.formatId;
  record.format = line.format;
  record.ruleId = line.ruleId;
  record.rule = line.rule;
  record.description = kComputedBalanceDescription;
  record.accountText = line.accountText;
  record.transferText = kBalanceTransferText;
  record.date = balance.date;
  record.amount = balance.balance;
  record.monthId = balance.monthId;
  record.kind = kImportKindBalance;
  record.checkState = kCheckComputedBalance;
  record.accountId = line.accountId;
  record.account = line.account;
  return record;
}

bool TransfersAsBalance(const CImportRecord& record) {
  if (record.kind != kImportKindBalance) return false;
  if (record.checkState == kCheckComputedBalance) return true;
  return record.rule != nullptr && record.rule->KontoStandRechnung == 0;
}

CDate BalanceStartDay(const CImportRecord& record) {
  if (!record.HasDate()) return CDate();
  // Only a stated line whose rule has value 0 is a closing balance; computed records and lines
  // without a rule hold from their own date.
  const bool closing = record.checkState != kCheckComputedBalance && record.rule != nullptr &&
                       record.rule->m_iKontoStandAltNeu == 0;
  return closing ? record.date.AddDays(1) : record.date;
}

void MapBalances(CTmpFileImport& records, const CMappingContext& context, const CRuleChoice& choice) {
  for (const CBalancePair& pair : PairBalanceLines(records, context, choice)) {
    if (pair.rule->KontoStandRechnung != 0) ComputeBalanceRecords(records, pair);
    else pair.record->transferText = kBalanceTransferText;
    if (pair.rule->UebernahmeDirekt == 1) pair.record->directConfirmation = 1;
    RemoveBookingsOfLine(records, *pair.record);
  }
  SortByDate(records);
}
