#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Sqlite3DO {

// Cursor over the rows of one prepared statement. It owns the statement and
// borrows the database handle, so it must not outlive the connection.
// Index access outside [0, column count) throws std::out_of_range; an unknown
// column name throws std::invalid_argument.
class CSQLite3Recordset {
public:
    CSQLite3Recordset();
    ~CSQLite3Recordset();
    CSQLite3Recordset(const CSQLite3Recordset&) = delete;
    CSQLite3Recordset& operator=(const CSQLite3Recordset&) = delete;

    // Takes the statement over and steps to the first row.
    bool Attach(sqlite3_stmt* statement, sqlite3* database);
    bool IsValid() const { return m_pStmt != nullptr && m_pDB != nullptr; }
    bool IsEOF() const { return m_bEOF; }
    bool MoveNext();
    bool Reset();
    void Finalize();

    bool GetColumnNames(std::vector<std::string>& names) const;
    std::string GetColumnName(int index) const;
    int GetColumnIndex(const std::string& name) const;
    int GetColumnType(int index) const;

    std::string GetString(int index) const;
    std::string GetString(const std::string& name) const;
    int GetInt(int index) const;
    int GetInt(const std::string& name) const;
    std::int64_t GetInt64(int index) const;
    std::int64_t GetInt64(const std::string& name) const;
    double GetDouble(int index) const;
    double GetDouble(const std::string& name) const;
    // Local time of a "YYYY-MM-DD hh:mm:ss" text (exactly 19 bytes, else 0;
    // -1 when nothing could be read).
    std::int64_t GetDateTime(int index) const;
    std::int64_t GetDateTime(const std::string& name) const;
    // Local time of "hh:mm:ss" (exactly 8 bytes, else 0) on 4 January 1970.
    std::int64_t GetTime(int index) const;
    std::int64_t GetTime(const std::string& name) const;

private:
    int CheckIndex(int index) const;
    int IndexOf(const std::string& name) const;
    bool Step();

    sqlite3* m_pDB;
    sqlite3_stmt* m_pStmt;
    int m_nColumnCount;
    bool m_bEOF;
};

} // namespace Sqlite3DO
