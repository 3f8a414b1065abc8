/*
 * Tests how CProgramDirectory finds its ini file in the program directory and how it reads and
 * writes the [database] section. LocateDatabase resolves the section into a full file path and a
 * directory that ends in a slash, and falls back to defaults when the file, the section or a value
 * is missing or blank. ReadDatabaseSettings returns the values before they are resolved, and
 * WriteDatabaseSettings edits the file in place. Each test works in its own temporary directory,
 * where the ini file is written, removed, or replaced by a folder or a link before the call.
 */
#include "model/DatabaseLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/TemporaryDirectory.h"

namespace {

class DatabaseLocationTest : public ::testing::Test {
 protected:
  std::string Dir() const { return temp.Path().string(); }
  // Built from the directory without a trailing slash, which ProgramFilesLieInTheProgramDirectory
  // shows makes no difference.
  CProgramDirectory Program() const { return CProgramDirectory(Dir()); }
  void WriteIni(const std::string& content) const { temp.Write("Pellwick.ini", content); }
  std::string ReadIni() const { return temp.Read("Pellwick.ini"); }

  CTemporaryDirectory temp;
};

struct CLocationCase {
  const char* title;
  std::optional<std::string> ini;  // no file when empty
  std::string fullPath;            // "@" stands for the program directory
  std::string directory;
};

// Only a leading '@' is replaced, so the expected paths do not depend on the temporary directory:
// "@/daten/" with "/tmp/x" becomes "/tmp/x/daten/".
std::string Expand(std::string text, const std::string& dir) {
  if (text.starts_with('@')) text.replace(0, 1, dir);
  return text;
}

TEST_F(DatabaseLocationTest, IniValuesResolveByThePointRules) {
  // Relative paths are joined to the program directory with slashes, even when the ini uses
  // backslashes. A single point means the program directory itself. Section and key names ignore
  // case and surrounding blanks. "..\\daten" is expected as "<dir>/./daten/", not as the parent
  // directory.
  const CLocationCase cases[] = {
      {"no ini file", std::nullopt, "@/Pellwick.db", "@/"},
      {"no section", "[fenster]\ndatabase_name=x.db\n", "@/Pellwick.db", "@/"},
      {"empty values", "[database]\ndatabase_name=\ndatabase_path=  \n", "@/Pellwick.db", "@/"},
      {"name only", "[database]\ndatabase_name=privat.db\n", "@/privat.db", "@/"},
      {"absolute path", "[database]\ndatabase_name=privat.db\ndatabase_path=/srv/haushalt\n",
       "/srv/haushalt/privat.db", "/srv/haushalt/"},
      {"absolute with slash", "[database]\ndatabase_path=/srv/haushalt/\n", "/srv/haushalt/Pellwick.db",
       "/srv/haushalt/"},
      {"point", "[database]\ndatabase_path=.\n", "@/Pellwick.db", "@/"},
      {"point backslash", "[database]\ndatabase_path=.\\\n", "@/Pellwick.db", "@/"},
      {"point slash", "[database]\ndatabase_path=./\n", "@/Pellwick.db", "@/"},
      {"point backslash daten", "[database]\ndatabase_path=.\\daten\n", "@/daten/Pellwick.db", "@/daten/"},
      {"point slash daten", "[database]\ndatabase_path=./daten\n", "@/daten/Pellwick.db", "@/daten/"},
      {"two points", "[database]\ndatabase_path=..\\daten\n", "@/./daten/Pellwick.db", "@/./daten/"},
      {"plain relative", "[database]\ndatabase_path=daten\n", "@/daten/Pellwick.db", "@/daten/"},
      {"case and blanks", "[Database]\n DATABASE_NAME = buch.db \n", "@/buch.db", "@/"},
      {"line ends of another system", "[database]\r\ndatabase_name=buch.db\r\n", "@/buch.db", "@/"},
      {"quoted value", "[database]\ndatabase_path=\"/srv/mit leer\"\n", "/srv/mit leer/Pellwick.db",
       "/srv/mit leer/"},
  };
  for (const CLocationCase& c : cases) {
    SCOPED_TRACE(c.title);
    // The file is removed on every round so that a case without an ini does not read the previous
    // case's file; removing a missing file is not an error.
    std::filesystem::remove(temp.File("Pellwick.ini"));
    if (c.ini) WriteIni(*c.ini);
    const CLocationRead read = Program().LocateDatabase();
    // Stops at the first case that cannot be located and shows its message.
    ASSERT_EQ(read.ok, 1) << read.message;
    EXPECT_EQ(read.location.fullPath, Expand(c.fullPath, Dir()));
    EXPECT_EQ(read.location.directory, Expand(c.directory, Dir()));
  }
}

TEST_F(DatabaseLocationTest, TheDatabaseScreenSeesTheRawValues) {
  WriteIni("[database]\ndatabase_path=.\\daten\n");
  const CSettingsRead read = Program().ReadDatabaseSettings();
  EXPECT_EQ(read.ok, 1);
  // The raw values are returned: the blank name reads as "Pellwick.db", but the path keeps its
  // backslash and gets no trailing slash.
  EXPECT_EQ(read.settings, (CDatabaseSettings{"Pellwick.db", ".\\daten"}));
}

TEST_F(DatabaseLocationTest, ProgramFilesLieInTheProgramDirectory) {
  const CProgramDirectory program(Dir() + "/");
  // A trailing slash is dropped from the directory, and the root "/" does not turn into "//".
  EXPECT_EQ(program.Directory(), Dir());
  EXPECT_EQ(program.IniPath(), Dir() + "/Pellwick.ini");
  EXPECT_EQ(program.DebugLogPath(), Dir() + "/debug.log");
  EXPECT_EQ(program.HelpFilePath(), Dir() + "/Pellwick.chm");
  EXPECT_EQ(CProgramDirectory("/").IniPath(), "/Pellwick.ini");
}

TEST_F(DatabaseLocationTest, OverlongValuesAreReportedNotCut) {
  // A name of 39 characters is accepted and one of 40 is refused. The limit counts characters, not
  // bytes, so 39 "ä" pass even though each takes two bytes in UTF-8.
  const std::string name39(39, 'n');
  WriteIni("[database]\ndatabase_name=" + name39 + "\n");
  EXPECT_EQ(Program().LocateDatabase().ok, 1);

  std::string umlauts39;
  for (int i = 0; i < 39; ++i) umlauts39 += "ä";
  WriteIni("[database]\ndatabase_name=" + umlauts39 + "\n");
  EXPECT_EQ(Program().LocateDatabase().ok, 1) << "the limit counts characters";

  WriteIni("[database]\ndatabase_name=" + name39 + "x\n");
  const CLocationRead name = Program().LocateDatabase();
  EXPECT_EQ(name.ok, 0);
  EXPECT_NE(name.message.find("database_name"), std::string::npos) << name.message;
  EXPECT_NE(name.message.find("39 Zeichen"), std::string::npos) << name.message;
  // The settings screen still gets the overlong name uncut, so the user can correct it.
  EXPECT_EQ(Program().ReadDatabaseSettings().settings.name, name39 + "x");

  // "/" plus 199 characters is a 200-character path, and it is refused.
  WriteIni("[database]\ndatabase_path=/" + std::string(199, 'p') + "\n");
  EXPECT_EQ(Program().LocateDatabase().ok, 0);

  // A program directory that is too long is refused too, and the message names the program
  // directory.
  const CLocationRead deep = CProgramDirectory("/" + std::string(199, 'd')).LocateDatabase();
  EXPECT_EQ(deep.ok, 0);
  EXPECT_NE(deep.message.find("Programmverzeichnis"), std::string::npos);
}

TEST_F(DatabaseLocationTest, AnUnreadableIniStopsInsteadOfFallingBackToDefaults) {
  // A folder in place of the ini file makes it unreadable. Both locating and writing fail instead
  // of using the defaults.
  std::filesystem::create_directory(temp.File("Pellwick.ini"));
  const CLocationRead read = Program().LocateDatabase();
  EXPECT_EQ(read.ok, 0);
  EXPECT_NE(read.message.find("kann nicht gelesen werden"), std::string::npos) << read.message;
  std::string message;
  EXPECT_EQ(Program().WriteDatabaseSettings({"buch.db", "/daten/"}, message), 0);
  EXPECT_FALSE(message.empty());
}

TEST_F(DatabaseLocationTest, WritingCreatesTheFileWhenMissing) {
  std::string message;
  ASSERT_EQ(Program().WriteDatabaseSettings({"buch.db", "/daten/"}, message), 1) << message;
  // A new file holds only the [database] section, with LF line ends.
  EXPECT_EQ(ReadIni(), "[database]\ndatabase_name=buch.db\ndatabase_path=/daten/\n");
  EXPECT_EQ(Program().ReadDatabaseSettings().settings, (CDatabaseSettings{"buch.db", "/daten/"}));
}

TEST_F(DatabaseLocationTest, WritingMakesANewFilePrivateKeepsTheModeOfAnOldOneAndWritesThroughALink) {
  namespace fs = std::filesystem;
  // Keeps only the permission bits, so the modes can be compared.
  const auto modeOf = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; };
  std::string message;
  ASSERT_EQ(Program().WriteDatabaseSettings({"buch.db", "."}, message), 1) << message;
  // A newly created ini can be read and written only by its owner.
  EXPECT_EQ(modeOf(temp.Path() / "Pellwick.ini"), fs::perms::owner_read | fs::perms::owner_write);

  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  // An existing file keeps its mode when it is rewritten.
  fs::permissions(temp.Path() / "Pellwick.ini", shared);
  ASSERT_EQ(Program().WriteDatabaseSettings({"zwei.db", "."}, message), 1) << message;
  EXPECT_EQ(modeOf(temp.Path() / "Pellwick.ini"), shared);

  // The ini file kept elsewhere, e.g. with the user's other settings.
  fs::create_directory(temp.Path() / "einstellungen");
  fs::rename(temp.Path() / "Pellwick.ini", temp.Path() / "einstellungen" / "pellwick.ini");
  // The link target is relative and is resolved against the link's directory. The write must go
  // through the link and leave it in place, changing the target's content but not its mode.
  fs::create_symlink("einstellungen/pellwick.ini", temp.Path() / "Pellwick.ini");
  ASSERT_EQ(Program().WriteDatabaseSettings({"drei.db", "."}, message), 1) << message;
  EXPECT_TRUE(fs::is_symlink(temp.Path() / "Pellwick.ini"));
  EXPECT_EQ(temp.Read("einstellungen/pellwick.ini"), "[database]\ndatabase_name=drei.db\ndatabase_path=.\n");
  EXPECT_EQ(modeOf(temp.Path() / "einstellungen" / "pellwick.ini"), shared);
  EXPECT_EQ(Program().ReadDatabaseSettings().settings.name, "drei.db");
}

TEST_F(DatabaseLocationTest, WritingKeepsEverythingElseInTheFile) {
  // The section header matches case-insensitively. The existing key is rewritten in lower case on
  // its own line, other keys and sections stay as they are, and the missing database_path is added
  // at the end of the section, before its blank line.
  WriteIni(
      "; Einstellungen\n[fenster]\nbreite=800\n\n[Database]\nDatabase_Name=alt.db\nextra=1\n\n[drucker]\n"
      "name=x\n");
  std::string message;
  ASSERT_EQ(Program().WriteDatabaseSettings({"neu.db", "./daten"}, message), 1) << message;
  EXPECT_EQ(ReadIni(),
            "; Einstellungen\n[fenster]\nbreite=800\n\n[Database]\ndatabase_name=neu.db\nextra=1\n"
            "database_path=./daten\n\n[drucker]\nname=x\n");
}

TEST_F(DatabaseLocationTest, WritingKeepsTheLineEndsOfTheFile) {
  // The CRLF line ends of the file are used for the added section, which is set apart by a blank
  // line.
  WriteIni("[fenster]\r\nbreite=800\r\n");
  std::string message;
  ASSERT_EQ(Program().WriteDatabaseSettings({"buch.db", "."}, message), 1) << message;
  EXPECT_EQ(ReadIni(), "[fenster]\r\nbreite=800\r\n\r\n[database]\r\ndatabase_name=buch.db\r\ndatabase_path=.\r\n");
}

TEST_F(DatabaseLocationTest, ALineBreakInAValueIsRefusedAndTheFileStaysAsItWas) {
  const std::string before = "[database]\ndatabase_name=alt.db\n";
  WriteIni(before);
  std::string message;
  // A line break would start a new section inside the file. The write is refused, the message
  // names the key, and the file is not touched.
  EXPECT_EQ(Program().WriteDatabaseSettings({"neu.db\n[boese]", "."}, message), 0);
  EXPECT_NE(message.find("database_name"), std::string::npos) << message;
  EXPECT_EQ(ReadIni(), before);
}

TEST_F(DatabaseLocationTest, WrittenEmptyValuesReadBackAsTheDefaults) {
  std::string message;
  // Empty values are written as they are and read back as "Pellwick.db" and ".".
  ASSERT_EQ(Program().WriteDatabaseSettings({"", ""}, message), 1);
  EXPECT_EQ(Program().ReadDatabaseSettings().settings, (CDatabaseSettings{"Pellwick.db", "."}));
}

}  // namespace
