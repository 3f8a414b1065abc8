/*
 * Tests the import packet against a fresh database and debug log in a temporary program folder. A
 * packet is built on the database and log and then filled by Load from the folder. Load reads the
 * stored formats, rules and user import rows, then format.xml through the packet's header name
 * reader. Store writes them back. The tests check the logged steps, the global current packet,
 * round trips through separate packets, how new ids are chosen, and that a failed Store leaves
 * both the database and memory unchanged.
 */
#include "import/ImportPacket.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "import/recognition/FormatAnalysisAutoFormat.h"
#include "import/recognition/FormatXML.h"
#include "model/DebugLog.h"
#include "storage/DatabaseError.h"
#include "storage/Schema.h"
#include "support/TemporaryDirectory.h"

namespace {

// Each test gets a new folder, a new database and a debug log opened in that folder, so every
// LoadedPacket call starts from only what earlier steps in the same test stored.
class ImportPacketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database_ = CreateDatabase(dir_.File("Pellwick.db"));
    log_.Open(dir_.File("debug.log"));
  }

  // Reads debug.log back one line at a time, without line ends, so the log can be compared as an
  // exact ordered list.
  std::vector<std::string> LogLines() const {
    std::istringstream in(dir_.Read("debug.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Every call builds a separate packet and loads it from the database, so a value seen here has
  // gone through Store and Load rather than staying in an earlier packet's memory.
  std::unique_ptr<CImportPacket> LoadedPacket() {
    auto packet = std::make_unique<CImportPacket>(*database_, log_);
    packet->Load(dir_.Path().string());
    return packet;
  }

  CTemporaryDirectory dir_;
  std::unique_ptr<CDatabase> database_;
  CDebugLog log_;
};

TEST_F(ImportPacketTest, CreatingAndLoadingLogsEachStepAndMakesTheStandardFormat) {
  // The packet registers itself as the current one only while it exists: null before, its own
  // address while in scope, null again once the unique_ptr destroys it.
  EXPECT_EQ(CurrentImportPacket(), nullptr);
  {
    std::unique_ptr<CImportPacket> packet = LoadedPacket();
    EXPECT_EQ(CurrentImportPacket(), packet.get());
    // Loading an empty database yields exactly one format, "Standard" with id 1, separator code 59
    // and date column 0.
    ASSERT_EQ(packet->Formats().Count(), 1);
    const CImportFormatData& standard = *packet->Formats().Find(0);
    EXPECT_EQ(standard.ImportFormatId, 1);
    EXPECT_EQ(standard.Bezeichnung, "Standard");
    EXPECT_EQ(standard.Seperator, 59);
    EXPECT_EQ(standard.SpaltenNrDatum, 0);
  }
  EXPECT_EQ(CurrentImportPacket(), nullptr);
  // The whole log is compared in order, from opening the log through each object the constructor
  // makes to the end of Load, so adding, renaming or reordering any log message fails this test.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "Debugdatei geöffnet.", "new CImportFiles", "new CImportFormat", "new CImportRegel",
                            "new CTmpFileImport", "new CUserImport", "new CFormatXML", "m_pViewPreview = NULL",
                            "return", "Daten werden geladen", "Daten aus Datenbank erfolgreich geladen",
                            "format.xml wird geladen", "format.xml erfolgreich geladen"}));
}

// Writes the name that Load receives into the caller's string through a reference, so that string
// must outlive the recorder.
class CRecordingFormatXML : public IFormatXML {
 public:
  explicit CRecordingFormatXML(std::string& loaded) : loaded_(loaded) {}
  void Load(const std::string& fileName) override { loaded_ = fileName; }

 private:
  std::string& loaded_;
};

TEST_F(ImportPacketTest, LoadReadsTheHeaderNamesWithTheReaderSet) {
  std::string loaded;
  CImportPacket packet(*database_, log_);
  // The reader is replaced before Load, and Load hands it the format.xml path inside the folder
  // passed to it.
  packet.SetFormatXML(std::make_unique<CRecordingFormatXML>(loaded));
  packet.Load(dir_.Path().string());
  EXPECT_EQ(loaded, dir_.File("format.xml"));
}

TEST_F(ImportPacketTest, ANewPacketReadsTheHeaderNamesOfTheProgramFolder) {
  // With no recorder set, the packet's own reader parses this one-entry format.xml, and column 1
  // matched against "Buchungstag" scores 10.
  std::ofstream(dir_.File("format.xml"))
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<format><header_datum bezeichnung=\"Buchungstag\"/></format>\n";
  CImportPacket packet(*database_, log_);
  packet.Load(dir_.Path().string());
  const CFormatXML* names = HeaderNamesOf(packet);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->Match(1, "Buchungstag"), 10);
}

// The name holds an apostrophe and an umlaut, and the description holds an umlaut, so storing and
// reading them back must keep quotes and UTF-8 text intact.
TEST_F(ImportPacketTest, FormatsRulesAndUserImportRowsSurviveStoreAndLoad) {
  {
    std::unique_ptr<CImportPacket> packet = LoadedPacket();
    CImportFormatData& format = packet->Formats().New();
    format.Bezeichnung = "Girokonto Müller's";
    format.DateiEndung = "csv";
    format.SpaltenNrBetragHaben = 5;
    format.VorzeichenBetragFormat = "[H][S]";
    format.m_iKontostandZeilenOperator = 6;
    format.m_iKontostandZeile = 2;
    CImportRegelData& rule = packet->Rules().New();
    rule.RegelTypId = 3;
    rule.Kennstring = "MIETE";
    rule.Betrag = -750.5;
    rule.Datum = CDate::FromYmd(2024, 3, 28);
    rule.ImportFormatPruef = 1;
    CUserImportData& row = packet->UserImports().New();
    row.Datum = CDate::FromYmd(2024, 3, 4);
    row.Betrag = -45.0;
    row.sBeschreibung = "Stadtwerke Neustadt Abschlag Strom März";
    packet->Store();
  }
  std::unique_ptr<CImportPacket> packet = LoadedPacket();
  ASSERT_EQ(packet->Formats().Count(), 2);
  const CImportFormatData& format = *packet->Formats().FindId(2);
  EXPECT_EQ(format.Bezeichnung, "Girokonto Müller's");
  EXPECT_EQ(format.DateiEndung, "csv");
  EXPECT_EQ(format.SpaltenNrBetragHaben, 5);
  EXPECT_EQ(format.VorzeichenBetragFormat, "[H][S]");
  EXPECT_EQ(format.m_iKontostandZeilenOperator, 6);
  EXPECT_EQ(format.m_iKontostandZeile, 2);
  ASSERT_EQ(packet->Rules().Count(), 1);
  const CImportRegelData& rule = *packet->Rules().FindActive(1);
  EXPECT_EQ(rule.Kennstring, "MIETE");
  EXPECT_DOUBLE_EQ(rule.Betrag, -750.5);
  EXPECT_EQ(rule.Datum, CDate::FromYmd(2024, 3, 28));
  EXPECT_EQ(rule.ImportFormatPruef, 1);
  ASSERT_EQ(packet->UserImports().Count(), 1);
  EXPECT_EQ(packet->UserImports().Find(0)->sBeschreibung, "Stadtwerke Neustadt Abschlag Strom März");

  // New rows continue after the largest id loaded; a deleted one goes.
  EXPECT_EQ(packet->Formats().New().ImportFormatId, 3);
  EXPECT_EQ(packet->UserImports().New().UserImportId, 2);
  // Trace: two formats loaded (ids 1 and 2) plus New id 3 gives three; deleting id 1 and storing
  // leaves 2, and after reloading the names are the stored one and the empty name of unnamed id 3.
  packet->Formats().FindId(1)->MarkDeleted();
  packet->Store();
  EXPECT_EQ(packet->Formats().Count(), 2);
  EXPECT_EQ(LoadedPacket()->Formats().ListNames(false), (std::vector<std::string>{"Girokonto Müller's", ""}));
}

TEST_F(ImportPacketTest, NewRulesAndFormatsNeverTakeAnIdThatStoredRowsStillName) {
  {
    std::unique_ptr<CImportPacket> packet = LoadedPacket();
    // No rule 7 or format 5 exists, yet the next ids still come after the largest id named
    // anywhere: rule 7 gives rule 8, and format 5 gives format 6.
    packet->UserImports().New().RegelId = 7;  // its rule was deleted long ago
    packet->Rules().New().ImportFormatId = 5;  // so was this format
    packet->Store();
  }
  std::unique_ptr<CImportPacket> packet = LoadedPacket();
  EXPECT_EQ(packet->Rules().New().ImportRegelId, 8);
  EXPECT_EQ(packet->Formats().New().ImportFormatId, 6);
}

TEST_F(ImportPacketTest, AFailedStoreWritesNothingAndKeepsMemory) {
  {
    std::unique_ptr<CImportPacket> packet = LoadedPacket();
    // Storing once puts the Standard format into the database, which the check at the end reads
    // back.
    packet->Store();
  }
  std::unique_ptr<CImportPacket> packet = LoadedPacket();
  packet->Formats().FindId(1)->Bezeichnung = "Geändert";
  packet->Formats().New().Bezeichnung = "Neu";
  packet->UserImports().New();
  // Dropping the UserImport table makes the next Store fail partway, after the changed and new
  // formats could already have been written.
  database_->Execute("drop table [UserImport];");
  EXPECT_THROW(packet->Store(), CDatabaseError);
  // Memory keeps the renamed format, the new one and the new user import row, while the database
  // still holds only the unchanged Standard format: a failing Store writes all or nothing.
  EXPECT_EQ(packet->Formats().Count(), 2);
  EXPECT_EQ(packet->UserImports().Count(), 1);

  CImportFormat stored;
  stored.LoadAll(*database_);
  ASSERT_EQ(stored.Count(), 1);
  EXPECT_EQ(stored.Find(0)->Bezeichnung, "Standard");
}

}  // namespace
