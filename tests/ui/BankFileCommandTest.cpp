// pellwick --bankdatei as a whole process, started without any display:
// the exact output of a recognised file, and the exit status and German
// message of a file it cannot read or recognise. Nothing is written into
// the program folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "ui/AppOptions.h"

namespace {

struct CRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads the whole file in binary mode, so the CRLF line ends and raw bytes the program wrote reach
// the comparison unchanged.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sorted because directory_iterator gives no fixed order; only then can the result be compared
// with a fixed vector such as {"format.xml"}.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class BankFileCommandTest : public ::testing::Test {
 protected:
  // Every test starts with a program folder holding only format.xml. The checks after each run
  // expect that single entry, or an empty folder once the file is removed, which shows the program
  // wrote nothing there.
  BankFileCommandTest() {
    std::filesystem::create_directory(program_.Path() / "programm");
    std::filesystem::copy_file(PELLWICK_FORMAT_XML, ProgramFolder() / "format.xml");
  }

  std::filesystem::path ProgramFolder() const { return program_.Path() / "programm"; }

  // Both paths are wrapped in single quotes so the shell passes each one as a single argument even
  // when it contains spaces.
  CRun Run(const std::string& file) const {
    return RunWith("--dir '" + ProgramFolder().string() + "' --bankdatei '" + file + "'");
  }

  // Runs the program with no display and no platform plugin named.
  CRun RunWith(const std::string& arguments) const {
    // The captured output goes into the temporary directory above "programm", not into it, so
    // these two files never appear in FolderEntries(ProgramFolder()).
    const std::filesystem::path out = program_.Path() / "out.txt";
    const std::filesystem::path err = program_.Path() / "err.txt";
    // env -u removes the display variables and any named Qt platform, so the command-line path is
    // exercised with no display to reach. stdout and stderr are redirected to separate files so
    // each can be compared exactly.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(PELLWICK_PROGRAM) + "' " + arguments + " >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    // On POSIX, std::system returns a wait status rather than the exit code. WIFEXITED/WEXITSTATUS
    // extract the code, and a run that ended by a signal is recorded as -1.
    const int raw = std::system(command.c_str());
    CRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Contents(out);
    run.err = Contents(err);
    return run;
  }

  // Two separate temporary directories keep the input files apart from the program folder, whose
  // contents the tests check.
  CTemporaryDirectory program_;
  CTemporaryDirectory files_;
};

// The program writes the detected roles to stderr and the bookings to stdout, each as
// date;amount;text. In that form amounts use a decimal point with two places: "-5,00" becomes
// -5.00, "2.480,15" becomes 2480.15 and "-750" becomes -750.00. The two-digit year in "03.04.24"
// is widened to 2024. The quoted text, with doubled quotes and a semicolon inside, stays one
// column and is written back still quoted.
TEST_F(BankFileCommandTest, RecognisedFilePrintsItsRolesAndBookings) {
  files_.Write("umsatz.csv",
               "Datum;Text;Betrag\r\n"
               "01.04.2024;\"Kaufhaus \"\"Zum Löwen\"\"; Filiale 7\";-5,00\r\n"
               "02.04.2024;Gehalt April;2.480,15\r\n"
               "03.04.24;Miete April;-750\r\n");
  const CRun run = Run(files_.File("umsatz.csv"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Datum: Spalte 1\nBeschreibung: Spalte 2\nBetrag: Spalte 3\n");
  EXPECT_EQ(run.out,
            "01.04.2024;-5.00;\"Kaufhaus \"\"Zum Löwen\"\"; Filiale 7\"\n"
            "02.04.2024;2480.15;Gehalt April\n"
            "03.04.2024;-750.00;Miete April\n");
  EXPECT_EQ(FolderEntries(ProgramFolder()), std::vector<std::string>{"format.xml"});
}

// The program as built, on an empty data folder: the header names it ships
// are found, so a statement with a balance column beside the amount is read
// with the bank's amounts, not the balances.
TEST_F(BankFileCommandTest, TheBuiltProgramFindsItsHeaderNamesWithoutADataFolderCopy) {
  // With format.xml gone, only the header names built into the program are available. The final
  // check expects the folder to stay empty, so no copy of the formats may be created.
  std::filesystem::remove(ProgramFolder() / "format.xml");
  const CRun run = Run(std::string(PELLWICK_IMPORT_DATA) + "/banks/direktbank_kontoblock.csv");
  EXPECT_EQ(run.status, 0) << run.err;
  // Column 8 must be taken as the amount. Only the first booking line is compared, and its -200.00
  // is an amount, not a balance.
  EXPECT_NE(run.err.find("Betrag: Spalte 8\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "28.03.2024;-200.00;Dauerauftrag / Terminueberweisung Sparen monatlich Max Mustermann");
  EXPECT_TRUE(FolderEntries(ProgramFolder()).empty());
}

TEST_F(BankFileCommandTest, FileItCannotReadOrRecogniseEndsWithOneAndAGermanMessage) {
  // Has columns but no date in any line, so recognition fails.
  files_.Write("adressen.csv", "Name;Ort\nMax;Berlin\nErika;Hamburg\n");
  // The explicit length of 16 keeps the embedded zero bytes, which a plain string literal
  // conversion would cut off at the first zero.
  files_.Write("bild.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  struct CCase {
    std::string file;
    std::string message;
  };
  // Three ways to fail: no date found, a file that is never written (fehlt.csv), and binary
  // content. Each must exit with 1, print nothing on stdout and give its own message on stderr.
  const CCase cases[] = {
      {files_.File("adressen.csv"),
       "Das Format der Datei konnte leider nicht erkannt werden. Bitte passen sie es manuell an !\n"
       "In keiner Zeile der Datei steht ein Datum.\n"
       "Unter \"Formate bearbeiten\" legen Sie fest, in welcher Spalte was steht.\n"},
      {files_.File("fehlt.csv"), "Importdatei " + files_.File("fehlt.csv") + " wurde nicht gefunden !\n"},
      {files_.File("bild.csv"),
       "Die Importdatei " + files_.File("bild.csv") + " ist keine Textdatei und wurde nicht eingelesen.\n"},
  };
  for (const CCase& c : cases) {
    const CRun run = Run(c.file);
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(FolderEntries(ProgramFolder()), std::vector<std::string>{"format.xml"});
}

TEST_F(BankFileCommandTest, HelpVersionAndUnknownOptionsAreAnsweredWithoutADisplay) {
  // The third case passes a folder that does not exist. Help is still answered with status 0, so
  // --help is handled before the folder is checked.
  for (const char* help : {"--help", "-h", "--dir /gibt/es/nicht --help"}) {
    const CRun run = RunWith(help);
    EXPECT_EQ(run.status, 0) << help;
    EXPECT_EQ(run.out, UsageText()) << help;
    EXPECT_EQ(run.err, "") << help;
  }
  const CRun version = RunWith("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Pellwick 1.200\n");

  // An unknown option exits with 2 and prints the message followed by the full usage text, all on
  // stderr.
  const CRun unknown = RunWith("--fenster");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "Unbekannte Option \"--fenster\".\n" + UsageText());

  // A missing --dir folder also exits with 2. Without --bankdatei there is no file to read, and
  // the program folder stays untouched.
  const CRun missingFolder = RunWith("--dir /gibt/es/nicht");
  EXPECT_EQ(missingFolder.status, 2);
  EXPECT_EQ(missingFolder.err, "Das Verzeichnis \"/gibt/es/nicht\" gibt es nicht.\n");
  EXPECT_EQ(FolderEntries(ProgramFolder()), std::vector<std::string>{"format.xml"});
}

// Calls the option parsing directly, with no process. The options may come in any order, and the
// parsed command keeps each value as given.
TEST(BankFileCommandOptions, FileFormatAndFolderAreReadAndMissingValuesNamed) {
  // Without --bankdatei the arguments are not treated as a bank file request, even when --dir is
  // present.
  EXPECT_FALSE(AsksForBankFile({"--dir", "/tmp"}));
  ASSERT_TRUE(AsksForBankFile({"--dir", "/tmp", "--bankdatei", "umsatz.csv"}));

  const CBankFileCommandRead read =
      ReadBankFileCommand({"--bankdatei", "umsatz.csv", "--format", "Meine Bank", "--dir", "/tmp"}, "/");
  ASSERT_EQ(read.ok, 1) << read.message;
  EXPECT_EQ(read.command.file, "umsatz.csv");
  EXPECT_EQ(read.command.formatName, "Meine Bank");
  EXPECT_EQ(read.command.directory, "/tmp");

  struct CCase {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Each failure returns ok == 0, and its message names the option whose value is missing or the
  // folder that does not exist.
  const CCase cases[] = {
      {{"--bankdatei"}, "Nach --bankdatei fehlt die Datei."},
      {{"--bankdatei", "umsatz.csv", "--format"}, "Nach --format fehlt der Name des Formats."},
      {{"--bankdatei", "umsatz.csv", "--dir", "/gibt/es/nicht"}, "Das Verzeichnis \"/gibt/es/nicht\" gibt es nicht."},
  };
  for (const CCase& c : cases) {
    const CBankFileCommandRead failed = ReadBankFileCommand(c.arguments, "/");
    EXPECT_EQ(failed.ok, 0);
    EXPECT_EQ(failed.message, c.message);
  }
}

}  // namespace
