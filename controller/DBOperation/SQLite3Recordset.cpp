/*
 * Cursor over the rows of one statement. Attach takes the statement over and steps to the first
 * row; MoveNext and Reset advance or restart; Finalize releases it. Step sets m_bEOF after every
 * step. The getters read the current row through sqlite3_column_* after checking the index against
 * the column count cached at Attach. Named overloads find the column by linear search. The date
 * and time getters parse text into local-time epoch seconds with mktime.
 */
#include "controller/DBOperation/SQLite3Recordset.h"

#include <sqlite3.h>

#include <cstdio>
#include <climits>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace Sqlite3DO {

CSQLite3Recordset::CSQLite3Recordset() : m_pDB(nullptr), m_pStmt(nullptr), m_nColumnCount(0), m_bEOF(true) {}

CSQLite3Recordset::~CSQLite3Recordset()
{
    Finalize();
}

bool CSQLite3Recordset::Attach(sqlite3_stmt* statement, sqlite3* database)
{
    if (!statement || !database)
        return false;
    // A record set can be reused. The previous statement is finalized, and both statement and
    // database are replaced.
    if (m_pStmt)
        sqlite3_finalize(m_pStmt);
    m_pStmt = statement;
    m_pDB = database;
    // A statement's column count does not change, so it is cached here for CheckIndex.
    m_nColumnCount = sqlite3_column_count(statement);
    Step();
    return true;
}

// A step that fails reads as the end of the rows, as a finished one does.
bool CSQLite3Recordset::Step()
{
    // SQLITE_DONE, SQLITE_BUSY and any error all end the rows. The cause can still be read from
    // the connection's GetLastError.
    m_bEOF = sqlite3_step(m_pStmt) != SQLITE_ROW;
    return !m_bEOF;
}

bool CSQLite3Recordset::MoveNext()
{
    if (!IsValid())
        return false;
    return Step();
}

bool CSQLite3Recordset::Reset()
{
    if (!IsValid())
        return false;
    // Rewinds to before the first row and keeps the bindings. The Step after it loads that row
    // again, so a one-row result returns true once more.
    sqlite3_reset(m_pStmt);
    return Step();
}

void CSQLite3Recordset::Finalize()
{
    if (!IsValid())
        return;
    sqlite3_finalize(m_pStmt);
    m_pStmt = nullptr;
    m_pDB = nullptr;
    // With the count at zero, CheckIndex throws for every index after Finalize.
    m_nColumnCount = 0;
    m_bEOF = true;
}

bool CSQLite3Recordset::GetColumnNames(std::vector<std::string>& names) const
{
    if (!IsValid())
        return false;
    // The vector ends with exactly one entry per column, whatever it held before.
    names.resize(static_cast<std::size_t>(m_nColumnCount));
    for (int i = 0; i < m_nColumnCount; ++i) {
        const char* name = sqlite3_column_name(m_pStmt, i);
        names[static_cast<std::size_t>(i)] = name ? name : "";
    }
    return true;
}

int CSQLite3Recordset::CheckIndex(int index) const
{
    if (index < 0 || index >= m_nColumnCount)
        throw std::out_of_range("CSQLite3Recordset, iIndex out of range");
    return index;
}

int CSQLite3Recordset::GetColumnIndex(const std::string& name) const
{
    if (!IsValid() || name.empty())
        return -1;
    // Exact, case-sensitive match. With duplicate names the lowest index wins.
    for (int i = 0; i < m_nColumnCount; ++i) {
        const char* column = sqlite3_column_name(m_pStmt, i);
        if (column && name == column)
            return i;
    }
    return -1;
}

int CSQLite3Recordset::IndexOf(const std::string& name) const
{
    const int index = GetColumnIndex(name);
    // Reached for an unknown name, an empty name or a record set with no statement.
    if (index < 0)
        throw std::invalid_argument("Invalid filed name");
    return index;
}

std::string CSQLite3Recordset::GetColumnName(int index) const
{
    const char* name = sqlite3_column_name(m_pStmt, CheckIndex(index));
    return name ? name : "";
}

int CSQLite3Recordset::GetColumnType(int index) const
{
    return sqlite3_column_type(m_pStmt, CheckIndex(index));
}

std::string CSQLite3Recordset::GetString(int index) const
{
    CheckIndex(index);
    // The text is fetched before its byte count, so the count is that of the converted text. A
    // NULL column yields a null pointer and an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_pStmt, index));
    if (!text)
        return std::string();
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_pStmt, index)));
}

std::string CSQLite3Recordset::GetString(const std::string& name) const
{
    return GetString(IndexOf(name));
}

int CSQLite3Recordset::GetInt(int index) const
{
    // sqlite3_column_int keeps only the low 32 bits of a larger integer.
    return sqlite3_column_int(m_pStmt, CheckIndex(index));
}

int CSQLite3Recordset::GetInt(const std::string& name) const
{
    return GetInt(IndexOf(name));
}

std::int64_t CSQLite3Recordset::GetInt64(int index) const
{
    return sqlite3_column_int64(m_pStmt, CheckIndex(index));
}

std::int64_t CSQLite3Recordset::GetInt64(const std::string& name) const
{
    return GetInt64(IndexOf(name));
}

double CSQLite3Recordset::GetDouble(int index) const
{
    return sqlite3_column_double(m_pStmt, CheckIndex(index));
}

double CSQLite3Recordset::GetDouble(const std::string& name) const
{
    return GetDouble(IndexOf(name));
}

std::int64_t CSQLite3Recordset::GetDateTime(int index) const
{
    const std::string text = GetString(index);
    // Any other length, such as a date without its time, returns 0 without parsing.
    if (text.size() != 19)
        return 0;
    std::tm tm;
    std::memset(&tm, 0, sizeof tm);
    // sscanf returns how many fields it converted. Below 1 means not even the year was read. A
    // partly read text continues with the missing fields left at 0 by the memset.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec) < 1)
        return -1;
    // A year or month at the end of the int range has no time (mktime
    // would fail it anyway); shifting it would overflow.
    if (tm.tm_year < INT_MIN + 1900 || tm.tm_mon == INT_MIN)
        return -1;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // With tm_isdst -1, mktime decides whether daylight saving applies. It also normalizes
    // out-of-range fields (month 13 rolls into the next year) and returns -1 when it cannot
    // represent the time.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t CSQLite3Recordset::GetDateTime(const std::string& name) const
{
    return GetDateTime(IndexOf(name));
}

std::int64_t CSQLite3Recordset::GetTime(int index) const
{
    const std::string text = GetString(index);
    if (text.size() != 8)
        return 0;
    std::tm tm;
    std::memset(&tm, 0, sizeof tm);
    // Each field takes at most two digits. Fields after the first unreadable one stay 0.
    if (std::sscanf(text.c_str(), "%02d:%02d:%02d", &tm.tm_hour, &tm.tm_min, &tm.tm_sec) < 1)
        return -1;
    tm.tm_year = 70;
    tm.tm_mon = 0;
    tm.tm_mday = 4;
    tm.tm_isdst = -1;
    // Only hours, minutes and seconds come from the text; the fixed day makes results comparable
    // with each other.
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t CSQLite3Recordset::GetTime(const std::string& name) const
{
    return GetTime(IndexOf(name));
}

} // namespace Sqlite3DO
