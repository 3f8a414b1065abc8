// Bank files that once lost bookings or read wrong values: amounts no
// number can hold, a quote never closed, points that group no thousands, a
// date where an amount stands, a balance rule without identifying text,
// and UTF-16 text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "import/ImportFormat.h"
#include "import/ImportTexts.h"
#include "import/reading/ImportFileParser.h"
#include "import/recognition/FormatAnalysis.h"
#include "storage/StrFormat.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryDirectory.h"
#include "tests/import/ImportTestSupport.h"
#include "tests/import/recognition/RecognitionTestSupport.h"

namespace {

using ::testing::IsEmpty;

// Rounds to whole cents so that amounts read as doubles compare exactly; e.g. -6.5 * 100 gives
// -650.
long long Cents(double amount) { return std::llround(amount * 100.0); }

// Keeps file order, so index 4 is the fifth record of that kind; the pointers are only valid while
// `records` lives.
std::vector<const CImportRecord*> RecordsOfKind(const CTmpFileImport::COwned& records, int kind) {
  std::vector<const CImportRecord*> found;
  for (const auto& record : records)
    if (record->kind == kind) found.push_back(record.get());
  return found;
}

// Ten bookings of a current account, with `cell` as the amount of the fifth.
std::string StatementWithAmount(const std::string& cell) {
  std::string text = "Buchungstag;Verwendungszweck;Betrag\n";
  for (int day = 1; day <= 10; ++day) {
    // Each other day gets a negative amount with a decimal comma, e.g. day 6 gives "-6,50".
    const std::string amount = day == 5 ? cell : StrFormat("-%d,50", day);
    text += StrFormat("%02d.03.2024;Einkauf Nummer %d im Frischmarkt;%s\n", day, day, amount);
  }
  return text;
}

// `messages_` captures messages raised while a test runs; `table_` and `format_` are filled by
// RecogniseAndRead.
class BadBankFileTest : public ::testing::Test {
 protected:
  // Recognises the text and reads it with the format found.
  CTmpFileImport::COwned RecogniseAndRead(const std::string& text) {
    table_.ReadText(text, ';');
    CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
    // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
    // that returns a value.
    EXPECT_EQ(analysis.Recognise(table_, format_), 1);
    // Parses with the format that recognition has just filled in.
    return CImportFileParser(table_, format_, 1).Parse();
  }

  CScriptedMessages messages_;
  CCsvTable table_;
  CImportFormatData format_;
};

TEST_F(BadBankFileTest, AmountsNoNumberHoldsAreKeptAsDamagedBookingsAndNoBookingTurnsIntoABalance) {
  // Not-a-number and infinity spellings, exponent forms, a doubled sign, commas or points in no
  // valid grouping, and a date: every one must be rejected as an amount.
  for (const std::string cell : {"NaN", "nan", "inf", "1e308", "1e309", "--5", "1,2,3", "1.2.3,4", "01.03.2024"}) {
    const CTmpFileImport::COwned records = RecogniseAndRead(StatementWithAmount(cell));
    const std::vector<const CImportRecord*> bookings = RecordsOfKind(records, kImportKindEntry);
    // The damaged fifth booking is kept, not dropped, so all ten remain.
    ASSERT_EQ(bookings.size(), 10u) << cell;
    EXPECT_EQ(bookings[4]->lineNumber, 6) << cell;
    // A rejected amount reads as zero, and its reason has the cell text formatted in.
    EXPECT_EQ(bookings[4]->amount, 0.0) << cell;
    EXPECT_EQ(bookings[4]->readProblem, StrFormat(kTextBadAmount, cell)) << cell;
    // Day 6 still reads "-6,50" as -650 cents, so the bad cell neither shifted nor spoiled the
    // following line.
    EXPECT_EQ(Cents(bookings[5]->amount), -650) << cell;
    // Without a balance text no booking line is a balance.
    EXPECT_THAT(RecordsOfKind(records, kImportKindBalance), IsEmpty()) << cell;
  }
  // Bad amounts are reported on the record only, never as messages.
  EXPECT_THAT(messages_.Texts(), IsEmpty());
}

TEST_F(BadBankFileTest, PlusSignedAmountIsAnAmount) {
  const CTmpFileImport::COwned records = RecogniseAndRead(StatementWithAmount("+5,00"));
  const std::vector<const CImportRecord*> bookings = RecordsOfKind(records, kImportKindEntry);
  ASSERT_EQ(bookings.size(), 10u);
  // The leading plus is accepted: 5.00 gives 500 cents, with no problem recorded.
  EXPECT_EQ(Cents(bookings[4]->amount), 500);
  EXPECT_EQ(bookings[4]->readProblem, "");
}

TEST_F(BadBankFileTest, QuoteNeverClosedKeepsItsBookingAndTheLinesAfterIt) {
  // Read with SimpleFormat directly, without recognition.
  const CTmpFileImport::COwned records = ParseText(
      "Datum;Text;Betrag\n"
      "01.03.2024;Miete;-750,00\n"
      "02.03.2024;\"Strom März;-85,00\n"
      "03.03.2024;Gehalt;2.480,15\n",
      SimpleFormat());
  const std::vector<const CImportRecord*> bookings = RecordsOfKind(records, kImportKindEntry);
  // The quote before "Strom März" never closes, yet it does not swallow the next line: three
  // bookings remain.
  ASSERT_EQ(bookings.size(), 3u);
  EXPECT_EQ(bookings[1]->description, "Strom März");
  EXPECT_EQ(Cents(bookings[1]->amount), -8500);
  EXPECT_EQ(bookings[1]->readProblem, kTextUnclosedQuote);
  // The point groups thousands here: "2.480,15" is 2480.15, i.e. 248015 cents.
  EXPECT_EQ(Cents(bookings[2]->amount), 248015);
  EXPECT_EQ(bookings[2]->readProblem, "");
}

TEST_F(BadBankFileTest, FieldTooManyIsKeptWithoutItsShiftedAmountButATrailingSeparatorIsNoField) {
  // "Kauf Baumarkt; Garten" holds an unquoted separator, giving four fields; the Gehalt line only
  // ends in a separator.
  const CTmpFileImport::COwned records = ParseText(
      "Datum;Text;Betrag\n"
      "01.03.2024;Miete;-750,00\n"
      "02.03.2024;Kauf Baumarkt; Garten;-42,99\n"
      "03.03.2024;Gehalt;2.480,15;\n"
      "04.03.2024;Strom;-85,00\n",
      SimpleFormat());
  const std::vector<const CImportRecord*> bookings = RecordsOfKind(records, kImportKindEntry);
  ASSERT_EQ(bookings.size(), 4u);
  // With a field too many the amount would come from a shifted cell, so it reads as zero; the
  // reason is built from the counts 4 and 3.
  EXPECT_EQ(bookings[1]->amount, 0.0);
  EXPECT_EQ(bookings[1]->readProblem, StrFormat(kTextTooManyFields, 4, 3));
  // A trailing separator alone adds no field, so this line reads normally.
  EXPECT_EQ(Cents(bookings[2]->amount), 248015);
  EXPECT_EQ(bookings[2]->readProblem, "");
}

TEST_F(BadBankFileTest, PeriodDatesAboveTheHeaderAreNoBalances) {
  // This file has period lines with dates above its header; only the line carrying the balance
  // text may become a balance.
  const CCsvTable table = ReadBankFile("erkennung_girokonto.csv");
  CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
  ASSERT_EQ(analysis.Recognise(table, format_), 1);
  const CTmpFileImport::COwned records = CImportFileParser(table, format_, 1).Parse();
  const std::vector<const CImportRecord*> balances = RecordsOfKind(records, kImportKindBalance);
  ASSERT_EQ(balances.size(), 1u);
  EXPECT_EQ(balances[0]->description, "Kontostand vom 31.03.2024:");
  // 2345.67 read as 234567 cents.
  EXPECT_EQ(Cents(balances[0]->amount), 234567);
}

TEST_F(BadBankFileTest, Utf16WithByteOrderMarkReadsAsUtf8InEitherByteOrder) {
  // CRLF line ends, umlauts, ß and a character outside the Basic Multilingual Plane, which UTF-16
  // stores as two surrogate units.
  const std::u16string text = u"Datum;Text;Betrag\r\n01.05.2024;Grüße an Müller 😀;-1,00\r\n";
  CTemporaryDirectory folder;
  for (const bool bigEndian : {false, true}) {
    // The byte order mark tells the reader the order: FE FF for big endian, FF FE for little
    // endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
      // Each 16-bit unit is split into its high and low byte and written in the announced order;
      // surrogate halves are written as separate units.
      const char high = static_cast<char>(unit >> 8);
      const char low = static_cast<char>(unit & 0xFF);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    folder.Write("utf16.csv", bytes);
    CCsvTable table;
    // The reader must detect the mark and convert the text, since the description is compared as
    // UTF-8.
    ASSERT_EQ(table.Read(folder.File("utf16.csv"), ';'), ECsvRead::Ok) << bigEndian;
    const CTmpFileImport::COwned records = ParseTable(table, SimpleFormat());
    const std::vector<const CImportRecord*> bookings = RecordsOfKind(records, kImportKindEntry);
    ASSERT_EQ(bookings.size(), 1u);
    EXPECT_EQ(bookings[0]->description, "Grüße an Müller 😀");
    EXPECT_EQ(Cents(bookings[0]->amount), -100);
  }
}

}  // namespace
