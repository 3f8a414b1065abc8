/*
 * Wraps one SQLite connection. Open and Create check the file and its folder on disk before
 * Connect opens the handle. Every statement then passes through Prepare, which reuses a cached
 * compiled statement or compiles a new one and refuses a text holding no statement or more than
 * one. Run steps a statement to its end and hands it back to the cache through Recycle, while
 * Query passes it on to a CResult, which reaches the private members as a friend. Execute and
 * AddColumn call the before-write hook unless m_transactionDepth, which this file only reads, is
 * above zero.
 */
#include "storage/Database.h"

#include "storage/DatabaseError.h"
#include "storage/FieldTable.h"
#include "storage/Format.h"
#include "storage/PrivateFiles.h"
#include "storage/StatementCache.h"
#include "storage/StrFormat.h"
#include "storage/TableInfo.h"
#include "storage/Transaction.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// Enough for the repeated texts of a session (list loads, savepoints); the
// one-off texts of a list store pass through without crowding them out for
// long.
constexpr std::size_t kCachedStatements = 32;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Used on the tail sqlite3_prepare_v2 leaves after the first statement. Trailing semicolons and
// blanks are allowed; anything else counts as a second statement. An empty view yields true.
bool OnlyBlanksAndSemicolons(std::string_view text)
{
    for (char c : text)
        if (!IsBlank(c) && c != ';')
            return false;
    return true;
}

// Consumes `word` (ASCII, any case) at `pos`, and the blanks after it.
bool ConsumeWord(std::string_view sql, std::size_t& pos, std::string_view word)
{
    // pos never passes sql.size() here, so substr cannot throw. On a mismatch pos is left as it
    // was.
    if (!SameSqlName(sql.substr(pos, word.size()), word))
        return false;
    pos += word.size();
    // No blank is required after the word: "delete*from [T]" matches all three words and becomes
    // "delete from [T]".
    while (pos < sql.size() && IsBlank(sql[pos]))
        ++pos;
    return true;
}

// Jet reads "delete * from [T] ..."; SQLite knows only "delete from [T] ...".
std::string AdaptJetSql(std::string_view sql)
{
    std::size_t pos = 0;
    while (pos < sql.size() && IsBlank(sql[pos]))
        ++pos;
    // Example: "  DELETE * FROM [T] where x=1" skips the two leading blanks, consumes "DELETE ",
    // "* " and "FROM ", and returns "delete from [T] where x=1". Any other text comes back
    // unchanged, square brackets included, which SQLite reads as quotes.
    if (ConsumeWord(sql, pos, "delete") && ConsumeWord(sql, pos, "*") && ConsumeWord(sql, pos, "from"))
        return "delete from " + std::string(sql.substr(pos));
    return std::string(sql);
}

// Names in the statements this class writes itself: double quotes take any
// name, trailing blanks included.
std::string QuoteIdentifier(std::string_view name)
{
    // Each embedded double quote is doubled, so the name a"b becomes "a""b".
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Text, Date and any value not listed fall through to TEXT.
std::string_view ColumnType(EFieldKind kind)
{
    switch (kind) {
    case EFieldKind::Integer:
        return "INTEGER";
    case EFieldKind::Floating:
        return "REAL";
    case EFieldKind::Text:
    case EFieldKind::Date:
        break;
    }
    return "TEXT";
}

// False for a file or folder that is marked read-only (no write permission
// for anyone) or that this process may not write. The marking counts even for
// a user the system would let write anyway: the user set it for a reason.
bool IsWritable(const std::filesystem::path& path)
{
    // Any status error, such as a missing file or an unreadable folder, counts as not writable.
    std::error_code error;
    const auto permissions = std::filesystem::status(path, error).permissions();
    if (error)
        return false;
    using std::filesystem::perms;
    const bool marked = (permissions & (perms::owner_write | perms::group_write | perms::others_write)) != perms::none;
    // Example: mode 0444 leaves all three write bits clear, so the result is false without asking
    // access() at all.
    return marked && ::access(path.c_str(), W_OK) == 0;
}

std::filesystem::path FolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name like "book.db" has an empty parent path, which stands for the working folder
    // here.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

CDatabaseError ReadOnlyError(const std::string& path, std::string_view leadFormat)
{
    // The message joins the German lead, with the path in it, and SQLite's text for
    // SQLITE_READONLY. The same text and code are also passed separately.
    return CDatabaseError(StrFormat(leadFormat, path) + StrFormat(" (SQLite: %s).", sqlite3_errstr(SQLITE_READONLY)),
                          sqlite3_errstr(SQLITE_READONLY), SQLITE_READONLY);
}

CDatabaseError CantOpenError(std::string_view format, const std::string& path)
{
    return CDatabaseError(StrFormat(format, path) + StrFormat(" (SQLite: %s).", sqlite3_errstr(SQLITE_CANTOPEN)),
                          sqlite3_errstr(SQLITE_CANTOPEN), SQLITE_CANTOPEN);
}

void RefuseUnusableFolder(const std::string& path)
{
    std::error_code error;
    // The folder must exist and be writable because SQLite keeps its -wal and -shm files beside
    // the database in WAL mode.
    if (!std::filesystem::is_directory(FolderOf(path), error))
        throw CantOpenError("Der Ordner der Datenbank \"%s\" existiert nicht", path);
    if (!IsWritable(FolderOf(path)))
        throw ReadOnlyError(path, "Der Ordner der Datenbank \"%s\" ist schreibgeschützt");
}

}  // namespace

CDatabase::CDatabase(std::string path, sqlite3* handle)
    : m_path(std::move(path)), m_handle(handle), m_cache(std::make_unique<CStatementCache>(kCachedStatements))
{
}

CDatabase::~CDatabase()
{
    // The cache is emptied first so its prepared statements are released before the handle closes;
    // sqlite3_close_v2 only defers the close while statements remain.
    m_cache->Clear();
    sqlite3_close_v2(m_handle);
}

std::unique_ptr<CDatabase> CDatabase::Open(const std::string& path, std::chrono::milliseconds busyTimeout)
{
    std::error_code error;
    // The order decides which message is shown: folder in place of the file, missing file,
    // read-only file, then the folder. A failed status query makes both tests false, so it ends as
    // "does not exist".
    if (std::filesystem::is_directory(path, error))
        throw CantOpenError("Die Datenbank \"%s\" ist ein Ordner, keine Datei", path);
    if (!std::filesystem::is_regular_file(path, error))
        throw CantOpenError("Die Datenbank \"%s\" existiert nicht", path);
    if (!IsWritable(path))
        throw ReadOnlyError(path, "Die Datenbank \"%s\" ist schreibgeschützt");
    RefuseUnusableFolder(path);
    // No SQLITE_OPEN_CREATE flag, so a file that vanished after the checks makes the open fail
    // instead of creating an empty database.
    auto database = Connect(path, SQLITE_OPEN_READWRITE, busyTimeout);
    // Reading the schema first: a damaged or foreign file fails here, before
    // anything could be written to it. The file keeps its journal mode until
    // its user knows it for one of its own (EnableWriteAheadLog).
    database->ReadSchema();
    // Checked after the open because SQLite may open a file read-only despite the read-write flag
    // when the system refuses writes.
    database->RefuseReadOnlyFile();
    return database;
}

std::unique_ptr<CDatabase> CDatabase::Create(const std::string& path, std::chrono::milliseconds busyTimeout)
{
    // When IsEmptyFile reports true, the existing file is used in place. Otherwise any existing
    // path, or one whose existence cannot be checked (error set), is refused.
    const bool emptyFile = IsEmptyFile(path);
    std::error_code error;
    if (!emptyFile && (std::filesystem::exists(path, error) || error))
        throw CantOpenError("Die Datenbank \"%s\" kann nicht angelegt werden, weil die Datei schon existiert", path);
    RefuseUnusableFolder(path);
    if (emptyFile && !IsWritable(path))
        throw ReadOnlyError(path, "Die Datenbank \"%s\" ist schreibgeschützt");
    // SQLite would create the file with the everyday mode; this one is made
    // private first, and SQLite's log files take the mode of the database.
    if (!emptyFile && !CreatePrivateFile(path))
        throw CantOpenError("Die Datenbank \"%s\" kann nicht angelegt werden", path);
    try {
        auto database = Connect(path, SQLITE_OPEN_READWRITE, busyTimeout);
        // Unlike Open, the new file is switched to WAL at once.
        database->EnableWriteAheadLog();
        return database;
    } catch (const CDatabaseError&) {
        // Only a file this call created is removed. The removal's own error is ignored, so the
        // original CDatabaseError propagates.
        if (!emptyFile)
            std::filesystem::remove(path, error);
        throw;
    }
}

std::unique_ptr<CDatabase> CDatabase::Connect(const std::string& path, int flags,
                                              std::chrono::milliseconds busyTimeout)
{
    sqlite3* handle = nullptr;
    // Both callers pass SQLITE_OPEN_READWRITE alone.
    const int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A handle can exist even on failure, and then it holds SQLite's detailed message. It is
        // closed either way, and closing a null handle does nothing.
        const std::string reason = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);
        throw CDatabaseError::FromEngine(path, rc, reason);
    }
    // Example: the default 5000 ms lets each statement retry a locked file for up to five seconds
    // before SQLITE_BUSY is thrown.
    sqlite3_busy_timeout(handle, static_cast<int>(busyTimeout.count()));
    // new rather than make_unique because the constructor is private.
    return std::unique_ptr<CDatabase>(new CDatabase(path, handle));
}

void CDatabase::ReadSchema()
{
    // Any query on sqlite_master makes SQLite read and parse the schema, so a file that is not a
    // database fails here.
    Run("select count(*) from sqlite_master");
}

void CDatabase::RefuseReadOnlyFile()
{
    // The call returns 1 for read-only, 0 for read-write and -1 for an unknown database name; only
    // 1 throws.
    if (sqlite3_db_readonly(m_handle, "main") == 1)
        throw ReadOnlyError(m_path, "Die Datenbank \"%s\" ist schreibgeschützt");
}

void CDatabase::EnableWriteAheadLog()
{
    // Run, not Execute: neither the trace nor the before-write hook sees these settings.
    Run("pragma journal_mode=WAL");
    // With the log, a commit survives a crash of the program at normal sync;
    // only a power loss may take the last commits back, never consistency.
    Run("pragma synchronous=NORMAL");
}

int CDatabase::Execute(std::string_view sql)
{
    // The trace gets the caller's text before adaptation, so a log shows the Jet form.
    if (m_trace)
        m_trace(sql);
    // The hook is called before the statement is prepared, so it runs even when the text then
    // fails or changes no row.
    NotifyBeforeWrite();
    return Run(AdaptJetSql(sql));
}

void CDatabase::NotifyBeforeWrite()
{
    // Any depth above zero suppresses the call, so writes nested in an open transaction never
    // reach the hook.
    if (m_beforeWrite && m_transactionDepth == 0)
        m_beforeWrite();
}

void CDatabase::SetBeforeWrite(std::function<void()> beforeWrite)
{
    m_beforeWrite = std::move(beforeWrite);
}

void CDatabase::CheckIntegrity()
{
    // quick_check reports "ok" alone, or one row per problem found.
    const std::string sql = "pragma quick_check(1)";
    std::string verdict;
    {
        // The inner block ends the CResult, and with it the prepared statement, before the verdict
        // is judged.
        CResult result(*this, sql, Prepare(sql));
        verdict = result.AtEnd() ? std::string() : result.TextAt(0);
    }
    // Any text but "ok" throws as SQLITE_CORRUPT. When no row came back, the reason reads
    // "quick_check".
    if (verdict != "ok")
        throw CDatabaseError::FromEngine(m_path, SQLITE_CORRUPT, verdict.empty() ? "quick_check" : verdict);
}

void CDatabase::BackupTo(const std::string& path)
{
    if (!CreatePrivateFile(path)) {
        // errno is read right after the failed CreatePrivateFile, before any other call can change
        // it.
        const std::string reason = std::generic_category().message(errno);
        throw CDatabaseError(StrFormat("Die Sicherung \"%s\" kann nicht angelegt werden (%s).", path, reason),
                             reason, SQLITE_CANTOPEN);
    }
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", m_handle, "main");
        if (backup) {
            // A page count of -1 copies every remaining page in one call; SQLITE_DONE is its
            // success.
            const int stepped = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            // After a successful step the result of finish decides; a failed step's code wins over
            // finish's.
            rc = stepped == SQLITE_DONE ? finished : stepped;
        } else {
            // sqlite3_backup_init reports its error on the target handle.
            rc = sqlite3_errcode(target);
        }
    }
    // The reason is read before the close, while the target's message still exists.
    std::string reason = target && rc != SQLITE_OK ? sqlite3_errmsg(target) : sqlite3_errstr(rc);
    const int closed = sqlite3_close(target);
    if (rc == SQLITE_OK && closed == SQLITE_OK)
        return;
    // Example: the copy succeeds but the close returns SQLITE_BUSY; the error then carries
    // SQLITE_BUSY and its text.
    if (rc == SQLITE_OK)
        reason = sqlite3_errstr(closed);
    std::error_code ignored;
    // The partial copy is removed, and removal errors are ignored, so the thrown error is the
    // copy's own.
    std::filesystem::remove(path, ignored);
    throw CDatabaseError::FromEngine(path, rc == SQLITE_OK ? closed : rc, reason);
}

CResult CDatabase::Query(std::string_view sql)
{
    if (m_trace)
        m_trace(sql);
    std::string adapted = AdaptJetSql(sql);
    CStatementHandle statement = Prepare(adapted);
    // The adapted text, the one compiled, goes to the CResult together with the statement.
    return CResult(*this, std::move(adapted), std::move(statement));
}

std::vector<std::string> CDatabase::TableNames()
{
    // The escape makes '_' literal, so only names starting with "sqlite_" are skipped. Without it,
    // '_' would match any character and a table named "sqliteA" would be dropped too.
    const std::string sql = "select name from sqlite_master where type = 'table' and name not like 'sqlite\\_%' "
                            "escape '\\' order by rowid";
    std::vector<std::string> names;
    for (CResult result(*this, sql, Prepare(sql)); !result.AtEnd(); result.MoveNext())
        names.push_back(result.TextAt(0));
    return names;
}

std::vector<std::string> CDatabase::ColumnNames(std::string_view table)
{
    // The table name goes in as a string literal, so a missing table yields no rows instead of an
    // error.
    const std::string sql = "select name from pragma_table_info(" + QuoteSqlText(table) + ") order by cid";
    std::vector<std::string> names;
    for (CResult result(*this, sql, Prepare(sql)); !result.AtEnd(); result.MoveNext())
        names.push_back(result.TextAt(0));
    return names;
}

bool CDatabase::TableExists(std::string_view table)
{
    // The comparison is made in C++ with SameSqlName over the full list, at the cost of one query
    // per call.
    for (const std::string& name : TableNames())
        if (SameSqlName(name, table))
            return true;
    return false;
}

void CDatabase::CreateTable(const CTableInfo& table, const CFieldTable& fields)
{
    // Example for table Monat: create table "Monat" ("Id" INTEGER CONSTRAINT "PrimaryIndex_Monat"
    // PRIMARY KEY AUTOINCREMENT, then one quoted column per field, closed below.
    std::string sql = StrFormat("create table %s (\"Id\" INTEGER CONSTRAINT %s PRIMARY KEY AUTOINCREMENT",
                                QuoteIdentifier(table.name), QuoteIdentifier(StrFormat("PrimaryIndex_%s", table.name)));
    for (const CFieldDef& field : fields.Fields())
        sql += StrFormat(", %s %s", QuoteIdentifier(field.Name()), ColumnType(field.Kind()));
    sql += ")";
    // The table and its index run inside one CTransaction and are committed together at Commit.
    CTransaction transaction(*this);
    // Run, not Execute, so this statement gets no trace and no Jet adaptation.
    Run(sql);
    EnsureKeyIndex(table);
    transaction.Commit();
}

void CDatabase::AddColumn(std::string_view table, const CFieldDef& field)
{
    // AddColumn bypasses Execute, so it calls the hook itself before altering the table.
    NotifyBeforeWrite();
    Run(StrFormat("alter table %s add column %s %s", QuoteIdentifier(table), QuoteIdentifier(field.Name()),
                  ColumnType(field.Kind())));
}

void CDatabase::EnsureKeyIndex(const CTableInfo& table)
{
    // Without key columns no index is made.
    if (table.keyColumns.empty())
        return;
    std::string columns;
    for (std::string_view column : table.keyColumns)
        columns += (columns.empty() ? "" : ", ") + QuoteIdentifier(column);
    Run(StrFormat("create index if not exists %s on %s (%s)", QuoteIdentifier(StrFormat("KeyIndex_%s", table.name)),
                  QuoteIdentifier(table.name), columns));
}

void CDatabase::SetStatementTrace(std::function<void(std::string_view sql)> trace)
{
    m_trace = std::move(trace);
}

CStatementHandle CDatabase::Prepare(std::string_view sql)
{
    // A cached statement is returned as it is, without the single-statement check below. In this
    // file statements reach the cache only through Recycle after passing that check.
    if (CStatementHandle cached = m_cache->Take(sql))
        return cached;
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // The length is passed, so the text need not be zero-terminated; tail then points just past
    // the first statement.
    const int rc = sqlite3_prepare_v2(m_handle, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    // The statement is wrapped before any check, so it is released on every throwing path below.
    CStatementHandle statement(raw);
    if (rc != SQLITE_OK)
        ThrowError(sql);
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    // Text of blanks or comments only gives no statement, and extra text gives a second one; both
    // throw SQLITE_MISUSE. Example: "select 1; select 2" leaves " select 2" and throws, while
    // "select 1;;" passes.
    if (!statement || !OnlyBlanksAndSemicolons(rest))
        throw CDatabaseError::FromEngine(m_path, SQLITE_MISUSE,
                                         statement ? "more than one statement" : "empty statement", sql);
    return statement;
}

int CDatabase::Run(std::string_view sql)
{
    CStatementHandle statement = Prepare(sql);
    int rc;
    // Rows are stepped through and dropped; Run serves statements whose output is unused.
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        ThrowError(sql);
    // Read-only statements report 0, because sqlite3_changes keeps the count of the last write.
    const int changed = sqlite3_stmt_readonly(statement.get()) ? 0 : sqlite3_changes(m_handle);
    // Only a statement that reached SQLITE_DONE goes back to the cache. On an error ThrowError
    // throws and the handle releases it.
    Recycle(std::string(sql), std::move(statement));
    return changed;
}

void CDatabase::Recycle(std::string sql, CStatementHandle statement) noexcept
{
    try {
        // The reset comes before caching, so the next user of the statement starts it from its
        // beginning.
        sqlite3_reset(statement.get());
        m_cache->Put(std::move(sql), std::move(statement));
    } catch (...) {
        // Without memory for the cache the statement is simply finalized.
    }
}

void CDatabase::ThrowError(std::string_view sql) const
{
    // Code and message are read from the connection, so this must run right after the failing
    // call, before anything else uses the handle.
    throw CDatabaseError::FromEngine(m_path, sqlite3_errcode(m_handle), sqlite3_errmsg(m_handle), sql);
}
