/*
 * Exercises the start-up database check on a temporary program folder: the benchmark database sits
 * under maintain/, the live database beside it, and a leftover working copy may sit in maintain/.
 * Tests arrange these files with raw sqlite3 calls and byte writes, run CDBCheckOperation over a
 * new CDBCheckImpl, and then read back file bytes, the folder's file list and single values such
 * as the Unit table's version row. The cases pin the outcomes: a first copy of the benchmark, a
 * readable working copy taking over, unreadable files set aside under a ".bad." name and replaced,
 * older versions upgraded with their rows kept, and failures that return -1 with the impl's error
 * text and leave the live file untouched.
 */
#include "controller/DBOperation/DBCheckImpl.h"
#include "controller/DBOperation/DBCheckOperation.h"

#include <TestSupport/TempProgramFolder.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace ParkingLot;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary; a missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Truncation makes an empty string leave a zero-length file.
    out << bytes;
}

void Sql(const std::string& db, const std::string& sql)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and the handle is closed before the
    // ASSERT can return early.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(handle);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The first column of the first row as text; "<none>" without a row.
std::string Scalar(const std::string& db, const std::string& sql)
{
    sqlite3* handle = nullptr;
    // A read-only open never creates a missing file, so probing leaves the folder as it was.
    // sqlite returns a handle even when the open fails, so it is still closed.
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return "<cannot open>";
    }
    sqlite3_stmt* stmt = nullptr;
    // Stays "<error>" when prepare fails, for instance on a missing table or column. A NULL column
    // reads "<null>", as a column added without a value does.
    std::string value = "<error>";
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            value = text ? text : "<null>";
        } else {
            value = "<none>";
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return value;
}

std::string VersionOf(const std::string& db)
{
    return Scalar(db, "SELECT Value FROM Unit WHERE Key = 'version'");
}

// A program folder holding the shipped benchmark under maintain/.
struct ProgramFolder {
    lwtest::TempProgramFolder folder;
    // Members initialise in declaration order, so the folder exists before dir reads its path. The
    // plain concatenations and the relative names in Files rely on that path ending with a
    // separator.
    const std::string dir = folder.path();
    const std::string live = dir + "ParkingLotClient";
    const std::string benchmark = dir + "maintain/ParkingLotClient.benchmark";
    const std::string working = dir + "maintain/ParkingLotClient";

    ProgramFolder()
    {
        fs::create_directories(dir + "maintain");
        // The live file is absent until a test writes it, which is the first-start case.
        fs::copy_file(LW_TEST_BENCHMARK_DB, benchmark);
    }

    // The check as the start-up runs it: on its own thread, the caller waiting.
    int Check(QString& error)
    {
        // The error text is read from impl after Execute returns, while the operation still
        // exists.
        auto* impl = new CDBCheckImpl();
        CDBCheckOperation operation(impl);
        const int result = operation.Execute();
        error = impl->GetErrorMessage();
        return result;
    }

    // Every file below the folder, relative to it.
    std::set<std::string> Files() const
    {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file())
                files.insert(fs::relative(entry.path(), dir).string());
        return files;
    }

    std::set<std::string> SetAside(const std::string& prefix) const
    {
        std::set<std::string> found;
        for (const auto& f : Files())
            if (f.rfind(prefix + ".bad.", 0) == 0)
                found.insert(f);
        return found;
    }
};

TEST(DBCheckTest, FirstStartPutsTheBenchmarkInPlace)
{
    ProgramFolder pf;
    QString error;
    EXPECT_EQ(pf.Check(error), 0);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(ReadBytes(pf.live), ReadBytes(pf.benchmark));
    // A first start leaves exactly the live copy and the benchmark, with nothing set aside.
    EXPECT_EQ(pf.Files(), (std::set<std::string>{"ParkingLotClient", "maintain/ParkingLotClient.benchmark"}));
}

TEST(DBCheckTest, LeftoverWorkingCopyReplacesTheLiveFile)
{
    ProgramFolder pf;
    fs::copy_file(pf.benchmark, pf.live);
    fs::copy_file(pf.benchmark, pf.working);
    // The working copy holds row 7 and the live file doesn't, so reading 7 afterwards shows which
    // copy took over; the working copy is then gone.
    Sql(pf.working, "INSERT INTO System (ScreenDivision) VALUES (7)");
    QString error;
    EXPECT_EQ(pf.Check(error), 0);
    EXPECT_EQ(Scalar(pf.live, "SELECT ScreenDivision FROM System"), "7");
    EXPECT_FALSE(fs::exists(pf.working));
}

TEST(DBCheckTest, UnreadableWorkingCopyNeverReplacesTheLiveFile)
{
    ProgramFolder pf;
    fs::copy_file(pf.benchmark, pf.live);
    Sql(pf.live, "INSERT INTO System (ScreenDivision) VALUES (3)");
    // Bytes that are not sqlite: the live row 3 survives, the working copy is removed, and exactly
    // one set-aside file appears under maintain/.
    WriteBytes(pf.working, "not a database at all, but long enough to look like one");
    QString error;
    EXPECT_EQ(pf.Check(error), 0);
    EXPECT_EQ(Scalar(pf.live, "SELECT ScreenDivision FROM System"), "3");
    EXPECT_FALSE(fs::exists(pf.working));
    EXPECT_EQ(pf.SetAside("maintain/ParkingLotClient").size(), 1u);
}

TEST(DBCheckTest, UnreadableLiveFileIsKeptAsideAndReplaced)
{
    struct Case {
        const char* name;
        std::string (*make)(const std::string& benchmark);
    };
    // Each case that edits a database works on a copy of the benchmark and returns its bytes, so
    // the benchmark itself stays intact for the check.
    const Case cases[] = {
        {"garbage", [](const std::string&) { return std::string(5000, '\x5a'); }},
        {"truncated",
         [](const std::string& benchmark) { return ReadBytes(benchmark).substr(0, 4096); }},
        {"no Unit table",
         [](const std::string& benchmark) {
             const std::string path = benchmark + ".case";
             fs::copy_file(benchmark, path);
             Sql(path, "DROP TABLE Unit; INSERT INTO System (ScreenDivision) VALUES (5)");
             std::string bytes = ReadBytes(path);
             fs::remove(path);
             return bytes;
         }},
        {"no version row",
         [](const std::string& benchmark) {
             const std::string path = benchmark + ".case";
             fs::copy_file(benchmark, path);
             Sql(path, "DELETE FROM Unit WHERE Key = 'version'");
             std::string bytes = ReadBytes(path);
             fs::remove(path);
             return bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder pf;
        const std::string old = c.make(pf.benchmark);
        // The unreadable bytes become the live file; the check must replace them with the
        // benchmark and keep the old bytes under one set-aside name.
        WriteBytes(pf.live, old);
        QString error;
        EXPECT_EQ(pf.Check(error), 0);
        EXPECT_EQ(ReadBytes(pf.live), ReadBytes(pf.benchmark));
        // The prefix has no maintain/, so only set-aside files beside the live file count.
        const auto aside = pf.SetAside("ParkingLotClient");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(pf.dir + *aside.begin()), old);
    }
}

TEST(DBCheckTest, EmptyLiveFileIsSimplyReplaced)
{
    ProgramFolder pf;
    // A zero-length live file is replaced, but unlike the unreadable cases nothing is set aside.
    WriteBytes(pf.live, "");
    QString error;
    EXPECT_EQ(pf.Check(error), 0);
    EXPECT_EQ(ReadBytes(pf.live), ReadBytes(pf.benchmark));
    EXPECT_TRUE(pf.SetAside("ParkingLotClient").empty());
}

TEST(DBCheckTest, OlderLiveFileIsUpgradedWithItsRows)
{
    ProgramFolder pf;
    // An older schema: System lacks EnableHighlight and has a column since
    // dropped; a table that no longer exists.
    Sql(pf.live,
        "CREATE TABLE Unit (Key TEXT PRIMARY KEY NOT NULL, Value TEXT);"
        "INSERT INTO Unit VALUES ('version', '0.9.0.0'), ('name', 'ParkingLotClient');"
        "CREATE TABLE System (EnableAutoLogin INTEGER, UsingAudioEngine INTEGER, ParkingLotAlarmSoundFile TEXT,"
        " ScreenDivision INTEGER, EnableEnterKey INTEGER, EnableExitKey INTEGER, VideoSavedPath TEXT,"
        " PictureSavedPath TEXT, Obsolete TEXT);"
        "INSERT INTO System VALUES (1, 0, 'bell.wav', 2, 1, 0, '/srv/it''s video/', '/srv/pictures/', 'x');"
        "CREATE TABLE Keyboard (KeyType INTEGER, Operation INTEGER);"
        "INSERT INTO Keyboard VALUES (30, 0), (31, 29);"
        "CREATE TABLE LoggedCMS (ID INTEGER, IPAddress TEXT, Port INTEGER, LastLoginTime TEXT, Name TEXT);"
        "INSERT INTO LoggedCMS VALUES (4, '10.0.0.8', 80, '1700000000', 'site');"
        "CREATE TABLE Gone (x INTEGER);");
    QString error;
    EXPECT_EQ(pf.Check(error), 0) << error.toStdString();
    EXPECT_EQ(VersionOf(pf.live), "1.0.0.0");
    EXPECT_EQ(Scalar(pf.live, "SELECT VideoSavedPath FROM System"), "/srv/it's video/");
    // Concatenation checks three kept values at once: 'bell.wav', 2 and 0 give "bell.wav20".
    EXPECT_EQ(Scalar(pf.live, "SELECT ParkingLotAlarmSoundFile || ScreenDivision || EnableExitKey FROM System"),
              "bell.wav20");
    // A column only the new schema has reads NULL, and Gone, which the benchmark lacks, no longer
    // exists.
    EXPECT_EQ(Scalar(pf.live, "SELECT EnableHighlight FROM System"), "<null>");
    EXPECT_EQ(Scalar(pf.live, "SELECT group_concat(KeyType || ':' || Operation) FROM Keyboard"), "30:0,31:29");
    EXPECT_EQ(Scalar(pf.live, "SELECT Name FROM LoggedCMS WHERE ID = 4"), "site");
    EXPECT_EQ(Scalar(pf.live, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'Gone'"), "0");
    // No working copy or set-aside file remains after a successful upgrade.
    EXPECT_EQ(pf.Files(), (std::set<std::string>{"ParkingLotClient", "maintain/ParkingLotClient.benchmark"}));
}

TEST(DBCheckTest, UpgradesOnlyWhenTheLiveVersionIsLower)
{
    struct Case {
        const char* live;
        const char* benchmark;
        bool upgraded;
    };
    const Case cases[] = {
        {"1.2.0.0", "1.10.0.0", true},
        {"2.0.0.0", "1.9.9.9", false},
        {"1.0.0.0", "1.0.0.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.live) + " vs " + c.benchmark);
        ProgramFolder pf;
        // The benchmark's version is rewritten first, so the live copy taken from it shares its
        // schema and differs only in version and row 9.
        Sql(pf.benchmark, std::string("UPDATE Unit SET Value = '") + c.benchmark + "' WHERE Key = 'version'");
        fs::copy_file(pf.benchmark, pf.live);
        Sql(pf.live, std::string("UPDATE Unit SET Value = '") + c.live + "' WHERE Key = 'version';"
                         "INSERT INTO System (ScreenDivision) VALUES (9)");
        const std::string before = ReadBytes(pf.live);
        QString error;
        EXPECT_EQ(pf.Check(error), 0);
        EXPECT_EQ(VersionOf(pf.live), c.upgraded ? c.benchmark : c.live);
        EXPECT_EQ(Scalar(pf.live, "SELECT ScreenDivision FROM System"), "9");
        if (!c.upgraded)
            EXPECT_EQ(ReadBytes(pf.live), before);
    }
}

TEST(DBCheckTest, MissingBenchmarkFailsAndLeavesNoFileBehind)
{
    ProgramFolder pf;
    fs::copy_file(pf.benchmark, pf.live);
    const std::string before = ReadBytes(pf.live);
    fs::remove(pf.benchmark);
    QString error;
    // -1 with this exact error text; no benchmark is recreated and the live bytes stay as they
    // were.
    EXPECT_EQ(pf.Check(error), -1);
    EXPECT_EQ(error, "Failed to copy benchmark database, benchmark database is not existed.");
    EXPECT_FALSE(fs::exists(pf.benchmark));
    EXPECT_EQ(ReadBytes(pf.live), before);
}

TEST(DBCheckTest, FailedImportKeepsTheLiveFile)
{
    ProgramFolder pf;
    // Keyboard rows the new schema refuses (NOT NULL key type).
    Sql(pf.live, "CREATE TABLE Unit (Key TEXT PRIMARY KEY NOT NULL, Value TEXT);"
                 "INSERT INTO Unit VALUES ('version', '0.9.0.0');"
                 "CREATE TABLE Keyboard (KeyType INTEGER, Operation INTEGER);"
                 "INSERT INTO Keyboard VALUES (NULL, 5);");
    const std::string before = ReadBytes(pf.live);
    QString error;
    EXPECT_EQ(pf.Check(error), -1);
    EXPECT_TRUE(error.startsWith("Failed to import database")) << error.toStdString();
    EXPECT_EQ(ReadBytes(pf.live), before);
    EXPECT_EQ(pf.Files(), (std::set<std::string>{"ParkingLotClient", "maintain/ParkingLotClient.benchmark"}));
}

TEST(DBCheckTest, ImportsAChosenDatabaseOnlyWithAValidVersion)
{
    ProgramFolder pf;
    const std::string chosen = pf.dir + "chosen.db";
    CDBCheckImpl impl;
    QString error;

    // 3000 bytes of 0x01 are no database, so no version can be read and nothing is written to
    // maintain/Imported.
    WriteBytes(chosen, std::string(3000, '\x01'));
    EXPECT_FALSE(impl.ImportDatabaseFile(error, QString::fromStdString(chosen), "Imported"));
    EXPECT_EQ(error, "Failed to import database, the database version is NOT valid. The database pathe: Imported");
    EXPECT_FALSE(fs::exists(pf.dir + "maintain/Imported"));

    fs::remove(chosen);
    fs::copy_file(pf.benchmark, chosen);
    error.clear();
    EXPECT_TRUE(impl.ImportDatabaseFile(error, QString::fromStdString(chosen), "Imported"));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(ReadBytes(pf.dir + "maintain/Imported"), ReadBytes(chosen));

    // A missing source fails the copy, and the earlier import under maintain/Imported is left in
    // place.
    EXPECT_FALSE(impl.CopyDatabaseFile(error, QString::fromStdString(pf.dir + "missing.db"), "Imported"));
    EXPECT_EQ(error, "Failed to import database, unable to copy database.");
    EXPECT_EQ(ReadBytes(pf.dir + "maintain/Imported"), ReadBytes(chosen));
}

// Root passes every permission test; this thread (and the threads it starts)
// gives up that privilege while the object lives.
class WithoutFileRightsOverride {
public:
    WithoutFileRightsOverride()
    {
        // If the capabilities can't be read, nothing is changed and the destructor restores
        // nothing.
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Only the effective set of the first data word is cleared, which holds these three
        // low-numbered capabilities. The permitted set is kept, so the destructor can raise them
        // again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        // m_changed records success, so a refused capset is never undone.
        m_changed = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutFileRightsOverride()
    {
        if (m_changed)
            syscall(SYS_capset, &m_header, m_saved);
    }

private:
    // Version 3 uses two data structs, hence the two-element arrays; pid 0 means the calling
    // thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_changed = false;
};

TEST(DBCheckTest, ReadOnlyLiveFileIsRefused)
{
    ProgramFolder pf;
    fs::copy_file(pf.benchmark, pf.live);
    // Read-only for everyone; the guard below removes root's override, so the check cannot write
    // the file anyway.
    fs::permissions(pf.live, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadBytes(pf.live);
    QString error;
    {
        WithoutFileRightsOverride unprivileged;
        // The check runs inside the scope, so the thread it starts also lacks the dropped rights.
        EXPECT_EQ(pf.Check(error), -1);
    }
    EXPECT_EQ(error, "Database is not existed or read only.");
    EXPECT_EQ(ReadBytes(pf.live), before);
}

} // namespace
