// The base of every server: its device-SDK log-in against a simulated
// recorder, log-out, configuration updates, and the choice of address by
// network zone.

#include "DeviceTestSite.h"

#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/BaseServer/ServerNetZoneHelper.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <VexaNetSDK/VexaNetSDK.h>

#include <gtest/gtest.h>

namespace {

using namespace lwtest;
using namespace ParkingLot;
using sitesim::DeviceRequest;

// Builds a recorder configuration for the simulated device deviceId. The address, port, user name
// and password come from the site's direct log-in, so a log-in with this configuration succeeds.
// The central server id is fixed at 7 and the type at NVR server, so tests can change one field on
// a copy and compare against the rest.
ServerConfigStruct RecorderConfig(const CDeviceTestSite& site, int deviceId)
{
    const tessel::LoginParam login = site.DirectLogin(deviceId);
    ServerConfigStruct config;
    config.base.cmsId = 7;
    config.base.serverId = deviceId;
    config.base.serverType = tessel::Device::NVRServer;
    config.base.name = "Recorder";
    config.base.address = login.address;
    config.port = login.port;
    config.userName = login.userName;
    config.password = login.password;
    return config;
}

// Counts the Logout requests the simulated devices have recorded across all devices. Adding the
// bool comparison adds one per match, so the requests Login, Logout, Login give 1.
int Logouts(const CDeviceTestSite& site)
{
    int count = 0;
    for (const DeviceRequest& r : const_cast<CDeviceTestSite&>(site).Devices().Requests())
        count += r.kind == DeviceRequest::Kind::Logout;
    return count;
}

// Each test gets its own CDeviceTestSite, so the request log and session counts read in one test
// are not shared with another.
class BaseServerTest : public ::testing::Test {
protected:
    CDeviceTestSite site;
};

TEST_F(BaseServerTest, SynchLoginUsesTheConfigurationWithoutDeviceCheck)
{
    // A fresh server starts logged out, and its log-in parameters carry mode 0.
    auto server = std::make_shared<CBaseServer>(RecorderConfig(site, site::kNvr));
    EXPECT_FALSE(server->IsLoggedIn());
    EXPECT_EQ(server->GetLoginParam().loginMode, 0);
    // The out pair starts at 9, so a success is seen to overwrite it with 0, 0.
    int module = 9, code = 9;
    const int handle = server->SynchLogin(module, code);
    // ASSERT rather than EXPECT, because the later checks compare against this handle.
    ASSERT_GE(handle, 0);
    EXPECT_EQ(module, 0);
    EXPECT_EQ(code, 0);
    // The pair is reset to 9 to show that the second call, made while logged in, returns the same
    // handle without writing the pair.
    module = code = 9;
    EXPECT_EQ(server->SynchLogin(module, code), handle);
    EXPECT_EQ(module, 9) << "a logged-in server leaves the caller's pair alone";
    server->Logout();
    // Logout with no argument is checked straight away, so the device session is gone by the time
    // it returns.
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 0);

    // A second server with a bad password fails with -1 and reports module 1 with the SDK's
    // password error code, and it stays logged out.
    ServerConfigStruct wrong = RecorderConfig(site, site::kNvr);
    wrong.password = "wrong";
    CBaseServer refused(wrong);
    EXPECT_EQ(refused.SynchLogin(module, code), -1);
    EXPECT_EQ(module, 1);
    EXPECT_EQ(code, VNS_ERR_PASSWORD);
    EXPECT_FALSE(refused.IsLoggedIn());
}

TEST_F(BaseServerTest, AsynchronousLogoutEndsTheLoginOnce)
{
    auto server = std::make_shared<CBaseServer>(RecorderConfig(site, site::kNvr));
    int module = 0, code = 0;
    ASSERT_GE(server->SynchLogin(module, code), 0);
    // Logout(true) clears the handle at once, while the log-out sent to the device is counted only
    // after Settle. Two further calls, one asynchronous and one not, must not add a second Logout
    // request.
    server->Logout(true);
    EXPECT_EQ(server->GetLoginHandle(), -1) << "at once";
    server->Logout(true);
    server->Logout(false);
    ASSERT_TRUE(site.Settle());
    EXPECT_EQ(Logouts(site), 1);
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 0);
}

TEST_F(BaseServerTest, UpdateLogsOutOnlyForChangedLoginParameters)
{
    auto server = std::make_shared<CBaseServer>(RecorderConfig(site, site::kNvr));
    int module = 0, code = 0;
    ASSERT_GE(server->SynchLogin(module, code), 0);

    // Changing only the name and secondPort copies the new configuration but keeps the login.
    ServerConfigStruct renamed = RecorderConfig(site, site::kNvr);
    renamed.base.name = "Recorder (renamed)";
    renamed.secondPort = 9000;
    server->Update(std::make_shared<CBaseServer>(renamed));
    EXPECT_EQ(server->GetServerStruct().base.name, "Recorder (renamed)");
    EXPECT_TRUE(server->IsLoggedIn());

    // The recorder is created here, so only assertions from the next two updates are captured. An
    // update from a server with another serverId and an update with nullptr together leave one
    // text, "0", and leave the name unchanged.
    AssertRecorder asserts;
    ServerConfigStruct stranger = renamed;
    stranger.base.serverId = 4711;
    stranger.base.name = "Stranger";
    server->Update(std::make_shared<CBaseServer>(stranger));
    server->Update(nullptr);
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
    EXPECT_EQ(server->GetServerStruct().base.name, "Recorder (renamed)");

    // A new password is a changed log-in parameter. Update logs out before returning and takes
    // over the new password.
    ServerConfigStruct newPassword = renamed;
    newPassword.password = "rotated";
    server->Update(std::make_shared<CBaseServer>(newPassword));
    EXPECT_FALSE(server->IsLoggedIn());
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 0) << "logged out synchronously";
    EXPECT_EQ(server->GetLoginParam().password, "rotated");
}

// A minimal entry type for the template helper, holding the install-site flag, address, zone id
// and port that the tests set and read.
struct NetInfo {
    bool installSite = false;
    std::string address;
    int netZoneId = -1;
    std::uint16_t port = 0;
};

TEST(ServerNetZoneHelperTest, ChoosesTheAddressOfTheZone)
{
    // The three entries are in zones 5, 7 and 9, and only the zone-5 entry is the install site.
    const CServerNetZoneHelper<NetInfo> three({{true, "10.0.5.1", 5, 1}, {false, "10.0.7.1", 7, 2},
                                               {false, "10.0.9.1", 9, 3}});
    struct Case {
        const char* what;
        tessel::ServerNetZoneIds ids;
        bool found;
        std::string address;
    };
    const std::vector<Case> cases = {
        {"current zone", {7, {}}, true, "10.0.7.1"},
        {"current zone before further zones", {9, {7}}, true, "10.0.9.1"},
        {"first further zone in list order", {1, {9, 7}}, true, "10.0.7.1"},
        {"no zone fits", {1, {2}}, false, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The address is preset to "untouched" to show that a failed search leaves the output as
        // it was.
        NetInfo out{false, "untouched", -1, 0};
        EXPECT_EQ(three.FindNetInfo(out, c.ids), c.found);
        EXPECT_EQ(out.address, c.address);
    }

    // A lone entry in zone 8 still answers a request for zone 1, and its port 4 is copied out.
    const CServerNetZoneHelper<NetInfo> single({{false, "10.0.8.1", 8, 4}});
    NetInfo out;
    EXPECT_TRUE(single.FindNetInfo(out, {1, {}})) << "a single entry serves every zone";
    EXPECT_EQ(out.port, 4);

    tessel::ServerNetZoneIds ids;
    // The current zone is the install-site entry's zone 5, and the other zones follow in entry
    // order. The single helper has no install-site entry, so it returns a default record whose
    // zone id is -1.
    three.GetNetZoneIds(ids);
    EXPECT_EQ(ids.curNetZoneId, 5);
    EXPECT_EQ(ids.otherNetZoneIds, (std::vector<int>{7, 9}));
    EXPECT_EQ(three.GetInstallSiteNetInfo().address, "10.0.5.1");
    EXPECT_EQ(single.GetInstallSiteNetInfo().netZoneId, -1);
    EXPECT_EQ(three.GetNetInfos().size(), 3u);
}

TEST(ServerNetZoneHelperTest, GetNetInfoResolvesTheChosenName)
{
    // GetNetInfo also resolves the chosen address, turning "localhost" into 127.0.0.1. The zone-6
    // entry has an empty address and fails. Zone 1 fails because with two entries there is no
    // single-entry fallback.
    const CServerNetZoneHelper<NetInfo> named({{true, "localhost", 5, 1}, {false, "", 6, 2}});
    NetInfo out;
    EXPECT_TRUE(named.GetNetInfo(out, {5, {}}));
    EXPECT_EQ(out.address, "127.0.0.1");
    EXPECT_FALSE(named.GetNetInfo(out, {6, {}}));
    EXPECT_FALSE(named.GetNetInfo(out, {1, {}}));
}

} // namespace

namespace {

TEST_F(BaseServerTest, ReplacedLoginIsLoggedOut)
{
    auto server = std::make_shared<CBaseServer>(RecorderConfig(site, site::kNvr));
    // Two separate SDK log-ins must give distinct handles, otherwise replacing one with the other
    // would prove nothing.
    ServerLoginData first;
    ServerLoginData second;
    ASSERT_TRUE(ServerLoginData::RequestLoginServerData(first, server->GetLoginParam()));
    ASSERT_TRUE(ServerLoginData::RequestLoginServerData(second, server->GetLoginParam()));
    ASSERT_NE(first.loginHandle, second.loginHandle);
    server->SetLoginData(first, false);
    // Setting the second login replaces the first, which is logged out after Settle, so only one
    // session stays open on the device.
    server->SetLoginData(second, false);
    EXPECT_EQ(server->GetLoginHandle(), second.loginHandle);
    ASSERT_TRUE(site.Settle());
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 1) << "the first session was replaced, not kept";
    server->SetLoginData(second, false); // the same handle again is no replacement
    ASSERT_TRUE(site.Settle());
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 1);
    // Logout(false) ends the remaining session before it returns.
    server->Logout(false);
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 0);
}

} // namespace
