#pragma once
// The ":86:" field of a booking: German banks write it structured, a
// three-digit business transaction code followed by numbered fields, each
// opened by a separator (mostly "?", some banks another character: the one
// after the code) and two digits:
//   "?00" posting text, "?10" primanota, "?20"-"?29" and "?60"-"?63" the
//   purpose lines, "?30" the counterpart's bank, "?31" its account, "?32"
//   and "?33" its name, "?34" the text key supplement.
// Others write it as free text. In both the purpose may hold the SEPA
// keys: "EREF+" end-to-end id, "MREF+" mandate, "CRED+" creditor id,
// "SVWZ+" the purpose proper, and "KREF+", "ABWA+", "ABWE+" and a few more,
// which stay in the purpose as the bank wrote them.
//
// Line ends: in the structured form the lines are joined without a
// separator (the fields carry their own boundaries, and banks cut a line
// inside a field's word); purpose and name fields of 27 characters run on
// into the next without a blank, shorter ones end a word. In free text a
// line that fills the 65 characters runs on without a blank, a shorter one
// ends a word.

#include <string>

#include "import/reading/Mt940Blocks.h"

struct CMt940Purpose {
  std::string postingText;  // "?00", else the business transaction code
  std::string purpose;
  std::string counterpartName;
  std::string counterAccount;  // the IBAN, else bank and account "50010517/12345"
  std::string endToEndId;
  std::string mandateId;
  std::string creditorId;
};

CMt940Purpose ParseMt940Purpose(const CMt940Field& field);

// Whether the text has the form of an IBAN: two capital letters, two digits
// and 11 to 30 capital letters and digits.
bool HasIbanForm(std::string_view text);
