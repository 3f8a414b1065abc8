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

class BankFileReportTest : public ::testing::Test {
 protected:
  BankFileReportTest() {
    files_.Write("umsatz.csv",
                 "Datum;Text;Betrag;Notiz\n"
                 "01.04.2024;Miete April;-750,00;Wohnung 3\n"
                 "02.04.2024;Gehalt April;2.480,15;Muster AG\n");
  }

  void StoreFormat(const CImportFormatData& settings) {
    const std::unique_ptr<CDatabase> database = CreateDatabase(program_.File("Pellwick.db"));
    CImportFormat formats;
    CImportFormatData& format = formats.New();
    format.CopySettingsFrom(settings);
    format.Bezeichnung = "Meine Bank";
    formats.WriteAll(*database);
  }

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
  EXPECT_EQ(err_.str(), "Datum: Spalte 1\nBeschreibung: Spalte 2\nBetrag: Spalte 3\n");
  EXPECT_EQ(out_.str(), "01.04.2024;-750.00;Miete April\n02.04.2024;2480.15;Gehalt April\n");
}

// Reading the stored format changes nothing of the book: one in rollback
// mode stays so, byte for byte.
TEST_F(BankFileReportTest, ReadingTheStoredFormatLeavesTheBookAsItWas) {
  StoreFormat(SimpleFormat());
  CDatabase::Open(program_.File("Pellwick.db"))->Query("pragma journal_mode=DELETE");
  const std::string before = program_.Read("Pellwick.db");
  EXPECT_EQ(Run("Meine Bank"), 0);
  EXPECT_EQ(program_.Read("Pellwick.db"), before);
}

TEST_F(BankFileReportTest, MissingDatabaseOrFormatEndsWithOneAndAGermanMessage) {
  EXPECT_EQ(Run("Meine Bank"), 1);
  EXPECT_EQ(err_.str(), "Die Datenbank \"" + program_.File("Pellwick.db") + "\" gibt es nicht.\n");
  StoreFormat(SimpleFormat());
  err_.str("");
  EXPECT_EQ(Run("Andere Bank"), 1);
  EXPECT_EQ(err_.str(), "Das Importformat \"Andere Bank\" gibt es in der Datenbank nicht.\n");
  EXPECT_EQ(out_.str(), "");
}

}  // namespace
