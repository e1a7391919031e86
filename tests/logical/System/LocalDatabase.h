#pragma once

#include <Plinth/Assert.h>

#include <mutex>
#include <string>
#include <vector>

// The process-wide connection opens "ParkingLotClient" of the program folder
// once, so every test of this binary shares one temporary program folder
// holding a copy of the benchmark; each test starts from empty tables.
namespace systemtest {

// Runs SQL on the shared connection; false when it failed.
bool Exec(const std::string& sql);
// The rows of a query, columns joined by '|', rows by ';'.
std::string Rows(const std::string& sql);
// Empties the settings tables and drops the test triggers.
void ResetTables();

// Collects the assertions reported while it lives.
class AssertRecorder {
public:
    AssertRecorder();
    ~AssertRecorder();
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;
    std::vector<std::string> Texts();

private:
    Plinth::AssertEx::ReportHook m_previous;
    std::mutex m_lock;
    std::vector<std::string> m_texts;
};

} // namespace systemtest
