// The encoding-device adapters: the manager's list and look-up, the device's
// forwarded values and log-in, and the unsupported slots.

#include "DeviceTestSite.h"

#include "logical/Delegate/EncDeviceDelegate.h"
#include "logical/Delegate/EncDeviceManagerDelegate.h"
#include "logical/PhysicalResource/DiskStatusStruct.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <TestSupport/EventLoops.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace lwtest;
using namespace ParkingLot;

TEST(EncDeviceManagerDelegateTest, ListsAndFindsTheManagersDevices)
{
    CDeviceTestSite site;
    CEncDeviceManagerDelegate adapter;
    EXPECT_EQ(adapter.GetDeviceManagerKind(), 0);

    std::vector<tessel::EncDeviceStruct> list(1);
    // With no device, the call fails and leaves the caller's vector as it was, so a caller must
    // not expect it to be cleared.
    EXPECT_FALSE(adapter.GetEncDeviceStructList(list)) << "no device yet";
    EXPECT_EQ(list.size(), 1u) << "left as it was";
    EXPECT_EQ(adapter.GetEncDevice(site::kCamera), nullptr);

    site.AddEncDevice(site::kCamera);
    site.AddEncDevice(site::kEncoder);
    EXPECT_TRUE(adapter.GetEncDeviceStructList(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].deviceId, site::kCamera);
    EXPECT_EQ(list[1].name, "Gate encoder");

    // The test takes ownership of the returned adapter and deletes it at the end of the scope.
    std::unique_ptr<tessel::IEncDevice> device(adapter.GetEncDevice(site::kEncoder));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetDeviceId(), site::kEncoder);

    // Recording starts only here, so only the four reserved slots are counted: 1 and 12 report "0"
    // each, while 3 and 16 return true without a report.
    AssertRecorder asserts;
    EXPECT_TRUE(adapter.EncDeviceManagerReserved1(nullptr));
    EXPECT_TRUE(adapter.EncDeviceManagerReserved3(nullptr)) << "does nothing, silently";
    EXPECT_TRUE(adapter.EncDeviceManagerReserved12(nullptr));
    EXPECT_TRUE(adapter.EncDeviceManagerReserved16(nullptr)) << "does nothing, silently";
    EXPECT_EQ(asserts.Texts(), (std::vector<std::string>{"0", "0"}));
}

TEST(EncDeviceDelegateTest, ForwardsToTheDevice)
{
    CDeviceTestSite site;
    std::shared_ptr<CEncDevice> device = site.AddEncDevice(site::kCamera);
    CEncDeviceRecorder recorder;
    CEncDeviceDelegate adapter(device);
    EXPECT_TRUE(adapter.AddObserver(&recorder));

    // Before log-in, type, kind and sub-kind are already available, and the handle is -1.
    EXPECT_EQ(adapter.GetDeviceType(), 10001);
    EXPECT_EQ(adapter.GetDeviceKind(), 1);
    EXPECT_EQ(adapter.GetDeviceSubKind(), 0);
    EXPECT_FALSE(adapter.IsLogin());
    EXPECT_EQ(adapter.GetLoginHandle(), -1);

    ASSERT_TRUE(adapter.Login());
    // Login returns before the log-in completes, so the state is read only after the site settles.
    ASSERT_TRUE(site.Settle());
    EXPECT_TRUE(adapter.IsLogin());
    EXPECT_EQ(adapter.GetLoginHandle(), device->GetLoginHandle());
    EXPECT_EQ(adapter.GetDeviceTypeCode(), 5);
    EXPECT_EQ(adapter.GetMultiStreamProto(), 7);
    EXPECT_EQ(adapter.GetLoginAddress(), "127.0.0.1");
    EXPECT_EQ(adapter.GetDigitalStartChannel(), 33);
    // The observer added through the adapter saw exactly one notification, of kind 2.
    EXPECT_EQ(recorder.Kinds(), std::vector<int>{2});

    device->SetDiskStatus({{1, 100, 50, 0}});
    std::vector<DiskStatusStruct> disks;
    EXPECT_TRUE(adapter.GetChannelStatusList(disks));
    EXPECT_EQ(disks.size(), 1u);
    EXPECT_EQ(adapter.GetEncDeviceStruct().deviceId, site::kCamera);

    EXPECT_TRUE(adapter.Logout(false));
    EXPECT_FALSE(adapter.IsLogin());
    // Logout(false) leaves the site with no session for the camera.
    EXPECT_EQ(site.Devices().SessionCount(site::kCamera), 0);

    AssertRecorder asserts;
    EXPECT_EQ(adapter.BaseDeviceReserved10(), 0);
    EXPECT_EQ(adapter.EncDeviceReserved19(), "");
    EXPECT_EQ(adapter.EncDeviceReserved21(), 1);
    EXPECT_EQ(adapter.EncDeviceReserved24(), -1);
    EXPECT_EQ(adapter.EncDeviceReserved27(), 0);
    // Each of the five reserved calls raises exactly one report.
    EXPECT_EQ(asserts.Texts().size(), 5u);

    // The notify loop is drained before the waiting removal, so no queued notification is still
    // due to the recorder.
    ASSERT_TRUE(DrainNotifyLoop());
    EXPECT_TRUE(adapter.RemoveObserverAndWait(&recorder));
}

} // namespace
