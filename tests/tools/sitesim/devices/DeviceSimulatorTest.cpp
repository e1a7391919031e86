/*
 * Checks how the device simulator assigns ports and routes logins. Devices given one fixed port
 * share a listener, a login's user picks the device among them, and a port of 0 gives a device a
 * separate port. A repeated device id makes Start fail. The first test takes a port from a
 * started-then-stopped frame server, logs in through the SDK, and then reads the simulator's
 * session count and request log.
 */
#include <sitesim/devices/DeviceSimulator.h>

#include <StandinNet/FrameServer.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <gtest/gtest.h>

namespace {

// The name and serial number come from the id, so id 2 gives "Device 2" and "SN2". Every device
// gets the password "pw", which the SDK login below uses.
sitesim::DeviceDescription Device(int id, const std::string& user, std::uint16_t port)
{
    sitesim::DeviceDescription device;
    device.id = id;
    device.name = "Device " + std::to_string(id);
    device.serialNo = "SN" + std::to_string(id);
    device.userName = user;
    device.password = "pw";
    device.port = port;
    return device;
}

TEST(DeviceSimulatorTest, DevicesOfOneFixedPortShareItsListener)
{
    // A port that was free a moment ago.
    StandinNet::CFrameServer probe([](const auto&) {});
    ASSERT_TRUE(probe.Start());
    const std::uint16_t port = probe.Port();
    probe.Stop();

    sitesim::CDeviceSimulator devices({Device(1, "one", port), Device(2, "two", port), Device(3, "three", 0)});
    ASSERT_TRUE(devices.Start());
    EXPECT_EQ(devices.PortOf(1), port);
    EXPECT_EQ(devices.PortOf(2), port);
    EXPECT_NE(devices.PortOf(3), port);
    // An id no device has gets port 0.
    EXPECT_EQ(devices.PortOf(99), 0);

    ASSERT_TRUE(VNS_Init());
    VNS_SetConnectTime(1000, 1);
    VNS_DEVICE_INFO info;
    const int handle = VNS_Login("127.0.0.1", port, "two", "pw", &info);
    ASSERT_GE(handle, 0);
    // Devices 1 and 2 share the port, so serial "SN2" shows that the user "two" routed the login
    // to device 2.
    EXPECT_STREQ(reinterpret_cast<const char*>(info.sSerialNumber), "SN2");
    EXPECT_EQ(devices.SessionCount(2), 1);
    VNS_Cleanup();

    const std::vector<sitesim::DeviceRequest> requests = devices.Requests();
    // The log holds exactly one entry, because the single login is the only request made.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].deviceId, 2);
    EXPECT_EQ(requests[0].userName, "two");
    EXPECT_EQ(requests[0].outcome, "ok");
}

TEST(DeviceSimulatorTest, RefusesTwoDevicesOfOneId)
{
    sitesim::CDeviceSimulator devices({Device(1, "one", 0), Device(1, "again", 0)});
    EXPECT_FALSE(devices.Start());
    // Start fails on the duplicate id and leaves device 1 without a port, so PortOf still answers
    // 0.
    EXPECT_EQ(devices.PortOf(1), 0);
}

} // namespace
