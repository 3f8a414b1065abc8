/*
 * Checks the IBAN helpers on typical statement input. NormalizedIban strips spaces and uppercases
 * a sound IBAN, and it gives an empty string for a wrong check digit, a wrong length or a missing
 * country. IbanInText picks a valid IBAN out of surrounding text. GermanIbanHoldsAccount matches a
 * German IBAN against a "bank code/account" text, and IbanRefusal gives a message only for a
 * non-blank text with wrong digits.
 */
#include "accounting/Iban.h"

#include <gtest/gtest.h>

TEST(IbanTest, NormalizesSoundIbansAndRefusesSlips) {
  struct Case {
    const char* text;
    const char* normalized;
  } const cases[] = {
      {"DE89 3704 0044 0532 0130 00", "DE89370400440532013000"},
      {"de89370400440532013000", "DE89370400440532013000"},
      {"AT61 1904 3002 3457 3201", "AT611904300234573201"},
      {"NL91 ABNA 0417 1643 00", "NL91ABNA0417164300"},
      {"DE88 3704 0044 0532 0130 00", ""},     // one check digit off
      {"DE89 3704 0044 0532 0130 0", ""},      // a digit short
      {"DE89 3704 0044 0532 0130 000", ""},    // a digit too many for a German IBAN
      {"3704 0044 0532 0130 00", ""},          // no country
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizedIban(c.text), c.normalized) << c.text;
}

TEST(IbanTest, FindsTheIbanInsideTheTextOfAStatementLine) {
  struct Case {
    const char* text;
    const char* iban;
  } const cases[] = {
      {"Konto: DE89 3704 0044 0532 0130 00 Girokonto", "DE89370400440532013000"},
      {"\"Kontonummer:\";\"DE89370400440532013000 / Girokonto\"", "DE89370400440532013000"},
      {"DE89370400440532013000", "DE89370400440532013000"},
      {"Kontonummer 0532013000 BLZ 37040044", ""},
      {"DE88 3704 0044 0532 0130 00", ""},
  };
  // A bank code and account number alone are not an IBAN, and an IBAN with a wrong check digit is
  // not reported.
  for (const Case& c : cases) EXPECT_EQ(IbanInText(c.text), c.iban) << c.text;
}

TEST(IbanTest, AGermanIbanHoldsTheBankCodeAndAccountOfAStatement) {
  const char* iban = "DE89 3704 0044 0532 0130 00";
  struct Case {
    const char* text;
    bool holds;
  } const cases[] = {
      {"37040044/0532013000", true},
      {"37040044/532013000EUR", true},  // without leading zeros, the currency after it
      {" 37040044/532013000", true},
      {"37040044/532013001", false},
      {"37040045/532013000", false},
      {"3704004/532013000", false},
      {"37040044-532013000", false},
      {"", false},
  };
  // Leading zeros of the account may be left out and text may follow it, but the separator must be
  // "/" and the bank code must have all its digits.
  for (const Case& c : cases) EXPECT_EQ(GermanIbanHoldsAccount(iban, c.text), c.holds) << c.text;
  // An Austrian IBAN does not match, even against its own bank code and account.
  EXPECT_FALSE(GermanIbanHoldsAccount("AT61 1904 3002 3457 3201", "19043002/234573201"));
}

TEST(IbanTest, OnlyAnIbanWithWrongDigitsIsRefused) {
  // Empty or blank input gives no refusal.
  EXPECT_EQ(IbanRefusal(""), "");
  EXPECT_EQ(IbanRefusal("  "), "");
  EXPECT_EQ(IbanRefusal("DE89 3704 0044 0532 0130 00"), "");
  EXPECT_NE(IbanRefusal("DE88 3704 0044 0532 0130 00").find("ist keine gültige IBAN"), std::string::npos);
}
