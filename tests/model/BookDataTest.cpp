/*
 * Checks how CBookData starts from a folder. It creates or opens the database named by the ini
 * file, picks the current book, and loads that book's month window into its collections. The tests
 * also store and reload those collections. A test seeds a database with CreateDatabase and
 * SeedBook, then Start builds CBookData on the folder and asserts what StartUp returns. The fixed
 * clock stays installed for the whole fixture, and the folder's debug.log shows each start's
 * steps.
 */
#include "model/BookData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/BookDataTestSupport.h"
#include "storage/DatabaseError.h"
#include "support/ScriptedMessages.h"

namespace {

class BookDataTest : public ::testing::Test {
 protected:
  // Default database file, used when no ini file names another.
  std::string DatabasePath() const { return dir_.File("Pellwick.db"); }
  // Tests expect 0 when no book exists and 1 when one is loaded. The returned object stays the
  // global BookData until it is destroyed.
  std::unique_ptr<CBookData> Start(int expected) {
    auto bookData = std::make_unique<CBookData>(dir_.Path().string());
    EXPECT_EQ(bookData->StartUp(), expected);
    return bookData;
  }
  // Each seeded book gets the given number of accounts; StartUpLoadsExactlyTheWindow passes 3.
  void Seed(const std::vector<CSeedBook>& books, int accounts = 1) {
    auto database = CreateDatabase(DatabasePath());
    for (const CSeedBook& book : books) SeedBook(*database, book, accounts);
  }
  int Count(const std::string& sql) {
    auto database = CDatabase::Open(DatabasePath());
    return database->Query(sql).Int("n");
  }

  CTemporaryDirectory dir_;
  // A fixed date keeps anything that depends on today the same in every run. installedClock_ must
  // follow clock_, since members are initialised in declaration order.
  CFixedClock clock_{CDate::FromYmd(2009, 3, 15)};
  CScopedClock installedClock_{clock_};
};

TEST_F(BookDataTest, FirstStartInAnEmptyFolderCreatesTheDatabaseWithoutBook) {
  auto bookData = Start(0);
  EXPECT_EQ(bookData->NoBook(), 1);
  EXPECT_EQ(&BookData(), bookData.get());
  EXPECT_EQ(bookData->Database()->TableNames().size(), 17u);
  EXPECT_EQ(dir_.Read("debug.log"), "Debugdatei geöffnet.\n");
  // Destroying the object closes the log and unregisters it, so HasBookData turns false.
  bookData.reset();
  EXPECT_FALSE(HasBookData());
  EXPECT_EQ(dir_.Read("debug.log"), "Debugdatei geöffnet.\nDebugdatei geschlossen.\n");
}

TEST_F(BookDataTest, AnEmptyBookTableBehavesLikeANewDatabase) {
  Start(0).reset();
  auto bookData = Start(0);
  EXPECT_EQ(bookData->NoBook(), 1);
  // The second start connects to the existing file, yet still reports no book. The log holds only
  // this start's lines.
  EXPECT_EQ(dir_.Read("debug.log"), "Debugdatei geöffnet.\nConnect zur Datenbank erfolgreich\n");
}

TEST_F(BookDataTest, TheBookMarkedCurrentOrElseTheLastRowBecomesCurrent) {
  struct CCase {
    int firstCurrent, secondCurrent, expectedBook;
  };
  // With no book marked, the last row (2) becomes current. With the first marked, book 1 does.
  // With the second marked, book 2 does.
  for (const CCase& c : {CCase{0, 0, 2}, CCase{1, 0, 1}, CCase{0, 1, 2}}) {
    // Each case starts from a new file.
    std::filesystem::remove(DatabasePath());
    Seed({{.buchId = 1, .isCurrent = c.firstCurrent}, {.buchId = 2, .isCurrent = c.secondCurrent}});
    auto bookData = Start(1);
    EXPECT_EQ(bookData->CurrentBookId(), c.expectedBook);
    EXPECT_EQ(bookData->Book().BuchId, c.expectedBook);
    EXPECT_EQ(bookData->NoBook(), 0);
  }
  // Each start writes the log anew, so only the last case's lines remain, ending with its close.
  EXPECT_EQ(dir_.Read("debug.log"),
            "Debugdatei geöffnet.\nConnect zur Datenbank erfolgreich\nLaden der Datenbank erfolgreich\n"
            "Debugdatei geschlossen.\n");
}

TEST_F(BookDataTest, TheIniFileNamesTheDatabaseAndItsFolderIsCreated) {
  // database_path is taken relative to the folder, and the missing daten folder is created.
  dir_.Write("Pellwick.ini", "[database]\ndatabase_name=privat.db\ndatabase_path=./daten\n");
  Start(0);
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "daten" / "privat.db"));
  EXPECT_FALSE(std::filesystem::exists(DatabasePath()));
}

TEST_F(BookDataTest, ADamagedOrForeignFileIsReportedAndLeftAlone) {
  const std::string garbage = "das ist keine Datenbank, sondern ein Brief";
  dir_.Write("Pellwick.db", garbage);
  auto bookData = std::make_unique<CBookData>(dir_.Path().string());
  try {
    bookData->StartUp();
    ADD_FAILURE() << "no error";
  } catch (const CDatabaseError& error) {
    // The error message names the file that was refused.
    EXPECT_NE(std::string(error.what()).find("Pellwick.db"), std::string::npos) << error.what();
  }
  EXPECT_EQ(dir_.Read("Pellwick.db"), garbage);

  std::filesystem::remove(DatabasePath());
  // A valid database without the book tables is refused as well and keeps its single table.
  CDatabase::Create(DatabasePath())->Execute("create table Kunden (Name text);");
  EXPECT_THROW(bookData->StartUp(), CDatabaseError);
  EXPECT_EQ(CDatabase::Open(DatabasePath())->TableNames(), std::vector<std::string>{"Kunden"});

  // A foreign file in rollback mode is refused without being switched to
  // the write-ahead log: not a byte of it changes.
  CDatabase::Open(DatabasePath())->Query("pragma journal_mode=DELETE");
  const std::string foreign = dir_.Read("Pellwick.db");
  EXPECT_THROW(bookData->StartUp(), CDatabaseError);
  EXPECT_EQ(dir_.Read("Pellwick.db"), foreign);
  EXPECT_EQ(CDatabase::Open(DatabasePath())->Query("pragma journal_mode").Text("journal_mode"), "delete");
}

TEST_F(BookDataTest, StartUpLoadsExactlyTheWindowAndKnowsTheHighestAccount) {
  // Months 90 to 100 exist and 94 to 97 are loaded, so 11 months are known and 4 are loaded. That
  // gives 12 accounts: 3 per loaded month over 4 months.
  Seed({{.buchId = 1, .firstExist = 90, .lastExist = 100, .firstLoad = 94, .lastLoad = 97, .aktMonat = 95}}, 3);
  auto bookData = Start(1);
  for (const CMonat& month : *bookData->Months())
    EXPECT_EQ(month.loaded, month.MonatId >= 94 && month.MonatId <= 97) << month.MonatId;
  EXPECT_EQ(bookData->Months()->Count(), 11);
  EXPECT_EQ(bookData->Book().FirstExistMonatId, 90);
  EXPECT_EQ(bookData->Book().LastExistMonatId, 100);
  EXPECT_EQ(bookData->Accounts()->Count(), 12);
  EXPECT_EQ(bookData->Entries()->Count(), 4);
  EXPECT_EQ(bookData->Contracts()->Count(), 4);
  EXPECT_EQ(bookData->Accounts()->HighestPostenId(), 3);
  EXPECT_NE(bookData->Accounts()->FindPosten(2, 94), nullptr);
  EXPECT_EQ(bookData->Accounts()->FindPosten(2, 93), nullptr);
  // Entry ids of months outside the window are not given out again.
  EXPECT_EQ(bookData->Entries()->NewPostenId(*bookData->Database(), 1), 101);
}

TEST_F(BookDataTest, TheWindowShrinksAndGrowsAndApplyLoadsAndDrops) {
  Seed({{.buchId = 1, .firstExist = 90, .lastExist = 100, .firstLoad = 94, .lastLoad = 97, .aktMonat = 96}});
  auto bookData = Start(1);
  // Dropping 95 from the bottom moves the first loaded month to 96, and adding 99 extends the top.
  // ApplyWindow then holds months 96 to 99: 4 months with 1 account each.
  bookData->UnloadMonthFromWindow(95);
  EXPECT_EQ(bookData->Book().FirstLoadMonatId, 96);
  bookData->LoadMonthIntoWindow(99);
  EXPECT_EQ(bookData->Book().LastLoadMonatId, 99);
  bookData->ApplyWindow(1);
  for (const CMonat& month : *bookData->Months())
    EXPECT_EQ(month.loaded, month.MonatId >= 96 && month.MonatId <= 99) << month.MonatId;
  EXPECT_EQ(bookData->Accounts()->Count(), 4);
  EXPECT_FALSE(bookData->Entries()->HasMonth(95));
  EXPECT_TRUE(bookData->Contracts()->HasMonth(99));
}

TEST_F(BookDataTest, StoringMonthsIsAllOrNothing) {
  Seed({{.buchId = 1, .firstExist = 94, .lastExist = 95, .firstLoad = 94, .lastLoad = 95, .aktMonat = 94}});
  auto bookData = Start(1);
  bookData->Accounts()->FindPosten(1, 94)->Betrag = 1.5;
  bookData->Entries()->FindPosten(95, 95)->MarkDeleted();
  CVertrag& added = bookData->Contracts()->AppendNew();
  added.PostenId = 2;
  added.MonatId = 95;
  // The trigger refuses Vertrag inserts, so storing the added contract throws.
  bookData->Database()->Execute(
      "create trigger NoContract before insert on Vertrag begin select raise(abort, 'kein Vertrag'); end;");

  EXPECT_THROW(bookData->StoreMonths(1, kAllLoadedMonths), CDatabaseError);
  // After the failure, neither the new balance nor the deletion reached the table. The in-memory
  // deletion mark is kept, so the store can be repeated.
  EXPECT_EQ(Count("select count(*) as n from Bestandsdaten where Betrag = 1.5;"), 0);
  EXPECT_EQ(Count("select count(*) as n from Vorgang;"), 2);
  EXPECT_EQ(bookData->Entries()->Count(), 2);
  EXPECT_TRUE(bookData->Entries()->FindPosten(95, 95)->IsDeleted());

  bookData->Database()->Execute("drop trigger NoContract;");
  // Without the trigger the same store writes all three changes and drops the deleted entry from
  // memory.
  bookData->StoreMonths(1, kAllLoadedMonths);
  EXPECT_EQ(Count("select count(*) as n from Bestandsdaten where Betrag = 1.5;"), 1);
  EXPECT_EQ(Count("select count(*) as n from Vorgang;"), 1);
  EXPECT_EQ(Count("select count(*) as n from Vertrag;"), 3);
  EXPECT_EQ(bookData->Entries()->Count(), 1);
}

TEST_F(BookDataTest, ReloadPartOnCancelChangesNothingAndOnOkReloads) {
  Seed({{.buchId = 1, .firstExist = 94, .lastExist = 94, .firstLoad = 94, .lastLoad = 94, .aktMonat = 94}});
  auto bookData = Start(1);
  bookData->Categories()->New("Kategorie").Store(*bookData->Database(), 1);
  bookData->Categories()->Find(0)->Beschreibung = "geändert";
  bookData->Accounts()->Find(0)->Betrag = -1.0;
  CScriptedMessages messages;
  // Three scripted answers; the first is not Ok, so the first reload is cancelled and nothing
  // changes.
  messages.Answer({kAnswerOther, kAnswerOk, kAnswerOk});
  EXPECT_EQ(bookData->ReloadPart(108), 0);
  EXPECT_EQ(bookData->Categories()->Find(0)->Beschreibung, "geändert");
  EXPECT_EQ(bookData->ReloadPart(108), 1);
  EXPECT_EQ(bookData->Categories()->Find(0)->Beschreibung, "Kategorie");
  // The Ok reload of part 108 restored the categories but not the changed account amount; part 105
  // restores that.
  EXPECT_EQ(bookData->Accounts()->Find(0)->Betrag, -1.0);
  EXPECT_EQ(bookData->ReloadPart(105), 1);
  EXPECT_EQ(bookData->Accounts()->Find(0)->Betrag, 9401.0);
  EXPECT_EQ(messages.Shown().size(), 3u);
  // The first message shown is string table entry 103.
  EXPECT_EQ(messages.Shown()[0].text, StringTableText(103));
}

}  // namespace
