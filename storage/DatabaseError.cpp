/*
 * Builds the storage layer's single exception type, whose message joins a German lead that names
 * the database file with SQLite's own reason. FromEngine reduces the result code to its primary
 * code, picks the lead by that code and passes the reason, the code and any failed SQL on to the
 * constructor.
 */
#include "storage/DatabaseError.h"

#include "storage/StrFormat.h"

#include <sqlite3.h>

#include <utility>

namespace {

// Each lead holds one %s for the path; codes with no case of their own get the general lead.
std::string_view LeadFormat(int code)
{
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "Die Datenbank \"%s\" ist durch ein anderes Programm gesperrt";
    case SQLITE_READONLY:
        return "Die Datenbank \"%s\" ist schreibgeschützt";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return "Die Datei \"%s\" ist keine Datenbank oder sie ist beschädigt";
    case SQLITE_CANTOPEN:
        return "Die Datenbank \"%s\" kann nicht geöffnet werden";
    case SQLITE_FULL:
        return "Die Datenbank \"%s\" kann nicht geschrieben werden, der Datenträger ist voll";
    case SQLITE_IOERR:
        return "Die Datenbank \"%s\" kann nicht gelesen oder geschrieben werden";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "Der Zugriff auf die Datenbank \"%s\" wurde verweigert";
    default:
        return "Fehler in der Datenbank \"%s\"";
    }
}

}  // namespace

CDatabaseError::CDatabaseError(const std::string& message, std::string engineMessage, int engineCode,
                               std::string statement)
    : std::runtime_error(message),
      m_engineMessage(std::move(engineMessage)),
      m_engineCode(engineCode),
      m_statement(std::move(statement))
{
}

CDatabaseError CDatabaseError::FromEngine(std::string_view path, int code, std::string reason,
                                          std::string_view sql)
{
    // Extended result codes keep their primary code in the low byte, so an extended I/O error is
    // treated as SQLITE_IOERR, both for the lead and for EngineCode().
    const int primary = code & 0xff;
    // For SQLITE_READONLY on "b.db" with reason "attempt to write a readonly database", the
    // message is the read-only lead naming "b.db" followed by " (SQLite: attempt to write a
    // readonly database).".
    const std::string message = StrFormat(LeadFormat(primary), path) + StrFormat(" (SQLite: %s).", reason);
    return CDatabaseError(message, std::move(reason), primary, std::string(sql));
}
