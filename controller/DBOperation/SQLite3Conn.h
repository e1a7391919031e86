#pragma once

#include "controller/DBOperation/SQLite3Param.h"

#include <string>

struct sqlite3;

namespace Sqlite3DO {

class CSQLite3Recordset;

// A database handle. Failures of sqlite are thrown as CSQlite3Error; the
// transaction operations only report through their result. One thread at a
// time per handle.
class CSQLite3Conn {
public:
    CSQLite3Conn();
    ~CSQLite3Conn();
    CSQLite3Conn(const CSQLite3Conn&) = delete;
    CSQLite3Conn& operator=(const CSQLite3Conn&) = delete;

    bool IsOpen() const { return m_pDB != nullptr; }
    static std::string GetVersion();

    // Opens (sqlite creates a missing file) with extended result codes.
    void Open(const std::string& pathUtf8);
    // Commits what is pending, then closes; false keeps the handle (a later
    // Close tries again).
    bool Close();

    // Runs every statement of the text. False only when closed.
    bool Execute(const std::string& sql);
    // Runs the one statement of the text with its parameters bound in order.
    bool Execute(const std::string& sql, const CSQLite3ParamList& params);
    // Prepares the first statement of the text into the record set.
    bool Query(const std::string& sql, CSQLite3Recordset& recordset);
    bool Query(const std::string& sql, CSQLite3Recordset& recordset, const CSQLite3ParamList& params);

    bool BeginTransaction();
    bool Commit();
    bool Rollback();

    bool GetLastError(int& code, std::string& message) const;

private:

    sqlite3* m_pDB;
};

} // namespace Sqlite3DO
