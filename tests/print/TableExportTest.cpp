// The file export of print tables, compared as whole files, and writing the
// file: its name, its mode, and what a failing or cancelled export leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PrintTableFixture.h"
#include "print/TableExport.h"
#include "storage/MaskData.h"
#include "support/ScriptedMessages.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Results are compared as whole files, so any change to separators, line ends, quoting or number
// format shows up as a failure here.
class TableExportTest : public PrintTableFixture {
 protected:
  // An empty optional from ExportTableText becomes the word "cancelled", so a cancelled export
  // fails the string comparison with readable text.
  std::string Text(bool decimalComma = true) { return ExportTableText(table_, decimalComma).value_or("cancelled"); }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  CExportSettings Settings(const std::string& name, const std::string& extension = "csv") {
    CExportSettings settings;
    // Each test writes into its own temporary folder, which FilesInFolder then inspects for
    // leftovers.
    settings.folder = dir_.Path().string();
    settings.name = name;
    settings.extension = extension;
    return settings;
  }

  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    // rfind with position 0 is a prefix test, so the fixture's database file and any side files
    // whose names start with its name are skipped.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))  // the database aside
      if (entry.path().filename().string().rfind("Pellwick.db", 0) != 0) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(TableExportTest, OneGroupingLevelWritesGroupHeadingsAsOneFieldAndAmountsWithAComma) {
  Entry("Miete", 1, -500, "Haus");
  Entry("Werkstatt", 10, -1120.5, "Auto");
  // The Auto group is written before the Haus group although the Haus row was entered first, and
  // every group heading is a single field on its own line.
  GroupBy(kCategory, 0);
  Build();
  EXPECT_EQ(Text(),
            "Beschreibung;Datum;Betrag;\n"
            "Auto;\n"
            "Werkstatt;10.03.2009;-1120,50;\n"
            "Summe über Auto;;-1120,50;\n"
            "Haus;\n"
            "Miete;01.03.2009;-500,00;\n"
            "Summe über Haus;;-500,00;\n"
            "Gesamtsumme;;-1620,50;\n");
}

// Second-level headings and their sums carry a "> " prefix, and false asks for a decimal point
// instead of a comma.
TEST_F(TableExportTest, TwoLevelsAndConditionsWriteWhatThePageShowsWithThePointWhenAsked) {
  Entry("Miete", 1, -500, "Haus", "Giro");
  Entry("Tanken", 3, -45, "Auto", "Giro");
  Entry("Parken", 4, -5, "Auto", "Bar");
  Entry("Kaffee", 5, -1.12, "Auto", "Bar");
  GroupBy(kCategory, kAccount);
  Template().SummeUeberVarId = kAmount;
  // Hidden rows and hidden cells write nothing.
  Condition(kAmount, kOpEqual, 0, kStyleHidden).dCmpValue = -45;
  // The third argument decides what is hidden: with 0 the whole Tanken row at -45 vanishes, while
  // with kDate only the date cell of Parken at -5 is left empty.
  Condition(kAmount, kOpEqual, kDate, kStyleHidden).dCmpValue = -5;
  Build();
  EXPECT_EQ(Text(false),
            "Beschreibung;Datum;Betrag;\n"
            "Auto;\n"
            "> Bar;\n"
            "Parken;;-5.00;\n"
            "Kaffee;05.03.2009;-1.12;\n"
            "> Summe über Bar;;-6.12;\n"
            "Summe über Auto;;-6.12;\n"
            "Haus;\n"
            "> Giro;\n"
            "Miete;01.03.2009;-500.00;\n"
            "> Summe über Giro;;-500.00;\n"
            "Summe über Haus;;-500.00;\n"
            "Gesamtsumme;;-506.12;\n");
}

// Amounts -1 to -7 give a grand total of -28, which is written only on the last page, after the
// single row that page holds.
TEST_F(TableExportTest, AThreePageTableWritesItsHeadingLineOnEveryPage) {
  for (int day = 1; day <= 7; ++day) Entry("Eintrag", day, -day);
  // Four rows a page: the heading and three.
  Build(CFixedPrintMetrics(1000, 200));
  ASSERT_EQ(table_.PageCount(), 3);
  EXPECT_EQ(Text(),
            "Beschreibung;Datum;Betrag;\n"
            "Eintrag;01.03.2009;-1,00;\nEintrag;02.03.2009;-2,00;\nEintrag;03.03.2009;-3,00;\n"
            "Beschreibung;Datum;Betrag;\n"
            "Eintrag;04.03.2009;-4,00;\nEintrag;05.03.2009;-5,00;\nEintrag;06.03.2009;-6,00;\n"
            "Beschreibung;Datum;Betrag;\n"
            "Eintrag;07.03.2009;-7,00;\nGesamtsumme;;-28,00;\n");
}

// Fields containing a semicolon, a quote or a line break are quoted, with inner quotes doubled,
// and a field that starts with =, +, -, @ or a tab gets a leading apostrophe; the HYPERLINK case
// needs both.
TEST_F(TableExportTest, FieldsThatWouldBreakTheFileOrRunAsFormulasAreQuotedOrMarkedAsText) {
  const struct {
    std::string text, written;
  } cases[] = {
      {"Müller; Sohn GmbH", "\"Müller; Sohn GmbH\""},
      {"Er sagte \"Hallo\"", "\"Er sagte \"\"Hallo\"\"\""},
      {"Zeile 1\nZeile 2", "\"Zeile 1\nZeile 2\""},
      {"=HYPERLINK(\"http://x.example/a\";\"Rechnung\")", "\"'=HYPERLINK(\"\"http://x.example/a\"\";\"\"Rechnung\"\")\""},
      {"+49 30 123", "'+49 30 123"},
      {"-Lastschrift", "'-Lastschrift"},
      {"@Bank", "'@Bank"},
      {"\tTab", "'\tTab"},
      {"Tank-Stelle = gut", "Tank-Stelle = gut"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Rows are cleared on each pass so that every case builds a table with exactly one entry.
    source_.rows.clear();
    Entry(c.text, 2, -12.5);
    Build();
    // The amount stays a number.
    EXPECT_EQ(Text(), "Beschreibung;Datum;Betrag;\n" + c.written + ";02.03.2009;-12,50;\nGesamtsumme;;-12,50;\n");
  }
}

TEST_F(TableExportTest, TheFileIsWrittenWithTheExtensionAsTypedAndReadableByTheUserAlone) {
  Entry("Miete", 1, -500);
  Build();
  CScriptedMessages messages;
  // ExportTable returns 1 on success, and the extension "txt" is used exactly as given.
  ASSERT_EQ(ExportTable(table_, Settings("Ausgaben", "txt")), 1);
  const std::filesystem::path file = dir_.Path() / "Ausgaben.txt";
  EXPECT_EQ(Read(file), "Beschreibung;Datum;Betrag;\nMiete;01.03.2009;-500,00;\nGesamtsumme;;-500,00;\n");
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // Only the owner's read and write bits may be set, giving 0600.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_THAT(FilesInFolder(), ElementsAre("Ausgaben.txt"));
  EXPECT_TRUE(messages.Texts().empty());
}

// Each failure returns 0 and reports one message, and the folder still holds only the plain file
// "Datei", so no partial export is left behind.
TEST_F(TableExportTest, AFileThatCannotBeWrittenIsNamedWithItsReasonAndLeavesNothing) {
  Entry("Miete", 1, -500);
  Build();
  // "Datei" is a plain file, so treating it as a folder makes the path fail.
  std::ofstream(dir_.File("Datei")) << "kein Ordner";
  const struct {
    std::string folder, name, message;
  } cases[] = {
      {"fehlt", "Ausgaben", "/fehlt/Ausgaben.csv konnte nicht geschrieben werden: Den Ordner gibt es nicht."},
      {"Datei", "Ausgaben", "/Datei/Ausgaben.csv konnte nicht geschrieben werden: Ein Teil des Pfades ist kein Ordner."},
      {"", "a/b", "/a/b.csv konnte nicht geschrieben werden: Der Dateiname darf kein \"/\" enthalten."},
      {"", "", "Sie haben keine Bezeichnung angegeben !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " in " + c.folder);
    CScriptedMessages messages;
    CExportSettings settings = Settings(c.name);
    // An empty folder stands for the temporary folder itself, so the name checks run against a
    // folder that exists.
    settings.folder = c.folder.empty() ? dir_.Path().string() : dir_.File(c.folder);
    EXPECT_EQ(ExportTable(table_, settings), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_THAT(messages.Texts()[0], HasSubstr(c.message));
    EXPECT_THAT(FilesInFolder(), ElementsAre("Datei"));
  }
}

TEST_F(TableExportTest, ACancelledExportLeavesTheOldFileAsItWas) {
  for (int day = 1; day <= 28; ++day) Entry("Eintrag", day, -day);
  Build();
  std::ofstream(dir_.File("Ausgaben.csv")) << "alt";
  CScriptedMessages messages;
  // The callback allows the export only while done is 0, so it is stopped after it has started,
  // and it must still return 0 without showing any message.
  EXPECT_EQ(ExportTable(table_, Settings("Ausgaben"), [](std::size_t done, std::size_t) { return done == 0; }), 0);
  EXPECT_EQ(Read(dir_.File("Ausgaben.csv")), "alt");
  // Besides the old file keeping "alt", nothing else may remain in the folder.
  EXPECT_THAT(FilesInFolder(), ElementsAre("Ausgaben.csv"));
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(TableExportTest, TheSettingsAreRememberedInTheBooksMaskRow) {
  CMaskDataList masks;
  // With no stored row, the defaults are an empty folder, the extension "csv" and a decimal comma.
  const CExportSettings fresh = LoadExportSettings(masks);
  EXPECT_EQ(fresh.folder, "");
  EXPECT_EQ(fresh.extension, "csv");
  EXPECT_TRUE(fresh.decimalComma);
  // The dot in "Ausgaben.2009" must come back as part of the name and not be split off as an
  // extension.
  CExportSettings settings{"/home/anna/Tabellen", "Ausgaben.2009", "txt", false};
  SaveExportSettings(masks, settings);
  const CExportSettings loaded = LoadExportSettings(masks);
  EXPECT_EQ(loaded.folder, settings.folder);
  EXPECT_EQ(loaded.name, settings.name);
  EXPECT_EQ(loaded.extension, settings.extension);
  EXPECT_FALSE(loaded.decimalComma);
}

}  // namespace
