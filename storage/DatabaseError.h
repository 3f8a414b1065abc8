#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The one exception of the storage layer. what() is a complete German
// message for the user, naming the database file and the reason;
// EngineMessage() is SQLite's own reason, EngineCode() its primary result
// code (SQLITE_BUSY, SQLITE_READONLY, ...), Statement() the SQL text that
// failed (empty when none did): it belongs in the debug log, not in front of
// the user.
class CDatabaseError : public std::runtime_error {
public:
    CDatabaseError(const std::string& message, std::string engineMessage, int engineCode,
                   std::string statement = {});

    // The error of SQLite result `code` on the file `path`: a German lead
    // chosen by the code (locked, read-only, damaged, ...) and SQLite's
    // reason; the statement that failed, when given, goes to Statement().
    static CDatabaseError FromEngine(std::string_view path, int code, std::string reason,
                                     std::string_view sql = {});

    const std::string& EngineMessage() const { return m_engineMessage; }
    int EngineCode() const { return m_engineCode; }
    const std::string& Statement() const { return m_statement; }

private:
    std::string m_engineMessage;
    int m_engineCode;
    std::string m_statement;
};
