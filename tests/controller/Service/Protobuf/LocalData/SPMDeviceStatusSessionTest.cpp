// The status download's queries against the simulated central server.
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "controller/Service/Protobuf/SPMClient/Digest.h"

#include "../SPMClient/LogCapture.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using namespace rpc_protobuf;
using sitesim::Fault;

class StatusQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture stops here if the simulated server cannot start, because nothing after this
        // can reach a server.
        ASSERT_TRUE(server.Start());
        // The lambda captures the URL by value, so it does not depend on the string returned by
        // ServiceUrl. It writes that URL into the out parameter and returns true so the client
        // goes ahead with the request.
        Client().SetServiceUrlProvider([url = server.ServiceUrl()](std::string& out) {
            out = url;
            return true;
        });
        pi::LoginReq login;
        login.set_name("admin");
        // The password is digested twice with Md5UpperHex. The inner digest has a fixed suffix
        // appended before the outer digest is taken.
        login.set_password(Md5UpperHex(Md5UpperHex("Admin12345") + "nimda"));
        login.set_address("127.0.0.1");
        login.set_port(8950);
        login.set_url("");
        login.set_mode(pi::LoginReq::Normal);
        SPMUserLogin result;
        // Login returns 0 on success. The rest of the fixture assumes a logged-in session, so a
        // failure stops the test here.
        ASSERT_EQ(0, Client().Login(login, result));
        // Removes the login exchange from the server's request log, so each test counts only the
        // requests it causes itself.
        server.ClearRequests();
    }

    // The client is a process-wide singleton, so the provider is cleared here. Otherwise a later
    // user of the client would still get this fixture's URL after the server is gone.
    void TearDown() override { Client().SetServiceUrlProvider({}); }

    static CSPMWebClient& Client() { return Plinth::CSingleton<CSPMWebClient>::Instance(); }

    sitesim::CCentralServer server;
};

TEST_F(StatusQueryTest, CameraQueryChoosesItsRequestByKind)
{
    // Each case gives the area id and kind passed in, the search type and resource id expected in
    // the sent request, whether an assert is expected, and the expected camera count. Example:
    // kind 2 with id 7 sends search type 0 and resource -1, so all 64 cameras come back, while
    // kind 0 with id 7 sends type 1 and resource 7 and gets none.
    const struct {
        int id;
        int kind;
        int searchType;
        int resourceId;
        bool asserted;
        std::size_t cameras;
    } cases[] = {
        {1, 0, 1, 1, false, 64}, // the demo's first area holds all 64 cameras
        {7, 0, 1, 7, false, 0},  // an area without cameras
        {7, 2, 0, -1, false, 64},
        {7, 3, 0, 0, true, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", id " << c.id);
        server.ClearRequests();
        std::vector<std::string> asserts;
        // The hook records each failing assertion's expression text instead of reporting it. The
        // previous hook is put back right after the query, so asserts outside this call behave as
        // usual.
        const auto previous = Plinth::AssertEx::SetReportHook(
            [&](const char* expression, const char*, int) { asserts.emplace_back(expression); });
        SPMCameraStatusList list;
        EXPECT_TRUE(SPMCameraStatusList::GetSPMCameraStatusListByAreaId(list, c.id, c.kind, "", ""));
        Plinth::AssertEx::SetReportHook(previous);
        // Only kind 3 trips an assert, once, with the expression text "0". The query still returns
        // true and all 64 cameras.
        EXPECT_EQ(c.asserted ? std::vector<std::string>{"0"} : std::vector<std::string>{}, asserts);
        EXPECT_EQ(c.cameras, list.m_vecData.size());

        const auto requests = server.Requests();
        // Each query must send exactly one request. The dynamic_cast to a reference throws
        // std::bad_cast if the request is of a different message type.
        ASSERT_EQ(1u, requests.size());
        const auto& sent = dynamic_cast<const pi::QueryCamerasStateReq&>(*requests[0].message);
        EXPECT_EQ(c.searchType, sent.search_type());
        EXPECT_EQ(c.resourceId, sent.resource_id());
    }
}

TEST_F(StatusQueryTest, DeviceQueriesReportFailuresUnderCommLayer)
{
    // The capture stays active for the whole test, so later checks can find lines logged by any of
    // the queries below.
    const lwtest::CLogCapture log("CommLayer");

    SPMEncodeDeviceStatusList work;
    EXPECT_TRUE(SPMEncodeDeviceStatusList::GetAllSPMEncodeDeviceStatusList(work, "", ""));
    // The simulated site reports four encode devices. The request uses search type 0 and resource
    // 0, so nothing is filtered.
    EXPECT_EQ(4u, work.m_vecData.size());
    const auto sent = dynamic_cast<const pi::GetDeviceStatusReq&>(*server.Requests().at(0).message);
    EXPECT_EQ(0, sent.search_type());
    EXPECT_EQ(0, sent.resource_id());

    SPMEncodeDeviceNetworkStatusList network;
    EXPECT_TRUE(SPMEncodeDeviceNetworkStatusList::GetSPMEncodeDeviceNetworkStatusList(network, "", ""));
    ASSERT_EQ(4u, network.m_vecData.size());
    // The network status list nests each device's cameras; the first device carries 16.
    EXPECT_EQ(16u, network.m_vecData[0].m_vecCameras.size());

    SPMDashBoardOverview overview;
    EXPECT_TRUE(SPMDashBoardOverview::GetSPMDashBoardOverview(overview, "", ""));
    EXPECT_EQ(4, overview.m_nOnlineEncodeDevices);
    EXPECT_TRUE(log.Contains("[SPMDashBoardOverview::GetSPMDashBoardOverview] success"));

    // Nothing selected counts as success with an empty list.
    server.SetFault("GetDeviceStatus", [] {
        // The fault is built in a lambda that is called at once, so its error code can be set
        // before it is handed to SetFault. The fault stays on GetDeviceStatus until it is replaced
        // below.
        Fault fault = Fault::Make(Fault::Kind::ErrorCode);
        fault.errorCode = 30001;
        return fault;
    }());
    SPMEncodeDeviceStatusList none;
    EXPECT_TRUE(SPMEncodeDeviceStatusList::GetAllSPMEncodeDeviceStatusList(none, "", ""));
    EXPECT_TRUE(none.m_vecData.empty());

    // A lost exchange: false, 10051, and the line that says so.
    server.SetFault("GetDeviceStatus", Fault::Make(Fault::Kind::DropConnection));
    // The network status query is expected to fail as well, so this operation is dropped too. Its
    // failure is checked after the device status one.
    server.SetFault("QueryDeviceConnectStatus", Fault::Make(Fault::Kind::DropConnection));
    SPMEncodeDeviceStatusList lost;
    EXPECT_FALSE(SPMEncodeDeviceStatusList::GetAllSPMEncodeDeviceStatusList(lost, "", ""));
    // The failure code is kept on the list object passed in, not returned, so callers must read
    // m_nErrorCode after a false result.
    EXPECT_EQ(10051, lost.m_nErrorCode);
    EXPECT_TRUE(log.Contains("[SPMEncodeDeviceStatusList::GetAllSPMEncodeDeviceStatusList] fail, [err: 10051]"));
    SPMEncodeDeviceNetworkStatusList lostNetwork;
    EXPECT_FALSE(SPMEncodeDeviceNetworkStatusList::GetSPMEncodeDeviceNetworkStatusList(lostNetwork, "", ""));
    EXPECT_TRUE(
        log.Contains("[SPMEncodeDeviceNetworkStatusList::GetSPMEncodeDeviceNetworkStatusList] fail, [err: 10051]"));
}

} // namespace
