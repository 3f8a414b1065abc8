// The bank file command driven directly: a stored format of the program
// folder's database instead of the recognition, and the messages when the
// database or the format is not there.

#include "import/BankFileReport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "import/ImportFormat.h"
#include "storage/Schema.h"
#include "support/TemporaryDirectory.h"
#include "tests/import/ImportTestSupport.h"

namespace {

// Fixture with two temporary folders: program_ takes the database Pellwick.db and files_ takes the
// bank file. out_ and err_ capture what the command writes, so each test compares exact text.
class BankFileReportTest : public ::testing::Test {
 protected:
  BankFileReportTest() {
    // Four columns split by ";" with German number notation, so the test shows how "2.480,15"
    // comes out in the output.
    files_.Write("umsatz.csv",
                 "Datum;Text;Betrag;Notiz\n"
                 "01.04.2024;Miete April;-750,00;Wohnung 3\n"
                 "02.04.2024;Gehalt April;2.480,15;Muster AG\n");
  }

  // Makes the database in the program folder and writes one format copied from the given settings,
  // under the name the runs look up.
  void StoreFormat(const CImportFormatData& settings) {
    const std::unique_ptr<CDatabase> database = CreateDatabase(program_.File("Pellwick.db"));
    CImportFormat formats;
    CImportFormatData& format = formats.New();
    format.CopySettingsFrom(settings);
    format.Bezeichnung = "Meine Bank";
    formats.WriteAll(*database);
  }

  // Returns the command's exit code; err_ and out_ keep collecting across runs until a test clears
  // them.
  int Run(const std::string& formatName) {
    return RunBankFileCommand(program_.Path().string(), files_.File("umsatz.csv"), formatName, out_, err_);
  }

  CTemporaryDirectory program_;
  CTemporaryDirectory files_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(BankFileReportTest, StoredFormatReadsTheFileInsteadOfTheRecognition) {
  StoreFormat(SimpleFormat());
  EXPECT_EQ(Run("Meine Bank"), 0);
  // err_ gets the stored format's column assignment and out_ gets date, amount with a decimal
  // point, and description: "-750,00" becomes "-750.00" and "2.480,15" becomes "2480.15". The
  // Notiz column is not written.
  EXPECT_EQ(err_.str(), "Datum: Spalte 1\nBeschreibung: Spalte 2\nBetrag: Spalte 3\n");
  EXPECT_EQ(out_.str(), "01.04.2024;-750.00;Miete April\n02.04.2024;2480.15;Gehalt April\n");
}

// Reading the stored format changes nothing of the book: one in rollback
// mode stays so, byte for byte.
TEST_F(BankFileReportTest, ReadingTheStoredFormatLeavesTheBookAsItWas) {
  StoreFormat(SimpleFormat());
  // Switching to DELETE journal mode before the snapshot keeps the database in the single file
  // that is compared.
  CDatabase::Open(program_.File("Pellwick.db"))->Query("pragma journal_mode=DELETE");
  const std::string before = program_.Read("Pellwick.db");
  EXPECT_EQ(Run("Meine Bank"), 0);
  EXPECT_EQ(program_.Read("Pellwick.db"), before);
}

TEST_F(BankFileReportTest, MissingDatabaseOrFormatEndsWithOneAndAGermanMessage) {
  // No database exists yet, so the first run fails on the database. Once one is stored, an unknown
  // format name fails with a different message.
  EXPECT_EQ(Run("Meine Bank"), 1);
  EXPECT_EQ(err_.str(), "Die Datenbank \"" + program_.File("Pellwick.db") + "\" gibt es nicht.\n");
  StoreFormat(SimpleFormat());
  // Clearing err_ makes the next check compare only the new message, while out_ stays uncleared to
  // show that neither failed run wrote a row.
  err_.str("");
  EXPECT_EQ(Run("Andere Bank"), 1);
  EXPECT_EQ(err_.str(), "Das Importformat \"Andere Bank\" gibt es in der Datenbank nicht.\n");
  EXPECT_EQ(out_.str(), "");
}

// A CAMT statement needs neither recognition nor format: the version is
// named, the entry in dollars is listed with 0.00 and its reason.
TEST_F(BankFileReportTest, CamtStatementIsReadWithoutFormat) {
  const std::string path = std::string(PELLWICK_IMPORT_DATA) + "/camt/camt053_v08_april.xml";
  EXPECT_EQ(RunBankFileCommand(program_.Path().string(), path, "", out_, err_), 0);
  EXPECT_EQ(err_.str(), "Format: CAMT camt.053.001.08\n");
  EXPECT_EQ(out_.str(),
            "06.04.2026;-75.50;Telefon & Netz GmbH Rechnung April Kundennr. 998877\n"
            "20.04.2026;60.00;Max Muster Anteil Geschenk\n"
            "20.04.2026;-15.00;Geschenkeladen Gebuehr\n");

  out_.str("");
  err_.str("");
  const std::string maerz = std::string(PELLWICK_IMPORT_DATA) + "/camt/camt053_v02_maerz.xml";
  // The program folder has no database in this test, yet naming a format still ends with 0: a CAMT
  // file is read without any lookup.
  EXPECT_EQ(RunBankFileCommand(program_.Path().string(), maerz, "Meine Bank", out_, err_), 0);
  EXPECT_EQ(err_.str(),
            "Format: CAMT camt.053.001.02\n"
            "camt053_v02_maerz.xml, Eintrag 8: Der Betrag ist in USD angegeben, nicht in Euro.\n");
  // The USD entry appears with amount 0.00, and its reason goes to err_ with the file name and
  // entry number.
  EXPECT_NE(out_.str().find("15.03.2026;0.00;Example Software Inc. Software-Abo\n"), std::string::npos);

  files_.Write("hinweis.xml",
               "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.08\"/>");
  err_.str("");
  out_.str("");
  // A camt.054 notice is refused with exit code 1 and writes nothing to out_.
  EXPECT_EQ(RunBankFileCommand(program_.Path().string(), files_.File("hinweis.xml"), "", out_, err_), 1);
  EXPECT_EQ(err_.str(),
            "Die Datei hinweis.xml ist eine Buchungsbenachrichtigung (camt.054); sie wird nicht eingelesen, denn der "
            "Kontoauszug (camt.053) enthält dieselben Buchungen mit den Salden.\n");
  EXPECT_EQ(out_.str(), "");
}

}  // namespace
