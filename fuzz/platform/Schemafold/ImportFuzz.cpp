// Import of an older local database into a fresh copy of the shipped schema.
// The first byte picks the form: odd, the rest is the old file as it lies on
// disk (any bytes); even, the old file is the shipped schema with rows made
// from the rest (each row: a table byte, then per column a kind byte and a
// length byte with that many bytes). The import either fails with a reason,
// or succeeds and keeps the new file's identity rows.
#include <Schemafold/DBUpdate.h>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string g_folder;
std::string g_benchmark; // the shipped schema's bytes

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::string> Column0(sqlite3* db, const std::string& sql)
{
    std::vector<std::string> values;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return values;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        values.emplace_back(text ? text : "");
    }
    sqlite3_finalize(stmt);
    return values;
}

std::vector<std::string> UnitRows(const std::string& path)
{
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        rows = Column0(db, "SELECT quote(name) || '=' || quote(value) FROM Unit ORDER BY 1");
    sqlite3_close(db);
    return rows;
}

// Fills the old file's tables with rows read from the input, by bound values.
void FillRows(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    const std::vector<std::string> tables =
        Column0(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    std::size_t at = 0;
    while (!tables.empty() && at < size) {
        const std::string& table = tables[data[at++] % tables.size()];
        const std::vector<std::string> columns =
            Column0(db, "SELECT name FROM pragma_table_info('" + table + "')");
        std::string sql = "INSERT OR REPLACE INTO \"" + table + "\" VALUES (";
        for (std::size_t i = 0; i < columns.size(); ++i)
            sql += i ? ",?" : "?";
        sql += ")";
        sqlite3_stmt* stmt = nullptr;
        if (columns.empty() || sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            break;
        for (std::size_t i = 0; i < columns.size() && at + 2 <= size; ++i) {
            const int kind = data[at] % 4;
            const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
            const char* bytes = reinterpret_cast<const char*>(data) + at + 2;
            at += 2 + length;
            const int index = static_cast<int>(i) + 1;
            switch (kind) {
            case 0:
                sqlite3_bind_text(stmt, index, bytes, static_cast<int>(length), SQLITE_TRANSIENT);
                break;
            case 1:
                sqlite3_bind_blob(stmt, index, bytes, static_cast<int>(length), SQLITE_TRANSIENT);
                break;
            case 2:
                sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(length) * 1000003 - 500);
                break;
            default:
                break; // NULL
            }
        }
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory when the system has it: the import syncs its files.
    char shm[] = "/dev/shm/lw-schemafold-fuzz-XXXXXX";
    char tmp[] = "/tmp/lw-schemafold-fuzz-XXXXXX";
    const char* folder = mkdtemp(shm);
    if (!folder)
        folder = mkdtemp(tmp);
    if (!folder)
        return 1;
    g_folder = folder;
    std::atexit([] {
        for (const char* name : {"/old.db", "/new.db", "/old.db-journal", "/new.db-journal"})
            std::remove((g_folder + name).c_str());
        std::remove(g_folder.c_str());
    });
    std::ifstream in(LW_BENCHMARK_FILE, std::ios::binary);
    g_benchmark.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (g_benchmark.empty())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string oldPath = g_folder + "/old.db";
    const std::string newPath = g_folder + "/new.db";
    std::remove((oldPath + "-journal").c_str());
    std::remove((newPath + "-journal").c_str());
    if (data[0] & 1) {
        if (!WriteFile(oldPath, std::string(reinterpret_cast<const char*>(data) + 1, size - 1)))
            std::abort();
    } else {
        if (!WriteFile(oldPath, g_benchmark))
            std::abort();
        FillRows(oldPath, data + 1, size - 1);
    }
    if (!WriteFile(newPath, g_benchmark))
        std::abort();
    const std::vector<std::string> identity = UnitRows(newPath);

    Schemafold::CDBUpdate update;
    const bool imported = update.ImportData(oldPath, newPath);
    if (imported != update.GetLastErrorMsg().empty())
        __builtin_trap();
    // Whatever came, the new file keeps its identity and version.
    if (UnitRows(newPath) != identity)
        __builtin_trap();
    return 0;
}
