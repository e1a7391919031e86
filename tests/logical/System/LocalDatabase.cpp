/*
 * Provides the shared test database and helpers for the system tests. A global gtest environment
 * gives the process one temporary program folder holding a copy of the benchmark database before
 * any test runs. Exec and Rows run SQL on the connection singleton, and AssertRecorder swaps in an
 * assertion hook for its lifetime.
 */
#include "LocalDatabase.h"

#include "controller/DBOperation/ClientDBConn.h"
#include "controller/DBOperation/SQLite3Recordset.h"

#include <TestSupport/TempProgramFolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace systemtest {

namespace {

class LocalDatabaseEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_folder = std::make_unique<lwtest::TempProgramFolder>();
        // The copy comes before the first Instance() call on the next line, so the connection
        // opens this copy.
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, m_folder->path() + "ParkingLotClient");
        ASSERT_TRUE(ParkingLot::CClientDBConn::Instance().IsOpen());
    }

private:
    std::unique_ptr<lwtest::TempProgramFolder> m_folder;
};

// Registering during static initialisation hands the environment to gtest, which owns it and runs
// its SetUp before the first test.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LocalDatabaseEnvironment);

} // namespace

bool Exec(const std::string& sql)
{
    return ParkingLot::CClientDBConn::Instance().Execute(sql);
}

std::string Rows(const std::string& sql)
{
    Sqlite3DO::CSQLite3Recordset rs;
    ParkingLot::CClientDBConn::Instance().Execute(sql, rs);
    std::vector<std::string> names;
    rs.GetColumnNames(names);
    std::string rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (!rows.empty())
            rows += ';';
        for (std::size_t i = 0; i < names.size(); ++i)
            rows += (i ? "|" : "") + rs.GetString(static_cast<int>(i));
    }
    return rows;
}

void ResetTables()
{
    // Dropping the triggers that some tests create keeps a test that stopped early from making
    // inserts fail in later tests.
    ASSERT_TRUE(Exec("DROP TRIGGER IF EXISTS FailSystemInsert; DROP TRIGGER IF EXISTS FailKeyboardInsert;"
                     "DELETE FROM System; DELETE FROM Keyboard;"));
}

AssertRecorder::AssertRecorder()
{
    // The previous hook is kept and put back by the destructor, so nested recorders must end in
    // reverse order; only the expression text is stored, not the file or line.
    m_previous = Plinth::AssertEx::SetReportHook([this](const char* expression, const char*, int) {
        // The mutex lets the hook push from any thread while Texts copies the list.
        std::lock_guard<std::mutex> guard(m_lock);
        m_texts.push_back(expression);
    });
}

AssertRecorder::~AssertRecorder()
{
    Plinth::AssertEx::SetReportHook(m_previous);
}

std::vector<std::string> AssertRecorder::Texts()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_texts;
}

} // namespace systemtest
