// The files a start and a day's work leave behind: private files, the daily
// backup, and what a start does with files that are not a usable database.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "model/DailyBackup.h"
#include "storage/DatabaseError.h"
#include "support/ScriptedMessages.h"

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Owner read and write only (0600); ModeOf compares exact bit sets, so any extra group or other
// bit fails the check.
constexpr fs::perms kPrivateFile = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms kPrivateFolder = fs::perms::owner_all;

// Masking with perms::mask keeps only permission bits, so special bits such as the sticky bit
// cannot make a comparison fail.
fs::perms ModeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

// Every test gets a fresh temporary directory and a clock fixed at 15 March 2009 for the fixture's
// lifetime; backup file names and the one-copy-a-day rule follow that clock, and tests move it
// with SetToday.
class PrivateFilesTest : public ::testing::Test {
 protected:
  std::string DatabasePath() const { return dir_.File("Pellwick.db"); }
  fs::path BackupFolder() const { return dir_.Path() / "Sicherungen"; }
  // Asks the backup code for the file name it uses for a date, so the tests compare paths without
  // spelling out the naming scheme.
  fs::path BackupOf(int year, int month, int day) const {
    return CDailyBackup::FileFor(DatabasePath(), CDate::FromYmd(year, month, day));
  }
  // One current book with months 1 and 2, both loaded and month 2 current: enough for a start to
  // succeed and for a store to happen.
  void SeedOneBook() {
    auto database = CreateDatabase(DatabasePath());
    SeedBook(*database, {.buchId = 1, .isCurrent = 1, .firstExist = 1, .lastExist = 2, .firstLoad = 1,
                         .lastLoad = 2, .aktMonat = 2});
  }
  // StartUp's return value is ignored; the tests that expect a failed start rely on the
  // CDatabaseError thrown out of StartUp passing through here.
  std::unique_ptr<CBookData> Start() {
    auto bookData = std::make_unique<CBookData>(dir_.Path().string());
    bookData->StartUp();
    return bookData;
  }
  // A store of the kind every screen makes.
  static void StoreACategory(CBookData& bookData, const std::string& name) {
    // The store goes through the book's own database, which is what starts the daily backup in the
    // tests below.
    bookData.Categories()->New(name).Store(*bookData.Database(), bookData.CurrentBookId());
  }
  // Opens the given file as its own database, so the same helper counts categories in a backup
  // copy as well as in the live file.
  static int Categories(const fs::path& database) {
    return CDatabase::Open(database.string())->Query("select count(*) as n from [Kategorie];").Int("n");
  }
  std::string Log() const { return dir_.Read("debug.log"); }

  CTemporaryDirectory dir_;
  // Declared before installedClock_, so it is constructed first and still alive when
  // installedClock_ takes it.
  CFixedClock clock_{CDate::FromYmd(2009, 3, 15)};
  CScopedClock installedClock_{clock_};
};

TEST_F(PrivateFilesTest, TheDatabaseLogAndTheirFolderAreMadePrivateButExistingFilesKeepTheirMode) {
  // The ini file moves the database into ./daten, which does not exist yet, so this start has to
  // create the folder as well as the file.
  dir_.Write("Pellwick.ini", "[database]\ndatabase_path=./daten\n");
  Start().reset();
  EXPECT_EQ(ModeOf(dir_.Path() / "daten"), kPrivateFolder);
  EXPECT_EQ(ModeOf(dir_.Path() / "daten" / "Pellwick.db"), kPrivateFile);
  EXPECT_EQ(ModeOf(dir_.Path() / "debug.log"), kPrivateFile);

  // 0644: the start that follows must leave a log that already exists with this mode alone and
  // only make newly created files private.
  const fs::perms shared = kPrivateFile | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(dir_.Path() / "debug.log", shared);
  Start().reset();
  EXPECT_EQ(ModeOf(dir_.Path() / "debug.log"), shared);
}

TEST_F(PrivateFilesTest, TheFirstStoreOfADayCopiesTheDatabaseAsItWasBeforeIt) {
  SeedOneBook();
  auto bookData = Start();
  EXPECT_FALSE(fs::exists(BackupFolder())) << "a start that stores nothing makes no backup";

  StoreACategory(*bookData, "Lebensmittel");
  // The copy is made before the store runs, so it holds none of the categories: 0 here.
  const fs::path first = BackupOf(2009, 3, 15);
  ASSERT_TRUE(fs::exists(first));
  EXPECT_EQ(Categories(first), 0);
  EXPECT_EQ(ModeOf(first), kPrivateFile);
  EXPECT_EQ(ModeOf(BackupFolder()), kPrivateFolder);
  EXPECT_THAT(Log(), HasSubstr("Sicherung der Datenbank erstellt: " + first.string()));

  StoreACategory(*bookData, "Miete");
  EXPECT_EQ(Categories(first), 0) << "one copy a day";
  bookData.reset();
  bookData = Start();
  StoreACategory(*bookData, "Strom");
  EXPECT_EQ(Categories(first), 0) << "also over a restart of the program";

  clock_.SetToday(CDate::FromYmd(2009, 3, 16));
  StoreACategory(*bookData, "Wasser");
  // The three stores of the 15th (Lebensmittel, Miete, Strom) are all in the copy the 16th's first
  // store makes before adding Wasser.
  EXPECT_EQ(Categories(BackupOf(2009, 3, 16)), 3);
  EXPECT_EQ(CDailyBackup::Existing(DatabasePath()).size(), 2u);
}

TEST_F(PrivateFilesTest, TheNewestTenCopiesAreKeptAndOtherFilesOfTheFolderStay) {
  SeedOneBook();
  fs::create_directory(BackupFolder());
  // Twelve old copies from 1 to 12 February. Today's new copy makes thirteen, so the three oldest
  // (1 to 3 February) go and the range 4 February to 15 March stays.
  for (int day = 1; day <= 12; ++day) dir_.Write("Sicherungen/" + BackupOf(2009, 2, day).filename().string(), "alt");
  // Not a backup name, so pruning must not count it or delete it.
  dir_.Write("Sicherungen/Notiz.txt", "meine Notiz");
  auto bookData = Start();
  StoreACategory(*bookData, "Lebensmittel");

  std::vector<std::string> kept;
  for (const fs::path& copy : CDailyBackup::Existing(DatabasePath())) kept.push_back(copy.filename().string());
  ASSERT_EQ(kept.size(), kNumberOfBackups);
  EXPECT_EQ(kept.front(), "Pellwick-2009-02-04.db");
  EXPECT_EQ(kept.back(), "Pellwick-2009-03-15.db");
  EXPECT_EQ(dir_.Read("Sicherungen/Notiz.txt"), "meine Notiz");
  EXPECT_THAT(Log(), HasSubstr("Alte Sicherung gelöscht: " + BackupOf(2009, 2, 1).string()));
}

// Ten copies dated after today, from a clock that was once ahead: today's
// copy stays, the oldest of the others goes.
TEST_F(PrivateFilesTest, TodaysCopyStaysBesideCopiesDatedAfterToday) {
  // Ten copies dated January 2010 are all later than today, yet today's new copy stays, sorts
  // first as the oldest date, and holds the state before the store; the 1 January 2010 copy is the
  // one removed.
  SeedOneBook();
  fs::create_directory(BackupFolder());
  for (int day = 1; day <= 10; ++day) dir_.Write("Sicherungen/" + BackupOf(2010, 1, day).filename().string(), "alt");
  auto bookData = Start();
  StoreACategory(*bookData, "Lebensmittel");

  const auto kept = CDailyBackup::Existing(DatabasePath());
  ASSERT_EQ(kept.size(), kNumberOfBackups);
  EXPECT_EQ(kept.front(), BackupOf(2009, 3, 15));
  EXPECT_EQ(Categories(BackupOf(2009, 3, 15)), 0);
  EXPECT_FALSE(fs::exists(BackupOf(2010, 1, 1)));
  EXPECT_TRUE(fs::exists(BackupOf(2010, 1, 2)));
}

TEST_F(PrivateFilesTest, AFailingBackupIsLoggedAndShownOnceAndTheStoreGoesOn) {
  SeedOneBook();
  // A plain file where the backup folder belongs, so every attempt to make the folder fails.
  dir_.Write("Sicherungen", "eine Datei, wo der Ordner hingehört");
  CScriptedMessages messages;
  auto bookData = Start();
  StoreACategory(*bookData, "Lebensmittel");
  clock_.SetToday(CDate::FromYmd(2009, 3, 16));
  // The second day's first store tries again: two failures in the log, but the message box appears
  // only once, and both categories are still stored.
  StoreACategory(*bookData, "Miete");

  EXPECT_EQ(Categories(DatabasePath()), 2);
  ASSERT_EQ(messages.Shown().size(), 1u);
  EXPECT_EQ(messages.Shown()[0].kind, MessageKind::Exclamation);
  EXPECT_THAT(messages.Texts()[0], AllOf(HasSubstr(BackupFolder().string()), HasSubstr("trotzdem gespeichert")));
  std::istringstream log(Log());
  int failures = 0;
  for (std::string line; std::getline(log, line);) failures += line.starts_with("Sicherung der Datenbank fehlgeschlagen");
  EXPECT_EQ(failures, 2);
}

TEST_F(PrivateFilesTest, AnEmptyFileBecomesANewBookOnlyWhenTheUserSaysYes) {
  // A zero-byte database file: the start asks before turning it into a new book.
  dir_.Write("Pellwick.db", "");
  {
    CScriptedMessages messages;
    messages.Answer(kAnswerNo);
    EXPECT_EQ(CBookData(dir_.Path().string()).StartUp(), kStartDeclined);
    EXPECT_THAT(messages.Texts().at(0), AllOf(HasSubstr(DatabasePath()), HasSubstr("leere Datei")));
  }
  // A No leaves the empty file untouched.
  EXPECT_EQ(fs::file_size(DatabasePath()), 0u);
  CScriptedMessages messages;
  messages.Answer(kAnswerYes);
  auto bookData = Start();
  // After a Yes the file becomes a fresh database with 17 tables and no book in it.
  EXPECT_EQ(bookData->NoBook(), 1);
  EXPECT_EQ(bookData->Database()->TableNames().size(), 17u);
}

// A book whose table of notes is damaged on its own page: a start reads the
// schema and the book, never that page.
void DamageTheNotes(const std::string& path) {
  // Adds a notes table the start never reads, then writes one byte over the first byte of its root
  // page; rootpage is 1-based and the offset uses pages of 4096 bytes. The inner scope closes the
  // database before the raw write.
  int rootPage = 0;
  {
    auto database = CDatabase::Open(path);
    database->Execute("create table [Notizen] (Text TEXT);");
    database->Execute("insert into [Notizen] (Text) values ('Quittung');");
    rootPage = database->Query("select rootpage from sqlite_master where name = 'Notizen'").IntAt(0);
  }
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(rootPage - 1) * 4096);
  // In the SQLite file format the first byte of a b-tree page is its page type, and this value is
  // not one of the valid types.
  file.put('\x7F');  // no valid page type
}

TEST_F(PrivateFilesTest, DamageAnywhereInTheFileStopsTheStartAndNamesTheNewestBackup) {
  SeedOneBook();
  {
    auto bookData = Start();
    // This store makes the backup of the 15th, which the error message must later name as the
    // newest copy.
    StoreACategory(*bookData, "Lebensmittel");
  }
  DamageTheNotes(DatabasePath());
  try {
    Start();
    FAIL() << "the damaged book was loaded";
  } catch (const CDatabaseError& error) {
    EXPECT_THAT(error.what(), AllOf(HasSubstr(DatabasePath()), HasSubstr("beschädigt"),
                                    HasSubstr("neueste Sicherung ist \"" + BackupOf(2009, 3, 15).string())));
  }
  // The start has to stop before it reports a successful load, even though the damaged page
  // belongs to a table the book does not use.
  EXPECT_THAT(Log(), Not(HasSubstr("Laden der Datenbank erfolgreich")));
}

TEST_F(PrivateFilesTest, AFolderOrGarbageInPlaceOfTheFileIsNamedAndTheStatementGoesToTheLog) {
  // A folder where the database file should be must produce its own message, not a generic open
  // error.
  fs::create_directory(DatabasePath());
  EXPECT_THAT([&] { Start(); }, ::testing::ThrowsMessage<CDatabaseError>(HasSubstr("ist ein Ordner, keine Datei")));
  fs::remove(DatabasePath());

  // 4096 bytes of text with no database header: the failing statement goes only to the log, and
  // the message shown names the path without any SQL.
  dir_.Write("Pellwick.db", std::string(4096, 'x'));
  try {
    Start();
    FAIL() << "garbage was opened";
  } catch (const CDatabaseError& error) {
    EXPECT_THAT(error.what(), AllOf(HasSubstr(DatabasePath()), Not(HasSubstr("select"))));
  }
  EXPECT_THAT(Log(), HasSubstr("Fehlgeschlagene Anweisung: select"));
}

}  // namespace
