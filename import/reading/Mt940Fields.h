#pragma once
// The fields of an MT940 or MT942 statement that hold a date and an amount:
// the booking line (":61:") and the balances (":60F:", ":62F:" and their
// interim forms). Dates are written YYMMDD, amounts with a decimal comma
// and without a sign; a mark "C"/"D" says credit or debit.

#include <string>
#include <string_view>

#include "storage/Date.h"

// One booking line: ":61:" value date, optional booking date MMDD, mark
// ("C", "D", or the reversals "RC", "RD"), an optional third letter of the
// currency, the amount, the transaction type (one letter and three
// characters), the customer's reference and after "//" the bank's; the
// supplementary details stand on the line after it.
struct CMt940Entry {
  CDate valueDate;    // the zero date when unreadable
  CDate bookingDate;  // the value date when the line gives none; zero when unreadable
  double amount = 0.0;  // credits positive, debits negative, a reversal turns the sign
  bool amountRead = false;
  std::string transactionType;  // "NTRF", "N051", ...
  std::string customerReference;
  std::string bankReference;
  // Why the line could not be read whole, in German; empty when it was.
  std::string problem;
};

// Reads the text of a ":61:" field after its tag (the first line only).
// Whatever can be read is filled even when another part is damaged.
CMt940Entry ParseMt940Entry(std::string_view line);

// One balance: mark, date YYMMDD, currency, amount ("C240131EUR1234,56").
struct CMt940Balance {
  CDate date;
  std::string currency;
  double amount = 0.0;  // signed: a debit balance is negative
  // Why the balance could not be read, in German; empty when it was.
  std::string problem;
};

CMt940Balance ParseMt940Balance(std::string_view text);

// The date of six digits YYMMDD; the zero date for any other text and for
// a day that does not exist.
CDate Mt940Date(std::string_view digits);
