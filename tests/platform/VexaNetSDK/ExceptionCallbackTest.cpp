// The device SDK reports a logged-in device whose session connection broke,
// once, on its own thread, through the registered exception callback.

#include <VexaNetSDK/VexaNetSDK.h>

#include <sitesim/devices/DeviceSimulator.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// One callback call: its type, the handle, the thread it ran on and the user pointer.
struct Report {
    unsigned int type;
    int userId;
    std::thread::id thread;
    void* user;
};

// The callback runs on an SDK thread, so reports are guarded by this lock. Reports returns a copy
// taken under the lock.
std::mutex g_lock;
std::vector<Report> g_reports;

// The third argument is not recorded.
void Record(unsigned int type, int userId, int, void* user)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_reports.push_back({type, userId, std::this_thread::get_id(), user});
}

std::vector<Report> Reports()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_reports;
}

sitesim::DeviceDescription WatchedCamera(int id)
{
    sitesim::DeviceDescription device;
    device.id = id;
    device.name = "Camera " + std::to_string(id);
    device.serialNo = "SN" + std::to_string(id);
    device.password = "Pass-" + std::to_string(id);
    device.deviceType = 3;
    return device;
}

// Polls up to 400 × 10 ms = 4 s.
bool WaitForReports(std::size_t count)
{
    for (int i = 0; i < 400; ++i) {
        if (Reports().size() >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ExceptionCallbackTest, ABrokenSessionIsReportedOnceWithItsHandle)
{
    sitesim::CDeviceSimulator devices({WatchedCamera(1), WatchedCamera(2)});
    ASSERT_TRUE(devices.Start());
    ASSERT_TRUE(VNS_Init());
    // Its address is what the callback must hand back as the user pointer.
    int marker = 0;
    ASSERT_TRUE(VNS_SetExceptionCallBack(0, nullptr, &Record, &marker));
    auto login = [&](int id) {
        VNS_DEVICE_INFO info;
        std::memset(&info, 0, sizeof info);
        const std::string password = "Pass-" + std::to_string(id);
        return VNS_Login("127.0.0.1", devices.PortOf(id), "admin", password.c_str(), &info);
    };
    const int first = login(1);
    const int second = login(2);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);

    // DropSessions returns how many sessions it cut, exactly one here.
    ASSERT_EQ(devices.DropSessions(1), 1);
    ASSERT_TRUE(WaitForReports(1));
    EXPECT_TRUE(VNS_Logout(second)) << "a log-out is no broken session";
    // 300 ms gives a duplicate report, or one caused by the log-out, time to arrive before
    // counting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << "reported once";
    EXPECT_EQ(reports[0].type, 0x8000u);
    EXPECT_EQ(reports[0].userId, first);
    EXPECT_EQ(reports[0].user, &marker);
    // Must not be the test thread, since the report comes from the SDK's own thread.
    EXPECT_NE(reports[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(VNS_Logout(first)) << "the broken session cannot say good-bye";

    // Without a callback nothing is reported.
    const int again = login(2);
    ASSERT_GE(again, 0);
    // Passing a null callback unregisters it, so the drop below must add no report.
    ASSERT_TRUE(VNS_SetExceptionCallBack(0, nullptr, nullptr, nullptr));
    ASSERT_EQ(devices.DropSessions(2), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Reports().size(), 1u);
    // Cleans up here because no fixture does it for this test.
    VNS_Cleanup();
}

} // namespace
