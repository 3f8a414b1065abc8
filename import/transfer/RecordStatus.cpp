/*
 * Builds what a record list line shows: the status text, colour index and image are each chosen
 * from the record's check state, assignment, kind and amount sign, and RecordListLine puts them
 * together with the record's texts. ResetRecord takes back an assignment and marks the linked
 * UserImport row deleted. MarkNotToImport starts from that reset, then assigns the record as not
 * to be imported and writes the same into a found or new UserImport row that it links to the
 * record.
 */
#include "import/transfer/RecordStatus.h"

#include "import/transfer/ImportRecord.h"
#include "import/transfer/UserImport.h"
#include "storage/Format.h"

std::string RecordStatusText(const CImportRecord& record) {
  // Order matters: pending and notice records show their own text before any read problem or check
  // state, unless they are already imported.
  if (record.pending && record.assignment != kAssignmentImported) return "vorgemerkt";
  if (record.IsNotice() && record.assignment != kAssignmentImported) return kTextNotToImport;
  // A read problem is shown only while the record is open; once assigned, the check state text
  // applies.
  if (!record.readProblem.empty() && record.assignment == kAssignmentOpen) return "Fehler: " + record.readProblem;
  switch (record.checkState) {
    // An undetermined check reads "Eingabe Ok" only for a record the user assigned.
    case kCheckUndetermined: return record.assignment == kAssignmentAssigned ? "Eingabe Ok" : "undefiniert";
    case kCheckOk: return "Ok";
    case kCheckWarning: return "Warnung";
    case kCheckError: return "Fehler";
    case kCheckIncomplete: return "unvollständig";
    case kCheckRuleConflict: return "Regelkonflikt";
    case kCheckImported: return record.kind == kImportKindNoTransfer ? "nicht importiert" : "importiert";
    default: return "";
  }
}

int RecordStatusColour(const CImportRecord& record) {
  // Same condition as in RecordStatusText, so a read problem's text and colour appear together.
  if (!record.readProblem.empty() && record.assignment == kAssignmentOpen) return 2;
  switch (record.checkState) {
    case kCheckWarning: return 9;
    case kCheckError:
    case kCheckIncomplete:
    case kCheckRuleConflict: return 2;
    case kCheckImported: return 1;
    default: return kNoColour;
  }
}

int RecordImage(const CImportRecord& record) {
  // Income is strictly positive, so an entry of 0.0 gets image 15, while a balance of 0.0 gets 12
  // because the balance case tests >= 0.
  const bool income = record.amount > 0.0;
  switch (record.kind) {
    case kImportKindNoTransfer: return 3;
    case kImportKindContractPayment: return income ? 18 : 17;
    case kImportKindEntry: return income ? 14 : 15;
    case kImportKindInterest: return income ? 30 : 31;
    case kImportKindAccountInfo: return 9;
    case kImportKindBalance: return record.amount >= 0.0 ? 12 : 13;
    default: return kNoImage;
  }
}

CImportListLine RecordListLine(const CImportRecord& record) {
  CImportListLine line;
  line.description = TruncateUtf8(record.description, kListDescriptionLength);
  line.accountText = record.accountText;
  if (record.HasDate()) line.date = record.date.ToScreenText();
  // An amount that could not be read is shown as none, never as 0,00.
  if (record.amountRead) line.amount = FormatGermanNumber(record.amount, 2);
  line.status = RecordStatusText(record);
  line.transferText = record.transferText;
  line.image = RecordImage(record);
  line.colour = RecordStatusColour(record);
  return line;
}

void ResetRecord(CImportRecord& record) {
  // The row is marked deleted before the pointer is dropped, since afterwards the record no longer
  // reaches it.
  if (record.userImport != nullptr) record.userImport->MarkDeleted();
  record.userImport = nullptr;
  record.format = nullptr;
  record.ruleId = 0;
  record.rule = nullptr;
  record.transferText.clear();
  record.accountId = 0;
  record.contractId = 0;
  record.categoryId = 0;
  record.account = nullptr;
  record.contract = nullptr;
  record.dueDate = CDate();
  record.directConfirmation = 0;
  record.checkState = kCheckUndetermined;
  record.kind = kImportKindUndetermined;
  record.assignment = kAssignmentOpen;
  record.monthId = 0;
}

void MarkNotToImport(CImportRecord& record, CUserImport& userImports) {
  // Resetting first keeps no earlier rule, account, contract or due date in the new assignment.
  ResetRecord(record);
  record.assignment = kAssignmentAssigned;
  record.kind = kImportKindNoTransfer;
  record.checkState = kCheckOk;
  CUserImportData& row = userImports.FindOrNewForRecord(record);
  row.ImportType = kImportKindNoTransfer;
  row.UserImportStatus = kUserImportAssigned;
  row.sUebernahmeText = kTextNotToImport;
  record.transferText = kTextNotToImport;
  // The record is linked only after the row holds the full not-to-import assignment.
  record.userImport = &row;
}
