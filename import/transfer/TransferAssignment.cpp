#include "import/transfer/TransferAssignment.h"

#include <algorithm>
#include <cstdlib>

#include "accounting/Vertrag.h"
#include "import/ImportPacket.h"
#include "import/rules/ImportRegel.h"
#include "import/rules/RuleChecks.h"
#include "import/rules/RuleMatching.h"
#include "import/ImportTexts.h"
#include "import/reading/BankText.h"
#include "import/transfer/ImportRecord.h"
#include "import/transfer/RecordStatus.h"
#include "import/transfer/RecordTexts.h"
#include "import/transfer/Restore.h"
#include "import/transfer/UserImport.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

constexpr int kMissingText = 152;
constexpr int kMissingDueDate = 153;
constexpr int kUserDefinedError = 154;
constexpr int kTakeBackImported = 140;
constexpr int kTakeBackAssigned = 141;

constexpr const char* kTextNotImported = "Der Datensatz wird nicht importiert.";
constexpr const char* kTextCannotImport = "Der Datensatz kann nicht importiert werden!";
constexpr const char* kLineBreak = "\r\n";
// The description a booking starts with when neither it nor its rule has
// one; the user shortens or completes it.
constexpr std::size_t kSuggestedTextLength = 80;
constexpr const char* kTextCorrectFirst =
    "Der Datensatz wird erst übernommen, wenn Betrag und Datum eingegeben sind.";

bool IsContractOrInterest(int kind) { return kind == kImportKindContractPayment || kind == kImportKindInterest; }

// The three passes of the rule list: contract and interest rules, then
// single-entry and no-transfer rules with a transfer text, then those
// without one. The first pass that finds a rule ends the search.
bool InPass(const CImportRegelData& rule, int pass) {
  const bool entryRule = rule.RegelTypId == kRegelVorgang || rule.RegelTypId == kRegelKeineUebernahme;
  switch (pass) {
    case 1: return rule.RegelTypId == kRegelVertrag || rule.RegelTypId == kRegelZinsen;
    case 2: return entryRule && !rule.UebernahmeText.empty();
    default: return entryRule && rule.UebernahmeText.empty();
  }
}

// The kind a rule makes of a record (rule types 1 to 4 are kinds 1 to 4).
int KindOfRule(const CImportRegelData& rule) { return rule.RegelTypId; }

}  // namespace

CTransferAssignment::CTransferAssignment(CImportRecord& record, CImportPacket& packet, CBookData& book)
    : record_(record), packet_(packet), book_(book) {
  FillRuleEntries();
  ShowRecord(IsOpen());
}

bool CTransferAssignment::IsOpen() const { return record_.assignment == kAssignmentOpen; }

void CTransferAssignment::FillRuleEntries() {
  ruleEntries_.clear();
  ruleIds_.clear();
  if (!IsOpen()) {
    ruleEntries_.push_back(record_.ruleId > 0 ? StrFormat("%d:", record_.ruleId) : std::string("keine"));
    ruleIds_.push_back(record_.ruleId);
    ruleIndex_ = 0;
    return;
  }
  ruleEntries_.emplace_back(kTextNoRuleUsed);
  ruleIds_.push_back(0);
  for (int pass = 1; pass <= 3 && ruleIds_.size() == 1; ++pass) {
    for (const CImportRegelData& rule : packet_.Rules()) {
      if (!rule.IsActive() || !InPass(rule, pass) || !RuleMatches(rule, record_)) continue;
      ruleEntries_.push_back(StrFormat("%d:%s", rule.ImportRegelId, rule.Kennstring));
      ruleIds_.push_back(rule.ImportRegelId);
    }
  }
  ruleIndex_ = ruleIds_.size() > 1 ? 1 : 0;
}

void CTransferAssignment::RefillRules() {
  const int before = RuleNumber();
  FillRuleEntries();
  const auto kept = std::find(ruleIds_.begin(), ruleIds_.end(), before);
  if (IsOpen() && kept != ruleIds_.end()) ruleIndex_ = static_cast<int>(kept - ruleIds_.begin());
  ShowRecord(IsOpen());
}

void CTransferAssignment::ChooseRule(int index) {
  if (!IsOpen() || index < 0 || index >= static_cast<int>(ruleIds_.size())) return;
  ruleIndex_ = index;
  ShowRecord(true);
}

CImportRegelData* CTransferAssignment::Rule() const {
  const int id = RuleNumber();
  return id > 0 ? packet_.Rules().FindActive(id) : nullptr;
}

int CTransferAssignment::RuleNumber() const {
  if (ruleIndex_ < 0 || ruleIndex_ >= static_cast<int>(ruleIds_.size())) return 0;
  return ruleIds_[static_cast<std::size_t>(ruleIndex_)];
}

// An open record takes its input from the rule (or from itself without
// one); an assigned record shows what its UserImport row says.
void CTransferAssignment::ShowRecord(bool fromRule) {
  const CImportRegelData* rule = Rule();
  const CUserImportData* row = record_.userImport;
  if (!fromRule && row != nullptr) {
    kind_ = record_.kind;
    contractId_ = row->VertragId != 0 ? row->VertragId : record_.contractId;
    input_ = {row->sUebernahmeText, row->KategorieId, row->VonKontoId, row->NachKontoId, row->iBestaetigt, -1, {}, {}};
    FillDates();
    const auto chosen = std::find(dateEntries_.begin(), dateEntries_.end(), row->Faelligkeit.ToScreenText());
    if (chosen != dateEntries_.end()) input_.dateIndex = static_cast<int>(chosen - dateEntries_.begin());
    PresetCorrection();
    return;
  }
  const bool contractWithoutRule = record_.kind == kImportKindContractPayment || record_.kind == 0;
  kind_ = rule != nullptr ? KindOfRule(*rule) : (contractWithoutRule ? kImportKindEntry : record_.kind);
  contractId_ = rule != nullptr ? rule->VertragId : 0;
  // A booking of a bank statement has happened: without a rule that says
  // otherwise it is taken as confirmed.
  input_ = {record_.transferText, record_.categoryId, 0, 0, rule != nullptr ? 0 : 1, -1, {}, {}};
  (record_.amount >= 0.0 ? input_.nachKontoId : input_.vonKontoId) = record_.accountId;
  if (rule != nullptr) {
    input_.transferText = rule->UebernahmeText;
    if (input_.transferText.empty() && kind_ == kImportKindContractPayment)
      input_.transferText = book_.Contracts()->ContractName(contractId_);
    const CRuleAccounts accounts = AccountsOfRule(*rule, *book_.Contracts());
    if (accounts.von > 0) input_.vonKontoId = accounts.von;
    if (accounts.nach > 0) input_.nachKontoId = accounts.nach;
    input_.categoryId = CategoryOfRule(*rule, *book_.Contracts());
    input_.confirmed = rule->UebernahmeDirekt;
  }
  if (kind_ == kImportKindNoTransfer)
    input_.transferText = kTextNotToImport;
  else if (input_.transferText.empty())
    input_.transferText = SuggestedTransferText(record_, kSuggestedTextLength);
  FillDates();
  PresetCorrection();
}

bool CTransferAssignment::NeedsCorrection() const { return !record_.readProblem.empty(); }

void CTransferAssignment::PresetCorrection() {
  input_.amountText = record_.amountRead ? FormatGermanNumber(record_.amount, 2) : std::string();
  input_.dateText = record_.HasDate() ? record_.date.ToScreenText() : std::string();
}

// The amount and date entered for a damaged record become the record's: it
// is then read whole, and its UserImport row keeps them for the next read.
int CTransferAssignment::TakeCorrection() {
  const std::optional<double> amount = ParseGermanAmount(input_.amountText);
  if (!amount || *amount == 0.0) {
    WarningText(std::string(kTextEnterAmount));
    return 0;
  }
  const std::optional<CDate> date = ParseBankDate(input_.dateText);
  if (!date) {
    WarningText(std::string(kTextEnterDate));
    return 0;
  }
  record_.TakeCorrection(*date, *amount);
  FillDates();
  return 1;
}

// A contract payment chooses among the contract's due dates in the loaded
// months, preset with the one nearest to the booking date within the
// rule's tolerance; every other kind shows the booking date.
void CTransferAssignment::FillDates() {
  dateEntries_.clear();
  input_.dateIndex = -1;
  const CHaushaltsbuchRow& book = book_.Book();
  if (kind_ == kImportKindContractPayment && contractId_ > 0) {
    dateLabel_ = kTextDueDateLabel;
    CVertragList& contracts = *book_.Contracts();
    dateEntries_ = contracts.DueDateTexts(contractId_, book.FirstLoadMonatId, book.LastLoadMonatId);
    const CImportRegelData* rule = Rule();
    const int days = rule != nullptr ? DueDateSearchDays(*rule) : DueDateSearchDays(CImportRegelData());
    if (!record_.HasDate()) return;
    const auto nearest =
        contracts.NearestDue(contractId_, record_.date, book.FirstLoadMonatId, book.LastLoadMonatId, days, days);
    if (!nearest) return;
    const auto found = std::find(dateEntries_.begin(), dateEntries_.end(), nearest->ToScreenText());
    if (found != dateEntries_.end()) input_.dateIndex = static_cast<int>(found - dateEntries_.begin());
    return;
  }
  dateLabel_ = kTextDateLabel;
  if (record_.HasDate()) {
    dateEntries_.push_back(record_.date.ToScreenText());
    input_.dateIndex = 0;
  }
}

CDate CTransferAssignment::DueDate() const {
  // Interest and fees belong to the month of their booking date.
  if (kind_ == kImportKindInterest) return record_.date;
  if (kind_ != kImportKindContractPayment || contractId_ <= 0) return {};
  if (input_.dateIndex < 0 || input_.dateIndex >= static_cast<int>(dateEntries_.size())) return {};
  return CDate::FromScreenText(dateEntries_[static_cast<std::size_t>(input_.dateIndex)]).value_or(CDate());
}

// The check compares the date with the due date chosen here.
CRuleCheckResult CTransferAssignment::CheckChosen(const CImportRegelData& rule) const {
  const CDate dueDate = IsContractOrInterest(kind_) ? DueDate() : CDate();
  return CheckRecordAgainstRule(rule, record_, &packet_.Formats(), dueDate);
}

std::string CTransferAssignment::StatusText() const {
  if (!record_.Transferable() && IsOpen())
    return std::string(record_.pending ? kTextPendingBooking : kTextNoticeBooking);
  if (NeedsCorrection() && IsOpen())
    return StrFormat("Fehler in Zeile %d:%s%s%s%s", record_.lineNumber, kLineBreak, record_.readProblem, kLineBreak,
                     kTextCorrectFirst);
  const CImportRegelData* rule = Rule();
  if (rule == nullptr) return kind_ == kImportKindNoTransfer ? kTextNotImported : "";
  const CRuleCheckResult check = CheckChosen(*rule);
  std::string text;
  if (check.severity == kPruefungWarnung) text = std::string("Warnung:") + kLineBreak;
  if (check.severity == kPruefungFehler) text = std::string("Fehler:") + kLineBreak;
  for (const CRuleProblem& problem : check.problems) text += problem.text + kLineBreak;
  if (kind_ == kImportKindNoTransfer)
    text += kTextNotImported;
  else if (check.severity == kPruefungFehler)
    text += kTextCannotImport;
  else if (check.severity == kPruefungKeine)
    text += "Ok";
  return text;
}

int CTransferAssignment::CheckInput() {
  if (!record_.Transferable() && kind_ != kImportKindNoTransfer) {
    WarningText(std::string(record_.pending ? kTextPendingBooking : kTextNoticeBooking));
    return 0;
  }
  if (NeedsCorrection() && kind_ != kImportKindNoTransfer && TakeCorrection() == 0) return 0;
  if (kind_ != kImportKindNoTransfer && input_.transferText.empty()) {
    WarningString(kMissingText);
    return 0;
  }
  if (IsContractOrInterest(kind_) && DueDate().IsZero()) {
    WarningString(kMissingDueDate);
    return 0;
  }
  const CImportRegelData* rule = Rule();
  if (rule == nullptr) return 1;
  if (CheckChosen(*rule).severity == kPruefungFehler) {
    WarningString(kUserDefinedError);
    return 0;
  }
  return 1;
}

// The account the book entry is written to for the record's own side:
// the one chosen here, else the rule's, else the record's, else the book's
// main account. No entry is ever written without an account.
int CTransferAssignment::OwnAccountForTransfer() const {
  const bool income = record_.amount >= 0.0;
  int account = income ? input_.nachKontoId : input_.vonKontoId;
  if (const CImportRegelData* rule = Rule(); account <= 0 && rule != nullptr) {
    const CRuleAccounts accounts = AccountsOfRule(*rule, *book_.Contracts());
    account = income ? accounts.nach : accounts.von;
  }
  if (account <= 0) account = record_.accountId;
  if (account <= 0) account = book_.Book().HauptKontoId;
  return account;
}

void CTransferAssignment::WriteRow() {
  CUserImport& userImports = packet_.UserImports();
  CUserImportData& row =
      record_.userImport != nullptr ? *record_.userImport : userImports.FindOrNewForRecord(record_);
  const bool contractPayment = kind_ == kImportKindContractPayment && contractId_ > 0;
  row.RegelId = RuleNumber();
  row.sUebernahmeText = input_.transferText;
  row.Faelligkeit = contractPayment ? DueDate() : CDate();
  row.KategorieId = input_.categoryId;
  row.VonKontoId = input_.vonKontoId;
  row.NachKontoId = input_.nachKontoId;
  row.OwnAccountId() = OwnAccountForTransfer();
  row.iBestaetigt = input_.confirmed;
  row.VertragId = contractPayment ? contractId_ : 0;
  row.UserImportStatus = kUserImportAssigned;
  row.ImportType = kind_;
  // A corrected record's values, which its line does not give again.
  row.Datum = record_.date;
  row.Betrag = record_.amount;
  record_.assignment = kAssignmentAssigned;
  // The rule chosen here replaces the one the mapping linked.
  record_.rule = Rule();
  RestoreFromRow(record_, row, packet_.Rules());
  // Interest and fees take their booking date as due date, as the mapping
  // does.
  if (kind_ == kImportKindInterest) record_.dueDate = record_.date;
}

int CTransferAssignment::CheckAndAssign() {
  if (!IsOpen() || CheckInput() == 0) return 0;
  WriteRow();
  FillRuleEntries();
  ShowRecord(false);
  return 1;
}

int CTransferAssignment::ResetAssignment() {
  if (IsOpen()) return 0;
  const int question = record_.assignment == kAssignmentImported ? kTakeBackImported : kTakeBackAssigned;
  if (QuestionString(question, MessageButtons::YesNo) != kAnswerYes) return 0;
  // The reset clears the kind; the record is a booking of the file again.
  ResetRecord(record_);
  record_.kind = kImportKindEntry;
  FillRuleEntries();
  ShowRecord(true);
  return 1;
}

void CTransferAssignment::NotToImport() {
  ruleIndex_ = 0;
  MarkNotToImport(record_, packet_.UserImports());
  FillRuleEntries();
  ShowRecord(false);
}

// An open record whose input passes the check is assigned, as "Prüfung und
// Zuweisung" would: leaving with "OK" never drops what the user chose.
int CTransferAssignment::Confirm() {
  if (record_.assignment == kAssignmentImported) return 1;
  if (CheckInput() == 0) return 0;
  WriteRow();
  return 1;
}
