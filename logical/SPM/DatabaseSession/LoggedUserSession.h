#pragma once

#include "logical/SPM/DatabaseSession/LoggedUserStruct.h"

#include <string>
#include <vector>

namespace ParkingLot {

class CBaseDBConn;

// The statements on the remembered-user table "LoggedUser". Names are stored
// as the Base64 of the quote-doubled text; a remembered password is sealed
// (RememberedPassword). Every value is bound.
namespace LoggedUserSession {

// The newest five rows, newest first. A row whose password is still in the
// older Base64 form is read once and re-stored sealed in place (same ID and
// time); a password that cannot be opened reads as not remembered.
void QueryAll(CBaseDBConn& db, std::vector<LoggedUserStruct>& users);
// The same for one log-in mode.
void Query(CBaseDBConn& db, std::vector<LoggedUserStruct>& users, int nLoginMode);
int GetMaxID(CBaseDBConn& db); // 0 for an empty table
// False when the row was not written.
bool Insert(CBaseDBConn& db, const LoggedUserStruct& user);
bool Remove(CBaseDBConn& db, const std::string& strName);
// Remove, then Insert, in one transaction: an interrupted save leaves the old
// row. False when nothing changed.
bool Update(CBaseDBConn& db, const LoggedUserStruct& user);
bool IsExist(CBaseDBConn& db, const std::string& strName);
bool Begin(CBaseDBConn& db);
bool Commit(CBaseDBConn& db);
void Clear(CBaseDBConn& db);

} // namespace LoggedUserSession
} // namespace ParkingLot
