#pragma once
// Texts taken from what a bank line says, for the user to start from: the
// description a booking is transferred under and the identifying text of a
// rule made from it. Bank purpose texts carry card numbers, references and
// dates that differ from one booking to the next; what stays the same is
// the other side's name, so both texts are built from the words without
// digits.

#include <cstddef>
#include <string>
#include <string_view>

class CImportRecord;

// The longest run of consecutive words of text of which none holds a
// digit, exactly as it stands in text (so a text containing it contains
// the run); the first of equally long runs. Empty when every word holds a
// digit.
std::string_view WordsWithoutNumbers(std::string_view text);

// The description a booking starts with on the transfer screen: the
// counterpart's name when the file has a counter account column holding a
// name, else the purpose's words without numbers, else the purpose text;
// at most maxChars characters.
std::string SuggestedTransferText(const CImportRecord& record, std::size_t maxChars);

// The identifying text of a rule made from the record: the purpose's words
// without numbers (else the purpose text), at most maxChars characters. It
// stays a part of the purpose text, so the rule finds its record and the
// other bookings of the same counterpart.
std::string SuggestedRuleText(const CImportRecord& record, std::size_t maxChars);
