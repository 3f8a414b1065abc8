/*
 * Runs CDatabase, CResult, CTransaction and CDatabaseError against real SQLite files in temporary
 * folders. MakeDatabase creates a file with one Kategorie row, and most tests then reopen it or
 * work on it. COtherProgram holds a separate raw sqlite3 connection, whose locks compete with
 * those of CDatabase so that timeouts can be tested. For each failure the tests check the German
 * text in what(), the engine's own reason, the file path, and that the file and its side files
 * were left as they were.
 */
#include "StorageTestSupport.h"

#include "storage/Database.h"
#include "storage/DatabaseError.h"
#include "storage/Transaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

// A second program holding the database file.
class COtherProgram {
public:
    // The open result is not checked, and a failing statement later surfaces through Run.
    explicit COtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &m_handle); }
    ~COtherProgram() { sqlite3_close(m_handle); }
    // The failing SQL text is attached to the assertion message.
    void Run(const char* sql) { ASSERT_EQ(sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* m_handle = nullptr;
};

class DatabaseTest : public ::testing::Test {
protected:
    // Create is called on a path that does not exist yet, so it writes a new file; the table uses
    // bracketed names and a one-row setup that later counts rely on.
    std::string MakeDatabase(const std::string& name)
    {
        const std::string path = m_folder.File(name);
        auto database = CDatabase::Create(path);
        database->Execute("create table [Kategorie] (BuchId INTEGER, KategorieId INTEGER, Beschreibung TEXT);");
        database->Execute("insert into [Kategorie] (BuchId,KategorieId,Beschreibung) values (1,5,'Lebensmittel');");
        return path;
    }
    int CountRows(CDatabase& database, const char* sql)
    {
        int rows = 0;
        for (CResult result = database.Query(sql); !result.AtEnd(); result.MoveNext())
            ++rows;
        return rows;
    }

    CTempFolder m_folder;
};

TEST_F(DatabaseTest, CreatedFileReopensWithItsRowsInWalMode)
{
    const std::string path = MakeDatabase("buch.db");
    auto database = CDatabase::Open(path);
    CResult result = database->Query("select * from [Kategorie] where Kategorie.BuchId = 1;");
    ASSERT_FALSE(result.AtEnd());
    EXPECT_EQ(result.Int("KategorieId"), 5);
    // The lower-case name still finds the Beschreibung column, so lookup by name ignores case.
    EXPECT_EQ(result.Text("beschreibung"), "Lebensmittel");
    result.MoveNext();
    EXPECT_TRUE(result.AtEnd());
    EXPECT_EQ(database->Query("pragma journal_mode").Text("journal_mode"), "wal");
}

TEST_F(DatabaseTest, CreateNeverOverwritesAnExistingFile)
{
    const std::string path = m_folder.File("fremd.mdb");
    WriteFileBytes(path, "Standard Jet DB\x01\x02 not ours");
    const std::string before = ReadFileBytes(path);
    try {
        CDatabase::Create(path);
        FAIL() << "Create overwrote an existing file";
    } catch (const CDatabaseError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr(path), HasSubstr("existiert")));
    }
    // The existing bytes must still be there after the failed Create, not just the file name.
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(DatabaseTest, CreateInAMissingFolderSaysSo)
{
    const std::string path = m_folder.File("fehlt/buch.db");
    try {
        CDatabase::Create(path);
        FAIL() << "created";
    } catch (const CDatabaseError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr(path), HasSubstr("Ordner"), HasSubstr("existiert nicht")));
    }
    // Create must not make the missing folder on its own.
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "fehlt"));
}

// One case for opening a file that cannot be used: prepare spoils the file or folder, germanLead
// must appear in what(), and engineReason must appear both in what() and in EngineMessage().
struct COpenFailure {
    const char* name;
    std::function<void(const std::string& path, const std::filesystem::path& folder)> prepare;
    const char* germanLead;
    const char* engineReason;
};

TEST_F(DatabaseTest, UnusableFilesGiveAGermanMessageAndStayUntouched)
{
    const std::vector<COpenFailure> failures = {
        {"kein.db", [](const std::string&, const std::filesystem::path&) {}, "existiert nicht",
         "unable to open database file"},
        {"text.db",
         [](const std::string& path, const std::filesystem::path&) {
             // The prefix makes the file far longer than SQLite's 100-byte header, so the engine
             // reads it and rejects the content instead of treating it as empty.
             WriteFileBytes(path, std::string(5000, 'x') + "Dies ist keine Datenbank.\n");
         },
         "keine Datenbank oder sie ist beschädigt", "file is not a database"},
        {"kaputt.db",
         [](const std::string& path, const std::filesystem::path&) {
             // A real database whose first page, the schema, is overwritten.
             std::string bytes = ReadFileBytes(path);
             // The 100-byte header is kept so the file is still recognised as SQLite, while the
             // rest of a 4096-byte first page is overwritten; opening then reports "malformed".
             for (std::size_t i = 100; i < 4096 && i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(0x5A);
             WriteFileBytes(path, bytes);
         },
         "keine Datenbank oder sie ist beschädigt", "malformed"},
        {"nurlesen.db",
         [](const std::string& path, const std::filesystem::path&) {
             std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
         },
         "ist schreibgeschützt", "readonly"},
        {"ordner.db",
         [](const std::string&, const std::filesystem::path& folder) {
             // Without write permission on the folder, no side file can be created next to the
             // database, and the engine reports "readonly".
             std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         "Ordner der Datenbank", "readonly"},
        {"verzeichnis.db",
         [](const std::string& path, const std::filesystem::path&) { std::filesystem::create_directory(path); },
         "ist ein Ordner, keine Datei", "unable to open database file"},
    };
    for (const COpenFailure& failure : failures) {
        SCOPED_TRACE(failure.name);
        CTempFolder folder;
        const std::string path = folder.File(failure.name);
        const std::string name = failure.name;
        // Every other case starts from a real database made with Create; the three excluded ones
        // have no file, a text file written by prepare, or a folder at the path.
        if (name != "kein.db" && name != "text.db" && name != "verzeichnis.db") {
            auto database = CDatabase::Create(path);
            database->Execute("create table [Kategorie] (BuchId INTEGER, Beschreibung TEXT);");
            database->Execute("insert into [Kategorie] (BuchId,Beschreibung) values (1,'Lebensmittel');");
        }
        failure.prepare(path, folder.Path());
        // A missing file or a folder counts as empty contents, so a single before/after comparison
        // covers every case.
        const auto contents = [&] { return std::filesystem::is_regular_file(path) ? ReadFileBytes(path) : ""; };
        const std::string before = contents();
        try {
            CDatabase::Open(path);
            ADD_FAILURE() << "opened";
        } catch (const CDatabaseError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(path), HasSubstr(failure.germanLead)));
            EXPECT_THAT(error.EngineMessage(), HasSubstr(failure.engineReason));
            EXPECT_THAT(error.what(), HasSubstr(failure.engineReason));
        }
        EXPECT_EQ(contents(), before);
        // A failed open must not leave a write-ahead log or a rollback journal behind.
        EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    }
}

TEST_F(DatabaseTest, AFileLockedByAnotherProgramIsReportedAfterTheTimeout)
{
    const std::string path = MakeDatabase("gesperrt.db");
    const std::string before = ReadFileBytes(path);
    COtherProgram other(path);
    // The exclusive locking mode together with the open exclusive transaction keeps the lock held
    // until COtherProgram is destroyed, so Open cannot get in within its timeout.
    other.Run("pragma locking_mode=EXCLUSIVE; begin exclusive; select count(*) from Kategorie;");
    const auto start = std::chrono::steady_clock::now();
    try {
        CDatabase::Open(path, 200ms);
        FAIL() << "opened a locked file";
    } catch (const CDatabaseError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr(path), HasSubstr("gesperrt"), HasSubstr("database is locked")));
        // The engine code SQLITE_BUSY is kept alongside the German text.
        EXPECT_EQ(error.EngineCode(), SQLITE_BUSY);
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);  // it waited instead of failing at once
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(DatabaseTest, AWriteWaitsForAnotherWriterAndThenFailsWithoutChange)
{
    auto database = CDatabase::Open(MakeDatabase("zwei.db"), 100ms);
    COtherProgram other(database->Path());
    // The other connection holds the write lock with an uncommitted row, so our insert waits the
    // 100 ms and fails.
    other.Run("begin immediate; insert into Kategorie (BuchId,KategorieId,Beschreibung) values (1,6,'fremd');");
    try {
        CTransaction transaction(*database);
        database->Execute("insert into [Kategorie] (BuchId,KategorieId,Beschreibung) values (1,7,'Miete');");
        transaction.Commit();
        FAIL() << "wrote while another program held the write lock";
    } catch (const CDatabaseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("gesperrt"));
    }
    other.Run("rollback;");
    // After the other side rolls back, only the row from MakeDatabase is left: neither "fremd" nor
    // "Miete" was written.
    EXPECT_EQ(CountRows(*database, "select * from [Kategorie];"), 1);
}

TEST_F(DatabaseTest, FailingStatementThrowsWithSqliteReasonAndKeepsTheStatementOutOfTheMessage)
{
    auto database = CDatabase::Open(MakeDatabase("fehler.db"));
    try {
        database->Execute("insert into [Kategorie] (BuchId,Unbekannt) values (1,2);");
        FAIL() << "no error";
    } catch (const CDatabaseError& error) {
        EXPECT_EQ(error.EngineMessage(), "table Kategorie has no column named Unbekannt");
        // what() carries the path, the German lead and the engine reason but not the SQL, which
        // stays available through Statement().
        EXPECT_THAT(error.what(), AllOf(HasSubstr("Fehler in der Datenbank"), HasSubstr(database->Path()),
                                        HasSubstr("no column named Unbekannt"), Not(HasSubstr("insert into"))));
        EXPECT_EQ(error.Statement(), "insert into [Kategorie] (BuchId,Unbekannt) values (1,2);");
    }
    EXPECT_THROW(database->Query("select * from [Fehlt];"), CDatabaseError);
    // One statement per text: a second one would otherwise be skipped silently.
    EXPECT_THROW(database->Execute("delete from Kategorie; drop table Kategorie;"), CDatabaseError);
    // Text holding only blanks and a semicolon has no statement and is also rejected.
    EXPECT_THROW(database->Execute("  ;"), CDatabaseError);
    // The count of 1 shows that the rejected two-statement text deleted nothing.
    EXPECT_EQ(CountRows(*database, "select * from [Kategorie];"), 1);
}

TEST_F(DatabaseTest, JetDeleteFormRunsAsWrittenAndReportsChangedRows)
{
    auto database = CDatabase::Open(MakeDatabase("loeschen.db"));
    database->Execute("insert into [Kategorie] (BuchId,KategorieId,Beschreibung) values (2,1,'anderes Buch');");
    std::vector<std::string> issued;
    database->SetStatementTrace([&](std::string_view sql) { issued.emplace_back(sql); });
    // The Jet-style "delete *" form runs, and the return value is the number of rows changed: the
    // one row with BuchId 1 here, then none for BuchId 7.
    EXPECT_EQ(database->Execute("delete * from [Kategorie] where BuchId = 1;"), 1);
    EXPECT_EQ(database->Execute("  DELETE  *  FROM [Kategorie] where Kategorie.BuchId = 7;"), 0);
    // The trace receives the text exactly as passed in, with its case and spacing unchanged.
    EXPECT_THAT(issued, ::testing::ElementsAre("delete * from [Kategorie] where BuchId = 1;",
                                               "  DELETE  *  FROM [Kategorie] where Kategorie.BuchId = 7;"));
    // The row with BuchId 2, inserted before the deletes, is the one left.
    EXPECT_EQ(CountRows(*database, "select * from [Kategorie];"), 1);
}

TEST_F(DatabaseTest, ResultsDetectNullAndReadColumnsByName)
{
    auto database = CDatabase::Open(MakeDatabase("null.db"));
    database->Execute("insert into [Kategorie] (BuchId) values (3);");
    CResult result = database->Query("select * from [Kategorie] where BuchId = 3;");
    ASSERT_FALSE(result.AtEnd());
    EXPECT_FALSE(result.IsNull("BuchId"));
    EXPECT_TRUE(result.IsNull("KategorieId"));
    // A NULL column reads as 0 through Int and as an empty string through Text, so IsNull is the
    // only way to tell NULL from 0.
    EXPECT_EQ(result.Int("KategorieId"), 0);
    EXPECT_EQ(result.Text("Beschreibung"), "");
    // Lookup ignores case; KategorieId is the second column of select *, so its index is 1, and an
    // unknown name gives -1.
    EXPECT_EQ(result.ColumnIndex("KATEGORIEID"), 1);
    EXPECT_EQ(result.ColumnIndex("Fehlt"), -1);
    EXPECT_TRUE(result.IsNull("Fehlt"));
    result.MoveNext();
    EXPECT_TRUE(result.AtEnd());
    result.MoveNext();  // stays at the end instead of starting over
    EXPECT_TRUE(result.AtEnd());
}

TEST_F(DatabaseTest, TheSameTextCanBeOpenTwiceAtOnce)
{
    auto database = CDatabase::Open(MakeDatabase("zweimal.db"));
    const char* sql = "select * from [Kategorie];";
    // The second round shows that two results left open on the same text in the first round do not
    // disturb a new pair.
    for (int round = 0; round < 2; ++round) {
        CResult outer = database->Query(sql);
        CResult inner = database->Query(sql);
        ASSERT_FALSE(outer.AtEnd());
        ASSERT_FALSE(inner.AtEnd());
        // Moving inner to its end does not move outer, which can still read its first row.
        inner.MoveNext();
        EXPECT_TRUE(inner.AtEnd());
        EXPECT_EQ(outer.Text("Beschreibung"), "Lebensmittel");
    }
}

TEST_F(DatabaseTest, TransactionRollsBackWhenAStatementFails)
{
    auto database = CDatabase::Open(MakeDatabase("tx.db"));
    // The exception leaves the block before Commit, so the transaction's destructor undoes the
    // first insert as well.
    EXPECT_THROW(
        {
            CTransaction transaction(*database);
            database->Execute("insert into [Kategorie] (BuchId,KategorieId) values (1,6);");
            database->Execute("insert into [Kategorie] (Falsch) values (1);");
            transaction.Commit();
        },
        CDatabaseError);
    EXPECT_EQ(CountRows(*database, "select * from [Kategorie];"), 1);
    {
        CTransaction transaction(*database);
        database->Execute("insert into [Kategorie] (BuchId,KategorieId) values (1,6);");
        transaction.Commit();
    }
    // The same insert, now committed, brings the count from 1 to 2.
    EXPECT_EQ(CountRows(*database, "select * from [Kategorie];"), 2);
}

TEST_F(DatabaseTest, NestedTransactionsJoinTheOuterOne)
{
    auto database = CDatabase::Open(MakeDatabase("nested.db"));
    {
        CTransaction outer(*database);
        database->Execute("insert into [Kategorie] (BuchId,KategorieId) values (1,6);");
        // The inner transaction fails before its Commit, and the error is swallowed so that the
        // outer one can still commit its own row.
        try {
            CTransaction inner(*database);
            database->Execute("insert into [Kategorie] (BuchId,KategorieId) values (1,7);");
            database->Execute("insert into [Fehlt] (A) values (1);");
            inner.Commit();
        } catch (const CDatabaseError&) {
        }
        outer.Commit();
    }
    // The inner failure undid only the inner work.
    EXPECT_EQ(CountRows(*database, "select * from [Kategorie] where KategorieId = 6;"), 1);
    EXPECT_EQ(CountRows(*database, "select * from [Kategorie] where KategorieId = 7;"), 0);
    {
        CTransaction outer(*database);
        {
            // Committing the inner transaction only hands its work to the outer one.
            CTransaction inner(*database);
            database->Execute("insert into [Kategorie] (BuchId,KategorieId) values (1,8);");
            inner.Commit();
        }
        // The outer one ends without Commit: the inner work goes as well.
    }
    EXPECT_EQ(CountRows(*database, "select * from [Kategorie] where KategorieId = 8;"), 0);
    CTransaction outer(*database);
    CTransaction inner(*database);
    // The inner transaction is still open, so committing the outer one throws std::logic_error;
    // inner is destroyed first because it was declared last.
    EXPECT_THROW(outer.Commit(), std::logic_error);
}


std::filesystem::perms ModeOf(const std::string& path)
{
    // Masking leaves only the permission bits, without the file type or other bits.
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

constexpr auto kOwnerReadWrite = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

TEST_F(DatabaseTest, ANewDatabaseIsPrivateAndAnEmptyFileBecomesOneKeepingItsMode)
{
    const std::string path = MakeDatabase("neu.db");
    EXPECT_EQ(ModeOf(path), kOwnerReadWrite);
    // The write-ahead log of a private file is private too.
    auto database = CDatabase::Open(path);
    database->Execute("insert into [Kategorie] (BuchId,KategorieId,Beschreibung) values (1,6,'Miete');");
    EXPECT_EQ(ModeOf(path + "-wal"), kOwnerReadWrite);

    // An existing empty file is accepted by Create, unlike a non-empty one, and keeps its
    // group-read mode instead of being made private.
    const std::string empty = m_folder.File("leer.db");
    WriteFileBytes(empty, "");
    const auto shared = kOwnerReadWrite | std::filesystem::perms::group_read;
    std::filesystem::permissions(empty, shared);
    CDatabase::Create(empty)->Execute("create table [Kategorie] (BuchId INTEGER);");
    EXPECT_EQ(ModeOf(empty), shared);
    // The file written through Create on the empty file opens again with its table.
    EXPECT_TRUE(CDatabase::Open(empty)->TableExists("Kategorie"));
}

// A database whose table "Notizen" is damaged on its own page: reading the
// schema, as every open does, still works.
std::string DamagedOnAPageNobodyReads(const CTempFolder& folder)
{
    // The file is made here so that only the Notizen page can be spoiled, while the schema page
    // still reads.
    const std::string path = folder.File("beschaedigt.db");
    int rootPage = 0;
    {
        auto database = CDatabase::Create(path);
        database->Execute("create table [Kategorie] (BuchId INTEGER);");
        database->Execute("create table [Notizen] (Text TEXT);");
        database->Execute("insert into [Notizen] (Text) values ('Quittung');");
        // Page numbers start at 1, so a root page of 3 lies at byte (3 - 1) * 4096 = 8192,
        // assuming 4096-byte pages.
        rootPage = database->Query("select rootpage from sqlite_master where name = 'Notizen'").IntAt(0);
    }
    std::string bytes = ReadFileBytes(path);
    // The first byte of a b-tree page is its type flag.
    bytes.at(static_cast<std::size_t>(rootPage - 1) * 4096) = '\x7F';  // no valid page type
    WriteFileBytes(path, bytes);
    return path;
}

TEST_F(DatabaseTest, TheIntegrityCheckFindsDamageThatOpeningDoesNotRead)
{
    // A healthy file passes CheckIntegrity without throwing.
    CDatabase::Open(MakeDatabase("heil.db"))->CheckIntegrity();

    const std::string path = DamagedOnAPageNobodyReads(m_folder);
    const std::string before = ReadFileBytes(path);
    // Opening succeeds because only the schema page is read.
    auto database = CDatabase::Open(path);
    try {
        database->CheckIntegrity();
        FAIL() << "damage not found";
    } catch (const CDatabaseError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr(path), HasSubstr("beschädigt")));
        EXPECT_EQ(error.EngineCode(), SQLITE_CORRUPT);
    }
    // The connection is closed before the bytes are compared, so the check must not have changed
    // the file.
    database.reset();
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(DatabaseTest, ABackupIsAPrivateCopyOfWhatIsCommittedAndNeverReplacesAFile)
{
    auto database = CDatabase::Open(MakeDatabase("buch.db"));
    const std::string copy = m_folder.File("kopie.db");
    // The backup is taken before the insert, so the copy holds only the committed state at that
    // moment: one row.
    database->BackupTo(copy);
    database->Execute("insert into [Kategorie] (BuchId,KategorieId,Beschreibung) values (1,6,'Miete');");
    EXPECT_EQ(ModeOf(copy), kOwnerReadWrite);
    EXPECT_EQ(CountRows(*CDatabase::Open(copy), "select * from [Kategorie];"), 1);

    const std::string before = ReadFileBytes(copy);
    // A second backup onto the existing copy throws and leaves its bytes alone, and a missing
    // folder is not created.
    EXPECT_THROW(database->BackupTo(copy), CDatabaseError);
    EXPECT_EQ(ReadFileBytes(copy), before);
    EXPECT_THROW(database->BackupTo(m_folder.File("fehlt/kopie.db")), CDatabaseError);
}

TEST_F(DatabaseTest, TheWriteHookRunsBeforeEachWriteOutsideATransaction)
{
    auto database = CDatabase::Open(MakeDatabase("buch.db"));
    int calls = 0;
    database->SetBeforeWrite([&] { ++calls; });
    // Reads and the integrity check do not count as writes.
    CountRows(*database, "select * from [Kategorie];");
    database->CheckIntegrity();
    EXPECT_EQ(calls, 0);
    // No row has BuchId 2, yet the hook runs, so it is called for each write statement whether or
    // not rows change.
    database->Execute("delete * from [Kategorie] where BuchId = 2;");
    EXPECT_EQ(calls, 1);
    {
        CTransaction transaction(*database);
        database->Execute("insert into [Kategorie] (BuchId,KategorieId,Beschreibung) values (1,6,'Miete');");
        database->Execute("insert into [Kategorie] (BuchId,KategorieId,Beschreibung) values (1,7,'Strom');");
        transaction.Commit();
    }
    // Both inserts inside the transaction raise the count by one only, from 1 to 2.
    EXPECT_EQ(calls, 2);
    // An empty function removes the hook, so the next delete leaves the count at 2.
    database->SetBeforeWrite({});
    database->Execute("delete * from [Kategorie] where BuchId = 2;");
    EXPECT_EQ(calls, 2);
}

}  // namespace
