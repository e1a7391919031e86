/*
 * Exercises the SQLite wrapper. CSQLite3Conn opens a file, executes statements and runs queries
 * with optional bound values. A query fills a CSQLite3Recordset, which walks rows and reads
 * columns by index or by name. Each test gets a fresh database in its own temporary folder, so
 * tests share no state. The tests pin down edge cases: empty results, NULLs, statements that
 * compile to nothing, bad indexes and names, date texts read as local time, errors thrown as
 * exceptions, transactions, and closing while a statement is still live.
 */
#include "controller/DBOperation/SQLite3Conn.h"
#include "controller/DBOperation/SQLite3Recordset.h"
#include "controller/DBOperation/SQlite3Error.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <stdexcept>

namespace {

using Sqlite3DO::CSQLite3Conn;
using Sqlite3DO::CSQLite3Recordset;
using Sqlite3DO::CSQlite3Error;

class Sqlite3DOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT stops the test before a file is opened in a folder that does not exist.
        ASSERT_TRUE(m_dir.isValid());
        m_conn.Open(m_dir.filePath("test.db").toStdString());
        // The first row is fully set and the second is NULL in a and b, so reads of NULL can be
        // checked. a2 orders the rows 10 then 20.
        m_conn.Execute("CREATE TABLE t (a INTEGER, b TEXT, a2 INTEGER);"
                       "INSERT INTO t VALUES (1, '2015-03-07 08:05:09', 10);"
                       "INSERT INTO t VALUES (NULL, NULL, 20);");
    }

    // Declared before the connection, so it is destroyed after it. Members are destroyed in
    // reverse order, so the database closes before its folder is removed.
    QTemporaryDir m_dir;
    CSQLite3Conn m_conn;
};

TEST_F(Sqlite3DOTest, QueryWithoutRowsIsValidAndAtTheEnd)
{
    CSQLite3Recordset rs;
    // Query succeeds for a statement that yields no rows, and the recordset is then valid but
    // already at its end.
    EXPECT_TRUE(m_conn.Query("SELECT * FROM t WHERE a = 99", rs));
    EXPECT_TRUE(rs.IsValid());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_FALSE(rs.MoveNext());
}

TEST_F(Sqlite3DOTest, WalksRowsAndReadsNullsAsEmpty)
{
    CSQLite3Recordset rs;
    // The alias gives two columns named a. Lookup by name finds the first of them, which holds 1,
    // not the a2 value 10.
    ASSERT_TRUE(m_conn.Query("SELECT a, b, a2 AS a FROM t ORDER BY a2", rs));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetInt(0), 1);
    EXPECT_EQ(rs.GetInt("a"), 1); // two columns of one name: the first counts
    EXPECT_TRUE(rs.MoveNext());
    // On the second row, NULL text reads as an empty string and NULL integer reads as 0.
    EXPECT_EQ(rs.GetString("b"), "");
    EXPECT_EQ(rs.GetInt(0), 0);
    EXPECT_FALSE(rs.MoveNext());
    EXPECT_TRUE(rs.IsEOF());
    // Reset rewinds to the first row, so column 2 reads 10 again. Finalize then leaves the
    // recordset invalid and at its end.
    EXPECT_TRUE(rs.Reset());
    EXPECT_EQ(rs.GetInt64(2), 10);
    rs.Finalize();
    EXPECT_FALSE(rs.IsValid());
    EXPECT_TRUE(rs.IsEOF());
}

TEST_F(Sqlite3DOTest, StatementOfNothingLeavesTheRecordsetAsItWas)
{
    CSQLite3Recordset rs;
    ASSERT_TRUE(m_conn.Query("SELECT a2 FROM t ORDER BY a2", rs));
    // A comment alone, or an empty text, compiles to no statement. Query still returns true and
    // leaves the earlier result in rs, still on its first row.
    EXPECT_TRUE(m_conn.Query("-- only a comment", rs));
    EXPECT_TRUE(m_conn.Query("", rs));
    ASSERT_TRUE(rs.IsValid());
    EXPECT_EQ(rs.GetInt(0), 10);
}

TEST_F(Sqlite3DOTest, BadIndexOrNameThrowsStandardErrors)
{
    CSQLite3Recordset rs;
    ASSERT_TRUE(m_conn.Query("SELECT a FROM t", rs));
    // Lookup by name answers -1 for an unknown or empty name. The getters throw instead:
    // out_of_range for a bad index, invalid_argument for a bad name.
    EXPECT_EQ(rs.GetColumnIndex(""), -1);
    EXPECT_THROW(rs.GetInt(1), std::out_of_range);
    EXPECT_THROW(rs.GetInt(-1), std::out_of_range);
    EXPECT_THROW(rs.GetString(""), std::invalid_argument);
    EXPECT_THROW(rs.GetString("missing"), std::invalid_argument);
    // A recordset never passed to Query has no columns and cannot move.
    CSQLite3Recordset unattached;
    EXPECT_EQ(unattached.GetColumnIndex("a"), -1);
    EXPECT_FALSE(unattached.MoveNext());
}

TEST_F(Sqlite3DOTest, ReadsDateAndTimeTextsAsLocalTime)
{
    // The tests run with TZ=UTC.
    m_conn.Execute("CREATE TABLE d (v TEXT);"
                   "INSERT INTO d VALUES ('2015-03-07 08:05:09'), ('2015-3-7 8:5:9'), ('08:05:09'), "
                   "('xx:yy:zz'), ('nothing at all here');");
    // GetDateTime expects the 19-byte form and GetTime the 8-byte form. The rows give a readable
    // and an unreadable text of each length, plus one unpadded text whose length is wrong.
    CSQLite3Recordset rs;
    ASSERT_TRUE(m_conn.Query("SELECT v FROM d", rs));
    EXPECT_EQ(rs.GetDateTime(0), 1425715509); // 2015-03-07 08:05:09 UTC
    rs.MoveNext();
    EXPECT_EQ(rs.GetDateTime("v"), 0);        // not 19 bytes
    rs.MoveNext();
    // A bare time is added to three whole days: 259200 + 29109 = 288309 seconds.
    EXPECT_EQ(rs.GetTime(0), 3 * 86400 + 8 * 3600 + 5 * 60 + 9); // on 4 January 1970
    rs.MoveNext();
    EXPECT_EQ(rs.GetTime(0), -1);              // 8 bytes, nothing readable
    rs.MoveNext();
    EXPECT_EQ(rs.GetDateTime(0), -1);          // 19 bytes, nothing readable
}

// Sets TZ for the scope, and back.
class ScopedTimeZone {
public:
    // Records whether TZ was set at all, not just its value, so the destructor can unset it again.
    // tzset makes the C library read the changed TZ.
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore TZ a second time from its own destructor.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_hadOld = false;
    std::string m_old;
};

// The texts are local time of the zone the console runs in, summer time
// included.
TEST_F(Sqlite3DOTest, ReadsDateAndTimeTextsInTheLocalZone)
{
    m_conn.Execute("CREATE TABLE z (v TEXT);"
                   "INSERT INTO z VALUES ('2015-03-07 08:05:09'), ('2015-07-07 08:05:09'), ('08:05:09');");
    // Fixed UTC seconds of the rows. A local reading subtracts the zone's offset; for example,
    // Tokyo at +9 h gives 1425715509 - 32400 = 1425683109.
    constexpr std::int64_t kMarchUtc = 1425715509; // 2015-03-07 08:05:09 UTC
    constexpr std::int64_t kJulyUtc = 1436256309;  // 2015-07-07 08:05:09 UTC
    constexpr std::int64_t kTimeUtc = 3 * 86400 + 8 * 3600 + 5 * 60 + 9;
    const struct {
        const char* zone;
        std::int64_t winterOffset; // seconds east of UTC in March
        std::int64_t summerOffset; // and in July
    } zones[] = {
        {"UTC", 0, 0},
        {"Asia/Tokyo", 9 * 3600, 9 * 3600},
        {"Europe/Berlin", 3600, 2 * 3600},       // summer time in July
        {"America/New_York", -5 * 3600, -4 * 3600}, // summer time from 8 March 2015: not yet on the 7th
    };
    for (const auto& z : zones) {
        SCOPED_TRACE(z.zone);
        // Created inside the loop, so each zone is undone before the next one is set.
        ScopedTimeZone zone(z.zone);
        CSQLite3Recordset rs;
        ASSERT_TRUE(m_conn.Query("SELECT v FROM z", rs));
        EXPECT_EQ(rs.GetDateTime(0), kMarchUtc - z.winterOffset);
        rs.MoveNext();
        EXPECT_EQ(rs.GetDateTime(0), kJulyUtc - z.summerOffset);
        rs.MoveNext();
        // 4 January 1970: winter time in each of these zones.
        EXPECT_EQ(rs.GetTime(0), kTimeUtc - z.winterOffset);
    }

    // A year at the end of the int range has no time (and must not overflow).
    m_conn.Execute("DELETE FROM z; INSERT INTO z VALUES ('-2147483648-1-1 0:0');");
    CSQLite3Recordset rs;
    ASSERT_TRUE(m_conn.Query("SELECT v FROM z", rs));
    // The year is the smallest int, and the read must fail with -1 rather than yield a time.
    EXPECT_EQ(rs.GetDateTime(0), -1);
}

TEST_F(Sqlite3DOTest, FailuresThrowWithSqlitesCodeAndText)
{
    try {
        // Execute throws on a SQL failure. The message carries SQLite's own text, which names the
        // missing table, and a copy keeps the same message.
        m_conn.Execute("INSERT INTO nowhere VALUES (1)");
        FAIL() << "no exception";
    } catch (const CSQlite3Error& e) {
        EXPECT_NE(e.GetErrorCode(), 0);
        EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos);
        const CSQlite3Error copy(e);
        EXPECT_STREQ(copy.what(), e.what());
    }
    CSQLite3Recordset rs;
    EXPECT_THROW(m_conn.Query("SELECT * FROM nowhere", rs), CSQlite3Error);

    CSQLite3Conn other;
    // Opening inside a folder that does not exist throws and leaves the connection closed. After
    // that, each call returns false instead of throwing.
    EXPECT_THROW(other.Open(m_dir.filePath("no/such/folder/x.db").toStdString()), CSQlite3Error);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_FALSE(other.Execute("SELECT 1"));
    EXPECT_FALSE(other.Query("SELECT 1", rs));
    EXPECT_FALSE(other.BeginTransaction());
}

TEST_F(Sqlite3DOTest, BoundTextTravelsUnchanged)
{
    // The quotes, the closing parenthesis and the second statement all stay plain data when bound
    // as ?2. So t still exists and the exact text reads back.
    const std::string text = "it's a \"quoted\" path'); DROP TABLE t; --";
    m_conn.Execute("INSERT INTO t (a, b) VALUES (?1, ?2)", {42, text});
    CSQLite3Recordset rs;
    ASSERT_TRUE(m_conn.Query("SELECT b FROM t WHERE a = ?1", rs, {42}));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetString(0), text);
    // An empty value list for a statement that uses ?1 throws.
    EXPECT_THROW(m_conn.Execute("INSERT INTO t (a) VALUES (?1)", {}), CSQlite3Error);
}

TEST_F(Sqlite3DOTest, RollbackUndoesAndCloseCommits)
{
    // Rollback undoes the DELETE and keeps the two SetUp rows. The insert made in the second
    // transaction survives Close and reopening, which gives 3.
    ASSERT_TRUE(m_conn.BeginTransaction());
    m_conn.Execute("DELETE FROM t");
    ASSERT_TRUE(m_conn.Rollback());
    ASSERT_TRUE(m_conn.BeginTransaction());
    m_conn.Execute("INSERT INTO t (a) VALUES (3)");
    EXPECT_TRUE(m_conn.Close()); // commits what is pending
    EXPECT_FALSE(m_conn.IsOpen());
    m_conn.Open(m_dir.filePath("test.db").toStdString());
    CSQLite3Recordset rs;
    m_conn.Query("SELECT COUNT(*) FROM t", rs);
    EXPECT_EQ(rs.GetInt(0), 3);
}

TEST_F(Sqlite3DOTest, CloseWithAnOpenStatementKeepsTheHandle)
{
    {
        // The statement still held by rs makes Close fail, and the connection stays open. Once rs
        // is destroyed at the brace, Close succeeds.
        CSQLite3Recordset rs;
        ASSERT_TRUE(m_conn.Query("SELECT * FROM t", rs));
        EXPECT_FALSE(m_conn.Close());
        EXPECT_TRUE(m_conn.IsOpen());
    }
    EXPECT_TRUE(m_conn.Close());
}

} // namespace
