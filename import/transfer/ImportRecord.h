#pragma once
// CImportRecord: the transient record made from one line of a bank file (a
// booking, an account-information line or a balance line), and
// CTmpFileImport, the list that owns them while the import screen shows
// them. Records are rebuilt from the files at every read; what survives of a
// record is its UserImport row.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Date.h"

class CBestandsdaten;
class CImportFormatData;
class CImportRegelData;
class CUserImportData;
class CVertrag;

// What a record is: the kinds of the import, and the rule types that
// produce them.
enum EImportKind : int {
  kImportKindUndetermined = 0,
  kImportKindNoTransfer = 1,
  kImportKindContractPayment = 2,
  kImportKindEntry = 3,
  kImportKindInterest = 4,
  kImportKindAccountInfo = 5,
  kImportKindBalance = 6,
};

// The check state of a record.
enum EImportCheck : int {
  kCheckUndetermined = 0,
  kCheckOk = 1,
  kCheckWarning = 2,
  kCheckError = 3,
  kCheckIncomplete = 4,
  kCheckRuleConflict = 5,
  kCheckImported = 6,
  kCheckComputedBalance = 7,
};

// The assignment state of a record.
enum EImportAssignment : int { kAssignmentOpen = 0, kAssignmentAssigned = 1, kAssignmentImported = 2 };

class CImportRecord {
 public:
  // Identity and origin: set when the record is read. The format pointer
  // lives as long as the format collection the file was read with.
  int id = 0;
  int fileNumber = 0;
  int lineNumber = 0;
  int formatId = 0;
  const CImportFormatData* format = nullptr;
  // What the bank wrote on the line, and which of the lines written alike
  // in the file this one is, from 1 (see UserImportKey.h); empty and 0 for
  // a record made without a line.
  std::string identity;
  int occurrence = 0;

  // What the line said. The texts are whole: the purpose text of the
  // purpose columns and the further text columns, the own account as written in the file (replaced by the
  // account's name once an account is assigned), the counter account.
  std::string description;
  // How much of the description the UserImport rows kept before records
  // had an identity hold: the purpose columns without the further texts
  // (see UserImportKey.h).
  std::size_t olderKeyLength = std::string::npos;
  std::string accountText;
  std::string counterAccountText;
  CDate date;  // the zero date when the line has none
  int monthId = 0;
  double amount = 0.0;  // credits positive, debits negative
  int kind = kImportKindUndetermined;
  // Why a cell of the line could not be read (an impossible date or
  // amount), in German; empty when the line was read whole. A record with a
  // reason must not be transferred before the user corrected it.
  std::string readProblem;
  // False when the line's amount could not be read: the amount is then 0
  // and no amount at all until the user enters one.
  bool amountRead = true;
  // The bank marks the booking as not yet booked ("Umsatz vorgemerkt"): it
  // is listed but waits for a later statement that has it booked.
  bool pending = false;

  // What a structured statement (CAMT, MT940) says of a booking beyond its
  // purpose text; empty for the lines of a CSV file. The description of such
  // a record is the counterpart's name and the purpose lines joined (see
  // FinishStatementRecords).
  std::string counterpartName;
  std::string postingText;  // the bank's "Buchungstext" or transaction code
  std::string endToEndId;
  std::string mandateId;
  std::string creditorId;
  // The bank's own reference of the booking (the servicer's reference, the
  // bank reference of an MT940 line); identifies the booking for the
  // duplicate protection whatever file it is read from.
  std::string bankReference;
  CDate valueDate;  // the zero date when the statement gives none

  // The assignment: rule, UserImport row and transfer data, filled by the
  // mapping; every pointer is non-owning.
  int ruleId = 0;
  CImportRegelData* rule = nullptr;
  CUserImportData* userImport = nullptr;
  std::string transferText;
  int accountId = 0;
  int contractId = 0;
  int categoryId = 0;
  CBestandsdaten* account = nullptr;
  // The account was found by the IBAN the file names: exact, so no rule
  // gives the record another one.
  bool accountByIban = false;
  CVertrag* contract = nullptr;
  CDate dueDate;
  int directConfirmation = 0;
  int checkState = kCheckUndetermined;
  int assignment = kAssignmentOpen;
  int listRow = -1;
  int skip = 0;

  bool HasDate() const { return !date.IsZero(); }
  // The purpose text as the rows kept before records had an identity hold it.
  std::string_view OlderKeyText() const { return std::string_view(description).substr(0, olderKeyLength); }
  // A booking line of 0,00 read whole from a bank file: a notice of the
  // bank, which moves no money and is never written into the book.
  bool IsNotice() const {
    return !identity.empty() && (kind == kImportKindEntry || kind == kImportKindUndetermined) && amountRead &&
           amount == 0.0 && readProblem.empty();
  }
  // Whether the record may go into the book at all (with a rule or by hand).
  bool Transferable() const { return !pending && !IsNotice(); }
  // The date and amount the user gave a damaged record: it counts as read
  // whole from then on.
  void TakeCorrection(const CDate& correctedDate, double correctedAmount);
};

// The records of the bank files read, in the order made. Ids count on
// from 1 and are not given out twice until the list is cleared.
// User-interface thread only.
class CTmpFileImport {
 public:
  using COwned = std::vector<std::unique_ptr<CImportRecord>>;

  // Appends a record with the next id; returns it.
  CImportRecord& New();
  // Appends records made elsewhere, giving each the next id.
  void Append(COwned records);
  // Deletes the record; false when it is not in this list.
  bool Remove(const CImportRecord& record);
  // Deletes every record, and the id counter starts again.
  void Clear();

  int Count() const { return static_cast<int>(records_.size()); }
  // The record at the 0-based position, or null.
  CImportRecord* At(int position);
  // The record with the id, or null.
  CImportRecord* FindId(int id);

  COwned::iterator begin() { return records_.begin(); }
  COwned::iterator end() { return records_.end(); }
  COwned::const_iterator begin() const { return records_.begin(); }
  COwned::const_iterator end() const { return records_.end(); }
  // The owning vector, for the operations that sort or filter the list.
  COwned& Records() { return records_; }

 private:
  COwned records_;
  int lastId_ = 0;
};
