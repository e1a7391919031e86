/*
 * Reads single values from the key/value Unit table of a sqlite database. A value is read either
 * on a connection the caller has already opened or by opening the file just for that read. The
 * path overloads go through ReadFile, which closes the connection on both outcomes and turns a
 * sqlite error into a default result. On the connection overloads, errors pass to the caller.
 */
#include "controller/DBOperation/DBParser.h"

#include "controller/DBOperation/SQLite3Conn.h"
#include "controller/DBOperation/SQLite3Recordset.h"
#include "controller/DBOperation/SQlite3Error.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

namespace ParkingLot {

namespace {

constexpr const char* kDBParserLogger = "DBOperation";

// The text of column 0 of the first row; false when there is no row.
bool ReadUnitValue(Sqlite3DO::CSQLite3Conn& conn, const std::string& sql, std::string& value)
{
    (void)PLINTH_ASSERT(conn.IsOpen());
    Sqlite3DO::CSQLite3Recordset recordset;
    // The query's own return value is ignored; only an empty result counts as a missing row.
    conn.Query(sql, recordset);
    if (recordset.IsEOF()) {
        PLINTH_LOG_ERROR(kDBParserLogger, "no datas in Unit table.");
        return false;
    }
    value = recordset.GetString(0);
    return true;
}

template <class Result, class Reader>
Result ReadFile(const std::string& pathUtf8, Reader reader)
{
    Sqlite3DO::CSQLite3Conn conn;
    try {
        conn.Open(pathUtf8);
        Result result = reader(conn);
        conn.Close();
        return result;
    } catch (const Sqlite3DO::CSQlite3Error&) {
        // The connection is closed on the error path as well, before the failure is logged.
        conn.Close();
        PLINTH_LOG_ERROR(kDBParserLogger, "Failed to open db: %s", pathUtf8.c_str());
        return Result();
    }
}

} // namespace

CDBVersion CDBParser::GetVersion(Sqlite3DO::CSQLite3Conn& conn)
{
    std::string text;
    if (!ReadUnitValue(conn, "SELECT Value FROM Unit WHERE Key = 'version'", text))
        return CDBVersion();
    return CDBVersion(text);
}

CDBVersion CDBParser::GetVersion(const std::string& pathUtf8)
{
    return ReadFile<CDBVersion>(pathUtf8, [](Sqlite3DO::CSQLite3Conn& conn) { return GetVersion(conn); });
}

std::string CDBParser::GetDBName(Sqlite3DO::CSQLite3Conn& conn)
{
    std::string name;
    // A missing row leaves the name empty; the logged error is the only trace of it.
    ReadUnitValue(conn, "SELECT Value FROM Unit WHERE Key = 'name'", name);
    return name;
}

std::string CDBParser::GetDBName(const std::string& pathUtf8)
{
    return ReadFile<std::string>(pathUtf8, [](Sqlite3DO::CSQLite3Conn& conn) { return GetDBName(conn); });
}

} // namespace ParkingLot
