// The statements of tests/import/data/banks, laid out as German banks,
// savings banks, direct banks and card issuers export them: each is
// recognised without a message and read exactly as the table beside it
// (<name>.erwartet) says: the columns (the further text columns the
// purpose joins among them), every booking's date, signed amount
// and purpose text, the reasons of damaged lines and the sum.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "import/BankFileReport.h"
#include "import/reading/ImportFileParser.h"
#include "import/recognition/FormatAnalysis.h"
#include "import/ImportFormat.h"
#include "storage/Format.h"
#include "support/ScriptedMessages.h"
#include "tests/import/recognition/RecognitionTestSupport.h"

namespace {

using ::testing::IsEmpty;

// Directory of the corpus statements under the import data path.
const std::string kCorpus = std::string(PELLWICK_IMPORT_DATA) + "/banks";

// Whole cents, so that per-booking amounts and the sum compare exactly.
long long Cents(double amount) { return std::llround(amount * 100.0); }

// Roles are looked up by name; bookings and problems keep the order of the file and are compared
// as whole vectors.
struct CExpectedReading {
  std::map<std::string, int> roles;    // "Datum" -> column number
  std::string furtherTexts;            // "Weitere Texte: Spalten 3 7"
  std::vector<std::string> bookings;   // "Datum;Betrag;Beschreibung"
  std::vector<std::string> problems;   // "Zeile n: reason"
  long long sumCents = 0;
};

constexpr std::string_view kFurtherTexts = "Weitere Texte: Spalten ";

CExpectedReading ReadExpectation(const std::filesystem::path& path) {
  CExpectedReading expected;
  std::ifstream in(path);
  // Lines are classified by prefix in this order; any line that matches no prefix counts as an
  // expected booking.
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with(kFurtherTexts)) {
      expected.furtherTexts = line.substr(kFurtherTexts.size());
    } else if (const auto at = line.find(": Spalte "); at != std::string::npos) {
      // 9 skips ": Spalte "; e.g. "Datum: Spalte 1" maps "Datum" to 1.
      expected.roles[line.substr(0, at)] = std::stoi(line.substr(at + 9));
    } else if (line.starts_with("Zeile ")) {
      expected.problems.push_back(line);
    } else if (line.starts_with("Summe: ")) {
      // 7 skips "Summe: "; the number is read and rounded to cents.
      expected.sumCents = Cents(ParseNumber(line.substr(7)));
    } else {
      expected.bookings.push_back(line);
    }
  }
  return expected;
}

int Role(const CExpectedReading& expected, const std::string& name) {
  const auto found = expected.roles.find(name);
  // A role the table leaves out is expected as column 0.
  return found == expected.roles.end() ? 0 : found->second;
}

// The booking as the command writes it, without its line end.
std::string BookingText(const CImportRecord& record) {
  // A booking without a date gets an empty date text.
  std::string line = BankReportLine(record.HasDate() ? record.date.ToScreenText() : "", record.amount,
                                    record.description);
  // Drops the one trailing character the report line ends with.
  line.pop_back();
  return line;
}

class BankCorpusTest : public ::testing::TestWithParam<std::string> {
 protected:
  CScriptedMessages messages_;
};

TEST_P(BankCorpusTest, IsRecognisedAndReadAsItsTableSays) {
  const std::string name = GetParam();
  const CExpectedReading expected = ReadExpectation(kCorpus + "/" + name + ".erwartet");
  // A missing or empty table yields no bookings; failing here keeps a statement from passing with
  // nothing checked.
  ASSERT_FALSE(expected.bookings.empty()) << name << ": no table";

  CCsvTable table;
  ASSERT_EQ(table.Read(kCorpus + "/" + name + ".csv", ';'), ECsvRead::Ok);
  CImportFormatData format;
  CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
  ASSERT_EQ(analysis.Recognise(table, format), 1);
  // Recognising a corpus statement must raise no message.
  EXPECT_THAT(messages_.Texts(), IsEmpty());

  EXPECT_EQ(format.SpaltenNrDatum, Role(expected, "Datum"));
  EXPECT_EQ(format.SpaltenNrBeschreibung, Role(expected, "Beschreibung"));
  EXPECT_EQ(format.SpaltenNrBeschreibung2, Role(expected, "Beschreibung 2"));
  EXPECT_EQ(format.SpaltenNrBeschreibung3, Role(expected, "Beschreibung 3"));
  // A signed amount column and a credit column share SpaltenNrBetragHaben, so a table names at
  // most one of "Betrag" and "Haben".
  EXPECT_EQ(format.SpaltenNrBetragHaben, Role(expected, "Betrag") + Role(expected, "Haben"));
  // Debit and sign columns likewise share SpaltenNrBetragSoll; VorzeichenBetrag is 1 exactly when
  // the table names a sign column.
  EXPECT_EQ(format.SpaltenNrBetragSoll, Role(expected, "Soll") + Role(expected, "Vorzeichen"));
  EXPECT_EQ(format.VorzeichenBetrag, Role(expected, "Vorzeichen") > 0 ? 1 : 0);
  EXPECT_EQ(format.SpaltenNrKontostandHaben, Role(expected, "Kontostand"));
  EXPECT_EQ(format.sWeitereTextspalten, expected.furtherTexts);

  std::vector<std::string> bookings;
  std::vector<std::string> problems;
  long long sumCents = 0;
  for (const auto& record : CImportFileParser(table, format, 1).Parse()) {
    // Only bookings are compared; balance records are skipped.
    if (record->kind != kImportKindEntry) continue;
    bookings.push_back(BookingText(*record));
    sumCents += Cents(record->amount);
    // Formatted like the table's "Zeile n: reason" lines so both vectors compare directly.
    if (!record->readProblem.empty())
      problems.push_back("Zeile " + std::to_string(record->lineNumber) + ": " + record->readProblem);
  }
  EXPECT_EQ(bookings, expected.bookings);
  EXPECT_EQ(problems, expected.problems);
  EXPECT_EQ(sumCents, expected.sumCents);
}

// One test per corpus statement, named after it.
INSTANTIATE_TEST_SUITE_P(Statements, BankCorpusTest, ::testing::ValuesIn(CorpusStatementNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
