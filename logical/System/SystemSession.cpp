/*
 * Runs the statements on the local System table through the client connection singleton. Query
 * reads the first row of a SELECT * into a working copy and hands it to the caller only when every
 * column was read. Save empties the table and inserts one row, so the caller wraps it in Begin and
 * Commit, or Rollback when it fails, to keep the previous row. Clear deletes every row.
 */
#include "logical/System/SystemSession.h"

#include "logical/System/SystemStruct.h"

#include "controller/DBOperation/ClientDBConn.h"
#include "controller/DBOperation/SQLite3Recordset.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <stdexcept>

namespace ParkingLot {
namespace SystemSession {

namespace {

constexpr const char* kLogger = "System";

// Copies the column into the field only when its text fits the path limit. A longer text is logged
// and the field keeps the value it had, which in Query is the caller's value.
void ReadPath(const Sqlite3DO::CSQLite3Recordset& rs, const char* column, std::string& field)
{
    std::string value = rs.GetString(column);
    if (!tessel::SystemStruct::FitsPathLimit(value)) {
        PLINTH_LOG_WARN(kLogger, "The setting %s is longer than %zu characters and was ignored.", column,
                        tessel::SystemStruct::kMaxPathLength);
        return;
    }
    field = std::move(value);
}

} // namespace

bool Query(tessel::SystemStruct& record)
{
    Sqlite3DO::CSQLite3Recordset rs;
    CClientDBConn::Instance().Execute("SELECT * FROM System", rs);
    if (rs.IsEOF())
        return false;
    // Working on a copy means a throw partway through leaves the caller's record untouched.
    // Starting the copy from the caller's values lets an oversized path keep its old text.
    tessel::SystemStruct read = record;
    try {
        read.EnableAutoLogin = rs.GetInt("EnableAutoLogin") != 0;
        read.UsingAudioEngine = rs.GetInt("UsingAudioEngine") != 0;
        ReadPath(rs, "ParkingLotAlarmSoundFile", read.ParkingLotAlarmSoundFile);
        read.ScreenDivision = rs.GetInt("ScreenDivision");
        read.EnableEnterKey = rs.GetInt("EnableEnterKey") != 0;
        read.EnableExitKey = rs.GetInt("EnableExitKey") != 0;
        read.EnableHighlight = rs.GetInt("EnableHighlight") != 0;
        ReadPath(rs, "VideoSavedPath", read.VideoSavedPath);
        ReadPath(rs, "PictureSavedPath", read.PictureSavedPath);
    } catch (const std::exception& e) {
        // A table without one of the columns: keep every default.
        PLINTH_LOG_ERROR(kLogger, "The System table cannot be read: %s", e.what());
        return false;
    }
    record = read;
    return true;
}

bool Save(const tessel::SystemStruct& record)
{
    (void)PLINTH_ASSERT(tessel::SystemStruct::FitsPathLimit(record.ParkingLotAlarmSoundFile));
    CClientDBConn& conn = CClientDBConn::Instance();
    // The delete runs first so that the table holds at most one row after the insert. If the
    // delete fails, no insert is tried. If the insert fails after a successful delete, only a
    // Rollback brings the old row back.
    if (!conn.Execute("DELETE FROM System"))
        return false;
    return conn.Execute("INSERT INTO System (EnableAutoLogin, UsingAudioEngine, ParkingLotAlarmSoundFile, "
                        "ScreenDivision, EnableEnterKey, EnableExitKey, EnableHighlight, VideoSavedPath, "
                        "PictureSavedPath) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                        {record.EnableAutoLogin ? 1 : 0, record.UsingAudioEngine ? 1 : 0,
                         record.ParkingLotAlarmSoundFile, record.ScreenDivision, record.EnableEnterKey ? 1 : 0,
                         record.EnableExitKey ? 1 : 0, record.EnableHighlight ? 1 : 0, record.VideoSavedPath,
                         record.PictureSavedPath});
}

bool Clear()
{
    return CClientDBConn::Instance().Execute("DELETE FROM System");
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

} // namespace SystemSession
} // namespace ParkingLot
