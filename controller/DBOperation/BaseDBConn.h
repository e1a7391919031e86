#pragma once

#include "controller/DBOperation/SQLite3Conn.h"

#include <string>

namespace Sqlite3DO {
class CSQLite3Recordset;
}

namespace ParkingLot {

// A database handle on a file of the program folder whose sqlite failures are
// logged (Fatal) instead of thrown. A file that cannot be opened leaves the
// connection closed: every statement then answers false.
class CBaseDBConn : public Sqlite3DO::CSQLite3Conn {
public:
    explicit CBaseDBConn(const std::string& name);
    ~CBaseDBConn();

    bool Execute(const std::string& sql);
    bool Execute(const std::string& sql, const Sqlite3DO::CSQLite3ParamList& params);
    bool Execute(const std::string& sql, Sqlite3DO::CSQLite3Recordset& recordset);
    bool Execute(const std::string& sql, Sqlite3DO::CSQLite3Recordset& recordset,
                 const Sqlite3DO::CSQLite3ParamList& params);

    bool Begin();
    bool Commit();
    bool Rollback();
};

} // namespace ParkingLot
