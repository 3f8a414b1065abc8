#pragma once
// IBANs as users type them and banks print them: grouped by blanks, in
// either case. The check digits tell a typing slip from a real IBAN.

#include <string>
#include <string_view>

// The IBAN without blanks, in capitals, when the text is one with sound
// check digits; empty otherwise.
std::string NormalizedIban(std::string_view text);

// The first sound IBAN written in the text, grouped by blanks or not
// ("Konto DE89 3704 0044 0532 0130 00 Girokonto"), normalized; empty when
// the text holds none.
std::string IbanInText(std::string_view text);

// Whether the German IBAN holds the bank code and account number written
// as "BLZ/Konto" at the start of the text ("50050201/0123456789", the form
// of many MT940 statements): the IBAN's 8 digits after the check digits are
// the bank code, the 10 after them the account number with leading zeros.
bool GermanIbanHoldsAccount(std::string_view iban, std::string_view text);

// Why the text typed as an account's IBAN cannot be kept, in German; empty
// when it is empty or a sound IBAN.
std::string IbanRefusal(std::string_view text);
