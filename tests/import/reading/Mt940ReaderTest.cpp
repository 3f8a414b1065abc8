/*
 * Checks the MT940 and MT942 statement reader. ReadMt940 takes raw bytes, a file name and a file
 * number, and returns a CStatementRead with the format name, the records in file order and the
 * problem texts. Each problem names the file and the line. LooksLikeMt940 decides from the bytes
 * alone whether they hold a statement. The lower layers are tested on their own: ParseMt940Entry
 * reads a ":61:" booking line, ParseMt940Balance a balance, and ParseMt940Purpose the subfields
 * and keys of a ":86:" purpose wrapped in a CMt940Field.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "import/ImportTestSupport.h"
#include "import/reading/Mt940Fields.h"
#include "import/reading/Mt940Purpose.h"
#include "import/reading/Mt940Reader.h"
#include "model/MonthMath.h"

namespace {

std::string Mt940File(const std::string& name) {
  // The file is opened in binary mode so that line ends and encoded bytes reach the reader
  // unchanged.
  std::ifstream in(std::string(PELLWICK_IMPORT_DATA) + "/mt940/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each input byte becomes one UTF-16 unit: the byte followed by a zero byte, after the
// little-endian byte order mark. The input must therefore be ASCII.
std::string Utf16LittleEndian(std::string_view ascii) {
  std::string bytes("\xFF\xFE");
  for (const char c : ascii) {
    bytes.push_back(c);
    bytes.push_back('\0');
  }
  return bytes;
}

// Maps a zero date to an empty string, so that records without a date compare against "" in the
// expectations.
std::string ScreenDate(const CDate& date) { return date.IsZero() ? "" : date.ToScreenText(); }

// One record as the reader must give it; texts left out are expected empty.
struct CWant {
  // The members are filled by position in the braced lists below, so those lists depend on this
  // order. Texts left out at the end keep their empty defaults.
  int line = 0;
  int kind = kImportKindEntry;
  const char* date = "";
  const char* valueDate = "";
  long long cents = 0;
  const char* description = "";
  const char* counterpartName = "";
  const char* counterAccount = "";
  const char* postingText = "";
  const char* endToEndId = "";
  const char* mandateId = "";
  const char* creditorId = "";
  const char* bankReference = "";
};

// Besides the listed fields, every record must come from file number 7 and have its monthId
// derived from its date, or 0 without one. It must be read in full, without a problem, and not be
// pending. It must carry the given account text, a non-empty identity and an occurrence of at
// least 1.
void ExpectRecords(const CStatementRead& read, const char* account, const std::vector<CWant>& wanted) {
  ASSERT_EQ(read.records.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const CImportRecord& record = *read.records[i];
    const CWant& want = wanted[i];
    SCOPED_TRACE("Zeile " + std::to_string(want.line));
    EXPECT_EQ(record.lineNumber, want.line);
    EXPECT_EQ(record.fileNumber, 7);
    EXPECT_EQ(record.kind, want.kind);
    EXPECT_EQ(ScreenDate(record.date), want.date);
    EXPECT_EQ(record.monthId, record.date.IsZero() ? 0 : MonthIdOfDate(record.date));
    EXPECT_EQ(ScreenDate(record.valueDate), want.valueDate);
    EXPECT_EQ(Cents(record.amount), want.cents);
    EXPECT_TRUE(record.amountRead);
    EXPECT_EQ(record.readProblem, "");
    EXPECT_FALSE(record.pending);
    EXPECT_EQ(record.description, want.description);
    EXPECT_EQ(record.counterpartName, want.counterpartName);
    EXPECT_EQ(record.counterAccountText, want.counterAccount);
    EXPECT_EQ(record.accountText, account);
    EXPECT_EQ(record.postingText, want.postingText);
    EXPECT_EQ(record.endToEndId, want.endToEndId);
    EXPECT_EQ(record.mandateId, want.mandateId);
    EXPECT_EQ(record.creditorId, want.creditorId);
    EXPECT_EQ(record.bankReference, want.bankReference);
    EXPECT_FALSE(record.identity.empty());
    EXPECT_GE(record.occurrence, 1);
  }
}

CWant Balance(int line, const char* date, long long cents, const char* description) {
  // Designated initialisers leave valueDate and all purpose texts empty, as a balance has none of
  // them.
  return {.line = line, .kind = kImportKindBalance, .date = date, .cents = cents, .description = description};
}

// Structured ":86:" cut at 65 characters inside words, field markers and
// an IBAN; a direct debit, a salary valued before and booked after New
// Year, the direct debit's return ("RD") in the next statement. An opening
// balance opens the day after the one it names; of the balances between
// the statements only one that opens a month stays.
TEST(Mt940Reader, SavingsBankStatementsWithStructuredPurposeCutAcrossLines) {
  const CStatementRead read = ReadMt940(Mt940File("sparkasse.sta"), "sparkasse.sta", 7);
  EXPECT_EQ(read.formatName, "MT940");
  // The streamed message is evaluated only when the expectation fails, so front() is called only
  // on a non-empty list.
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  ExpectRecords(read, "50050201/0123456789",
                {Balance(4, "29.12.2023", 150000, "Anfangssaldo"),
                 {5, kImportKindEntry, "29.12.2023", "29.12.2023", -4550,
                  "Stadtwerke Neustadt GmbH Abschlag Strom Dezember 2023 Vertrag 12345", "Stadtwerke Neustadt GmbH",
                  "DE44500502010987654321", "FOLGELASTSCHRIFT", "SW-2023-12-4711", "M0815", "DE98ZZZ09999999999",
                  "POS20231229001"},
                 {10, kImportKindEntry, "02.01.2024", "29.12.2023", 250000, "Muster Maschinenbau AG Gehalt Dezember 2023",
                  "Muster Maschinenbau AG", "DE89370400440532013000", "GUTSCHRIFT", "LOHN-2023-12", "", "",
                  "POS20231229002"},
                 {20, kImportKindEntry, "05.01.2024", "05.01.2024", 4550,
                  "Stadtwerke Neustadt GmbH Abschlag Strom Dezember 2023 Vertrag 12345 Rueckgabe Widerspruch",
                  "Stadtwerke Neustadt GmbH", "DE44500502010987654321", "RUECKLASTSCHRIFT", "SW-2023-12-4711", "M0815",
                  "DE98ZZZ09999999999", "POS20240105001"},
                 {25, kImportKindEntry, "08.01.2024", "08.01.2024", 1200, "Max Mustermann Erstattung Porto",
                  "Max Mustermann", "50010517/0648489890", "GUTSCHRIFT"},
                 Balance(28, "08.01.2024", 401200, "Schlusssaldo")});
}

// One "?" field a line, the purpose cut at the 27 characters of a field,
// a credit valued after New Year for a booking before it, intermediate
// balances, and free text over a full and a short line.
TEST(Mt940Reader, CooperativeBankStatementsWithFieldLinesAndFreeText) {
  const CStatementRead read = ReadMt940(Mt940File("volksbank.sta"), "volksbank.sta", 7);
  EXPECT_EQ(read.formatName, "MT940");
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  ExpectRecords(
      read, "DE02760695590001234567",
      {Balance(4, "02.12.2023", 10000, "Anfangssaldo"),
       {5, kImportKindEntry, "27.12.2023", "27.12.2023", -1999,
        "BUCHHANDLUNG LESEGLUECK Kartenzahlung Buchhandlung am 27.12.2023", "BUCHHANDLUNG LESEGLUECK", "",
        "KARTENZAHLUNG", "2023122712345678", "", "", "9912271234567"},
       {11, kImportKindEntry, "29.12.2023", "02.01.2024", 5000, "Oma Erna Geschenk", "Oma Erna",
        "DE12760695590009876543", "UEBERWEISUNGSGUTSCHRIFT", "NOTPROVIDED"},
       Balance(17, "31.12.2023", 13001, "Schlusssaldo"),
       {23, kImportKindEntry, "03.01.2024", "03.01.2024", -1250,
        "Kontofuehrungsentgelt Dezember 2023 laut Preis- und Leistungsverzeichnis Abrechnung 4. Quartal", "", "",
        "NCHG"},
       Balance(27, "03.01.2024", 11751, "Schlusssaldo")});
}

// The day's turnover of an interim report is booked turnover: a booking,
// not a pending one; the report has no balances and needs none.
TEST(Mt940Reader, InterimReportInSwiftEnvelope) {
  const std::string bytes = Mt940File("tagesumsatz.mta");
  // Recognition must see through the envelope before the reader is called, and the reader names
  // the format MT942.
  EXPECT_TRUE(LooksLikeMt940(bytes));
  const CStatementRead read = ReadMt940(bytes, "tagesumsatz.mta", 7);
  EXPECT_EQ(read.formatName, "MT942");
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  ExpectRecords(read, "DE02760695590001234567",
                {{9, kImportKindEntry, "15.01.2024", "15.01.2024", -3000, "Hausverwaltung Nord Rechnung 2024-001",
                  "Hausverwaltung Nord", "DE75512108001245126199", "ONLINE-UEBERWEISUNG", "", "", "",
                  "IB240115000017"}});
}

// The bank counts the widths of fields and lines in characters: a field
// of 24 and a line of 60 characters with umlauts end a word, however many
// bytes they take in UTF-8.
TEST(Mt940Reader, WindowsCodePageUmlautsAndDebitBalances) {
  const std::string bytes = Mt940File("umlaute_cp1252.sta");
  // The fixture is in a single-byte code page. Its texts must come out as UTF-8, and its debit
  // balances as negative amounts, -2500 and -3590 cents.
  EXPECT_TRUE(LooksLikeMt940(bytes));
  const CStatementRead read = ReadMt940(bytes, "umlaute_cp1252.sta", 7);
  ExpectRecords(read, "50050201/0123456789",
                {Balance(4, "02.02.2024", -2500, "Anfangssaldo"),
                 {5, kImportKindEntry, "05.02.2024", "05.02.2024", -890, "Müller & Söhne Bank Gebühr für Überziehung",
                  "Müller & Söhne Bank", "", "GEBÜHREN"},
                 {7, kImportKindEntry, "06.02.2024", "06.02.2024", -100, "Gebühr für Überzüge Mai 2024", "", "",
                  "GEBÜHREN"},
                 {9, kImportKindEntry, "07.02.2024", "07.02.2024", -100,
                  "Überweisung für die Gärtnerei Blümel in Köln vom Februar Rechnung 17", "", "", "NMSC"},
                 Balance(12, "07.02.2024", -3590, "Schlusssaldo")});
}

// Sound bookings around the damaged ones are kept; each damage is named
// with the file and the line, the damaged bookings stay as records with
// their reason.
TEST(Mt940Reader, DamagedBookingsAndMissingClosingBalance) {
  const CStatementRead read = ReadMt940(Mt940File("beschaedigt.sta"), "beschaedigt.sta", 7);
  EXPECT_EQ(read.problems,
            (std::vector<std::string>{
                "Importdatei beschaedigt.sta, Zeile 7: Das Datum \"31.02.2024\" ist ungültig.",
                "Importdatei beschaedigt.sta, Zeile 9: Der Betrag \"12.50\" ist ungültig.",
                "Importdatei beschaedigt.sta, Zeile 11: Die Umsatzzeile \":61:Unsinn\" ist nicht lesbar.",
                "Importdatei beschaedigt.sta, Zeile 16: Dem Kontoauszug fehlt der Schlusssaldo (:62F:)."}));
  struct CDamage {
    int line;
    const char* date;
    long long cents;
    bool amountRead;
    bool damaged;
  };
  const std::vector<CDamage> wanted{{4, "02.02.2024", 10000, true, false}, {5, "01.02.2024", -1000, true, false},
                                    {7, "", -500, true, true},            {9, "03.02.2024", 0, false, true},
                                    {11, "", 0, false, true},             {12, "04.02.2024", 2000, true, false},
                                    {14, "04.02.2024", 9250, true, false},
                                    {19, "06.02.2024", -250, true, false}};
  ASSERT_EQ(read.records.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const CImportRecord& record = *read.records[i];
    SCOPED_TRACE("Zeile " + std::to_string(wanted[i].line));
    EXPECT_EQ(record.lineNumber, wanted[i].line);
    EXPECT_EQ(ScreenDate(record.date), wanted[i].date);
    EXPECT_EQ(Cents(record.amount), wanted[i].cents);
    EXPECT_EQ(record.amountRead, wanted[i].amountRead);
    EXPECT_EQ(record.readProblem.empty(), !wanted[i].damaged);
  }
  EXPECT_EQ(read.records[2]->description, "Kino");
}

TEST(Mt940Reader, ForeignCurrencyStatementMarksItsRecords) {
  // The opening balance, the booking and the closing balance all name USD.
  const CStatementRead read = ReadMt940(
      ":20:X\r\n:25:DE02760695590001234567\r\n:60F:C240101USD10,00\r\n:61:240102D1,00NTRFNONREF\r\n"
      ":86:Kaffee\r\n:62F:C240102USD9,00\r\n-\r\n",
      "usd.sta", 7);
  ASSERT_EQ(read.records.size(), 3u);
  for (const auto& record : read.records) EXPECT_EQ(record->readProblem, "Der Betrag lautet auf USD, nicht auf Euro.");
  EXPECT_EQ(read.problems, (std::vector<std::string>{"Importdatei usd.sta, Zeile 1: Der Kontoauszug lautet auf USD; "
                                                     "übernommen werden nur Beträge in Euro."}));
}

// A reference the file gives to two different bookings identifies
// neither; the same booking in two overlapping statements keeps it and
// comes once.
TEST(Mt940Reader, BankReferenceOnlyWhereItIdentifiesOneBooking) {
  // Statement A gives the reference SAME to two different bookings and R3 to one. Statement B
  // repeats the R3 booking.
  const CStatementRead read = ReadMt940(
      ":20:A\n:25:DE02760695590001234567\n:60F:C240101EUR0,\n:61:240102D1,00NTRFNONREF//SAME\n"
      ":61:240102D2,00NTRFNONREF//SAME\n:61:240103D3,00NTRFNONREF//R3\n:62F:D240103EUR6,\n-\n"
      ":20:B\n:25:DE02760695590001234567\n:60F:D240102EUR3,\n:61:240103D3,00NTRFNONREF//R3\n:62F:D240103EUR6,\n-\n",
      "ref.sta", 7);
  std::vector<std::string> references;
  for (const auto& record : read.records)
    if (record->kind == kImportKindEntry) references.push_back(record->bankReference);
  // Only three bookings are collected, so the repeated R3 booking of statement B is not emitted a
  // second time. The two SAME bookings lose their reference.
  EXPECT_EQ(references, (std::vector<std::string>{"", "", "R3"}));
  EXPECT_EQ(std::count_if(read.records.begin(), read.records.end(),
                          [](const auto& record) { return record->identity == "3:REF:R3"; }),
            1);
}

// The details on the line after a ":61:" are the purpose of a booking
// without ":86:"; UTF-8 stays as it is; a statement whose "-" is missing ends at the next ":20:".
TEST(Mt940Reader, SupplementaryDetailsAndStatementsWithoutDash) {
  // Statement A gives 4 records (opening balance, two bookings, closing balance) and B gives 2, so
  // there are 6. records[3] is A's closing balance with account 1/2. records[4] is B's opening
  // balance with 1/3. For the second booking, the ":86:" text wins over the DETAILS line.
  const CStatementRead read = ReadMt940(
      ":20:A\n:25:1/2\n:60F:C240101EUR0,\n:61:240102D1,00NMSCNONREF\nKARTE 4711 TANKSTELLE\n"
      ":61:240102D2,00NMSCNONREF\nDETAILS\n:86:Zeitschrift für Gärtner\n:62F:D240102EUR3,\n"
      ":20:B\n:25:1/3\n:60F:C240101EUR0,\n:62F:C240101EUR0,\n",
      "x.sta", 7);
  EXPECT_TRUE(read.problems.empty());
  ASSERT_EQ(read.records.size(), 6u);
  EXPECT_EQ(read.records[1]->description, "KARTE 4711 TANKSTELLE");
  EXPECT_EQ(read.records[2]->description, "Zeitschrift für Gärtner");
  EXPECT_EQ(read.records[3]->accountText, "1/2");
  EXPECT_EQ(read.records[4]->accountText, "1/3");
}

TEST(Mt940Reader, BytesWithoutStatementGiveOneProblem) {
  // Empty input, delimited text and two binary bytes each give no records and the same single
  // problem. "\0\1" needs its explicit length because it starts with a NUL byte.
  for (const std::string& bytes : {std::string(), std::string("Datum;Betrag\n01.01.2024;5,00\n"), std::string("\0\1", 2)}) {
    const CStatementRead read = ReadMt940(bytes, "x.csv", 1);
    EXPECT_TRUE(read.records.empty());
    EXPECT_EQ(read.problems, std::vector<std::string>{"In der Importdatei x.csv steht kein Kontoauszug im Format MT940."});
  }
}

TEST(Mt940Recognition, TagBlocksAreMt940AndOtherTextIsNot) {
  // The smallest accepted block has ":20:", ":25:" and a ":61:" line. In the cases below, a
  // ":60F:" line in place of ":61:" also suffices, but ":20:" alone, ":20:" with ":25:", or ":20:"
  // with ":61:" and no ":25:" do not. A leading byte order mark with blank lines, a block envelope
  // and UTF-16 are accepted. Text before the first tag, a leading blank and NUL bytes are
  // rejected.
  const std::string minimal = ":20:X\r\n:25:1/2\r\n:61:240102D1,00NTRF\r\n";
  // sizeof counts the terminating NUL, hence the minus one. The embedded NUL bytes survive because
  // the length is passed explicitly.
  static constexpr char kWithNulBytes[] = ":20:X\n:25:1\n\0\0\0\0:61:\n";
  const struct {
    std::string bytes;
    bool mt940;
  } cases[] = {
      {Mt940File("sparkasse.sta"), true},
      {Mt940File("volksbank.sta"), true},
      {Mt940File("beschaedigt.sta"), true},
      {minimal, true},
      {"\xEF\xBB\xBF\r\n\r\n" + minimal, true},
      {"{1:F01BANK}{2:O940}{4:\r\n" + minimal + "-}\r\n", true},
      {":20:X\r\n:25:1/2\r\n:60F:C240101EUR1,\r\n", true},
      {Utf16LittleEndian(minimal), true},
      {"", false},
      {":20:X\r\n", false},
      {":20:X\r\n:25:1/2\r\n", false},
      {":20:X\r\n:61:240102D1,00NTRF\r\n", false},
      {"Buchungstag;Betrag\r\n" + minimal, false},
      {" :20:X\n:25:1\n:61:2401\n", false},
      {std::string(kWithNulBytes, sizeof kWithNulBytes - 1), false},
  };
  for (const auto& test : cases) {
    // Traces only the first 40 bytes, so that whole fixture files are not printed on a failure.
    SCOPED_TRACE(test.bytes.substr(0, 40));
    EXPECT_EQ(LooksLikeMt940(test.bytes), test.mt940);
  }
}

TEST(Mt940Fields, BookingLines) {
  // The value date opens the line, and an optional booking date of month and day follows. A
  // booking date earlier in the year moves to the next year: 231229 with 0102 gives 02.01.2024.
  // 240102 with 1229 gives 29.12.2023. Without a booking date, the value date is used. RD yields a
  // positive amount and RC a negative one. "7," reads as 700 cents. The reference after "//" loses
  // trailing blanks, and NONREF is dropped.
  const struct {
    const char* line;
    const char* valueDate;
    const char* bookingDate;
    long long cents;
    const char* type;
    const char* bankReference;
    const char* problem;
  } cases[] = {
      {"2312290102CR2500,00NTRFNONREF//POS1", "29.12.2023", "02.01.2024", 250000, "NTRF", "POS1", ""},
      {"2401021229C50,00N051NONREF", "02.01.2024", "29.12.2023", 5000, "N051", "", ""},
      {"240615D12,5NMSCKREF//NONREF", "15.06.2024", "15.06.2024", -1250, "NMSC", "", ""},
      {"2406150615RD7,NRTI//R 17 ", "15.06.2024", "15.06.2024", 700, "NRTI", "R 17", ""},
      {"2406150615RC7,00NRTI", "15.06.2024", "15.06.2024", -700, "NRTI", "", ""},
      {"2402290229D1,00", "29.02.2024", "29.02.2024", -100, "", "", ""},
      {"2302290228D1,00NTRF", "", "", -100, "NTRF", "", "Das Datum \"29.02.2023\" ist ungültig."},
      {"2406150631D1,00NTRF", "15.06.2024", "", -100, "NTRF", "", "Das Datum \"31.06.2024\" ist ungültig."},
      {"24061D1,00NTRF", "", "", -100, "NTRF", "", "Das Datum \"24061\" ist ungültig."},
      {"240615X1,00NTRF", "15.06.2024", "15.06.2024", 0, "NTRF", "",
       "Das Kennzeichen für Soll oder Haben fehlt."},
      {"240615D1,0,0NTRF", "15.06.2024", "15.06.2024", 0, "NTRF", "", "Der Betrag \"1,0,0\" ist ungültig."},
      {"240615DNTRF", "15.06.2024", "15.06.2024", 0, "NTRF", "", "In der Zeile steht kein Betrag."},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.line);
    const CMt940Entry entry = ParseMt940Entry(test.line);
    EXPECT_EQ(ScreenDate(entry.valueDate), test.valueDate);
    EXPECT_EQ(ScreenDate(entry.bookingDate), test.bookingDate);
    EXPECT_EQ(Cents(entry.amount), test.cents);
    // amountRead is derived from a non-zero expected amount, which holds here because no readable
    // amount in these cases is zero.
    EXPECT_EQ(entry.amountRead, test.cents != 0);
    EXPECT_EQ(entry.transactionType, test.type);
    EXPECT_EQ(entry.bankReference, test.bankReference);
    EXPECT_EQ(entry.problem, test.problem);
  }
}

TEST(Mt940Fields, Balances) {
  // A debit balance is negative, and "0," is a readable zero amount.
  EXPECT_EQ(Cents(ParseMt940Balance("D240131EUR1234,56").amount), -123456);
  EXPECT_EQ(ParseMt940Balance("C240131EUR0,").currency, "EUR");
  // A missing marker, an impossible date, a two-letter currency, a missing amount and a thousands
  // point each give the same message quoting the input.
  for (const char* bad : {"", "X240131EUR1,00", "C240231EUR1,00", "C240131EU1,00", "C240131EUR", "C240131EUR1.000,00"})
    EXPECT_EQ(ParseMt940Balance(bad).problem, "Der Saldo \"" + std::string(bad) + "\" ist nicht lesbar.");
}

CMt940Purpose PurposeOf(const std::vector<std::string_view>& lines) {
  // Wraps the given lines in a field tagged "86" for ParseMt940Purpose.
  CMt940Field field{"86", lines, 1};
  return ParseMt940Purpose(field);
}

TEST(Mt940Purpose, StructuredSeparatorsKeysAndFreeText) {
  // Each case gives the raw lines and the expected purpose, counterparty name, counter account,
  // posting text and end-to-end id. Mandate and creditor ids are not compared here.
  const struct {
    std::vector<std::string_view> lines;
    const char* purpose;
    const char* name;
    const char* account;
    const char* posting;
    const char* endToEnd;
  } cases[] = {
      // Another separator than "?", taken from after the code.
      {{"166#00GUTSCHRIFT#20Miete#21Januar#32Vermieter#31DE89370400440532013000"}, "Miete Januar", "Vermieter",
       "DE89370400440532013000", "GUTSCHRIFT", ""},
      // No "?00": the business transaction code is the posting text; a
      // name of 27 characters runs on into "?33".
      {{"835?20Zinsen?32Genossenschaftsbank Mittelh?33essen eG"}, "Zinsen", "Genossenschaftsbank Mittelhessen eG",
       "", "835", ""},
      // Purpose fields in the order of their codes; "?60" after "?29".
      {{"166?00UEBERWEISUNG?60Teil drei?21Teil zwei?20Teil eins"}, "Teil eins Teil zwei Teil drei", "", "",
       "UEBERWEISUNG", ""},
      // Keys without their own field stay as written after the purpose;
      // an empty value and NONREF are dropped.
      {{"105?20EREF+E1?21KREF+NONREF?22SVWZ+Beitrag?23ABWA+Tochter Anna?24MREF+"}, "Beitrag ABWA+Tochter Anna", "", "",
       "105", "E1"},
      // Free text with keys after blanks; text before the first key stays.
      {{"Lastschrift EREF+X-1 SVWZ+Versicherung 2024"}, "Lastschrift Versicherung 2024", "", "", "", "X-1"},
      // A slash after three digits that opens no second field is text.
      {{"123/45 Stueck Schrauben"}, "123/45 Stueck Schrauben", "", "", "", ""},
      // An IBAN given only as a key.
      {{"Miete IBAN+DE89370400440532013000 BIC+COBADEFFXXX"}, "Miete", "", "DE89370400440532013000", "", ""},
  };
  for (const auto& test : cases) {
    // Traces the first line, which tells the cases apart.
    SCOPED_TRACE(test.lines.front());
    const CMt940Purpose purpose = PurposeOf(test.lines);
    EXPECT_EQ(purpose.purpose, test.purpose);
    EXPECT_EQ(purpose.counterpartName, test.name);
    EXPECT_EQ(purpose.counterAccount, test.account);
    EXPECT_EQ(purpose.postingText, test.posting);
    EXPECT_EQ(purpose.endToEndId, test.endToEnd);
  }
}

}  // namespace
