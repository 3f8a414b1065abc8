// CAMT and MT940 statements through the import records screen's session
// over a real book: recognised without a format, read beside CSV files in
// folder mode, transferred, stored, and read again after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/ImportRecordsSession.h"
#include "import/reading/StatementFiles.h"
#include "import/rules/ImportRegel.h"
#include "import/transfer/MappingTestSupport.h"
#include "storage/StrFormat.h"
#include "tests/import/CamtTestSupport.h"

namespace {

constexpr const char* kIban = "DE44500105175407324931";

class CAssignNothing final : public ITransferConfirmation {
 public:
  bool Confirm(CImportRecord& record, int) override {
    asked.push_back(record.description);
    return false;
  }
  std::vector<std::string> asked;
};

class CamtImportSessionTest : public ImportBookFixture {
 protected:
  void SetUp() override {
    ImportBookFixture::SetUp();
    book_->Book().HauptKontoId = kGiro;
    // Every booking becomes an entry "Bank" without a question.
    AddRule(3, "", "Bank").UebernahmeDirekt = 1;
    AddCsvFormat();
    const std::filesystem::path folder = dir_.Path() / "auszuege";
    std::filesystem::create_directory(folder);
    folder_ = folder.string();
  }
  // Writes in binary mode so that the CRLF line ends of MT940 text and the bytes of ZIP archives
  // reach the file unchanged; a file of the same name is overwritten.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(std::filesystem::path(folder_) / name, std::ios::binary) << bytes;
  }
  // Stores the fixture's packet before dropping it, so the rule and CSV format added in SetUp are
  // in the book when the session is made on it.
  CImportRecordsSession& OpenSession() {
    packet_->Store();
    packet_.reset();
    session_ = std::make_unique<CImportRecordsSession>(*book_, dir_.Path().string());
    session_->SetFolderMode(true);
    session_->Settings().path = folder_;
    session_->Settings().showImported = 1;
    // In folder mode this reads every file under the folder set as path, which is why one call
    // brings in statements, archives and CSV files together.
    session_->ReadFiles();
    return *session_;
  }
  // The order matters: the session is closed and dropped before the book it was built on, because
  // it holds a reference to that book; Start then opens the book again as a new program start
  // would.
  void CloseAndRestart() {
    session_->Close();
    session_.reset();
    book_.reset();
    Start();
  }
  // The condition is pasted into the SQL text as it stands, so "1 = 1" counts every entry named
  // "Bank".
  int Entries(const std::string& condition) {
    return CountRows(StrFormat("select count(*) as n from Vorgang where Bezeichnung = 'Bank' and %s;", condition));
  }
  // A record still waits when it is neither imported nor skipped; the pointers stay valid only
  // while the session's packet lives.
  std::vector<const CImportRecord*> Open(CImportRecordsSession& session) {
    std::vector<const CImportRecord*> open;
    for (const auto& record : session.Packet().Records())
      if (record->assignment != kAssignmentImported && record->skip == 0) open.push_back(record.get());
    return open;
  }

  std::string folder_;
  CScriptedMessages messages_;
  std::unique_ptr<CImportRecordsSession> session_;
};

// The April statement, the day reports of 2 and 3 April in a ZIP archive
// (one with a booking still pending) and a CSV export side by side.
TEST_F(CamtImportSessionTest, DayReportsMonthStatementAndCsvBringEachBookingOnce) {
  // The rent booking appears again in the day report of 2 April with the same reference, so
  // bringing it in once shows that the duplicate is recognised.
  const CTestCamtEntry rent{"2007-04-02", "500.00", "DBIT", "A1", "Vermieter", "Miete April"};
  const CTestCamtEntry bread{"2007-04-03", "3.20", "DBIT", "A2", "Baeckerei Korn", "Brot"};
  const CTestCamtEntry salary{"2007-04-27", "2000.00", "CRDT", "A3", "Muster AG", "Gehalt April"};
  // Fuel has no reference and is marked pending, so it must not be booked and must stay open.
  CTestCamtEntry fuel{"2007-04-03", "80.00", "DBIT", "", "Tankstelle", "Tanken"};
  fuel.status = "PDNG";
  // The closing balance follows from the booked entries: 1000.00 − 500.00 − 3.20 + 2000.00 =
  // 2496.80, with the pending fuel left out.
  Write("april.xml", TestCamtDocument("camt.053.001.08", kIban,
                                      {{"OPBD", "2007-04-01", "1000.00"}, {"CLBD", "2007-04-30", "2496.80"}},
                                      {rent, bread, salary}));
  // The day reports are camt.052 documents without balances; the archive counts as one file.
  Write("tage.zip", TestZipArchive({{"2007-04-02.xml", TestCamtDocument("camt.052.001.08", kIban, {}, {rent})},
                                    {"2007-04-03.xml", TestCamtDocument("camt.052.001.08", kIban, {}, {bread, fuel})}}));
  // A semicolon-separated line of date, text and amount, which the CSV format added in SetUp
  // reads.
  Write("kino.csv", "15.05.2007;KINO;-12,00\n");

  CImportRecordsSession& session = OpenSession();
  // The statements need no format of their own: they are read under the
  // one kept for CAMT, which the format list names, with its rules.
  const std::vector<std::string> choices = session.FormatChoices();
  EXPECT_NE(std::find(choices.begin(), choices.end(), std::string(kCamtFormatName)), choices.end());
  const CImportFormatData* camt = session.Packet().Formats().FindName(kCamtFormatName);
  ASSERT_NE(camt, nullptr);
  EXPECT_EQ(camt->AutoReadInPath, 0);
  EXPECT_NE(session.Packet().Rules().FindFirstActiveBound(kRegelKontostand, camt->ImportFormatId), nullptr);
  // Three files: april.xml, tage.zip and kino.csv; the two documents inside the archive do not
  // count separately.
  EXPECT_EQ(session.Packet().Files().Count(), 3);

  CAssignNothing confirmation;
  const CTransferResult result = session.Transfer(confirmation);
  // Nothing was asked, because the rule's direct take-over assigns every booking without calling
  // Confirm.
  EXPECT_TRUE(confirmation.asked.empty());
  EXPECT_TRUE(result.failures.empty());
  // Four entries: rent, bread, salary and the cinema line; the rent and bread of the day reports
  // do not add to them.
  EXPECT_EQ(Entries("1 = 1"), 4);
  EXPECT_EQ(Entries("Datum = '20070402' and Betrag = 500"), 1);
  EXPECT_EQ(Entries("Datum = '20070403' and Betrag = 3.2"), 1);
  EXPECT_EQ(Entries("Datum = '20070427' and Betrag = 2000"), 1);
  // The CSV amount −12,00 is stored as 12, as the statement debits are stored as 500 and 3.2.
  EXPECT_EQ(Entries("Datum = '20070515' and Betrag = 12"), 1);
  // The balances the statement states confirm April's start and May's.
  EXPECT_EQ(CountRows("select count(*) as n from Bestandsdaten where PostenId = 1 and MonatId = 76 and "
                      "Betrag = 1000 and Bestaetigt = 1;"),
            1);
  EXPECT_EQ(CountRows("select count(*) as n from Bestandsdaten where PostenId = 1 and MonatId = 77 and "
                      "Betrag = 2496.8 and Bestaetigt = 1;"),
            1);
  // Only the pending booking waits.
  std::vector<const CImportRecord*> open = Open(session);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_TRUE(open[0]->pending);

  CloseAndRestart();
  CImportRecordsSession& again = OpenSession();
  // The format and its three rules were stored, and are not made again.
  const int camtId = again.Packet().Formats().FindName(kCamtFormatName)->ImportFormatId;
  int camtRules = 0;
  // Counts the rules bound to the CAMT format; one of them is the balance rule found before the
  // restart.
  for (const CImportRegelData& rule : again.Packet().Rules()) camtRules += rule.ImportFormatId == camtId ? 1 : 0;
  EXPECT_EQ(camtRules, 3);
  CAssignNothing second;
  // After the restart the same files bring nothing, since their bookings are already stored.
  EXPECT_EQ(again.Transfer(second).imported, 0);
  EXPECT_EQ(Entries("1 = 1"), 4);
  open = Open(again);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_TRUE(open[0]->pending);

  // The month's fuel is booked in May's first day report: now it comes in.
  fuel.status = "BOOK";
  // The booked fuel gets its own reference and a May date, so it is not taken for any earlier
  // booking.
  fuel.reference = "A4";
  fuel.date = "2007-05-02";
  Write("2007-05-02.xml", TestCamtDocument("camt.052.001.08", kIban, {}, {fuel}));
  // Reading again picks up the new file beside the ones already read.
  again.ReadFiles();
  // Only the fuel is new; the earlier bookings still count as imported.
  EXPECT_EQ(again.Transfer(second).imported, 1);
  EXPECT_EQ(Entries("Datum = '20070502' and Betrag = 80"), 1);
  EXPECT_TRUE(second.asked.empty());
}

// Here the path names a single archive and the session is not in folder mode.
TEST_F(CamtImportSessionTest, SingleFileNeedsNoFormatAndLogsWhatTheArchiveSkipped) {
  Write("umsatz.zip", TestZipArchive({{"hinweis.txt", "nur Text"},
                                      {"tag.xml", TestCamtDocument("camt.052.001.02", kIban, {},
                                                                   {{"2007-04-05", "9.99", "DBIT", "B1", "Kiosk",
                                                                     "Zeitung"}})}}));
  packet_->Store();
  packet_.reset();
  session_ = std::make_unique<CImportRecordsSession>(*book_, dir_.Path().string());
  session_->Settings().path = folder_ + "/umsatz.zip";
  // Counted before reading, so the only change measured is the format that reading adds.
  const int formatsBefore = static_cast<int>(session_->FormatChoices().size());
  session_->ReadFiles();
  ASSERT_EQ(session_->Rows().size(), 1u);
  // The description joins the counterparty and the remittance text; a DBIT amount is read as
  // negative.
  EXPECT_EQ(session_->Rows()[0]->description, "Kiosk Zeitung");
  EXPECT_DOUBLE_EQ(session_->Rows()[0]->amount, -9.99);
  // No format was recognised for the file: only the CAMT format came in.
  EXPECT_EQ(static_cast<int>(session_->FormatChoices().size()), formatsBefore + 1);
  const std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "ZIP-Archiv umsatz.zip: hinweis.txt ist keine CAMT-Datei und wird übersprungen."),
            log.end());
  // A skipped archive member is only logged and does not produce a message for the user.
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(CamtImportSessionTest, DamagedStatementIsNamedAndItsSoundEntriesListed) {
  const std::string whole = TestCamtDocument("camt.053.001.08", kIban, {},
                                             {{"2007-04-05", "9.99", "DBIT", "B1", "Kiosk", "Zeitung"},
                                              {"2007-04-06", "5.00", "DBIT", "B2", "Kiosk", "Kaffee"}});
  // Cutting the text just before "Kaffee" leaves the first entry whole and breaks the second.
  Write("kaputt.xml", whole.substr(0, whole.find("Kaffee")));
  OpenSession();
  // The single message names the file and the line from which it is damaged.
  ASSERT_EQ(messages_.Texts().size(), 1u);
  EXPECT_NE(messages_.Texts()[0].find("Die Datei kaputt.xml ist ab Zeile "), std::string::npos);
  // Both entries are still listed, and only the broken one carries a read problem.
  ASSERT_EQ(session_->Rows().size(), 2u);
  EXPECT_EQ(session_->Rows()[0]->readProblem, "");
  EXPECT_EQ(session_->Rows()[1]->readProblem, "Der Eintrag ist durch die Beschädigung der Datei unvollständig.");
}

// Two MT940 statements of the savings account in one file, the second
// repeating a booking of the first; the account carries the statement's
// IBAN, so bookings and balances go there, not to the main account.
TEST_F(CamtImportSessionTest, Mt940StatementsOfAnAccountWithItsIbanBringEachBookingOnceToIt) {
  // The stored IBAN has spaces, while the :25: field gives it without them; the bookings reach
  // account 2 all the same.
  Database().Execute("update Bestandsdaten set IBAN = 'DE89 3704 0044 0532 0130 00' where PostenId = 2;");
  // Restarting makes the book see the changed account row.
  Restart();
  // B2 is in both statements. The second one runs 500,00 − 3,20 + 2000,00 = 2496,80, the closing
  // balance it states.
  Write("konto.sta",
        ":20:STARTUMSE\r\n:25:DE89370400440532013000\r\n:28C:00001/001\r\n:60F:C070331EUR1000,00\r\n"
        ":61:0704020402DR500,00NDDTNONREF//B1\r\n:86:105?00LASTSCHRIFT?20SVWZ+Miete April?32Vermieter\r\n"
        ":61:0704030403DR3,20NMSCNONREF//B2\r\n:86:106?00KARTENZAHLUNG?20Brot?32Baeckerei Korn\r\n"
        ":62F:C070403EUR496,80\r\n-\r\n"
        ":20:STARTUMSE\r\n:25:DE89370400440532013000\r\n:28C:00002/001\r\n:60F:C070402EUR500,00\r\n"
        ":61:0704030403DR3,20NMSCNONREF//B2\r\n:86:106?00KARTENZAHLUNG?20Brot?32Baeckerei Korn\r\n"
        ":61:0704300430CR2000,00NTRFNONREF//B3\r\n:86:166?00GUTSCHRIFT?20Gehalt April?32Muster AG\r\n"
        ":62F:C070430EUR2496,80\r\n-\r\n");

  CImportRecordsSession& session = OpenSession();
  ASSERT_NE(session.Packet().Formats().FindName(kMt940FormatName), nullptr);
  CAssignNothing confirmation;
  const CTransferResult result = session.Transfer(confirmation);
  EXPECT_TRUE(result.failures.empty());
  // Three entries: B1, B2 and B3; the repeated B2 is brought in only once.
  EXPECT_EQ(Entries("1 = 1"), 3);
  EXPECT_EQ(Entries("BetrKontoId = 2"), 3);
  EXPECT_EQ(Entries("Datum = '20070403' and Betrag = 3.2"), 1);
  EXPECT_EQ(CountRows("select count(*) as n from Bestandsdaten where PostenId = 2 and MonatId = 76 and "
                      "Betrag = 1000 and Bestaetigt = 1;"),
            1);
  EXPECT_EQ(CountRows("select count(*) as n from Bestandsdaten where PostenId = 2 and MonatId = 77 and "
                      "Betrag = 2496.8 and Bestaetigt = 1;"),
            1);
  // Account 1 gets no confirmed balance from this statement.
  EXPECT_EQ(CountRows("select count(*) as n from Bestandsdaten where PostenId = 1 and Bestaetigt = 1;"), 0);
  EXPECT_TRUE(Open(session).empty());

  CloseAndRestart();
  // The snapshot is taken after the restart, so it holds what the first session stored on closing.
  const std::string stored = BookRows();
  CImportRecordsSession& again = OpenSession();
  CAssignNothing second;
  EXPECT_EQ(again.Transfer(second).imported, 0);
  EXPECT_EQ(Entries("1 = 1"), 3);
  // Closed explicitly, so whatever this session stores is written before the rows are compared
  // with the snapshot.
  again.Close();
  EXPECT_EQ(BookRows(), stored);
}

}  // namespace
