#pragma once

#include "controller/DBOperation/DBVersion.h"

#include <string>

namespace Sqlite3DO {
class CSQLite3Conn;
}

namespace ParkingLot {

// Reads the identity rows ('version', 'name') of a database's Unit table.
class CDBParser {
public:
    // A failing query throws Sqlite3DO::CSQlite3Error; no row gives 0.0.0.0.
    static CDBVersion GetVersion(Sqlite3DO::CSQLite3Conn& conn);
    // Opens the file (sqlite creates a missing one) and reads it; any sqlite
    // failure is logged and gives 0.0.0.0.
    static CDBVersion GetVersion(const std::string& pathUtf8);
    static std::string GetDBName(Sqlite3DO::CSQLite3Conn& conn);
    static std::string GetDBName(const std::string& pathUtf8);
};

} // namespace ParkingLot
