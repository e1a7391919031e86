// When the status download runs its kinds, driven by a clock the test sets.
#include "StatusTestSite.h"

#include "LogCapture.h"

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

#include <Plinth/Error.h>
#include <TestSupport/EventLoops.h>

#include <thread>

namespace {

using lwtest::StatusTestBase;
using ParkingLot::CBaseDownloadStatus;

class SchedulingTest : public StatusTestBase {};

TEST_F(SchedulingTest, StartUpRunsBothSessionKindsAtOnceThenEachAfterItsPeriod)
{
    ASSERT_TRUE(LogIn());
    StartStatus();
    EXPECT_EQ(1u, Count("OnlineHeartbeat"));
    EXPECT_EQ(1u, Count("QueryDeviceConnectStatus"));

    // Period 30 ending at T: nothing at T + 30, a run at T + 31.
    TickAfter(30);
    EXPECT_EQ(1u, Count("OnlineHeartbeat"));
    TickAfter(1);
    EXPECT_EQ(2u, Count("OnlineHeartbeat"));
    EXPECT_EQ(1u, Count("QueryDeviceConnectStatus"));
    // Period 180 of the device online status, from its first run at T.
    TickAfter(149);
    EXPECT_EQ(1u, Count("QueryDeviceConnectStatus"));
    TickAfter(1);
    EXPECT_EQ(2u, Count("QueryDeviceConnectStatus"));

    // A stopped timer only stops the ticks.
    Status().StartTimer();
    Status().StopTimer();
}

TEST_F(SchedulingTest, TheKeepAlivePeriodRunsFromTheEndOfARun)
{
    ASSERT_TRUE(LogIn());
    StartStatus();
    // The run at T + 31 takes ten seconds of the clock: it ends at T + 41.
    sitesim::Fault slow;
    slow.delay = std::chrono::milliseconds(300);
    slow.times = 1;
    s_server->SetFault("OnlineHeartbeat", slow);
    m_now += 31;
    Status().OnTimer();
    ASSERT_TRUE(lwtest::WaitUntil([] { return Count("OnlineHeartbeat") == 2; }));
    m_now += 10;
    WaitIdle();
    // Measured from the run's start the next would be due at T + 62.
    TickAfter(21);
    EXPECT_EQ(2u, Count("OnlineHeartbeat"));
    TickAfter(9); // T + 71, the end plus the period
    EXPECT_EQ(2u, Count("OnlineHeartbeat"));
    TickAfter(1);
    EXPECT_EQ(3u, Count("OnlineHeartbeat"));
}

TEST_F(SchedulingTest, ARefreshWhileARunIsPendingDoesNothing)
{
    ASSERT_TRUE(LogIn());
    StartStatus();
    sitesim::Fault slow;
    slow.delay = std::chrono::milliseconds(300);
    s_server->SetFault("QueryDeviceConnectStatus", slow);
    Status().RefreshOnlineStatus();
    Status().RefreshOnlineStatus();
    Status().OnTimer();
    WaitIdle();
    EXPECT_EQ(2u, Count("QueryDeviceConnectStatus"));
    EXPECT_EQ(2u, Count("OnlineHeartbeat"));
}

TEST_F(SchedulingTest, StartAndStopOperationsCheckTheirKind)
{
    ASSERT_TRUE(LogIn());
    StartStatus();
    Plinth::Error::SetLastError(0, 0);
    ASSERT_TRUE(Status().StartWorkStatus(20004, 1));
    EXPECT_FALSE(Status().StartWorkStatus(20004, 2));
    EXPECT_EQ(2, Plinth::Error::GetLastError().code);
    EXPECT_FALSE(Status().StartWorkStatus(30000, 1));
    EXPECT_EQ(3, Plinth::Error::GetLastError().code);
    Status().StopWorkStatus(30000);
    EXPECT_FALSE(Status().StartWorkStatus(20004, 1)); // still running

    ASSERT_TRUE(Status().StartCameraWorkStatus(-1, 2));
    EXPECT_FALSE(Status().StartCameraWorkStatus(3, 0));
    EXPECT_EQ(2, Plinth::Error::GetLastError().code);
    ASSERT_TRUE(Status().StartDashBoardStatus(-1));
    EXPECT_FALSE(Status().StartDashBoardStatus(5));
    WaitIdle();
    EXPECT_EQ(1u, Count("QueryStreamServerStatus"));
    EXPECT_EQ(1u, Count("GetDashBoard"));

    // A second shut-down does nothing; a new start-up runs everything anew.
    Status().Uninit();
    Status().Uninit();
    s_server->ClearRequests();
    StartStatus();
    EXPECT_EQ(1u, Count("OnlineHeartbeat"));
    EXPECT_EQ(0u, Count("QueryStreamServerStatus"));
    EXPECT_TRUE(Status().StartWorkStatus(20004, 1)); // the slot was emptied
}

TEST_F(SchedulingTest, StoppingDuringARunCancelsItAndTheStatusGoesOnTheStatusThread)
{
    ASSERT_TRUE(LogIn());
    StartStatus();
    std::atomic<int> destroyed{0};
    std::atomic<int> destroyedElsewhere{0};
    CBaseDownloadStatus::SetDestroyHook([&](const CBaseDownloadStatus*) {
        ++(Status().StatusThread().IsCurrentThread() ? destroyed : destroyedElsewhere);
    });
    sitesim::Fault slow;
    slow.delay = std::chrono::milliseconds(2000); // room for the stop on a loaded machine
    slow.times = 1;
    s_server->SetFault("GetDeviceStatus", slow);
    lwtest::CRootLogCapture log;

    ASSERT_TRUE(Status().StartWorkStatus(10001, 7));
    ASSERT_TRUE(lwtest::WaitUntil([] { return Count("GetDeviceStatus") == 1; }));
    Status().StopWorkStatus(10001);
    EXPECT_TRUE(Status().StartWorkStatus(10001, 7)); // at once
    WaitIdle();
    CBaseDownloadStatus::SetDestroyHook({});

    EXPECT_TRUE(log.Contains("Cancel GetSPMEncodeDeviceStatusListBySiteId, site id: 7"));
    EXPECT_EQ(1, destroyed.load());
    EXPECT_EQ(0, destroyedElsewhere.load());
    EXPECT_EQ(2u, Count("GetDeviceStatus")); // the new one ran
}

TEST_F(SchedulingTest, InvalidSiteAndAreaRunOnlyToLogTheirText)
{
    ASSERT_TRUE(LogIn());
    StartStatus();
    lwtest::CRootLogCapture log;
    ASSERT_TRUE(Status().StartWorkStatus(20032, -1));
    ASSERT_TRUE(Status().StartCameraWorkStatus(-1, 0));
    WaitIdle();
    EXPECT_TRUE(log.Contains("Failed to download PES server work status, site id is invalid."));
    EXPECT_TRUE(log.Contains("Failed to download encode device camera status, area id is invalid."));
    EXPECT_EQ(0u, Count("QueryPESStatus"));
    EXPECT_EQ(0u, Count("QueryCameraState"));
}

} // namespace
