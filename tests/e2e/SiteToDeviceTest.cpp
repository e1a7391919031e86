// Across the server protocol, the logical core and the devices: an operator
// logs in to the simulated central server through the request wrappers,
// fetches a large site's cameras and encoding devices, and one of those
// devices is logged in through the device SDK against its simulated device,
// with the address, port and credentials the central server gave.

#include "DeviceTestSite.h"

#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/EncDeviceManager.h"

#include "sitesim/CentralServer.h"
#include "sitesim/SiteDescription.h"

#include "vuzi_interface.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using namespace rpc_protobuf;

// The site's encoding devices as the device simulator plays them.
std::vector<sitesim::DeviceDescription> DevicesOf(const sitesim::SiteDescription& site)
{
    std::vector<sitesim::DeviceDescription> devices;
    for (const sitesim::SiteEncodeDevice& device : site.encodeDevices) {
        sitesim::DeviceDescription description;
        description.id = device.id;
        description.name = device.name;
        description.serialNo = device.serialNo;
        description.userName = device.userName;
        description.password = device.password;
        description.deviceType = static_cast<std::uint32_t>(device.deviceType);
        description.analogChannelCount = static_cast<std::uint32_t>(device.analogChannels);
        description.analogStartChannel = static_cast<std::uint32_t>(device.analogStartChannel);
        description.ipChannelCount = static_cast<std::uint32_t>(device.ipChannels);
        description.digitalStartChannel = static_cast<std::uint32_t>(device.digitalStartChannel);
        description.alarmInputCount = static_cast<std::uint32_t>(device.alarmInputs);
        devices.push_back(description);
    }
    return devices;
}

// A normal log-in as the console sends it: the password digested with the
// reversed user name.
pi::LoginReq NormalLogin(const std::string& name, const std::string& password)
{
    pi::LoginReq request;
    request.set_name(name);
    request.set_password(Md5UpperHex(Md5UpperHex(password) + std::string(name.rbegin(), name.rend())));
    request.set_address("127.0.0.1");
    request.set_port(8950);
    request.set_url("");
    request.set_mode(pi::LoginReq::Normal);
    return request;
}

CSPMWebClient& Client()
{
    return Plinth::CSingleton<CSPMWebClient>::Instance();
}

TEST(SiteToDeviceTest, LogInFetchTheSiteAndLogOneOfItsDevicesIn)
{
    sitesim::SiteSize size;
    size.cameras = 480;
    size.encodeDevices = 6;
    sitesim::SiteDescription site = sitesim::GenerateSite(size);

    // The devices listen first; the central server then tells their ports.
    lwtest::CDeviceTestSite devices(DevicesOf(site));
    for (sitesim::SiteEncodeDevice& device : site.encodeDevices) {
        device.address = "127.0.0.1";
        device.port = devices.Devices().PortOf(device.id);
    }
    ASSERT_EQ(sitesim::ValidateSite(site), "");
    sitesim::CCentralServer server(site);
    ASSERT_TRUE(server.Start());
    const std::string url = server.ServiceUrl();
    Client().SetServiceUrlProvider([url](std::string& out) {
        out = url;
        return true;
    });

    SPMUserLogin login;
    ASSERT_EQ(Client().Login(NormalLogin("admin", "Admin12345"), login), 0) << login.m_nErrorCode;
    EXPECT_FALSE(login.m_strSessionId.empty());

    const pi::ServerReq any;
    SPMDataList<SPMCamera> cameras(nullptr);
    ASSERT_EQ(Client().GetCamerasByPage(any, cameras), 0) << cameras.m_nErrorCode;
    EXPECT_EQ(cameras.m_vecData.size(), 480u);
    SPMDataList<SPMEncodeDevice> encodeDevices(nullptr);
    ASSERT_EQ(Client().GetEncodeDevicesByPage(any, encodeDevices), 0) << encodeDevices.m_nErrorCode;
    ASSERT_EQ(encodeDevices.m_vecData.size(), site.encodeDevices.size());

    std::set<int> deviceIds;
    for (const SPMEncodeDevice& device : encodeDevices.m_vecData)
        deviceIds.insert(device.m_nId);
    for (const SPMCamera& camera : cameras.m_vecData)
        ASSERT_EQ(deviceIds.count(camera.m_nDeviceId), 1u) << "camera " << camera.m_nId << " has its device";

    // The last device, logged in with what the central server gave.
    const SPMEncodeDevice& record = encodeDevices.m_vecData.back();
    auto device = std::make_shared<ParkingLot::CEncDevice>(
        1, static_cast<unsigned>(record.m_nId), record.m_strName, record.m_stLoginParam, record.m_strSerialNo,
        record.m_nAnalogStartChannel, record.m_nDigitalStartChannel, 0, 0, 0, 1, record.m_nAnalogAlarmInCount,
        record.m_nIPAlarmInCount);
    ParkingLot::CEncDeviceManager::Instance().Add(static_cast<unsigned>(record.m_nId), device);
    int module = -1, code = -1;
    const int handle = device->SynchLogin(module, code);
    ASSERT_GE(handle, 0) << "module " << module << " code " << code;
    EXPECT_TRUE(device->IsLoggedIn());
    EXPECT_EQ(device->GetSerialNo(), record.m_strSerialNo);
    EXPECT_EQ(device->GetLoginPort(), devices.Devices().PortOf(record.m_nId));
    EXPECT_EQ(devices.Devices().SessionCount(record.m_nId), 1);

    device->Logout(false);
    EXPECT_FALSE(device->IsLoggedIn());
    Client().SetServiceUrlProvider({});
}

} // namespace
