/*
 * Checks that Schemafold::CDBUpdate::ImportData moves the rows of an old SQLite file into a new
 * one. SetUp builds the new file's schema for each test inside a temporary folder, each test
 * writes an old file, runs the import, and then reads the new file back. The checks cover rows and
 * columns moved only where both files have them, all-or-nothing failure that leaves the new file
 * unchanged, and old files that are missing or have odd names. Sql writes through the sqlite3 C
 * API and Rows reads the results back as comparable text.
 */
#include <Schemafold/DBUpdate.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace {

// Opening creates the file if it doesn't exist. The error text is copied before sqlite3_free, and
// the handle is closed before the ASSERT, so a failure still releases everything; a fatal failure
// here returns only from this helper.
void Sql(const std::string& db, const std::string& sql)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(handle);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The rows of a query, each as its columns joined by '|', rows joined by ';'.
std::string Rows(const std::string& db, const std::string& sql)
{
    sqlite3* handle = nullptr;
    // Opened read-only, so a check never creates or changes the file it reads.
    sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string rows;
    // If the query doesn't prepare, the error text is returned in its place, so the comparison
    // fails and shows it.
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        rows = std::string("<error: ") + sqlite3_errmsg(handle) + ">";
    } else {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!rows.empty())
                rows += ';';
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                // NULL values appear as the text NULL: rows (1,'a') and (2,NULL) give
                // "1|a;2|NULL".
                rows += (i ? "|" : "") + std::string(text ? text : "NULL");
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return rows;
}

// m_old and m_new are declared after m_dir, so they are built from an already-created temporary
// folder.
class DBUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The new schema: Settings has a quoted column name containing a quote, and a column Added
        // with default 5; Keys has K NOT NULL; Fresh exists only in the new file.
        Sql(m_new, "CREATE TABLE Unit (Key TEXT PRIMARY KEY, Value TEXT);"
                   "INSERT INTO Unit VALUES ('version', '2.0.0.0');"
                   "CREATE TABLE Settings (A INTEGER, B TEXT, \"Odd \"\"name\" TEXT, Added INTEGER DEFAULT 5);"
                   "INSERT INTO Settings (A) VALUES (100);"
                   "CREATE TABLE Keys (K INTEGER NOT NULL, V INTEGER);"
                   "CREATE TABLE Fresh (X INTEGER);"
                   "INSERT INTO Fresh VALUES (1);");
    }

    QTemporaryDir m_dir;
    const std::string m_old = m_dir.filePath("old.db").toStdString();
    const std::string m_new = m_dir.filePath("new.db").toStdString();
};

TEST_F(DBUpdateTest, CarriesRowsOfSharedTablesAndColumns)
{
    // The old Settings names its first column a, which still lands in A; it also has Dropped,
    // which the new file lacks, and values containing quotes. Keys has no NOT NULL, and Gone
    // exists only in the old file.
    Sql(m_old, "CREATE TABLE Unit (Key TEXT PRIMARY KEY, Value TEXT);"
               "INSERT INTO Unit VALUES ('version', '1.0.0.0');"
               "CREATE TABLE Settings (a INTEGER, B TEXT, \"Odd \"\"name\" TEXT, Dropped TEXT);"
               "INSERT INTO Settings VALUES (1, 'it''s', 'q\"', 'x'), (2, NULL, NULL, 'y');"
               "CREATE TABLE Keys (K INTEGER, V INTEGER);"
               "INSERT INTO Keys VALUES (30, 0);"
               "CREATE TABLE Gone (Z INTEGER);");
    Schemafold::CDBUpdate updater;
    ASSERT_TRUE(updater.ImportData(m_old, m_new)) << updater.GetLastErrorMsg();
    EXPECT_EQ(updater.GetLastErrorMsg(), "");
    // Old rows replace the new file's; a column only the new table has takes its default.
    EXPECT_EQ(Rows(m_new, "SELECT * FROM Settings ORDER BY A"), "1|it's|q\"|5;2|NULL|NULL|5");
    EXPECT_EQ(Rows(m_new, "SELECT * FROM Keys"), "30|0");
    // A table the old file lacks keeps its rows; the identity stays the new one.
    EXPECT_EQ(Rows(m_new, "SELECT * FROM Fresh"), "1");
    EXPECT_EQ(Rows(m_new, "SELECT Value FROM Unit"), "2.0.0.0");
    EXPECT_EQ(Rows(m_new, "SELECT name FROM sqlite_master WHERE name = 'Gone'"), "");
}

TEST_F(DBUpdateTest, AFailingTableLeavesTheNewFileUntouched)
{
    // Settings alone would import, but the NULL key fails Keys, and Settings still holds only its
    // row 100 afterwards.
    Sql(m_old, "CREATE TABLE Keys (K INTEGER, V INTEGER);"
               "INSERT INTO Keys VALUES (NULL, 1);" // refused by the new NOT NULL
               "CREATE TABLE Settings (A INTEGER);"
               "INSERT INTO Settings VALUES (7);");
    Schemafold::CDBUpdate updater;
    EXPECT_FALSE(updater.ImportData(m_old, m_new));
    EXPECT_NE(updater.GetLastErrorMsg().find("Keys"), std::string::npos) << updater.GetLastErrorMsg();
    EXPECT_EQ(Rows(m_new, "SELECT A FROM Settings"), "100");
    EXPECT_EQ(Rows(m_new, "SELECT * FROM Keys"), "");
}

TEST_F(DBUpdateTest, MissingOldFileFailsWithoutCreatingIt)
{
    // The name contains ?, # and %, characters that have special meaning in URIs.
    const std::string missing = m_dir.filePath("missing db?#%.db").toStdString();
    Schemafold::CDBUpdate updater;
    EXPECT_FALSE(updater.ImportData(missing, m_new));
    EXPECT_FALSE(updater.GetLastErrorMsg().empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(Rows(m_new, "SELECT A FROM Settings"), "100");
}

TEST_F(DBUpdateTest, OldFileWithAnOddNameIsRead)
{
    const std::string odd = m_dir.filePath("old db?#%.db").toStdString();
    Sql(odd, "CREATE TABLE Settings (A INTEGER); INSERT INTO Settings VALUES (3);");
    Schemafold::CDBUpdate updater;
    ASSERT_TRUE(updater.ImportData(odd, m_new)) << updater.GetLastErrorMsg();
    EXPECT_EQ(Rows(m_new, "SELECT A FROM Settings"), "3");
}

} // namespace
