/*
 * Wraps one sqlite3 connection. Open and Close manage the handle, Execute runs statements, and
 * Query hands a prepared statement to a CSQLite3Recordset, which then owns it. Prepare compiles
 * the SQL and binds a CSQLite3ParamList by position. StmtPtr finalizes the statement on every exit
 * path, thrown errors included, unless Query releases it to the record set. Failures are raised as
 * CSQlite3Error with sqlite's extended code and message. Execute and Query return false only when
 * no database is open.
 */
#include "controller/DBOperation/SQLite3Conn.h"

#include "controller/DBOperation/SQLite3Recordset.h"
#include "controller/DBOperation/SQlite3Error.h"

#include <sqlite3.h>

#include <memory>

namespace Sqlite3DO {

namespace {

// Finalizes the statement on scope exit, so a throw while binding or stepping does not leak it.
struct StmtDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Reads the handle's most recent error, so it has to be called right after the failing call,
// before another call on db replaces it.
[[noreturn]] void ThrowFrom(sqlite3* db)
{
    throw CSQlite3Error(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

// Prepares the first statement of `sql` and binds `params` to ?1, ?2, ...
// An empty result means the text compiled to nothing.
StmtPtr Prepare(sqlite3* db, const std::string& sql, const CSQLite3ParamList& params)
{
    sqlite3_stmt* raw = nullptr;
    // The byte length spares sqlite a scan for the terminator. The tail pointer is null, so any
    // text after the first statement is ignored.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        ThrowFrom(db);
    StmtPtr stmt(raw);
    // For empty text or text holding only comments and whitespace, sqlite returns SQLITE_OK with a
    // null statement.
    if (!stmt)
        return stmt;
    const int expected = sqlite3_bind_parameter_count(stmt.get());
    // The count is the largest parameter index, so "values(?1, ?3)" expects 3 values. Any mismatch
    // throws SQLITE_RANGE before anything runs.
    if (expected != static_cast<int>(params.size()))
        throw CSQlite3Error(SQLITE_RANGE, "statement expects " + std::to_string(expected) + " parameters, got " +
                                              std::to_string(params.size()));
    // sqlite numbers parameters from 1, so vector element i binds to ?(i+1).
    for (int i = 0; i < expected; ++i) {
        const CSQLite3Param& p = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        switch (p.GetType()) {
        case CSQLite3Param::Type::Null:
            rc = sqlite3_bind_null(stmt.get(), i + 1);
            break;
        case CSQLite3Param::Type::Integer:
            rc = sqlite3_bind_int64(stmt.get(), i + 1, p.GetInteger());
            break;
        case CSQLite3Param::Type::Real:
            rc = sqlite3_bind_double(stmt.get(), i + 1, p.GetReal());
            break;
        case CSQLite3Param::Type::Text:
            // SQLITE_TRANSIENT makes sqlite copy the bytes, so the list may be destroyed before
            // stepping. The explicit size keeps embedded zero bytes.
            rc = sqlite3_bind_text64(stmt.get(), i + 1, p.GetText().data(), p.GetText().size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        if (rc != SQLITE_OK)
            ThrowFrom(db);
    }
    return stmt;
}

} // namespace

CSQLite3Conn::CSQLite3Conn() : m_pDB(nullptr) {}

CSQLite3Conn::~CSQLite3Conn()
{
    Close();
}

std::string CSQLite3Conn::GetVersion()
{
    return "2.1.0.0";
}

void CSQLite3Conn::Open(const std::string& pathUtf8)
{
    // Opening over an open connection first closes it, which commits what is pending.
    Close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(pathUtf8.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // Without a handle (out of memory) sqlite has no message of its own.
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // Releases the partly opened handle; sqlite3_close of a null handle does nothing.
        sqlite3_close(db);
        throw CSQlite3Error(code, std::move(message));
    }
    // From here on, ThrowFrom and GetLastError report extended codes.
    sqlite3_extended_result_codes(db, 1);
    m_pDB = db;
}

bool CSQLite3Conn::Close()
{
    if (!m_pDB)
        return true;
    // The result is ignored. With no transaction active the commit simply fails and the close goes
    // ahead.
    sqlite3_exec(m_pDB, "commit", nullptr, nullptr, nullptr);
    // sqlite refuses to close while statements are still unfinalized, for example a record set
    // still attached.
    if (sqlite3_close(m_pDB) != SQLITE_OK)
        return false;
    m_pDB = nullptr;
    return true;
}

bool CSQLite3Conn::Execute(const std::string& sql)
{
    if (!m_pDB)
        return false;
    char* error = nullptr;
    // sqlite3_exec runs the statements in order and stops at the first error. Statements that
    // already succeeded stay applied unless a transaction is rolled back.
    const int rc = sqlite3_exec(m_pDB, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message was allocated by sqlite, so it is copied and then released with
        // sqlite3_free.
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw CSQlite3Error(rc, std::move(message));
    }
    return true;
}

bool CSQLite3Conn::Execute(const std::string& sql, const CSQLite3ParamList& params)
{
    if (!m_pDB)
        return false;
    StmtPtr stmt = Prepare(m_pDB, sql, params);
    if (!stmt)
        return true;
    int rc;
    // Any rows the statement produces are stepped over and discarded until sqlite reports
    // SQLITE_DONE.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        ThrowFrom(m_pDB);
    return true;
}

bool CSQLite3Conn::Query(const std::string& sql, CSQLite3Recordset& recordset)
{
    return Query(sql, recordset, CSQLite3ParamList());
}

bool CSQLite3Conn::Query(const std::string& sql, CSQLite3Recordset& recordset, const CSQLite3ParamList& params)
{
    if (!m_pDB)
        return false;
    StmtPtr stmt = Prepare(m_pDB, sql, params);
    // A text without a statement leaves the record set as it was.
    if (stmt && recordset.Attach(stmt.get(), m_pDB))
        stmt.release();
    return true;
}

bool CSQLite3Conn::BeginTransaction()
{
    // "begin immediate" takes the write lock at once, so a busy database fails here rather than at
    // the first write.
    return m_pDB && sqlite3_exec(m_pDB, "begin immediate;", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool CSQLite3Conn::Commit()
{
    return m_pDB && sqlite3_exec(m_pDB, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool CSQLite3Conn::Rollback()
{
    return m_pDB && sqlite3_exec(m_pDB, "rollback", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool CSQLite3Conn::GetLastError(int& code, std::string& message) const
{
    if (!m_pDB)
        return false;
    // This reflects the last sqlite call on this handle, which need not be the last wrapper call
    // that failed.
    code = sqlite3_extended_errcode(m_pDB);
    message = sqlite3_errmsg(m_pDB);
    return true;
}

} // namespace Sqlite3DO
