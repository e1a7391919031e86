// Log-in through the device SDK against the simulated devices: modes, the
// device-information record, the device-kind check, the error pairs and
// the warnings.

#include "DeviceTestSite.h"
#include "LogCapture.h"

#include "logical/PhysicalResource/Linkmoor/DeviceSDKComm.h"

#include <StandinProbe/StandinProbe.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace lwtest;
using ParkingLot::DeviceLoginData;
using ParkingLot::ServerLoginData;
using sitesim::DeviceRequest;

// This device sets every field to a distinct value (6 and 9 to 21), so a value copied into the
// wrong member of the login record fails its check.
constexpr int kFull = 110;
const std::string kFullSerial(48, 'S'); // fills the record's 48 bytes

// Returns the default devices plus the full device, and the fixture builds its site from this
// list.
std::vector<sitesim::DeviceDescription> SiteWithFullDevice()
{
    std::vector<sitesim::DeviceDescription> devices = DefaultDevices();
    sitesim::DeviceDescription full;
    full.id = kFull;
    full.name = "Every field";
    full.serialNo = kFullSerial;
    full.password = "Full-Pass";
    full.deviceType = 6;
    full.alarmInputCount = 9;
    full.analogChannelCount = 11;
    full.analogStartChannel = 12;
    full.audioChannelCount = 13;
    full.ipChannelCount = 14;
    full.zeroChannelCount = 15;
    full.support1 = 16;
    full.support2 = 17;
    full.support3 = 18;
    full.multiStream = 19;
    full.digitalStartChannel = 20;
    full.digitalTalkStartChannel = 21;
    devices.push_back(full);
    return devices;
}

class DeviceSDKComm : public ::testing::Test {
protected:
    DeviceSDKComm() : site(SiteWithFullDevice()) {}
    // Ends, through the SDK, every session a test left open, using the handles collected by Login.
    void TearDown() override
    {
        for (int handle : handles)
            VNS_Logout(handle);
    }

    // Wraps RequestLoginData and keeps any handle other than -1 for TearDown, whatever the
    // returned flag says.
    bool Login(DeviceLoginData& out, const tessel::LoginParam& param)
    {
        const bool ok = DeviceLoginData::RequestLoginData(out, param);
        if (out.loginHandle != -1)
            handles.push_back(out.loginHandle);
        return ok;
    }

    CDeviceTestSite site;
    std::vector<int> handles;
};

TEST_F(DeviceSDKComm, Mode0FillsTheRecordFromTheDeviceInformation)
{
    DeviceLoginData data;
    // startFlag is true before the first log-in and cleared once the log-in succeeds.
    ASSERT_TRUE(data.startFlag);
    ASSERT_TRUE(Login(data, site.DirectLogin(kFull)));
    EXPECT_GE(data.loginHandle, 0);
    EXPECT_FALSE(data.startFlag);
    EXPECT_FALSE(data.HasError());
    EXPECT_EQ(data.serialNo, kFullSerial);
    EXPECT_EQ(data.serialNo.size(), 48u);
    EXPECT_EQ(data.deviceType, 6);
    EXPECT_EQ(data.alarmInputCount, 9);
    EXPECT_EQ(data.analogChannelCount, 11);
    EXPECT_EQ(data.analogStartChannel, 12);
    EXPECT_EQ(data.audioChannelCount, 13);
    EXPECT_EQ(data.ipChannelCount, 14);
    EXPECT_EQ(data.zeroChannelCount, 15);
    EXPECT_EQ(data.support1, 16);
    EXPECT_EQ(data.support2, 17);
    EXPECT_EQ(data.support3, 18);
    EXPECT_EQ(data.multiStreamByte, 19);
    EXPECT_EQ(data.digitalStartChannel, 20);
    EXPECT_EQ(data.digitalTalkStartChannel, 21);
    EXPECT_EQ(data.addressUsed, "127.0.0.1");
    EXPECT_EQ(data.portUsed, site.Devices().PortOf(kFull));
    EXPECT_EQ(site.Devices().SessionCount(kFull), 1);
}

TEST_F(DeviceSDKComm, HostNameResolvesToItsFirstAddress)
{
    tessel::LoginParam param = site.DirectLogin(site::kCamera);
    // localhost resolves to its first address, 127.0.0.1. The camera's serial number confirms the
    // right device answered.
    param.address = "localhost";
    DeviceLoginData data;
    ASSERT_TRUE(Login(data, param));
    EXPECT_EQ(data.addressUsed, "127.0.0.1");
    EXPECT_EQ(data.serialNo, "LC0101-20240101-0001");
}

TEST_F(DeviceSDKComm, DevicesSharingAPortAreToldApartByTheirLogIn)
{
    // Both devices listen on one port. Distinct serials, start channels and handles show that the
    // log-in data, not the port, selects the device.
    ASSERT_EQ(site.Devices().PortOf(site::kSharedA), site.Devices().PortOf(site::kSharedB));
    DeviceLoginData a, b;
    ASSERT_TRUE(Login(a, site.DirectLogin(site::kSharedA)));
    ASSERT_TRUE(Login(b, site.DirectLogin(site::kSharedB)));
    EXPECT_EQ(a.serialNo, "LC0104");
    EXPECT_EQ(a.digitalStartChannel, 41);
    EXPECT_EQ(b.serialNo, "LC0105");
    EXPECT_EQ(b.digitalStartChannel, 42);
    EXPECT_NE(a.loginHandle, b.loginHandle);
}

TEST_F(DeviceSDKComm, Mode2TriesTheSerialNumberThenTheName)
{
    const sitesim::DeviceDescription& camera = site.Description(site::kCamera);
    struct Case {
        const char* what;
        int mode;
        std::string resolveName;
        std::vector<std::string> lookups; // "serial:<text>" or "name:<text>", in order
        bool loggedIn;
    };
    // Mode 2 asks the resolver by serial number first and, if that fails, by name with the same
    // text. Mode 3 asks by name only, so a serial number given as the name is not found and fails
    // with module 1 and VNS_ERR_NOT_FOUND.
    const std::vector<Case> cases = {
        {"mode 2 by serial number", 2, camera.serialNo, {"serial:" + camera.serialNo}, true},
        {"mode 2 known only by name", 2, camera.name, {"serial:" + camera.name, "name:" + camera.name}, true},
        {"mode 3 asks by name only", 3, camera.serialNo, {"name:" + camera.serialNo}, false},
        {"mode 3 by name", 3, camera.name, {"name:" + camera.name}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The resolver log is cleared for each case, so lookups holds only this case's requests in
        // order.
        site.Resolver().ClearRequests();
        DeviceLoginData data;
        EXPECT_EQ(Login(data, site.ResolvedLogin(site::kCamera, c.mode, c.resolveName)), c.loggedIn);
        std::vector<std::string> lookups;
        for (const DeviceRequest& r : site.Resolver().Requests())
            lookups.push_back(r.lookupName.empty() ? "serial:" + r.lookupSerial : "name:" + r.lookupName);
        EXPECT_EQ(lookups, c.lookups);
        if (c.loggedIn) {
            EXPECT_EQ(data.addressUsed, "127.0.0.1");
            EXPECT_EQ(data.portUsed, site.Devices().PortOf(site::kCamera));
            EXPECT_EQ(data.serialNo, camera.serialNo);
        } else {
            EXPECT_EQ(data.errorModule, 1);
            EXPECT_EQ(data.errorCode, VNS_ERR_NOT_FOUND);
            EXPECT_EQ(data.loginHandle, -1);
        }
    }
}

TEST_F(DeviceSDKComm, FailuresGiveTheirErrorPairAndWarning)
{
    struct Case {
        const char* what;
        int deviceId;
        std::function<void(tessel::LoginParam&)> change;
        std::function<void()> fault;
        int module;
        int code; // -1: whatever the SDK's last error is
        std::string warning; // empty: no warning
        bool contacted;
    };
    const std::string warnLogin = "Failed to VNS_Login, error code: ";
    // Traces: an empty address fails before any device is contacted, with module 0, code 119 and
    // no warning. Modes 1 and 4 also contact no device but warn with the bare prefix. The NVR is
    // contacted, then refused as device type 20 with module 0 and code 109.
    const std::vector<Case> cases = {
        {"wrong password", site::kCamera, [](tessel::LoginParam& p) { p.password = "not-it"; }, nullptr, 1,
         VNS_ERR_PASSWORD, warnLogin + "1, address: 127.0.0.1", true},
        {"unknown user", site::kCamera, [](tessel::LoginParam& p) { p.userName = "nobody"; }, nullptr, 1,
         VNS_ERR_PASSWORD, warnLogin + "1, address: 127.0.0.1", true},
        {"host name that does not resolve", site::kCamera, [](tessel::LoginParam& p) { p.address = ""; }, nullptr, 0,
         119, "", false},
        {"mode 1", site::kCamera, [](tessel::LoginParam& p) { p.loginMode = 1; }, nullptr, 1, -1, warnLogin, false},
        {"mode 4", site::kCamera, [](tessel::LoginParam& p) { p.loginMode = 4; }, nullptr, 1, -1, warnLogin, false},
        {"not an encoding device", site::kNvr, nullptr, nullptr, 0, 109,
         "Failed to login, do not encode device, device type: 20, address: 127.0.0.1", true},
        {"device refuses", site::kCamera, nullptr,
         [this] { site.Devices().SetFault(site::kCamera, sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Refuse)); },
         1, VNS_ERR_REFUSED, warnLogin + std::to_string(VNS_ERR_REFUSED), true},
        {"device drops the connection", site::kCamera, nullptr,
         [this] {
             site.Devices().SetFault(site::kCamera,
                                     sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::DropConnection));
         },
         1, VNS_ERR_RECEIVE, warnLogin + std::to_string(VNS_ERR_RECEIVE), true},
        {"device answers after the connect time", site::kCamera, nullptr,
         [this] {
             site.Devices().SetFault(site::kCamera, sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Delay,
                                                                               std::chrono::milliseconds(4000)));
         },
         1, VNS_ERR_TIMEOUT, warnLogin + std::to_string(VNS_ERR_TIMEOUT), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults and requests are cleared per case, so one case's fault or traffic does not leak
        // into the next.
        site.Devices().ClearFaults();
        site.Devices().ClearRequests();
        if (c.fault)
            c.fault();
        tessel::LoginParam param = site.DirectLogin(c.deviceId);
        if (c.change)
            c.change(param);

        // A capture is made per case, so only this case's warnings are counted.
        CRootLogCapture log;
        DeviceLoginData data;
        EXPECT_FALSE(Login(data, param));
        EXPECT_EQ(data.loginHandle, -1);
        EXPECT_TRUE(data.HasError());
        EXPECT_EQ(data.errorModule, c.module);
        if (c.code != -1)
            EXPECT_EQ(data.errorCode, c.code);
        const std::vector<std::string> warnings = log.Warnings();
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty());
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            // rfind at position 0 checks that the warning starts with the expected text, allowing
            // anything after it.
            EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
        }
        // A device counts as contacted when at least one request was recorded.
        EXPECT_EQ(!site.Devices().Requests().empty(), c.contacted);
        EXPECT_EQ(site.Devices().SessionCount(c.deviceId), 0) << "a failed log-in leaves no session";
    }
    // Clears the faults so the last case's delay fault does not stay on the camera after the test.
    site.Devices().ClearFaults();
}

TEST_F(DeviceSDKComm, WrongDeviceTypeEndsTheNewLogIn)
{
    DeviceLoginData data;
    EXPECT_FALSE(Login(data, site.DirectLogin(site::kNvr)));
    EXPECT_EQ(data.errorModule, 0);
    EXPECT_EQ(data.errorCode, 109);
    EXPECT_EQ(data.loginHandle, -1);
    // The address and port tried are kept even so.
    EXPECT_EQ(data.addressUsed, "127.0.0.1");
    EXPECT_EQ(data.portUsed, site.Devices().PortOf(site::kNvr));
    std::vector<DeviceRequest::Kind> kinds;
    for (const DeviceRequest& r : site.Devices().Requests())
        kinds.push_back(r.kind);
    // The NVR accepts the SDK log-in, is then found to be no encoding device, and is logged out
    // again. So its requests are Login followed by Logout, and no handle is kept.
    EXPECT_EQ(kinds, (std::vector<DeviceRequest::Kind>{DeviceRequest::Kind::Login, DeviceRequest::Kind::Logout}));

    // A CVR passes the device check; a server log-in makes none.
    DeviceLoginData cvr;
    EXPECT_TRUE(Login(cvr, site.DirectLogin(site::kCvr)));
    ServerLoginData nvr;
    // ServerLoginData makes no device-kind check, so the NVR logs in. Its handle is added by hand
    // because the fixture's Login only wraps DeviceLoginData.
    EXPECT_TRUE(ServerLoginData::RequestLoginServerData(nvr, site.DirectLogin(site::kNvr)));
    handles.push_back(nvr.loginHandle);
    EXPECT_EQ(nvr.deviceType, 20);
    EXPECT_EQ(nvr.serialNo, "NV0103");
    EXPECT_FALSE(nvr.HasError());
}

TEST_F(DeviceSDKComm, PasswordsAreNeverLoggedOrRecorded)
{
    StandinProbe::ScopedProbe probe;
    CRootLogCapture log;
    tessel::LoginParam param = site.DirectLogin(site::kCamera);
    DeviceLoginData data;
    // One successful and one failed log-in both pass under the log capture and the probe.
    ASSERT_TRUE(Login(data, param));
    param.password = "Wrong-Secret-77";
    EXPECT_FALSE(Login(data, param));

    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find(site::kPassword), std::string::npos) << message;
        EXPECT_EQ(message.find("Wrong-Secret-77"), std::string::npos) << message;
    }
    // ASSERT that the probe saw entries, so the checks below cannot pass on an empty list.
    ASSERT_FALSE(StandinProbe::Entries().empty());
    for (const std::string& entry : StandinProbe::Entries()) {
        EXPECT_EQ(entry.find(site::kPassword), std::string::npos) << entry;
        EXPECT_EQ(entry.find("Wrong-Secret-77"), std::string::npos) << entry;
    }
}

} // namespace
