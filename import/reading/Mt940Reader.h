#pragma once
// MT940 account statements and MT942 interim reports, as German banks
// export them (".sta", ".mta", ".txt"), read into the records a CSV line
// becomes (see StatementRead.h).
//
// Per statement (":20:" up to "-"): ":25:" gives the account of all its
// records (the IBAN, else the account as written, "50010517/1234567890");
// ":60F:"/":60M:" and ":62F:"/":62M:" become balance records
// ("Anfangssaldo", "Schlusssaldo"); every ":61:" a booking, completed by
// the ":86:" after it. A record's line number is the line of its tag, so a
// message and the records screen name the same place. The booking date is
// the record's date, the value date its valueDate; an MT942 report's
// bookings are booked turnover of the day and are read as bookings, not as
// pending ones. A bank reference ("//" on the ":61:" line) that the file
// gives to two different bookings identifies neither and is dropped.
//
// Damage: a ":61:" that cannot be read whole stays a record with its
// reason (amountRead false when its amount or its mark is unreadable), an
// unreadable balance is left out, a statement in another currency than
// EUR marks its records, and a statement without its closing balance is
// named; each of these adds a problem naming the file and the line.

#include <string>
#include <string_view>

#include "import/reading/StatementRead.h"

// Whether the bytes are an MT940 or MT942 file: after a byte order mark,
// blank lines and a SWIFT header, the first line is the ":20:" tag, and an
// account ":25:" follows with a balance, a booking or an interim report's
// floor limit or date. Looks at the first 64 KiB only; any bytes are safe.
bool LooksLikeMt940(std::string_view bytes);

// The records and problems of the file's bytes in any of the encodings of
// TextDecoding.h; the fileName is used in the problems only. Never fails:
// bytes without a statement give no records and one problem. The format
// name is "MT940", or "MT942" when every statement is an interim report.
CStatementRead ReadMt940(std::string_view bytes, const std::string& fileName, int fileNumber);
