#pragma once
// Reading CAMT bank statements: an ISO 20022 camt.052 account report or
// camt.053 statement (see CamtDocument.h), or a ZIP archive of them as
// savings banks deliver the day's and the month's statements.
//
// Of an archive every member is read in name order; a member that is no
// CAMT document is skipped with a line for the debug log, and a damaged or
// cut-off member, one packed suspiciously tightly, or the members past the
// archive's limit of unpacked bytes are named in the problems, while the
// sound members are kept. A booking several members report (the day's report
// and the month's statement) is kept once, the booked form before the
// pending one.
//
// Of every account only the outer balances of the file are kept: the
// opening balance of its earliest statement and the closing balance of its
// latest; the ones between follow from them and the bookings.

#include <string>
#include <string_view>

#include "import/reading/StatementRead.h"

// Whether the bytes are a CAMT document, or a ZIP archive holding one.
bool LooksLikeCamt(std::string_view bytes);

// Reads the file's bytes; `fileName` names it in the messages. The records
// are finished (FinishStatementRecords) and numbered in file order.
CStatementRead ReadCamt(std::string_view bytes, const std::string& fileName, int fileNumber);
