#pragma once

#include "logical/SPM/DatabaseSession/LoggedCMSStruct.h"

#include <vector>

namespace ParkingLot {

class CBaseDBConn;

// The statements on the remembered-server table "LoggedCMS". Every value is
// bound; a failed statement is logged by the connection and reads as no rows.
namespace LoggedSPMSession {

// The newest ten rows, newest first.
void QueryAll(CBaseDBConn& db, std::vector<LoggedCMSStruct>& servers);
// The highest ID; 0 for an empty table.
int GetMaxID(CBaseDBConn& db);
// A new row with the next ID and the current time (the record's ID and time
// are not used); false when it was not written.
bool Insert(CBaseDBConn& db, const LoggedCMSStruct& server);
// Deletes the rows of that address and port.
bool Remove(CBaseDBConn& db, const LoggedCMSStruct& server);
// Remove, then Insert, in one transaction: the server becomes the newest, and
// an interrupted save leaves the old row. False when nothing changed.
bool Update(CBaseDBConn& db, const LoggedCMSStruct& server);
bool IsExist(CBaseDBConn& db, const LoggedCMSStruct& server);
bool Begin(CBaseDBConn& db);
bool Commit(CBaseDBConn& db);
void Clear(CBaseDBConn& db);

} // namespace LoggedSPMSession
} // namespace ParkingLot
