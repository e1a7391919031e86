/*
 * Reads and writes the remembered-user table through a connection the caller supplies, binding
 * every value. Names are stored as the Base64 of the quote-doubled text, so look-ups encode the
 * name the same way and compare stored forms. Reading decodes each row and opens sealed passwords
 * through RememberedPassword. Rows whose password is still in the older Base64 form are collected
 * while the recordset is open and re-stored sealed only after it is closed. Every delete or
 * rewrite first turns on SQLite's secure_delete, so freed pages are overwritten.
 */
#include "logical/SPM/DatabaseSession/LoggedUserSession.h"

#include "controller/DBOperation/BaseDBConn.h"
#include "controller/DBOperation/SQLite3Recordset.h"
#include "logical/SPM/DatabaseSession/RememberedPassword.h"

#include <Plinth/Assert.h>
#include <Plinth/Encrypt.h>
#include <Plinth/Log.h>

#include <openssl/crypto.h>

#include <ctime>
#include <utility>

namespace ParkingLot {
namespace LoggedUserSession {

namespace {

// Byte limit that Insert and Remove only assert on; the statements themselves never shorten the
// text.
constexpr std::size_t kMaxUserText = 256;
const char kLoggedUserSessionLogger[] = "LoggedUser";

// Doubles each single quote: "O'Neil" becomes "O''Neil", one character longer per quote.
std::string DoubleQuotes(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out;
}

// Reverses DoubleQuotes: a pair of quotes collapses to one, and a lone quote is kept. For "a''b'",
// the pair gives one quote and the final quote has no partner, so the result is "a'b'".
std::string UndoubleQuotes(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'')
            ++i;
    }
    return out;
}

// The stored form of a name (and the key of the look-ups).
std::string EncodeName(const std::string& strName)
{
    return Plinth::Encrypt::Base64Encode_8Bit(DoubleQuotes(strName));
}

// Old rows carry freed text in their pages; make deletes and rewrites wipe it.
void WipeFreedSpace(CBaseDBConn& db)
{
    db.Execute("PRAGMA secure_delete = ON;");
}

struct Migration {
    int id;
    std::string plain;
};

// Columns are read by index (0 ID, 1 Name, 2 Password, 3 remember flag, 4 auto log-in, 5 mode),
// and LastLoginTime is read by name. When pMode is given, it replaces the mode column.
void Read(CBaseDBConn& db, const std::string& sql, const Sqlite3DO::CSQLite3ParamList& params,
          std::vector<LoggedUserStruct>& users, const int* pMode)
{
    std::vector<Migration> migrations;
    {
        Sqlite3DO::CSQLite3Recordset rs;
        if (!db.Execute(sql, rs, params))
            return;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            LoggedUserStruct user;
            const std::string storedName = rs.GetString(1);
            // A name that is not valid Base64 drops the whole row, after an assertion and an error
            // log.
            if (!PLINTH_ASSERT(Plinth::Encrypt::Base64Decode_8Bit(storedName, user.strName))) {
                PLINTH_LOG_ERROR(kLoggedUserSessionLogger, "Base64Decode error, [%s]", storedName.c_str());
                continue;
            }
            user.bRememberPassword = rs.GetInt(3) != 0;
            const std::string stored = rs.GetString(2);
            // There are three cases: a sealed password is opened; a non-empty unsealed one is the
            // older form; an empty one leaves no password and keeps the stored remember flag.
            if (RememberedPassword::IsSealed(stored)) {
                if (!RememberedPassword::Open(stored, user.strPassword)) {
                    PLINTH_LOG_WARN(kLoggedUserSessionLogger,
                                    "A remembered password cannot be decrypted; it reads as not remembered.");
                    user.strPassword.clear();
                    user.bRememberPassword = false;
                }
            } else if (!stored.empty()) {
                std::string doubled;
                if (!PLINTH_ASSERT(Plinth::Encrypt::Base64Decode_8Bit(stored, doubled))) {
                    PLINTH_LOG_ERROR(kLoggedUserSessionLogger, "Base64Decode error, [password of the row %d]",
                                     rs.GetInt(0));
                    // A malformed older password drops the row, and nothing is queued for
                    // migration.
                    continue;
                }
                // The doubling was only the SQL quoting of the older statements.
                user.strPassword = UndoubleQuotes(doubled);
                // Only the decoded copy is wiped; the plain text stays in user.strPassword and in
                // the migration entry.
                OPENSSL_cleanse(&doubled[0], doubled.size());
                migrations.push_back({rs.GetInt(0), user.strPassword});
            }
            user.bAutoLogin = rs.GetInt(4) != 0;
            // For Query the mode comes from the argument, which the WHERE clause already matched.
            user.eLoginMode = pMode ? *pMode : rs.GetInt(5);
            user.nLastLoginTime = rs.GetInt64("LastLoginTime");
            users.push_back(std::move(user));
        }
    }
    // With nothing to migrate, secure_delete is not touched by a read.
    if (migrations.empty())
        return;
    WipeFreedSpace(db);
    // Each older row is overwritten by ID, keeping its other columns. When no key can be had, the
    // row keeps its old form and is tried again on a later read. The plain copy is wiped either
    // way.
    for (Migration& migration : migrations) {
        std::string sealed;
        if (RememberedPassword::Seal(migration.plain, sealed))
            db.Execute("UPDATE LoggedUser SET Password = ? WHERE ID = ? ", {sealed, migration.id});
        else
            PLINTH_LOG_WARN(kLoggedUserSessionLogger,
                            "An older remembered password stays in its old form: no usable key.");
        OPENSSL_cleanse(&migration.plain[0], migration.plain.size());
    }
}

} // namespace

void QueryAll(CBaseDBConn& db, std::vector<LoggedUserStruct>& users)
{
    // Insert gives each row the largest ID plus one, so the five highest IDs are the five newest
    // rows, newest first.
    Read(db, "SELECT * FROM LoggedUser ORDER BY ID DESC LIMIT 5;", {}, users, nullptr);
}

void Query(CBaseDBConn& db, std::vector<LoggedUserStruct>& users, int nLoginMode)
{
    Read(db, "SELECT * FROM LoggedUser WHERE LoginMode = ? ORDER BY ID DESC LIMIT 5;", {nLoginMode}, users,
         &nLoginMode);
}

int GetMaxID(CBaseDBConn& db)
{
    Sqlite3DO::CSQLite3Recordset rs;
    // Returns 0 when the statement fails or yields no row.
    if (!db.Execute("SELECT MAX(ID) FROM LoggedUser ", rs) || rs.IsEOF())
        return 0;
    return rs.GetInt(0);
}

bool Insert(CBaseDBConn& db, const LoggedUserStruct& user)
{
    (void)PLINTH_ASSERT(user.strPassword.size() <= kMaxUserText);
    (void)PLINTH_ASSERT(user.strName.size() <= kMaxUserText);
    // The ID is one above the current largest: with IDs 3 and 7 present, the new row gets 8.
    const int id = GetMaxID(db) + 1;
    bool bRemember = user.bRememberPassword;
    std::string password;
    // If sealing fails, the row is still written, with an empty password and the remember flag
    // cleared. An empty password with the flag set is stored empty with the flag kept.
    if (bRemember && !user.strPassword.empty() && !RememberedPassword::Seal(user.strPassword, password)) {
        password.clear();
        bRemember = false;
    }
    // LastLoginTime is stored as the decimal text of the local clock's seconds.
    const long long now = static_cast<long long>(std::time(nullptr));
    WipeFreedSpace(db);
    return db.Execute("INSERT INTO LoggedUser (ID, Name, Password, RememberPSW, AutoLogin, LoginMode, LastLoginTime) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?) ",
                      {id, EncodeName(user.strName), password, bRemember ? 1 : 0, user.bAutoLogin ? 1 : 0,
                       static_cast<int>(user.eLoginMode), std::to_string(now)});
}

bool Remove(CBaseDBConn& db, const std::string& strName)
{
    (void)PLINTH_ASSERT(strName.size() <= kMaxUserText);
    WipeFreedSpace(db);
    return db.Execute("DELETE FROM LoggedUser WHERE Name = ? ", {EncodeName(strName)});
}

bool Update(CBaseDBConn& db, const LoggedUserStruct& user)
{
    // A failed Begin returns false with nothing done. A failing Remove, Insert or Commit rolls
    // back, so the old row stays.
    if (!db.Begin())
        return false;
    if (Remove(db, user.strName) && Insert(db, user) && db.Commit())
        return true;
    db.Rollback();
    return false;
}

bool IsExist(CBaseDBConn& db, const std::string& strName)
{
    Sqlite3DO::CSQLite3Recordset rs;
    // Returns false both for a failed statement and for no matching row.
    if (!db.Execute("SELECT * FROM LoggedUser WHERE Name = ?;", rs, {EncodeName(strName)}))
        return false;
    return !rs.IsEOF();
}

bool Begin(CBaseDBConn& db)
{
    return db.Begin();
}

bool Commit(CBaseDBConn& db)
{
    return db.Commit();
}

void Clear(CBaseDBConn& db)
{
    // Removes every row with secure_delete on; a failure is not reported to the caller.
    WipeFreedSpace(db);
    db.Execute("DELETE FROM LoggedUser;");
}

} // namespace LoggedUserSession
} // namespace ParkingLot
