/*
 * Checks that delimited bank export files become import records. Fixture files and inline text are
 * read into a CCsvTable with the format's separator and parsed by ParseTable or ParseText under a
 * CImportFormatData. OfKind then splits the records into bookings, balances and account
 * information, and each group is compared field by field. The fixture-based tests drive
 * CImportFiles, which accepts single files or a whole folder, matches each file to a format and
 * appends its records to a shared CTmpFileImport. Reports about unusable files are collected by
 * CScriptedMessages and compared as texts in the order they were issued.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/reading/ImportFiles.h"
#include "import/transfer/ImportRecord.h"
#include "import/ImportTestSupport.h"
#include "model/MonthMath.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryDirectory.h"

namespace {

// Fixture paths are built from the PELLWICK_IMPORT_DATA macro, so the build must define it as the
// directory holding the test files.
std::string ImportDataFile(const std::string& name) { return std::string(PELLWICK_IMPORT_DATA) + "/" + name; }

// One expected record. An empty date string stands for a record without a date, and cents is
// compared against Cents(record.amount).
struct CExpected {
  int line;
  const char* date;  // screen form; "" for none
  long long cents;
  const char* description;
  const char* account;
  const char* counterAccount;
};

// Compares records with expectations pairwise and in order, so the records must come in file
// order. The size is asserted first so that a length mismatch stops the test before either vector
// is indexed out of range. Every record compared here must also have an empty readProblem, so
// damaged lines need their own checks.
void ExpectRecords(const std::vector<const CImportRecord*>& records, const std::vector<CExpected>& expected) {
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CImportRecord& record = *records[i];
    const CExpected& want = expected[i];
    // Tags each failure with the expected file line so that a mismatch inside a long list can be
    // found.
    SCOPED_TRACE("line " + std::to_string(want.line));
    EXPECT_EQ(record.lineNumber, want.line);
    EXPECT_EQ(record.HasDate() ? record.date.ToScreenText() : "", want.date);
    EXPECT_EQ(Cents(record.amount), want.cents);
    EXPECT_EQ(record.description, want.description);
    EXPECT_EQ(record.accountText, want.account);
    EXPECT_EQ(record.counterAccountText, want.counterAccount);
    EXPECT_EQ(record.readProblem, "");
  }
}

// A failed read is only a non-fatal expectation, so parsing still runs and the record checks
// report as well.
CTmpFileImport::COwned ParseFixture(const std::string& name, const CImportFormatData& format) {
  CCsvTable table;
  EXPECT_EQ(table.Read(ImportDataFile(name), format.Seperator), ECsvRead::Ok);
  return ParseTable(table, format);
}

TEST(ImportParse, SignedAmountWithHeaderBlockAndOpeningBalance) {
  const CImportFormatData format = SignedAmountFormat();
  const CTmpFileImport::COwned records = ParseFixture("girokonto_vorzeichen.csv", format);
  // Six records in total: one account information record, four bookings and one balance, matching
  // the checks that follow.
  ASSERT_EQ(records.size(), 6u);
  // Account information first, then the bookings, then the balance.
  EXPECT_EQ(records[0]->kind, kImportKindAccountInfo);
  EXPECT_EQ(records[0]->description, "DE12 3456 7890 1234 5678 90");
  EXPECT_EQ(records[0]->lineNumber, 2);
  // Under this format the bookings leave accountText empty and carry the counterparty account in
  // counterAccountText.
  ExpectRecords(OfKind(records, kImportKindEntry),
                {{7, "04.03.2024", -4500, "Stadtwerke Neustadt Abschlag Strom März", "", "DE98 7654"},
                 {8, "15.03.2024", 234567, "Arbeitgeber GmbH Gehalt März", "", "DE11 2222"},
                 {9, "20.03.2024", -1999, "Buchhandlung Rechnung 4711", "", "DE22 3333"},
                 {10, "28.03.2024", -75000, "Vermieter Miete April", "", "DE33 4444"}});
  ExpectRecords(OfKind(records, kImportKindBalance), {{4, "01.03.2024", 123456, "Alter Kontostand:", "", ""}});
  EXPECT_EQ(records[1]->monthId, MonthIdOfDate(CDate::FromYmd(2024, 3, 4)));
  EXPECT_EQ(records[1]->format, &format);
  EXPECT_EQ(records[1]->formatId, 1);
  EXPECT_EQ(records[1]->checkState, kCheckUndetermined);
}

TEST(ImportParse, SeparateDebitAndCreditColumns) {
  // Amounts come out signed even though the file keeps them in separate columns, and this fixture
  // yields no balance records.
  const CTmpFileImport::COwned records = ParseFixture("soll_haben.csv", DebitCreditFormat());
  EXPECT_TRUE(OfKind(records, kImportKindBalance).empty());
  ExpectRecords(OfKind(records, kImportKindEntry),
                {{2, "02.01.2024", -380, "Bäckerei Korn", "1234567", ""},
                 {3, "05.01.2024", 12000, "Erstattung Krankenkasse", "1234567", ""},
                 {4, "10.01.2024", 123, "Zinsgutschrift", "1234567", ""},
                 {5, "31.01.2024", -495, "Kontoführung", "1234567", ""}});
}

TEST(ImportParse, AmountWithSignColumnAndClosingBalance) {
  const CTmpFileImport::COwned records = ParseFixture("betrag_sh.csv", SignColumnFormat());
  ExpectRecords(OfKind(records, kImportKindEntry),
                {{2, "03.02.2024", -2999, "Lastschrift Telefon", "", ""},
                 {3, "14.02.2024", 5000, "Gutschrift Rückzahlung", "", ""},
                 {4, "20.02.2024", -110000, "Dauerauftrag Sparen", "", ""}});
  ExpectRecords(OfKind(records, kImportKindBalance), {{5, "29.02.2024", -192001, "Endsaldo", "", ""}});
}

TEST(ImportParse, QuotedPurposeOverSeveralLinesAndWithTheSeparator) {
  // A separator and a quoted word inside a quoted purpose cell stay part of the description
  // instead of splitting the cell.
  const CTmpFileImport::COwned records = ParseFixture("mehrzeilig.csv", SimpleFormat());
  ExpectRecords(OfKind(records, kImportKindEntry),
                {{2, "01.04.2024", -1234, "SEPA-Lastschrift Mandat 12345; Gläubiger-ID DE00ZZZ", "", ""},
                 {3, "02.04.2024", -500, "Kaufhaus \"Zum Löwen\"; Filiale 7", "", ""},
                 {4, "03.04.2024", 100, "Rest", "", ""}});
}

// The same row is written once in a single-byte encoding and once as UTF-8 with a byte order mark.
// Both files must yield the identical UTF-8 description, so the reader has to tell the encodings
// apart per file. The CRLF line ends must not leak into the amount either.
TEST(ImportParse, Windows1252AndUtf8WithByteOrderMarkReadTheSame) {
  CTemporaryDirectory dir;
  // The string literals are split so that a hex escape does not absorb the letters after it, since
  // a hex escape takes every following hex digit.
  dir.Write("ansi.csv", "Datum;Text;Betrag\r\n01.05.2024;Gr\xFC\xDF" "e an M\xFCller \x84" "B\xE4ren\x93;-1,00\r\n");
  dir.Write("utf8.csv", "\xEF\xBB\xBF" "Datum;Text;Betrag\r\n01.05.2024;Grüße an Müller „Bären“;-1,00\r\n");
  for (const char* name : {"ansi.csv", "utf8.csv"}) {
    CCsvTable table;
    ASSERT_EQ(table.Read(dir.File(name), ';'), ECsvRead::Ok);
    ExpectRecords(OfKind(ParseTable(table, SimpleFormat()), kImportKindEntry),
                  {{2, "01.05.2024", -100, "Grüße an Müller „Bären“", "", ""}});
  }
}

TEST(ImportParse, AFormatWithoutBalanceColumnsReadsNoBalances) {
  CImportFormatData format = SimpleFormat();
  // PflichtBeschreibung is cleared before the text is parsed. Both lines become records, and none
  // of them is a balance.
  format.PflichtBeschreibung = 0;
  const CTmpFileImport::COwned records = ParseText("01.01.2024;a;1,00\n02.01.2024;b;2,00\n", format);
  EXPECT_EQ(records.size(), 2u);
  EXPECT_TRUE(OfKind(records, kImportKindBalance).empty());
}

TEST(ImportParse, ImpossibleDatesAndAmountsAreKeptWithTheirReason) {
  const CTmpFileImport::COwned records = ParseText(
      "Buchungstag;Verwendungszweck;Betrag\n"
      "31.02.2024;Miete;-500,00\n"
      "01.03.2024;Strom;12,5,0\n"
      "02.03.2024;Wasser;1.2.3,4\n"
      "Kontostand vom 01.03.2024;;99,00\n"
      "03.03.2024;Gas;-20,00\n",
      SimpleFormat());
  const std::vector<const CImportRecord*> bookings = OfKind(records, kImportKindEntry);
  ASSERT_EQ(bookings.size(), 4u);
  EXPECT_EQ(bookings[0]->lineNumber, 2);
  // 31.02.2024 does not exist, so the date stays unset and monthId stays 0. The amount -500,00 is
  // still read as -50000 cents.
  EXPECT_FALSE(bookings[0]->HasDate());
  EXPECT_EQ(bookings[0]->monthId, 0);
  EXPECT_EQ(Cents(bookings[0]->amount), -50000);
  EXPECT_EQ(bookings[0]->readProblem, "Das Datum \"31.02.2024\" ist ungültig.");
  // An amount with two commas or with several points is not read partially: it stays 0.0, and the
  // reason quotes the cell.
  EXPECT_EQ(bookings[1]->amount, 0.0);
  EXPECT_EQ(bookings[1]->readProblem, "Der Betrag \"12,5,0\" ist ungültig.");
  EXPECT_EQ(bookings[2]->amount, 0.0);
  EXPECT_EQ(bookings[2]->readProblem, "Der Betrag \"1.2.3,4\" ist ungültig.");
  EXPECT_EQ(bookings[3]->lineNumber, 6);
  EXPECT_EQ(bookings[3]->readProblem, "");
}

// A booking with an empty purpose or payee, or without an amount, never
// vanishes; an impossible date never turns the line into a balance.
TEST(ImportParse, NoBookingLineIsDroppedOrZeroed) {
  CImportFormatData format = SimpleFormat();
  // Column 4 holds the counterparty, which ends up in counterAccountText.
  format.SpaltenNrZielkonto = 4;
  const CTmpFileImport::COwned records = ParseText(
      "Buchungstag;Verwendungszweck;Betrag;Auftraggeber\n"
      "01.03.2024;;150,00;Max Muster\n"
      "02.03.2024;Kontofuehrung;;\n"
      "03.03.2024;Miete;-500,00;Becker\n",
      format);
  const std::vector<const CImportRecord*> bookings = OfKind(records, kImportKindEntry);
  ASSERT_EQ(bookings.size(), 3u);
  // An empty purpose cell does not drop the line, and its amount and counterparty are kept.
  EXPECT_EQ(Cents(bookings[0]->amount), 15000);
  EXPECT_EQ(bookings[0]->readProblem, "");
  EXPECT_EQ(bookings[0]->counterAccountText, "Max Muster");
  // amountRead tells a missing amount apart from a zero one, and the reason is stored with the
  // record.
  EXPECT_FALSE(bookings[1]->amountRead);
  EXPECT_EQ(bookings[1]->readProblem, "In der Zeile steht kein Betrag.");
  EXPECT_TRUE(bookings[2]->amountRead);

  // A running balance column whose line test takes every line: the damaged
  // booking stays a booking.
  CImportFormatData withBalance = SimpleFormat();
  // Column 4 becomes a running balance, with PflichtKontostandHaben set.
  withBalance.SpaltenNrKontostandHaben = 4;
  withBalance.PflichtKontostandHaben = 1;
  const CTmpFileImport::COwned damaged =
      ParseText("31.02.2024;Miete;-500,00;1.000,00\n01.03.2024;Gas;-20,00;980,00\n", withBalance);
  const std::vector<const CImportRecord*> lines = OfKind(damaged, kImportKindEntry);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->readProblem, "Das Datum \"31.02.2024\" ist ungültig.");
  for (const CImportRecord* balance : OfKind(damaged, kImportKindBalance)) EXPECT_NE(balance->lineNumber, 1);
}

// The purpose text joins the filled cells of the further text columns after
// the purpose columns; what is no column number is passed over.
TEST(ImportParse, ThePurposeJoinsTheFurtherTextColumns) {
  CImportFormatData format = SimpleFormat();
  // In "5 x 4 0" only 5 and 4 count: x is no number and 0 names no column. The given order is
  // kept, so column 5 comes before column 4.
  format.sWeitereTextspalten = "5 x 4 0";
  const CTmpFileImport::COwned records = ParseText(
      "01.03.2024;Miete Maerz;-500,00;Becker;Dauerauftrag\n"
      "02.03.2024;;150,00;Max Muster;Gutschrift\n"
      "03.03.2024;Kontofuehrung;-4,90;;\n",
      format);
  const std::vector<const CImportRecord*> bookings = OfKind(records, kImportKindEntry);
  ASSERT_EQ(bookings.size(), 3u);
  EXPECT_EQ(bookings[0]->description, "Miete Maerz Dauerauftrag Becker");
  EXPECT_EQ(bookings[0]->OlderKeyText(), "Miete Maerz");
  EXPECT_EQ(bookings[1]->description, "Gutschrift Max Muster");
  EXPECT_EQ(bookings[1]->OlderKeyText(), "");
  EXPECT_EQ(bookings[2]->description, "Kontofuehrung");
  EXPECT_EQ(format.FurtherTextColumns(), (std::vector<int>{5, 4}));
}

TEST(ImportParse, CreditAndDebitInOneLineIsNamed) {
  // The single line has two amounts, 5,00 and 7,00. It still gives exactly one record, with -500
  // cents and a reason naming both kinds of amount.
  const CTmpFileImport::COwned records = ParseText("1;01.01.2024;x;5,00;7,00\n", DebitCreditFormat());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Cents(records[0]->amount), -500);
  EXPECT_EQ(records[0]->readProblem, "Die Zeile enthält sowohl einen Haben- als auch einen Soll-Betrag.");
}

// Fixture for the CImportFiles tests: a temporary directory for the input files and scripted
// messages that collect every report text.
class ImportFilesTest : public ::testing::Test {
 protected:
  // Builds a list holding one format copied from SimpleFormat and tied to a file extension. Its
  // name, Einfach, appears in the message about a file without bookings.
  CImportFormat FormatsFor(const std::string& extension) {
    CImportFormat formats;
    CImportFormatData& format = formats.New();
    format.CopySettingsFrom(SimpleFormat());
    format.Bezeichnung = "Einfach";
    format.AutoReadInPath = 1;
    format.DateiEndungGleich = 1;
    format.DateiEndung = extension;
    return formats;
  }

  CTemporaryDirectory dir_;
  CScriptedMessages messages_;
};

// b.csv is written before a.csv, yet file numbers and record order follow the names. c.txt has
// another extension and sub.csv is a directory, so AddFolder counts 2.
TEST_F(ImportFilesTest, AFolderIsReadInNameOrderWithTheFormatsOfTheNames) {
  dir_.Write("b.csv", "01.02.2024;zwei;2,00\n");
  dir_.Write("a.csv", "01.01.2024;eins;1,00\n");
  dir_.Write("c.txt", "01.03.2024;drei;3,00\n");
  std::filesystem::create_directory(dir_.Path() / "sub.csv");
  const CImportFormat formats = FormatsFor("csv");
  CImportFiles files;
  EXPECT_EQ(files.AddFolder(dir_.Path().string(), formats), 2);
  CTmpFileImport records;
  std::vector<std::pair<int, int>> parsed;
  // The callback receives each file and the index of its first record in the shared
  // CTmpFileImport. File 1 starts at 0 and file 2 at 1, because file 1 added one record.
  files.ApplyFormats(formats, records, [&](const CImportFile& file, int first) {
    parsed.emplace_back(file.Number(), first);
  });
  EXPECT_EQ(parsed, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
  ASSERT_EQ(records.Count(), 2);
  EXPECT_EQ(records.At(0)->description, "eins");
  // Record ids start at 1 while At() counts from 0, and each record keeps the number of its file.
  EXPECT_EQ(records.At(0)->id, 1);
  EXPECT_EQ(records.At(1)->description, "zwei");
  EXPECT_EQ(records.At(1)->fileNumber, 2);
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(ImportFilesTest, GarbledFilesAreReportedAndReadNothing) {
  dir_.Write("leer.csv", "");
  // The length 13 is given explicitly because the literal contains NUL bytes, which would
  // otherwise end the string at the first byte.
  dir_.Write("junk.csv", std::string("\x00\x01\x02\xFF\xFE\x00garbage", 13));
  dir_.Write("kopf.csv", "Buchungstag;Verwendungszweck;Betrag\r\n");
  CImportFiles files;
  // An empty path returns nullptr without a message, since the expected list has no entry for it.
  EXPECT_EQ(files.Add("", ';'), nullptr);
  EXPECT_EQ(files.Add(dir_.File("fehlt.csv"), ';'), nullptr);
  EXPECT_EQ(files.Add(dir_.File("leer.csv"), ';'), nullptr);
  EXPECT_EQ(files.Add(dir_.File("junk.csv"), ';'), nullptr);
  // The four rejected inputs leave the count at 0, so the first accepted file still gets number 1.
  EXPECT_EQ(files.Count(), 0);
  CImportFile* headers = files.Add(dir_.File("kopf.csv"), ';');
  ASSERT_NE(headers, nullptr);
  EXPECT_EQ(headers->Number(), 1);
  CTmpFileImport records;
  // A file holding only a header line is accepted by Add but yields no bookings. ApplyFormats then
  // reports it by file name and format name.
  files.ApplyFormats(FormatsFor("csv"), records);
  EXPECT_EQ(records.Count(), 0);
  // Messages come in call order. Missing, empty and non-text files are named by full path, while
  // the file without bookings is named only by its name.
  EXPECT_EQ(messages_.Texts(),
            (std::vector<std::string>{
                "Importdatei " + dir_.File("fehlt.csv") + " wurde nicht gefunden !",
                "Die Importdatei " + dir_.File("leer.csv") + " ist leer.",
                "Die Importdatei " + dir_.File("junk.csv") + " ist keine Textdatei und wurde nicht eingelesen.",
                "In der Importdatei kopf.csv wurden mit dem Format Einfach keine Buchungen gefunden."}));
}

}  // namespace
