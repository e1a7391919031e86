/*
 * Runs the statements on the LoggedCMS table through a CBaseDBConn, binding every value as a
 * parameter. Insert picks its ID as one above GetMaxID and stamps the current time. Update chains
 * Remove and Insert inside one transaction. Failed copies the connection's error code into the
 * last error under kSQLiteModule and returns false, so it can end an || chain.
 */
#include "logical/SPM/DatabaseSession/LoggedSPMSession.h"

#include "controller/DBOperation/BaseDBConn.h"
#include "controller/DBOperation/SQLite3Recordset.h"

#include <Plinth/Assert.h>
#include <Plinth/Error.h>

#include <ctime>

namespace ParkingLot {
namespace LoggedSPMSession {

namespace {
constexpr std::size_t kMaxText = 256;
constexpr int kSQLiteModule = 4;

// Leaves the database's failure as the last error.
bool Failed(CBaseDBConn& db)
{
    int code = 0;
    std::string message;
    db.GetLastError(code, message);
    Plinth::Error::SetLastError(kSQLiteModule, code);
    return false;
}
} // namespace

void QueryAll(CBaseDBConn& db, std::vector<LoggedCMSStruct>& servers)
{
    Sqlite3DO::CSQLite3Recordset rs;
    // A failed query leaves servers as it was; rows are appended, never replacing earlier content.
    if (!db.Execute("SELECT * FROM LoggedCMS ORDER BY ID DESC LIMIT 10;", rs))
        return;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        LoggedCMSStruct server;
        server.nID = rs.GetInt(0);
        server.strIPAddress = rs.GetString(1);
        server.nPort = static_cast<std::uint16_t>(rs.GetInt(2));
        server.strName = rs.GetString(4);
        // The login time is read by column name while the other fields are read by position.
        server.nLastLoginTime = rs.GetInt64("LastLoginTime");
        servers.push_back(server);
    }
}

int GetMaxID(CBaseDBConn& db)
{
    Sqlite3DO::CSQLite3Recordset rs;
    if (!db.Execute("SELECT MAX(ID) FROM LoggedCMS ", rs) || rs.IsEOF())
        return 0;
    return rs.GetInt(0);
}

bool Insert(CBaseDBConn& db, const LoggedCMSStruct& server)
{
    (void)PLINTH_ASSERT(server.strIPAddress.size() <= kMaxText);
    (void)PLINTH_ASSERT(server.strName.size() <= kMaxText);
    // With IDs 3 and 7 in the table, the new row gets 8.
    const int id = GetMaxID(db) + 1;
    const long long now = static_cast<long long>(std::time(nullptr));
    return db.Execute("INSERT INTO LoggedCMS (ID, IPAddress, Port, LastLoginTime, Name) VALUES (?, ?, ?, ?, ?) ",
                      {id, server.strIPAddress, static_cast<int>(server.nPort), std::to_string(now), server.strName})
        || Failed(db);
}

bool Remove(CBaseDBConn& db, const LoggedCMSStruct& server)
{
    return db.Execute("DELETE FROM LoggedCMS WHERE IPAddress = ? AND Port = ? ",
                      {server.strIPAddress, static_cast<int>(server.nPort)})
        || Failed(db);
}

bool Update(CBaseDBConn& db, const LoggedCMSStruct& server)
{
    if (!db.Begin())
        return Failed(db);
    // Insert runs after Remove inside the transaction, so a server holding the highest ID gets it
    // back: with rows 1 to 5, updating row 5 gives a new row 5.
    if (Remove(db, server) && Insert(db, server) && (db.Commit() || Failed(db)))
        return true;
    // Any failing step, including Commit, undoes the partial delete.
    db.Rollback();
    return false;
}

bool IsExist(CBaseDBConn& db, const LoggedCMSStruct& server)
{
    Sqlite3DO::CSQLite3Recordset rs;
    if (!db.Execute("SELECT * FROM LoggedCMS WHERE IPAddress = ? AND Port = ? ", rs,
                    {server.strIPAddress, static_cast<int>(server.nPort)}))
        return false;
    return !rs.IsEOF();
}

bool Begin(CBaseDBConn& db)
{
    return db.Begin();
}

bool Commit(CBaseDBConn& db)
{
    return db.Commit();
}

void Clear(CBaseDBConn& db)
{
    // The result is ignored, so the caller cannot tell whether the table was emptied.
    db.Execute("DELETE FROM LoggedCMS;");
}

} // namespace LoggedSPMSession
} // namespace ParkingLot
