#pragma once

// The status download tests: a logged-in console whose status manager uses
// the fixture's clock, with its timer stopped so that the test ticks.

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"

#include <TestSupport/LoggedInSite.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace lwtest {

class StatusTestBase : public LoggedInTestBase {
protected:
    static constexpr std::int64_t kStart = 1767614400;

    void SetUp() override
    {
        LoggedInTestBase::SetUp();
        m_now = kStart;
        Status().SetClock([this] { return m_now.load(); });
    }

    void TearDown() override
    {
        Status().Uninit();
        Status().SetClock({});
        LoggedInTestBase::TearDown();
    }

    static ParkingLot::CDownloadStatusManager& Status() { return ParkingLot::CDownloadStatusManager::Instance(); }

    // Starts the manager at the fixture's clock; its first runs are done on return.
    void StartStatus()
    {
        ASSERT_TRUE(Status().Init());
        Status().StopTimer();
        WaitIdle();
    }

    // One tick `seconds` after the current clock, with its runs done.
    void TickAfter(std::int64_t seconds)
    {
        m_now += seconds;
        Status().OnTimer();
        WaitIdle();
    }

    static void WaitIdle() { ASSERT_TRUE(Status().StatusThread().WaitForIdle(std::chrono::seconds(60))); }

    std::atomic<std::int64_t> m_now{kStart};
};

} // namespace lwtest
