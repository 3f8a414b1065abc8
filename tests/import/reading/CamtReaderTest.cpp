// The CAMT reader on statements written after the published layouts of
// camt.053 (versions 02, 04, 08) and camt.052, on ZIP archives of them, and
// on damaged and crafted input.
#include "import/reading/CamtReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "import/reading/ZipArchive.h"
#include "tests/import/CamtTestSupport.h"

namespace {

// The account every expected record must carry. It is also the account of the day reports built in
// the archive tests.
constexpr const char* kOwnIban = "DE44500105175407324931";

// Reads the whole file in binary from the camt folder under the build-supplied data path. A
// missing file leaves the stream failed, so the iterator range is empty and the result is "".
std::string DataFile(const std::string& name) {
  std::ifstream in(std::string(PELLWICK_IMPORT_DATA) + "/camt/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Always reads as file number 1, and passes the name on so that problems name the file.
CStatementRead ReadData(const std::string& name) { return ReadCamt(DataFile(name), name, 1); }

// Ends each text with a newline, so an empty list gives "" and a single problem compares as one
// line.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += text + '\n';
  return joined;
}

// What a record says, in one line for the table of expectations.
struct CExpected {
  // In the tables below, kind 6 marks the opening and closing balances and kind 3 a booking.
  int kind;
  const char* date;
  double amount;
  const char* description;
  const char* counterAccount;
  const char* bankReference;
};

// Records are compared in order, and the line number must be the position plus one. Every record
// also has to carry the own IBAN, file number 1, a positive month id and a non-empty identity.
void ExpectRecords(const CStatementRead& read, const std::vector<CExpected>& expected) {
  // ASSERT keeps the indexing below within the records; the problems are printed to explain a
  // wrong count.
  ASSERT_EQ(read.records.size(), expected.size()) << Joined(read.problems);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const CImportRecord& record = *read.records[i];
    EXPECT_EQ(record.kind, expected[i].kind);
    EXPECT_EQ(record.date.ToScreenText(), expected[i].date);
    EXPECT_DOUBLE_EQ(record.amount, expected[i].amount);
    EXPECT_EQ(record.description, expected[i].description);
    EXPECT_EQ(record.counterAccountText, expected[i].counterAccount);
    EXPECT_EQ(record.bankReference, expected[i].bankReference);
    EXPECT_EQ(record.accountText, kOwnIban);
    EXPECT_EQ(record.fileNumber, 1);
    EXPECT_EQ(record.lineNumber, static_cast<int>(i) + 1);
    EXPECT_GT(record.monthId, 0);
    EXPECT_FALSE(record.identity.empty());
  }
}

// Both balances come first, then the entries in file order. A batch that lists its amounts yields
// one record per transaction, numbered "/1" and "/2" after the entry reference.
TEST(CamtReaderTest, MarchStatementOfVersion02) {
  const CStatementRead read = ReadData("camt053_v02_maerz.xml");
  EXPECT_EQ(read.formatName, "CAMT camt.053.001.02");
  ExpectRecords(read, {
      {6, "01.03.2026", 1000.00, "Anfangssaldo", "", ""},
      {6, "31.03.2026", 3281.90, "Schlusssaldo", "", ""},
      {3, "02.03.2026", 2500.00, "Muster Werkzeugbau GmbH Lohn/Gehalt Maerz 2026 Personalnr. 4711",
       "DE75512108001245126199", "2026030200001"},
      {3, "05.03.2026", -89.90, "Stadtwerke Beispielstadt Abschlag Strom Maerz", "DE02300209000106531065",
       "2026030500002"},
      // A batch listing its transactions with their amounts: one record each.
      {3, "10.03.2026", -100.00, "Vermieter Hansen Miete Garage", "DE27100777770209299700", "2026031000003/1"},
      {3, "10.03.2026", -50.00, "Sportverein Blau-Weiss e.V. Beitrag Maerz", "", "2026031000003/2"},
      // A returned direct debit comes back as a credit; the counterpart is
      // the creditor, since the debtor is the account itself.
      {3, "12.03.2026", 89.90, "Stadtwerke Beispielstadt Abschlag Strom Maerz", "DE02300209000106531065",
       "2026031200004"},
      {3, "15.03.2026", 0.00, "Example Software Inc. Software-Abo", "", "2026031500005"},
      // The structured creditor reference stands for the purpose.
      {3, "20.03.2026", -45.00, "Versandhaus Nord RF18539007547034", "DE89200400000628808800", "2026032000006"},
  });
  // Indexes follow the expected table: 2 is the salary and 3 the direct debit.
  const CImportRecord& salary = *read.records[2];
  EXPECT_EQ(salary.counterpartName, "Muster Werkzeugbau GmbH");
  EXPECT_EQ(salary.endToEndId, "LOHN-2026-03");
  EXPECT_EQ(salary.postingText, "GUTSCHR. UEBERWEISUNG");
  EXPECT_EQ(salary.valueDate.ToScreenText(), "02.03.2026");
  const CImportRecord& debit = *read.records[3];
  EXPECT_EQ(debit.mandateId, "MANDAT-77881");
  EXPECT_EQ(debit.creditorId, "DE98ZZZ09999999999");
  EXPECT_EQ(read.records[6]->postingText, "Storno RUECKLASTSCHRIFT");

  // Index 7 is the eighth record, since the two balances count, hence "Eintrag 8" in the problem.
  // Its amount is not read and stays 0.00, while the value date is still taken.
  const CImportRecord& foreign = *read.records[7];
  EXPECT_FALSE(foreign.amountRead);
  EXPECT_EQ(foreign.readProblem, "Der Betrag ist in USD angegeben, nicht in Euro.");
  EXPECT_EQ(foreign.valueDate.ToScreenText(), "16.03.2026");
  EXPECT_EQ(Joined(read.problems),
            "camt053_v02_maerz.xml, Eintrag 8: Der Betrag ist in USD angegeben, nicht in Euro.\n");
  // No entry of a camt.053 statement is pending, and only the foreign-currency entry has a read
  // problem.
  for (const auto& record : read.records) {
    EXPECT_FALSE(record->pending);
    if (record.get() != &foreign) {
      EXPECT_TRUE(record->readProblem.empty()) << record->description;
    }
  }
}

TEST(CamtReaderTest, FebruaryStatementOfVersion04) {
  const CStatementRead read = ReadData("camt053_v04_februar.xml");
  EXPECT_EQ(read.formatName, "CAMT camt.053.001.04");
  ExpectRecords(read, {
      {6, "01.02.2026", 1200.00, "Anfangssaldo", "", ""},
      {6, "28.02.2026", 1000.00, "Schlusssaldo", "", ""},
      {3, "03.02.2026", -140.00, "Kfz-Versicherung Sued AG Beitrag 2026 Vertrag 55-1234", "DE37700500000002099991",
       "2026020300011"},
      // A batch without the amounts of its transactions stays one record.
      {3, "14.02.2026", -60.00, "SAMMEL-LASTSCHRIFT", "", "2026021400012"},
  });
  // This entry's posting text comes out as three codes joined by slashes.
  EXPECT_EQ(read.records[2]->postingText, "PMNT/ICDT/ESCT");
  EXPECT_TRUE(read.problems.empty()) << Joined(read.problems);
}

// Each entry is added to the opening balance and the sum must match the closing one: 3281.90 -
// 75.50 + 60.00 - 15.00 = 3251.40.
TEST(CamtReaderTest, AprilStatementOfVersion08AddsUpToItsClosingBalance) {
  const CStatementRead read = ReadData("camt053_v08_april.xml");
  EXPECT_EQ(read.formatName, "CAMT camt.053.001.08");
  // The previous closing balance of 31 March is the balance the 1st of April
  // begins with.
  ExpectRecords(read, {
      {6, "01.04.2026", 3281.90, "Anfangssaldo", "", ""},
      {6, "30.04.2026", 3251.40, "Schlusssaldo", "", ""},
      {3, "06.04.2026", -75.50, "Telefon & Netz GmbH Rechnung April Kundennr. 998877", "DE12500105170648489890",
       "2026040600021"},
      {3, "20.04.2026", 60.00, "Max Muster Anteil Geschenk", "DE91100000000123456789", "2026042000022/1"},
      {3, "20.04.2026", -15.00, "Geschenkeladen Gebuehr", "", "2026042000022/2"},
  });
  EXPECT_EQ(read.records[2]->creditorId, "DE11ZZZ00000123456");
  EXPECT_EQ(read.records[2]->mandateId, "M-TEL-1");
  EXPECT_EQ(read.records[2]->postingText, "LASTSCHRIFT");
  double balance = read.records[0]->amount;
  for (std::size_t i = 2; i < read.records.size(); ++i) balance += read.records[i]->amount;
  // A tolerance is used because summing doubles need not hit the closing amount exactly.
  EXPECT_NEAR(balance, read.records[1]->amount, 0.001);
}

// A camt.052 day report can hold entries that are not booked yet; only the second one here is
// pending.
TEST(CamtReaderTest, DayReportKeepsItsPendingEntryPending) {
  const CStatementRead read = ReadData("camt052_v08_tag.xml");
  EXPECT_EQ(read.formatName, "CAMT camt.052.001.08");
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_FALSE(read.records[0]->pending);
  EXPECT_DOUBLE_EQ(read.records[0]->amount, -12.30);
  const CImportRecord& pending = *read.records[1];
  EXPECT_TRUE(pending.pending);
  // Not booked yet: the day it is valued for stands in for the booking day.
  EXPECT_EQ(pending.date.ToScreenText(), "22.04.2026");
  EXPECT_DOUBLE_EQ(pending.amount, -250.00);
  EXPECT_EQ(pending.description, "Reisebuero Sonne Anzahlung Reise");
}

// Recognition goes by content, not by the file name. A ZIP archive is recognised when a member is
// CAMT. A CSV text, a pain.001 document, an archive holding only a text file and the empty text
// are not.
TEST(CamtReaderTest, RecognisesCamtByItsContent) {
  for (const char* name :
       {"camt053_v02_maerz.xml", "camt053_v04_februar.xml", "camt053_v08_april.xml", "camt052_v08_tag.xml"})
    EXPECT_TRUE(LooksLikeCamt(DataFile(name))) << name;
  EXPECT_TRUE(LooksLikeCamt(TestZipArchive({{"a.xml", DataFile("camt052_v08_tag.xml")}})));
  EXPECT_FALSE(LooksLikeCamt("Datum;Text;Betrag\n01.04.2024;Miete;-750,00\n"));
  EXPECT_FALSE(LooksLikeCamt("<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.03\"/>"));
  EXPECT_FALSE(LooksLikeCamt(TestZipArchive({{"liesmich.txt", "kein Kontoauszug"}})));
  EXPECT_FALSE(LooksLikeCamt(""));
}

// Each document gives no records and a problem containing the listed part: camt.054 is named as a
// notification, version 01 of camt.053 as unsupported, and a wrong root element as no CAMT at all.
TEST(CamtReaderTest, WhatIsNotReadIsNamed) {
  struct CCase {
    std::string xml;
    const char* problem;
  };
  const CCase cases[] = {
      {"<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.08\"><x/></Document>",
       "f.xml ist eine Buchungsbenachrichtigung (camt.054)"},
      {"<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.01\"/>",
       "nicht unterstützten Format camt.053.001.01"},
      {"<?xml version=\"1.0\"?><Dokument xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"/>",
       "f.xml ist kein CAMT-Dokument"},
  };
  for (const CCase& test : cases) {
    const CStatementRead read = ReadCamt(test.xml, "f.xml", 1);
    EXPECT_TRUE(read.records.empty());
    EXPECT_NE(Joined(read.problems).find(test.problem), std::string::npos) << Joined(read.problems);
  }
}

TEST(CamtReaderTest, DamagedDocumentKeepsTheEntriesBeforeTheDamage) {
  const std::string whole = DataFile("camt053_v02_maerz.xml");
  // The cut falls inside the batch of 10 March, after its start but before its purpose.
  const std::size_t cut = whole.find("<Ustrd>Miete Garage");
  ASSERT_NE(cut, std::string::npos);
  // The second variant closes with a misnamed root element, so it stays damaged, and both variants
  // must give the same five records.
  for (const std::string& damaged : {whole.substr(0, cut), whole.substr(0, cut) + "</Stmt></Dokument>"}) {
    const CStatementRead read = ReadCamt(damaged, "maerz.xml", 1);
    // Both balances, salary and direct debit, and the batch cut off.
    ASSERT_EQ(read.records.size(), 5u);
    EXPECT_DOUBLE_EQ(read.records[3]->amount, -89.90);
    const CImportRecord& cutOff = *read.records[4];
    EXPECT_FALSE(cutOff.amountRead);
    // The entry cut off keeps its booking date but has no amount, and it is reported as entry 5.
    EXPECT_EQ(cutOff.readProblem, "Der Eintrag ist durch die Beschädigung der Datei unvollständig.");
    EXPECT_EQ(cutOff.date.ToScreenText(), "10.03.2026");
    const std::string problems = Joined(read.problems);
    EXPECT_NE(problems.find("Die Datei maerz.xml ist ab Zeile "), std::string::npos) << problems;
    EXPECT_NE(problems.find("Eintrag 5:"), std::string::npos) << problems;
  }
}

// Any document type declaration ends reading with exactly one problem and no records. This holds
// both for nested entities and for an external SYSTEM reference.
TEST(CamtReaderTest, DocumentTypeDeclarationsAreRefused) {
  const std::string head =
      "<?xml version=\"1.0\"?>\n";
  const std::string root = "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">&a;</Document>";
  // Each entity ten times the one before: a billion "lol" when expanded.
  std::string bomb = head + "<!DOCTYPE Document [<!ENTITY a0 \"lol\">";
  // Entities a1 to a9 each hold ten references to the one before, and the root refers to them
  // through "a", which stands for a9.
  for (int i = 1; i < 10; ++i) {
    bomb += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) bomb += "&a" + std::to_string(i - 1) + ";";
    bomb += "\">";
  }
  bomb += "<!ENTITY a \"&a9;\">]>" + root;
  // The external reference points at a local file path.
  const std::string external = head + "<!DOCTYPE Document SYSTEM \"file:///etc/passwd\">" + root;
  for (const std::string& xml : {bomb, external}) {
    const CStatementRead read = ReadCamt(xml, "boese.xml", 1);
    EXPECT_TRUE(read.records.empty());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0],
              "Die Datei boese.xml enthält eine Dokumenttypdeklaration (DOCTYPE); sie wird aus Sicherheitsgründen "
              "nicht gelesen.");
  }
}

// Builds a camt.052 for the own IBAN with an opening (OPBD) and a closing (CLBD) balance, both on
// the same day.
std::string DayReport(const std::string& day, const std::vector<CTestCamtEntry>& entries, const char* opening,
                      const char* closing) {
  return TestCamtDocument("camt.052.001.08", kOwnIban, {{"OPBD", day, opening}, {"CLBD", day, closing}}, entries);
}

// The members are given out of name order, with a text file between them. They are read by name,
// and a booking met in two day reports yields one record.
TEST(CamtReaderTest, ArchiveIsReadInNameOrderWithEachBookingOnce) {
  const CTestCamtEntry bread{"2026-05-04", "3.20", "DBIT", "R-0504-1", "Baeckerei Korn", "Brot"};
  CTestCamtEntry rent{"2026-05-05", "700.00", "DBIT", "R-0505-1", "Vermieter", "Miete Mai"};
  // The rent copy marked PDNG makes 4 May list the rent as pending, while 5 May lists it booked.
  CTestCamtEntry pendingRent = rent;
  pendingRent.status = "PDNG";
  const std::string archive = TestZipArchive({
      {"2026-05-05.xml", DayReport("2026-05-05", {bread, rent}, "996.80", "296.80")},
      {"liesmich.txt", "Ihre Umsätze als CAMT"},
      {"2026-05-04.xml", DayReport("2026-05-04", {bread, pendingRent}, "1000.00", "996.80")},
  });
  ASSERT_TRUE(LooksLikeCamt(archive));
  // File number 2 is passed on to every record, as the loop at the end checks.
  const CStatementRead read = ReadCamt(archive, "umsatz.zip", 2);
  EXPECT_EQ(read.formatName, "CAMT camt.052.001.08");
  EXPECT_TRUE(read.problems.empty()) << Joined(read.problems);
  // The skipped text member goes to the log, not to the problems.
  ASSERT_EQ(read.logLines.size(), 1u);
  EXPECT_EQ(read.logLines[0], "ZIP-Archiv umsatz.zip: liesmich.txt ist keine CAMT-Datei und wird übersprungen.");
  // The opening balance of the first day, bread once, the rent booked (the
  // day before it was pending), the closing balance of the last day.
  ASSERT_EQ(read.records.size(), 4u);
  EXPECT_EQ(read.records[0]->description, "Anfangssaldo");
  EXPECT_EQ(read.records[0]->date.ToScreenText(), "04.05.2026");
  EXPECT_EQ(read.records[1]->bankReference, "R-0504-1");
  EXPECT_EQ(read.records[2]->bankReference, "R-0505-1");
  EXPECT_FALSE(read.records[2]->pending);
  EXPECT_EQ(read.records[3]->description, "Schlusssaldo");
  EXPECT_DOUBLE_EQ(read.records[3]->amount, 296.80);
  for (const auto& record : read.records) EXPECT_EQ(record->fileNumber, 2);
}

TEST(CamtReaderTest, DamagedMemberIsNamedAndTheSoundOnesKept) {
  const CTestCamtEntry bread{"2026-05-04", "3.20", "DBIT", "R-0504-1", "Baeckerei Korn", "Brot"};
  // Forty copies of one booking, each given its own reference and purpose below.
  std::vector<CTestCamtEntry> many(40, bread);
  for (std::size_t i = 0; i < many.size(); ++i) {
    many[i].reference = "R-" + std::to_string(i * 7919);
    many[i].purpose = "Einkauf " + std::to_string(i * 104729);
  }
  const std::string second = DayReport("2026-05-05", many, "1", "2");
  std::string archive = TestZipArchive({{"a.xml", DayReport("2026-05-04", {bread}, "1", "2")}, {"b.xml", second}});
  // Spoil the packed data of the second member.
  const std::size_t member = archive.find("b.xml");
  ASSERT_NE(member, std::string::npos);
  // The forty bytes from 100 past the first occurrence of the member's name are each XORed with a
  // fixed nonzero mask, which changes every one of them.
  for (std::size_t i = member + 100; i < member + 140; ++i) archive[i] = static_cast<char>(archive[i] ^ 0x5A);
  const CStatementRead read = ReadCamt(archive, "umsatz.zip", 1);
  const std::string problems = Joined(read.problems);
  EXPECT_NE(problems.find("Die Datei b.xml im Archiv umsatz.zip ist "), std::string::npos) << problems;
  // The first day's balances and its booking.
  ASSERT_GE(read.records.size(), 3u);
  EXPECT_EQ(read.records[2]->bankReference, "R-0504-1");
}

// An archive short by its last 30 bytes is refused as a whole, with no records.
TEST(CamtReaderTest, CutArchiveAndTightlyPackedMemberAreRefused) {
  const std::string day = DayReport("2026-05-04", {{"2026-05-04", "3.20", "DBIT", "R1", "Korn", "Brot"}}, "1", "2");
  const std::string archive = TestZipArchive({{"a.xml", day}});
  const CStatementRead cut = ReadCamt(archive.substr(0, archive.size() - 30), "umsatz.zip", 1);
  EXPECT_TRUE(cut.records.empty());
  EXPECT_EQ(Joined(cut.problems),
            "Das ZIP-Archiv umsatz.zip ist beschädigt oder unvollständig und wurde nicht gelesen.\n");

  // The second member is 20 MiB (20971520 bytes) of blanks, which packs more than 200-fold. It is
  // refused, while a.xml still gives its three records.
  const std::string bomb = TestZipArchive({{"a.xml", day}, {"b.xml", std::string(20 * 1024 * 1024, ' ')}});
  const CStatementRead read = ReadCamt(bomb, "umsatz.zip", 1);
  EXPECT_EQ(read.records.size(), 3u);
  EXPECT_EQ(Joined(read.problems),
            "Die Datei b.xml im Archiv umsatz.zip ist mehr als 200-fach gepackt und wird aus Sicherheitsgründen nicht "
            "gelesen.\n");
}

}  // namespace
