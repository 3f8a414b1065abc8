// A recognition run: what it writes to the debug log, what it does when no
// layout is found, how ties between header lines go, and the format it
// stores for an unknown file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "import/recognition/FormatAnalysis.h"
#include "import/recognition/FormatAnalysisAutoFormat.h"
#include "import/ImportFormat.h"
#include "import/ImportPacket.h"
#include "import/rules/ImportRegel.h"
#include "model/DebugLog.h"
#include "storage/Database.h"
#include "storage/Result.h"
#include "storage/Schema.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryDirectory.h"
#include "tests/import/recognition/RecognitionTestSupport.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::IsEmpty;

// Splits text at '\n' with std::getline. A final newline gives no empty last element, and an empty
// text gives an empty vector.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Parses hand-written text with ';' as the separator, so a test can build a file in memory without
// touching disk.
CCsvTable TableOf(const std::string& text) {
  CCsvTable table;
  table.ReadText(text, ';');
  return table;
}

// The tests below find the messages raised during recognition in this member's Texts() and
// Shown(), in the order they were raised.
class RecognitionRunTest : public ::testing::Test {
 protected:
  CScriptedMessages messages_;
};

TEST_F(RecognitionRunTest, TraceOfTheEngineGoesToTheDebugLog) {
  CTemporaryDirectory folder;
  std::vector<std::string> lines;
  {
    // The log sits in its own block so that it is destroyed before debug.log is read below; the
    // test relies on its content being complete at that point.
    CDebugLog log;
    ASSERT_EQ(log.Open(folder.File("debug.log")), 1);
    // A pointer to the log lets the engine write its trace; the other tests pass nullptr and get
    // no trace.
    CFormatAnalysis analysis(ShippedHeaderNames(), &log);
    CImportFormatData format;
    // Recognise returns 1 when it finds a layout. The next test shows it returns 0 when it does
    // not.
    ASSERT_EQ(analysis.Recognise(ReadBankFile("erkennung_vorzeichen.csv"), format), 1);
  }
  lines = LinesOf(folder.Read("debug.log"));
  // Contains compares whole lines, so each expected text must stand alone as a line of the log,
  // not be part of a longer one.
  EXPECT_THAT(lines, Contains("Valuation 2"));
  EXPECT_THAT(lines, Contains("Valuation 13"));
  EXPECT_THAT(lines, Contains("ImnerExecute 6"));
  EXPECT_THAT(lines, Contains("Spaltenheaderauswertung"));
  EXPECT_THAT(lines, Contains("Endsaldo"));
  EXPECT_THAT(lines, Contains("GetSpaltenFormat"));
  EXPECT_THAT(lines, Contains("nach schleife"));
  // The whole format is solved last, after all its parts.
  ASSERT_GE(lines.size(), 2u);
  // lines.size() - 2 picks the line before the last one; for a log of 10 lines that is lines[8].
  EXPECT_EQ(lines[lines.size() - 2], "ImnerExecute 1");
}

// Each of the three files fails for a different reason, yet each one must give the same kind of
// message and leave the format untouched.
TEST_F(RecognitionRunTest, FileWithoutLayoutShowsTheMessageAndLeavesTheFormat) {
  const std::vector<std::string> files = {
      "Name;Ort\nMax;Berlin\nErika;Hamburg\n",      // no numeric column
      "Text;Wert\nMiete;750,00\nStrom;85,00\n",     // numbers, but no booking has a date
      "",                                           // no line at all
  };
  for (const std::string& text : files) {
    CImportFormatData format;
    // The column numbers are preset to values that are not defaults, so any write by a failed
    // recognition would show in the checks below.
    format.SpaltenNrDatum = 4;
    format.SpaltenNrBetragHaben = 5;
    CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
    // Streaming the text into the failure output tells which of the three files failed.
    EXPECT_EQ(analysis.Recognise(TableOf(text), format), 0) << text;
    EXPECT_EQ(format.SpaltenNrDatum, 4);
    EXPECT_EQ(format.SpaltenNrBetragHaben, 5);
    EXPECT_EQ(format.PflichtDatum, 0);
  }
  // One message for each failed file: three files, three messages.
  ASSERT_EQ(messages_.Texts().size(), 3u);
  for (const std::string& text : messages_.Texts()) {
    // Each message starts with kFormatNotRecognised and a newline, has an explanation after that,
    // and names the "Formate bearbeiten" screen in quotes.
    EXPECT_THAT(text, StartsWith(std::string(kFormatNotRecognised) + "\n"));
    EXPECT_THAT(text, HasSubstr("\"Formate bearbeiten\""));
  }
  // Only the kind of the first message is checked.
  EXPECT_EQ(messages_.Shown()[0].kind, MessageKind::Exclamation);
}

TEST_F(RecognitionRunTest, OfSeveralHeaderLikeLinesTheLastOneIsTheHeader) {
  // The first line also looks like a header, with three text cells. The second line is expected as
  // the header because it is the last such line before the bookings.
  const CCsvTable table = TableOf(
      "Umsätze Girokonto;Export;Privat\n"
      "Datum;Text;Betrag\n"
      "01.02.2024;Miete Februar;-750,00\n"
      "03.02.2024;Gehalt Februar;2.480,15\n"
      "05.02.2024;Strom Abschlag;-85,00\n");
  CImportFormatData format;
  CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
  ASSERT_EQ(analysis.Recognise(table, format), 1);
  // headerLine counts from 1, so 2 is "Datum;Text;Betrag".
  EXPECT_EQ(analysis.Result().headerLine, 2);
  // Column numbers count from 1 too: Datum is 1, Text is 2, Betrag is 3.
  EXPECT_EQ(format.SpaltenNrDatum, 1);
  EXPECT_EQ(format.SpaltenNrBeschreibung, 2);
  // One signed amount column holds both -750,00 and 2.480,15, and it goes into
  // SpaltenNrBetragHaben.
  EXPECT_EQ(format.SpaltenNrBetragHaben, 3);
  EXPECT_EQ(format.m_iKontoInfoZeile, 1);
}

TEST_F(RecognitionRunTest, FileWithoutHeaderGetsLineZeroAndNoRoles) {
  const CCsvTable table = TableOf(
      "01.02.2024;Miete Februar;-750,00\n"
      "03.02.2024;Gehalt Februar;2.480,15\n"
      "05.02.2024;Strom Abschlag;-85,00\n");
  CImportFormatData format;
  CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
  ASSERT_EQ(analysis.Recognise(table, format), 1);
  EXPECT_EQ(analysis.Result().headerLine, 0);
  EXPECT_EQ(analysis.Result().firstDataLine, 1);
  // The amount column is found from the values alone, with no header name to help.
  EXPECT_EQ(format.SpaltenNrBetragHaben, 3);
  // "bis Zeile -1": no line is account information.
  EXPECT_EQ(format.m_iKontoInfoZeilenOperator, 4);
  EXPECT_EQ(format.m_iKontoInfoZeile, -1);
}

class AutoFormatTest : public RecognitionRunTest {
 protected:
  AutoFormatTest() {
    // The "Standard" format is made first, so the auto format that a test makes is expected with
    // id 2. The date column 2 is a marker: it lets the tests see that Standard is left unchanged.
    CImportFormatData& standard = formats_.NewDefault();
    standard.SpaltenNrDatum = 2;
  }

  // The identifying texts of the balance rules (type 6) made for a format.
  std::vector<std::string> BalanceRuleTexts(int formatId) const {
    std::vector<std::string> texts;
    for (const CImportRegelData& rule : rules_) {
      // Rules of any other type or format are skipped, and the texts keep the order in which
      // rules_ yields them.
      if (rule.RegelTypId == 6 && rule.ImportFormatId == formatId) texts.push_back(rule.Kennstring);
    }
    return texts;
  }

  CImportFormat formats_;
  CImportRegel rules_;
  // One analysis object serves every recognition in a test, including the repeated one.
  CFormatAnalysis analysis_{ShippedHeaderNames(), nullptr};
};

TEST_F(AutoFormatTest, UnknownFileGetsANewFormatBoundToItsNameAndStandardStaysAsItWas) {
  const CCsvTable table = ReadBankFile("erkennung_vorzeichen.csv");
  CImportFormatData* format = RecogniseAutoFormat(formats_, rules_, table, analysis_, 1);
  ASSERT_NE(format, nullptr);

  EXPECT_EQ(format->ImportFormatId, 2);
  // The name is "Auto-Format " followed by the full file name with its extension.
  EXPECT_EQ(format->Bezeichnung, "Auto-Format erkennung_vorzeichen.csv");
  EXPECT_EQ(format->Seperator, ';');
  EXPECT_EQ(format->VorzeichenBetrag, 1);
  // The stem and the extension are stored apart. FindForFileName then matches the file in any
  // folder but not a file of another name.
  EXPECT_EQ(format->DateiNameKennstring, "erkennung_vorzeichen");
  EXPECT_EQ(format->DateiEndung, "csv");
  EXPECT_EQ(formats_.FindForFileName("/irgendwo/erkennung_vorzeichen.csv"), format);
  // Standard does not fit here because its AutoReadInPath is left unset; the next test sets it.
  EXPECT_EQ(formats_.FindForFileName("erkennung_girokonto.csv"), nullptr);

  const CImportFormatData* standard = formats_.FindName("Standard");
  ASSERT_NE(standard, nullptr);
  // Standard keeps its date column 2 and its amount column 0: the recognition wrote only into the
  // new format.
  EXPECT_EQ(standard->SpaltenNrDatum, 2);
  EXPECT_EQ(standard->SpaltenNrBetragHaben, 0);
  // Exactly one balance rule, with the text "Endsaldo", is made for the new format's id 2.
  EXPECT_THAT(BalanceRuleTexts(2), ElementsAre("Endsaldo"));

  // Recognised again, the file's own format is renewed, not doubled.
  format->SpaltenNrBetragHaben = 1;
  // The same pointer comes back because the file finds its own format again. Its amount column,
  // set to 1 just before, is written over with 6.
  EXPECT_EQ(RecogniseAutoFormat(formats_, rules_, table, analysis_, 1), format);
  EXPECT_EQ(format->SpaltenNrBetragHaben, 6);
  // Standard plus one auto format: no second auto format was made.
  EXPECT_EQ(formats_.ListNames(false).size(), 2u);
}

// "Standard" fits every file, a format of the user every ".csv": the
// recognition makes a format of its own, which the file then finds, and
// leaves theirs as they were, still fitting every other file.
TEST_F(AutoFormatTest, TheUsersFormatsThatFitTheFileAreNotOverwritten) {
  CImportFormatData* standard = formats_.FindName("Standard");
  // With AutoReadInPath set, Standard fits every file, as the comment above says.
  standard->AutoReadInPath = 1;
  CImportFormatData& everyCsv = formats_.New();
  everyCsv.Bezeichnung = "Alle CSV";
  // The chained assignment sets both flags to 1, so this format fits every file ending in "csv".
  everyCsv.AutoReadInPath = everyCsv.DateiEndungGleich = 1;
  everyCsv.DateiEndung = "csv";
  everyCsv.SpaltenNrDatum = 5;

  CImportFormatData* format =
      RecogniseAutoFormat(formats_, rules_, ReadBankFile("erkennung_vorzeichen.csv"), analysis_, 1);
  ASSERT_NE(format, nullptr);
  // The recognition writes into neither of the two formats that already fit the file.
  EXPECT_NE(format, standard);
  EXPECT_NE(format, &everyCsv);
  EXPECT_EQ(format->Bezeichnung, "Auto-Format erkennung_vorzeichen.csv");
  EXPECT_EQ(standard->SpaltenNrDatum, 2);
  EXPECT_EQ(standard->VorzeichenBetrag, 0);
  // DateiNameGleich stays 0 in both, so neither is bound to this file's name.
  EXPECT_EQ(standard->DateiNameGleich, 0);
  EXPECT_EQ(everyCsv.SpaltenNrDatum, 5);
  EXPECT_EQ(everyCsv.SpaltenNrBetragHaben, 0);
  EXPECT_EQ(everyCsv.DateiNameGleich, 0);
  EXPECT_EQ(everyCsv.DateiNameKennstring, "");
  // The new format is found for this file, though Standard and "Alle CSV" fit it as well.
  EXPECT_EQ(formats_.FindForFileName("erkennung_vorzeichen.csv"), format);
  standard->AutoReadInPath = 0;
  // With Standard switched off again, another .csv file is found by "Alle CSV": it still fits
  // other files.
  EXPECT_EQ(formats_.FindForFileName("andere.csv"), &everyCsv);
}

TEST_F(AutoFormatTest, UnrecognisedFileGetsNoFormat) {
  const CCsvTable table = TableOf("Name;Ort\nMax;Berlin\n");
  // A failed recognition adds no format and no rule.
  EXPECT_EQ(RecogniseAutoFormat(formats_, rules_, table, analysis_, 1), nullptr);
  EXPECT_EQ(formats_.ListNames(false), std::vector<std::string>{"Standard"});
  EXPECT_EQ(rules_.Count(), 0);
  // The exact message for a file with no date in any line has three lines: the title, the reason,
  // and the hint to the format screen.
  EXPECT_THAT(messages_.Texts(),
              ElementsAre(std::string(kFormatNotRecognised) + "\nIn keiner Zeile der Datei steht ein Datum.\n"
                          "Unter \"Formate bearbeiten\" legen Sie fest, in welcher Spalte was steht."));
}

TEST_F(AutoFormatTest, AnalysisOnTheFormatScreenFillsTheChosenFormatAndItsRules) {
  CImportFormatData& chosen = formats_.New();
  chosen.Bezeichnung = "Meine Bank";
  // RecogniseIntoFormat fills a format the caller chose and returns 1 or 0, where
  // RecogniseAutoFormat returns a format pointer.
  ASSERT_EQ(RecogniseIntoFormat(chosen, rules_, ReadBankFile("erkennung_vorzeichen.csv"), analysis_, 1), 1);
  // The chosen format keeps its own name; only the layout fields are written.
  EXPECT_EQ(chosen.Bezeichnung, "Meine Bank");
  EXPECT_EQ(chosen.SpaltenNrBetragSoll, 7);
  EXPECT_THAT(BalanceRuleTexts(chosen.ImportFormatId), ElementsAre("Endsaldo"));

  // The rule count is taken before the failing run, to show that the run adds no rule.
  const int rules = rules_.Count();
  // A failed run returns 0 and leaves the chosen format's debit column at 7.
  EXPECT_EQ(RecogniseIntoFormat(chosen, rules_, TableOf("Name;Ort\nMax;Berlin\n"), analysis_, 1), 0);
  EXPECT_EQ(chosen.SpaltenNrBetragSoll, 7);
  EXPECT_EQ(rules_.Count(), rules);
}

TEST_F(AutoFormatTest, NamesOfAutoFormatsAreUniqueAndShort) {
  formats_.New().Bezeichnung = "Auto-Format umsatz.csv";
  // When "Auto-Format umsatz.csv" is taken, " (2)" is appended; when that is taken as well, "
  // (3)".
  EXPECT_EQ(AutoFormatName(formats_, "umsatz.csv"), "Auto-Format umsatz.csv (2)");
  formats_.New().Bezeichnung = "Auto-Format umsatz.csv (2)";
  EXPECT_EQ(AutoFormatName(formats_, "umsatz.csv"), "Auto-Format umsatz.csv (3)");

  const std::string longName = std::string(60, 'k') + ".csv";
  // "Auto-Format " is 12 characters, so the result is 51 characters long: 39 of the 60 k's are
  // kept and ".csv" is lost.
  EXPECT_EQ(AutoFormatName(formats_, longName), "Auto-Format " + std::string(39, 'k'));
}

// A file whose name is longer than the database keeps: at every reading of
// the import screen (a new import manager over the database file, the
// format chosen by the file's name, recognised only when none fits) it
// finds the format made for it, and no second format or set of prepared
// rules is made.
TEST_F(RecognitionRunTest, AFileWithALongNameFindsItsFormatAgainAfterAStore) {
  CTemporaryDirectory folder;
  // The file name is 136 characters long.
  const std::string name = "Umsaetze_Girokonto_DE12500105170648489890_" + std::string(90, 'x') + ".csv";
  std::ifstream statement(RecognitionDataFile("erkennung_vorzeichen.csv"), std::ios::binary);
  // The bank file is copied byte for byte, in binary mode, into the temporary folder under the
  // long name.
  folder.Write(name, std::string(std::istreambuf_iterator<char>(statement), std::istreambuf_iterator<char>()));
  const std::unique_ptr<CDatabase> database = CreateDatabase(folder.File("Pellwick.db"));
  CDebugLog log;
  CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
  // Each reading builds a new packet over the same database and stores at its end, so readings 2
  // and 3 see what reading 1 stored.
  for (int reading = 1; reading <= 3; ++reading) {
    CImportPacket packet(*database, log);
    packet.Load(folder.Path().string());
    CCsvTable table;
    ASSERT_EQ(table.Read(folder.File(name), ';'), ECsvRead::Ok);
    // The format is looked up by file name first, and recognition runs only when none fits. A
    // second recognition would make a format with id 3 and fail the check below.
    const CImportFormatData* format = packet.Formats().FindForFileName(folder.File(name));
    if (format == nullptr) format = RecogniseAutoFormat(packet.Formats(), packet.Rules(), table, analysis, 1);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->ImportFormatId, 2) << "reading " << reading;
    packet.Store();
  }
  // After three readings there are still two rows in each table, so no reading added a format or a
  // rule.
  EXPECT_EQ(database->Query("select count(*) as n from ImportFormat;").Int("n"), 2);
  EXPECT_EQ(database->Query("select count(*) as n from ImportRegel;").Int("n"), 2);
}

}  // namespace
