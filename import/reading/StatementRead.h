#pragma once
// What a reader of a structured bank statement (a CAMT document, a ZIP of
// them, an MT940 file) gives: the records of the file exactly as the lines
// of a CSV file become them, so that rules, mapping, the duplicate
// protection, the import screens and the transfer treat them alike.
//
// The readers fill, per record: fileNumber, lineNumber (the entry's number
// in the file, from 1), kind (kImportKindEntry for a booking,
// kImportKindBalance for an opening or closing balance), date (the booking
// date; for a balance its date), valueDate, amount (credits positive,
// debits negative; a balance signed as the bank states it), description
// (the purpose lines joined in order, without the counterpart's name),
// counterpartName, counterAccountText (the counterpart's IBAN or account),
// accountText (the IBAN, else the account, of the statement the record
// belongs to), postingText, endToEndId, mandateId, creditorId,
// bankReference, pending (the bank has not booked it yet), and readProblem
// with amountRead for an entry that cannot be taken as it stands (a
// foreign currency, an unreadable amount or date). They leave formatId,
// format, identity and occurrence alone: FinishStatementRecords sets them.

#include <string>
#include <vector>

#include "import/transfer/ImportRecord.h"

// The description of the balance records a statement reader makes: the
// balance at the start of the statement's first day, and at the end of its
// last. The balance rules made for the statement formats look for them.
inline constexpr const char* kStatementOpeningBalance = "Anfangssaldo";
inline constexpr const char* kStatementClosingBalance = "Schlusssaldo";

struct CStatementRead {
  CTmpFileImport::COwned records;
  // What was read, for the format list and the command line: "CAMT
  // camt.053.001.08", "MT940".
  std::string formatName;
  // The places that could not be read, in German, each naming the file and
  // the place ("Eintrag 3", "Zeile 41"); the records of the sound entries
  // are kept all the same.
  std::vector<std::string> problems;
  // What the debug log should learn of the reading (a member of an archive
  // that was skipped, and why); nothing the user needs to act on.
  std::vector<std::string> logLines;
};

// Completes the records a statement reader made: gives a dated record its
// month when the reader left it out, puts the counterpart's
// name in front of the purpose text, and gives each record its identity
// for the duplicate protection — the bank's reference where the file gives
// one (else a real end-to-end id together with date and amount), else what
// the bank wrote of the booking — and counts the records written alike. A
// booking whose bank reference the file repeats is kept once, booked rather
// than pending.
void FinishStatementRecords(CTmpFileImport::COwned& records);

// Of every account of the records the earliest opening and the latest
// closing balance stay, and of the balances between them those that open a
// month (one per account and month): the book keeps a balance only at the
// start of a month, so the others add nothing.
void KeepOuterBalances(CTmpFileImport::COwned& records);

// The identity of one record of a structured statement (see above).
std::string StatementIdentity(const CImportRecord& record);
