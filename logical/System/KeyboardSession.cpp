/*
 * Runs the statements on the local Keyboard table, where each row is a key type and its operation
 * code, through the CClientDBConn singleton. Query reads the table, Save rewrites it and Clear
 * empties it. Begin, Commit and Rollback pass straight to the connection's transaction so that
 * callers can group a Save.
 */
#include "logical/System/KeyboardSession.h"

#include "logical/System/KeyboardStruct.h"

#include "controller/DBOperation/ClientDBConn.h"
#include "controller/DBOperation/SQLite3Recordset.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <stdexcept>

namespace ParkingLot {
namespace KeyboardSession {

bool Query(KeyboardStruct& table)
{
    table = KeyboardStruct::Default();
    Sqlite3DO::CSQLite3Recordset rs;
    CClientDBConn::Instance().Execute("SELECT * FROM Keyboard", rs);
    bool stored = false;
    try {
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int keyType = rs.GetInt(0);
            const int operation = rs.GetInt(1);
            // The unsigned cast turns negative key types into large values, so one comparison
            // rejects both -1 and 32 or more.
            if (!PLINTH_ASSERT(static_cast<unsigned>(keyType) < static_cast<unsigned>(KeyboardStruct::kKeyCount)))
                continue;
            table.Operations[static_cast<std::size_t>(keyType)] = operation;
            // Set only after a row is applied, so a table holding only out-of-range rows still
            // returns false.
            stored = true;
        }
    } catch (const std::exception& e) {
        // A table of fewer than two columns: keep the defaults.
        PLINTH_LOG_ERROR("System", "The Keyboard table cannot be read: %s", e.what());
        // Values from rows read before the exception are discarded.
        table = KeyboardStruct::Default();
        return false;
    }
    return stored;
}

bool Save(const KeyboardStruct& table)
{
    CClientDBConn& conn = CClientDBConn::Instance();
    // Delete first so the 32 inserts replace the rows instead of adding to them. On failure it
    // returns at once and leaves the rollback to the caller.
    if (!conn.Execute("DELETE FROM Keyboard"))
        return false;
    for (int keyType = 0; keyType < KeyboardStruct::kKeyCount; ++keyType) {
        // ?1 is the key type and ?2 its operation; a row is written even when the operation is 0.
        if (!conn.Execute("INSERT INTO Keyboard VALUES(?1, ?2)",
                          {keyType, table.Operations[static_cast<std::size_t>(keyType)]}))
            return false;
    }
    return true;
}

bool Clear()
{
    return CClientDBConn::Instance().Execute("DELETE FROM Keyboard");
}

bool Begin()
{
    return CClientDBConn::Instance().Begin();
}

bool Commit()
{
    return CClientDBConn::Instance().Commit();
}

bool Rollback()
{
    return CClientDBConn::Instance().Rollback();
}

} // namespace KeyboardSession
} // namespace ParkingLot
