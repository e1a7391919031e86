/*
 * Copies an older SQLite database's rows into a newer file that already carries the new schema,
 * inside a single write transaction. ImportData opens the new file read-write, attaches the old
 * one read-only as "old", then runs CopyTable for each table of the new schema except Unit.
 * CopyTable clears the new table and inserts the old rows over the columns whose names match in
 * both tables. Any SQLite failure is thrown as an ImportError, which rolls back the transaction
 * and becomes the text in m_strLastError; the small helpers around it wrap prepare, exec, bind and
 * single-column queries so that each failure throws.
 */
#include <Schemafold/DBUpdate.h>

#include <sqlite3.h>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Schemafold {

namespace {

// Tables the import leaves as the new schema ships them.
bool IsIdentityTable(const std::string& name)
{
    return name == "Unit";
}

struct ImportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// These deleters let unique_ptr close the connection and finalize statements on every exit path,
// including thrown ImportErrors.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

[[noreturn]] void Fail(sqlite3* db, const std::string& what)
{
    // The message pairs the caller's context with SQLite's latest error text for the connection,
    // so it must be built before any other call on db.
    throw ImportError(what + ": " + sqlite3_errmsg(db));
}

StmtPtr Prepare(sqlite3* db, const std::string& sql, const std::string& what)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        Fail(db, what);
    return StmtPtr(raw);
}

void Exec(sqlite3* db, const std::string& sql, const std::string& what)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(db, what);
}

void BindText(sqlite3* db, sqlite3_stmt* stmt, int index, const std::string& text)
{
    if (sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        Fail(db, "cannot bind a value");
}

// Runs a query whose first column is text and collects it.
std::vector<std::string> Column0(sqlite3* db, const std::string& sql, const std::vector<std::string>& params,
                                 const std::string& what)
{
    StmtPtr stmt = Prepare(db, sql, what);
    for (std::size_t i = 0; i < params.size(); ++i)
        BindText(db, stmt.get(), static_cast<int>(i + 1), params[i]);
    std::vector<std::string> values;
    int rc;
    // Any step result other than ROW or DONE throws, so a partly read result is never returned as
    // if it were complete.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        // NULL values become empty strings.
        values.emplace_back(text ? text : "");
    }
    if (rc != SQLITE_DONE)
        Fail(db, what);
    return values;
}

// Names cannot be bound; they are quoted as identifiers instead.
std::string Quote(const std::string& name)
{
    // Embedded double quotes are doubled, for example a"b becomes "a""b".
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// ASCII case-insensitive comparison, so "ID" matches "id"; column lists from the two files are
// matched this way.
bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A read-only URI for the path, so a missing old file is an error instead of
// a new empty file.
std::string ReadOnlyUri(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        // Unreserved characters pass through unchanged, and every other byte becomes %XY built
        // from its high and low nibbles. For example, "/data/a b.db" gives
        // "file:/data/a%20b.db?mode=ro".
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0x0F];
        }
    }
    return uri + "?mode=ro";
}

void CopyTable(sqlite3* db, const std::string& table)
{
    const std::string context = "cannot import table " + table;
    const auto inOld =
        Column0(db, "SELECT name FROM old.sqlite_master WHERE type = 'table' AND name = ?1", {table}, context);
    // A table that exists only in the new schema keeps whatever rows the new file shipped with.
    if (inOld.empty())
        return;
    const auto newColumns = Column0(db, "SELECT name FROM pragma_table_info(?1, 'main')", {table}, context);
    const auto oldColumns = Column0(db, "SELECT name FROM pragma_table_info(?1, 'old')", {table}, context);
    std::string columns;
    // The list follows the new table's column order and keeps only columns also found in the old
    // table; new-only columns receive their defaults on insert.
    for (const auto& column : newColumns) {
        for (const auto& candidate : oldColumns) {
            if (SameName(column, candidate)) {
                if (!columns.empty())
                    columns += ", ";
                columns += Quote(column);
                break;
            }
        }
    }
    // When no column names match, the table is left alone rather than emptied.
    if (columns.empty())
        return;
    // Rows are deleted before the insert so the table ends up holding just the old rows; if either
    // statement fails, the whole transaction is rolled back.
    Exec(db, "DELETE FROM main." + Quote(table), context);
    Exec(db, "INSERT INTO main." + Quote(table) + " (" + columns + ") SELECT " + columns + " FROM old." + Quote(table),
         context);
}

} // namespace

CDBUpdate::CDBUpdate() = default;
CDBUpdate::~CDBUpdate() = default;

bool CDBUpdate::ImportData(const std::string& oldDatabase, const std::string& newDatabase)
{
    m_strLastError.clear();
    sqlite3* raw = nullptr;
    // Without a CREATE flag, a missing new file is an open error. The URI flag lets ATTACH accept
    // the file: URI that ReadOnlyUri builds.
    const int rc = sqlite3_open_v2(newDatabase.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    // The handle is owned even when opening fails, because SQLite may return a handle that still
    // needs closing, and its error message is read from it.
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        m_strLastError = "Cannot open the new database " + newDatabase + ": " +
                         (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return false;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement reports busy.
    sqlite3_busy_timeout(db.get(), 2000);
    try {
        StmtPtr attach = Prepare(db.get(), "ATTACH DATABASE ?1 AS old", "cannot open the old database " + oldDatabase);
        BindText(db.get(), attach.get(), 1, ReadOnlyUri(oldDatabase));
        if (sqlite3_step(attach.get()) != SQLITE_DONE)
            Fail(db.get(), "cannot open the old database " + oldDatabase);
        // The ATTACH statement is finalized before the transaction starts, so no statement is left
        // open across it.
        attach.reset();

        // IMMEDIATE takes the write lock at once, so the import can't fail halfway because another
        // writer got there first.
        Exec(db.get(), "BEGIN IMMEDIATE", "cannot start the import");
        try {
            const auto tables = Column0(db.get(),
                                        "SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                                        {}, "cannot read the new schema");
            for (const auto& table : tables)
                if (!IsIdentityTable(table))
                    CopyTable(db.get(), table);
            Exec(db.get(), "COMMIT", "cannot finish the import");
        } catch (...) {
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        // The result of DETACH is ignored, since the data is already committed and the connection
        // is closed on return anyway.
        sqlite3_exec(db.get(), "DETACH DATABASE old", nullptr, nullptr, nullptr);
    } catch (const ImportError& e) {
        m_strLastError = std::string("Failed to import database, ") + e.what();
        return false;
    }
    return true;
}

std::string CDBUpdate::GetLastErrorMsg() const
{
    return m_strLastError;
}

} // namespace Schemafold
