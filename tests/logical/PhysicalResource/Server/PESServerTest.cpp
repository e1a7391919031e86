// Park event servers against the simulated park event server: log-in with
// the operator's user id and central-server session, arming, log-out,
// refused log-ins, a dropped connection and the manager's log-outs.

#include "ServerTestSupport.h"

#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <Linkmoor/PESRecords.h>
#include <TestSupport/EventLoops.h>
#include <sitesim/CentralSite.h>
#include <sitesim/pes/ParkEventServer.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using namespace lwtest;
using namespace ParkingLot;
using sitesim::CParkEventServer;

// The operator's user id, used both for the central-site session and by the simulated server's
// log-in check.
constexpr int kUser = 7;

// A guard request for lot-1 at the given gateway; arm chooses arming or disarming.
linkmoor::PESGuardData Gateway(const std::string& gatewayId, bool arm)
{
    linkmoor::PESGuardData data;
    data.strParkingLotId = "lot-1";
    data.strGatewayId = gatewayId;
    data.bArm = arm;
    return data;
}

class PESServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_pes.Start()); }
    // Clear logs every remaining server out, so sessions do not leak into the next test.
    void TearDown() override { CPESServerManager::Instance().Clear(); }

    // A park event server of the console for the simulated one, held by the
    // manager under its index code.
    std::shared_ptr<CPESServer> Add(const std::string& indexCode, int serverId, std::uint16_t port)
    {
        // The command port is the simulated server's port. The index code is also used as the
        // spare text.
        ServerConfigStruct config = ServerConfig(serverId, tessel::Device::ParkEventServer, "PES " + indexCode);
        config.port = port; // the command port
        config.indexCode = indexCode;
        config.spareText = indexCode;
        auto server = std::make_shared<CPESServer>(config, std::vector<CPESServer::NetInfo>{}, 7100, port);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(CPESServerManager::Instance().Add(indexCode, server));
        return server;
    }
    // The default server: index code pes-1 and server id 31, on the simulated server's port.
    std::shared_ptr<CPESServer> Add(const std::string& indexCode = "pes-1") { return Add(indexCode, 31, m_pes.Port()); }

    // The operator's live session at the simulated central server, which
    // the park event server checks at every log-in.
    sitesim::CCentralSite m_site;
    // Initialised from m_site, so m_site must stay declared above it.
    const std::string m_sessionId = m_site.OpenSession(kUser);
    // The simulated server accepts a log-in only for kUser's id, as text, with a session the
    // central site still holds.
    CParkEventServer m_pes{[this](const std::string& userId, const std::string& sessionId) {
        return userId == std::to_string(kUser) && m_site.HasSession(sessionId);
    }};
};

TEST_F(PESServerTest, LogsInWithTheOperatorsSessionArmsAndLogsOut)
{
    CSimulatedSession session(kUser, m_sessionId, 1);
    std::shared_ptr<CPESServer> server = Add();
    // Before log-in, Guard returns false without contacting the server.
    EXPECT_FALSE(server->Guard(Gateway("gate-A", true))) << "not logged in: no call";

    const int handle = server->SynchLogin();
    ASSERT_GE(handle, 1);
    EXPECT_TRUE(server->IsLoggedIn());
    // A second SynchLogin while logged in returns the same handle and opens nothing.
    EXPECT_EQ(server->SynchLogin(), handle) << "logged in: no second log-in";
    ASSERT_EQ(m_pes.Sessions().size(), 1u);
    EXPECT_EQ(m_pes.Sessions()[0].userId, kUser);

    EXPECT_TRUE(server->Guard(Gateway("gate-A", true)));
    EXPECT_TRUE(server->Guard(Gateway("gate-B", true)));
    const std::set<std::pair<std::string, std::string>> armed{{"lot-1", "gate-A"}, {"lot-1", "gate-B"}};
    EXPECT_EQ(m_pes.Sessions()[0].armedGateways, armed);
    m_pes.SetGuardAnswer(false);
    // SetGuardAnswer(false) makes the server answer no, and Guard passes that answer on.
    EXPECT_FALSE(server->Guard(Gateway("gate-C", true))) << "the server's answer";

    server->Logout(false);
    EXPECT_FALSE(server->IsLoggedIn());
    EXPECT_EQ(server->GetLoginHandle(), -1);
    // The simulated server ends the session asynchronously, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return m_pes.Sessions().empty(); }));
    // Snapshot of the request count. The Guard and the second Logout below must add no request.
    const std::size_t requests = m_pes.Requests().size();
    EXPECT_FALSE(server->Guard(Gateway("gate-A", false)));
    server->Logout(false);
    EXPECT_EQ(m_pes.Requests().size(), requests) << "logged out: no further calls";
}

TEST_F(PESServerTest, RefusedLoginsLeaveTheServerLoggedOut)
{
    std::shared_ptr<CPESServer> server = Add();
    {
        SCOPED_TRACE("the session is not live at the central server");
        // A session id the central site never opened, so the server's check refuses it.
        CSimulatedSession stale(kUser, "not-a-session", 1);
        EXPECT_EQ(server->SynchLogin(), -1);
        EXPECT_FALSE(server->IsLoggedIn());
    }
    {
        SCOPED_TRACE("the server refuses");
        CSimulatedSession session(kUser, m_sessionId, 1);
        m_pes.SetRefuseLogin(true);
        EXPECT_EQ(server->SynchLogin(), -1);
        EXPECT_FALSE(server->IsLoggedIn());
        m_pes.SetRefuseLogin(false);
        EXPECT_GE(server->SynchLogin(), 1) << "a later log-in tries again";
        server->Logout(false);
    }
    {
        SCOPED_TRACE("nobody is logged in to the console");
        CSimulatedSession nobody = CSimulatedSession::None();
        m_pes.ClearRequests();
        // With nobody logged in to the console, SynchLogin raises assertion "0" and fails before
        // sending any request.
        AssertRecorder asserts;
        EXPECT_EQ(server->SynchLogin(), -1);
        EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
        EXPECT_TRUE(m_pes.Requests().empty()) << "the server is not contacted";
    }
    {
        SCOPED_TRACE("no park event server listens");
        CSimulatedSession session(kUser, m_sessionId, 1);
        // With the server stopped, the connection fails and SynchLogin returns -1.
        m_pes.Stop();
        EXPECT_EQ(server->SynchLogin(), -1);
        EXPECT_FALSE(server->IsLoggedIn());
    }
}

TEST_F(PESServerTest, ADroppedConnectionIsLoggedInAgain)
{
    CSimulatedSession session(kUser, m_sessionId, 1);
    std::shared_ptr<CPESServer> server = Add();
    const int first = server->SynchLogin();
    ASSERT_GE(first, 1);

    // The server sees the drop asynchronously. It then resets its handle to -1 and is listed as
    // not logged in until SynchLogin is called again.
    m_pes.DropConnections();
    ASSERT_TRUE(WaitUntil([&] { return !server->IsLoggedIn(); })) << "the dropped log-in is forgotten";
    EXPECT_EQ(server->GetLoginHandle(), -1);
    std::vector<std::string> notLoggedIn;
    CPESServerManager::Instance().GetNotLoggedInIndexCodes(notLoggedIn);
    EXPECT_EQ(notLoggedIn, std::vector<std::string>{"pes-1"});
    EXPECT_FALSE(server->Guard(Gateway("gate-A", true)));

    const int second = server->SynchLogin();
    EXPECT_GE(second, 1);
    EXPECT_NE(second, first);
    EXPECT_TRUE(server->Guard(Gateway("gate-A", true)));
    EXPECT_EQ(m_pes.Sessions().size(), 1u);
}

TEST_F(PESServerTest, ManagerLogsServersOutBeforeDroppingThem)
{
    CSimulatedSession session(kUser, m_sessionId, 1);
    // Added out of key order; only a and c log in, so b alone stays logged out.
    std::shared_ptr<CPESServer> b = Add("pes-b", 32, m_pes.Port());
    std::shared_ptr<CPESServer> a = Add("pes-a", 33, m_pes.Port());
    std::shared_ptr<CPESServer> c = Add("pes-c", 34, m_pes.Port());
    ASSERT_GE(a->SynchLogin(), 1);
    ASSERT_GE(c->SynchLogin(), 1);
    EXPECT_EQ(a->GetIndexCode(), "pes-a");

    // The manager appends to what the vector already holds, so "earlier" stays first and b
    // follows.
    std::vector<std::string> notLoggedIn{"earlier"};
    CPESServerManager::Instance().GetNotLoggedInIndexCodes(notLoggedIn);
    EXPECT_EQ(notLoggedIn, (std::vector<std::string>{"earlier", "pes-b"})) << "appended, in key order";

    // Remove logs the server out before dropping it; a second Remove of the same key fails.
    EXPECT_TRUE(CPESServerManager::Instance().Remove("pes-a"));
    EXPECT_FALSE(a->IsLoggedIn());
    EXPECT_FALSE(CPESServerManager::Instance().Remove("pes-a"));

    CPESServerManager::Instance().Clear();
    EXPECT_FALSE(c->IsLoggedIn());
    EXPECT_TRUE(CPESServerManager::Instance().IsEmpty());
    EXPECT_TRUE(WaitUntil([&] { return m_pes.Sessions().empty(); }));
}

} // namespace
