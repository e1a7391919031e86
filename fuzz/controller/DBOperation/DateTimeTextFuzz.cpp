// Date and time texts as they are read back from the local database: any
// bytes may stand in a column that should hold "YYYY-MM-DD hh:mm:ss" or
// "hh:mm:ss". The first byte picks a time zone, so summer-time rules take
// part too.
#include "controller/DBOperation/SQLite3Conn.h"
#include "controller/DBOperation/SQLite3Param.h"
#include "controller/DBOperation/SQLite3Recordset.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

namespace {

Sqlite3DO::CSQLite3Conn* g_conn = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_conn = new Sqlite3DO::CSQLite3Conn;
    g_conn->Open(":memory:");
    g_conn->Execute("CREATE TABLE t (v TEXT)");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const char* const zones[] = {"UTC", "Asia/Tokyo", "Europe/Berlin", "America/New_York",
                                        "Australia/Lord_Howe"};
    setenv("TZ", zones[data[0] % 5], 1);
    tzset();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        g_conn->Execute("DELETE FROM t");
        g_conn->Execute("INSERT INTO t VALUES (?)", Sqlite3DO::CSQLite3ParamList{Sqlite3DO::CSQLite3Param(text)});
        Sqlite3DO::CSQLite3Recordset rs;
        if (!g_conn->Query("SELECT v FROM t", rs))
            return 0;
        (void)rs.GetDateTime(0);
        (void)rs.GetTime(0);
        (void)rs.GetDateTime("v");
    } catch (const std::exception&) {
    }
    return 0;
}
