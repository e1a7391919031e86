/*
 * Wraps the inherited sqlite connection so that a sqlite error thrown while opening, executing or
 * querying is caught, logged at Fatal level under "DBOperation" and turned into a false result or
 * a closed connection. A statement failure also trips a debug assertion. The transaction calls
 * forward to the base without any catch.
 */
#include "controller/DBOperation/BaseDBConn.h"

#include "controller/DBOperation/SQLite3Recordset.h"
#include "controller/DBOperation/SQlite3Error.h"

#include <Plinth/Assert.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>

namespace ParkingLot {

namespace {

constexpr const char* kBaseDBConnLogger = "DBOperation";

void LogError(const Sqlite3DO::CSQlite3Error& e)
{
    PLINTH_LOG_FATAL(kBaseDBConnLogger, "data base error, error code: %d, error message: %s", e.GetErrorCode(),
                     e.GetErrorMessage().c_str());
}

} // namespace

CBaseDBConn::CBaseDBConn(const std::string& name)
{
    try {
        // The name is appended to the program folder as it stands; no separator is added between
        // them.
        Open(Plinth::FileUtil::GetCurExeDir() + name);
    } catch (const Sqlite3DO::CSQlite3Error& e) {
        (void)PLINTH_ASSERT(!"open the local database");
        LogError(e);
    }
}

CBaseDBConn::~CBaseDBConn() = default; // the handle's own destructor commits and closes

bool CBaseDBConn::Execute(const std::string& sql)
{
    try {
        // The call is qualified so it reaches the base overload; an unqualified call would pick
        // this method again and recurse.
        return CSQLite3Conn::Execute(sql);
    } catch (const Sqlite3DO::CSQlite3Error& e) {
        (void)PLINTH_ASSERT(!"execute a statement");
        LogError(e);
        return false;
    }
}

bool CBaseDBConn::Execute(const std::string& sql, const Sqlite3DO::CSQLite3ParamList& params)
{
    try {
        return CSQLite3Conn::Execute(sql, params);
    } catch (const Sqlite3DO::CSQlite3Error& e) {
        (void)PLINTH_ASSERT(!"execute a statement");
        LogError(e);
        return false;
    }
}

bool CBaseDBConn::Execute(const std::string& sql, Sqlite3DO::CSQLite3Recordset& recordset)
{
    try {
        return Query(sql, recordset);
    } catch (const Sqlite3DO::CSQlite3Error& e) {
        // Unlike the statement overloads, a failing query is only logged and answers false, with
        // no assertion.
        LogError(e);
        return false;
    }
}

bool CBaseDBConn::Execute(const std::string& sql, Sqlite3DO::CSQLite3Recordset& recordset,
                          const Sqlite3DO::CSQLite3ParamList& params)
{
    try {
        return Query(sql, recordset, params);
    } catch (const Sqlite3DO::CSQlite3Error& e) {
        LogError(e);
        return false;
    }
}

bool CBaseDBConn::Begin()
{
    // The base calls its own method BeginTransaction, so no qualification is needed here.
    return BeginTransaction();
}

bool CBaseDBConn::Commit()
{
    // The call is qualified for the same reason as Execute: it would otherwise call this override
    // again.
    return CSQLite3Conn::Commit();
}

bool CBaseDBConn::Rollback()
{
    return CSQLite3Conn::Rollback();
}

} // namespace ParkingLot
