/*
 * Copies earlier assignments from UserImport rows onto freshly read records. RestoreAssignments
 * finds each record's row, hands it to RestoreFromRow and counts the matches.
 */
#include "import/transfer/Restore.h"

#include "import/transfer/ImportRecord.h"
#include "import/rules/ImportRegel.h"
#include "import/transfer/UserImport.h"

void RestoreFromRow(CImportRecord& record, CUserImportData& row, CImportRegel& rules) {
  // A damaged line read again takes the values the user gave it before.
  if (!record.readProblem.empty() && !row.sKennung.empty() && !row.Datum.IsZero() && row.Betrag != 0.0)
    record.TakeCorrection(row.Datum, row.Betrag);
  record.userImport = &row;
  record.assignment = row.UserImportStatus;
  // Other statuses leave the record's check state as it was.
  if (row.UserImportStatus == kUserImportAssigned) record.checkState = kCheckOk;
  if (row.UserImportStatus == kUserImportImported) record.checkState = kCheckImported;
  record.transferText = row.sUebernahmeText;
  record.categoryId = row.KategorieId;
  record.kind = row.ImportType;
  // Without a contract in the row, the record keeps its own contract and due date.
  if (row.VertragId != 0) {
    record.contractId = row.VertragId;
    record.dueDate = row.Faelligkeit;
  }
  record.ruleId = row.RegelId;
  // A rule already set on the record, as the transfer screen sets it, is kept.
  if (record.rule == nullptr) record.rule = rules.FindActive(row.RegelId);
}

int RestoreAssignments(CTmpFileImport& records, CUserImport& userImports, CImportRegel& rules, int kind) {
  int restored = 0;
  for (const auto& record : records) {
    // The filter uses the record's kind from before the row's kind is taken.
    if (kind != kRestoreAllKinds && record->kind != kind) continue;
    CUserImportData* row = userImports.FindForRecord(*record);
    if (row == nullptr) continue;
    RestoreFromRow(*record, *row, rules);
    ++restored;
  }
  return restored;
}
