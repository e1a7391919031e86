// The park-event-server inspection round against the simulated park event
// server: log-ins of servers not logged in and the arming of the current gateway.

#include "PesCommTestSupport.h"

#include "logical/ParkEventServerComm/InspectionDeviceMgr.h"
#include "logical/ParkEventServerComm/PESInspection.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "tests/logical/PhysicalResource/Server/ServerTestSupport.h"

#include <sitesim/CentralSite.h>
#include <sitesim/pes/ParkEventServer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <tuple>
#include <set>

namespace {

using namespace ParkingLot;
using Armed = std::set<std::pair<std::string, std::string>>;
using Inspector = CInspectionDeviceMgr<CPESInspection>;

// The user id of the one central session. The simulated server accepts a log-in only for this user
// and only with a session the site knows.
constexpr int kUser = 7;

// A session that can run something when a log-in asks for the user.
class CHookedSession : public lwtest::CSimulatedSession {
public:
    using lwtest::CSimulatedSession::CSimulatedSession;
    // The hook runs before the real id is returned, so whatever it sets is already visible to the
    // rest of that log-in.
    int GetCurrentUserId() override
    {
        if (m_onLogin)
            m_onLogin();
        return lwtest::CSimulatedSession::GetCurrentUserId();
    }
    std::function<void()> m_onLogin;
};

class InspectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pes.Start());
    }
    void TearDown() override
    {
        // The inspection thread is stopped first, so no round is running while the car parks and
        // servers it reads are cleared.
        Inspector::Instance().StopThread();
        CParkingMgr::Instance().Clear();
        CPESServerManager::Instance().Clear();
    }

    // Registers a server that points at the simulator's port, with indexCode also used as its
    // spare text. If Add fails, for example for a duplicate code, the failure is reported but the
    // server is still returned.
    std::shared_ptr<CPESServer> AddServer(const std::string& indexCode, int id)
    {
        ServerConfigStruct config = lwtest::ServerConfig(id, tessel::Device::ParkEventServer, indexCode);
        config.port = m_pes.Port();
        config.indexCode = indexCode;
        config.spareText = indexCode;
        auto server = std::make_shared<CPESServer>(config, std::vector<CPESServer::NetInfo>{}, 7100, m_pes.Port());
        EXPECT_TRUE(CPESServerManager::Instance().Add(indexCode, server));
        return server;
    }
    static void AddLot(const std::string& id, const std::string& pes, const std::string& gate)
    {
        ASSERT_TRUE(CParkingMgr::Instance().Add(id, lwtest::MakeParking(id, pes, gate)));
    }
    // Union of the (car park, gateway) pairs armed over all sessions the simulator has open, so
    // the arming of a dropped session no longer counts.
    Armed ArmedAll() const
    {
        Armed all;
        for (const auto& session : m_pes.Sessions())
            all.insert(session.armedGateways.begin(), session.armedGateways.end());
        return all;
    }
    // Every guard request the simulator has received since the last ClearRequests, in order.
    std::vector<sitesim::CParkEventServer::Request> Guards() const
    {
        std::vector<sitesim::CParkEventServer::Request> guards;
        for (const auto& r : m_pes.Requests())
            if (r.kind == "guard")
                guards.push_back(r);
        return guards;
    }
    // Runs one round on this thread, never stopping.
    static void Round()
    {
        CPESInspection().Inspect([] { return false; });
    }

    // The members are declared in this order because they are initialised in it: the site exists
    // before its session is opened, and m_pes's check can use both.
    sitesim::CCentralSite m_site;
    const std::string m_sessionId = m_site.OpenSession(kUser);
    sitesim::CParkEventServer m_pes{[this](const std::string& userId, const std::string& sessionId) {
        return userId == std::to_string(kUser) && m_site.HasSession(sessionId);
    }};
    // Built from the session opened above. TheStopFlag test relies on a log-in calling its
    // GetCurrentUserId.
    CHookedSession m_session{kUser, m_sessionId, 1};
};

TEST_F(InspectionTest, ARefusedLogInIsRetriedFiveSecondsLaterAndTheCurrentGatewayArmed)
{
    std::shared_ptr<CPESServer> server = AddServer("PES-1", 31);
    AddLot("PL1", "PES-1", "G1");
    CParkingMgr::Instance().SetCurPairEntrace("G1");
    // The first log-in is refused, so the first round arms nothing. The second round, one interval
    // later, must log in and arm.
    m_pes.RefuseNextLogins(1);

    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Inspector::Instance().StartThread());
    // Waits up to 15 seconds, which leaves room for the retry after the refused first round.
    ASSERT_TRUE(lwtest::WaitFor([&] { return !ArmedAll().empty(); }, 15000));
    const auto waited = std::chrono::steady_clock::now() - started;
    Inspector::Instance().StopThread();

    // 4500 ms rather than 5000 leaves slack for timing jitter around the five-second interval.
    EXPECT_GE(waited, std::chrono::milliseconds(4500)) << "the second round, one interval later";
    EXPECT_TRUE(server->IsLoggedIn());
    EXPECT_EQ(ArmedAll(), (Armed{{"PL1", "G1"}}));
    const auto guards = Guards();
    // Exactly one guard is expected, because the refused round sent none.
    ASSERT_EQ(guards.size(), 1u);
    EXPECT_EQ(guards[0].mode, 0);
    EXPECT_TRUE(guards[0].arm);
}

TEST_F(InspectionTest, RoundsLogInAndArmOnlyWhatTheyShould)
{
    // loggedIn holds the server ids that must be logged in after two rounds, and armed holds the
    // pairs that must then be armed.
    struct Row {
        const char* name;
        std::vector<std::tuple<std::string, std::string, std::string>> lots; // id, server, gateway
        std::string currentGateway;
        std::set<std::string> loggedIn;
        Armed armed;
    };
    // PES-3 is named by no car park, so it stays logged out in every row. In the first row PL1 and
    // PL2 both name PES-1; only PL1 counts, so the current gateway G2 of PL2 arms nothing.
    const std::vector<Row> rows = {
        {"two car parks name one server: only the first counts",
         {{"PL1", "PES-1", "G1"}, {"PL2", "PES-1", "G2"}}, "G2", {"PES-1"}, {}},
        {"no current gateway: logged in, nothing armed", {{"PL1", "PES-1", "G1"}}, "", {"PES-1"}, {}},
        {"the current car park's server", {{"PL1", "PES-1", "G1"}, {"PL2", "PES-2", "G2"}}, "G2",
         {"PES-1", "PES-2"}, {{"PL2", "G2"}}},
        {"a server no car park names is left alone", {{"PL1", "PES-1", "G1"}}, "G1", {"PES-1"}, {{"PL1", "G1"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        // TearDown clears the servers and the car parks but not the requests the simulator has
        // recorded.
        m_pes.ClearRequests();
        // All three servers exist in every row; which of them get logged in depends only on the
        // row's car parks.
        std::map<std::string, std::shared_ptr<CPESServer>> servers{{"PES-1", AddServer("PES-1", 31)},
                                                                   {"PES-2", AddServer("PES-2", 32)},
                                                                   {"PES-3", AddServer("PES-3", 33)}};
        for (const auto& lot : row.lots)
            AddLot(std::get<0>(lot), std::get<1>(lot), std::get<2>(lot));
        if (!row.currentGateway.empty())
            CParkingMgr::Instance().SetCurPairEntrace(row.currentGateway);

        Round();
        Round(); // logged-in servers are not touched again

        std::set<std::string> loggedIn;
        for (const auto& entry : servers)
            if (entry.second->IsLoggedIn())
                loggedIn.insert(entry.first);
        EXPECT_EQ(loggedIn, row.loggedIn);
        EXPECT_EQ(ArmedAll(), row.armed);
        // One guard per armed pair across both rounds shows that the second round sent no guard.
        EXPECT_EQ(Guards().size(), row.armed.size());
    }
}

TEST_F(InspectionTest, TheStopFlagEndsTheRoundBeforeTheNextCarPark)
{
    std::shared_ptr<CPESServer> first = AddServer("PES-1", 31);
    std::shared_ptr<CPESServer> second = AddServer("PES-2", 32);
    AddLot("PL1", "PES-1", "G1");
    AddLot("PL2", "PES-2", "G2");
    CParkingMgr::Instance().SetCurPairEntrace("G1");
    bool stopping = false;
    m_session.m_onLogin = [&] { stopping = true; }; // set during the first log-in

    // The flag is only consulted between car parks. Set during PL1's log-in, it still lets PL1 be
    // logged in and armed, but the round stops before PL2.
    CPESInspection().Inspect([&] { return stopping; });

    EXPECT_TRUE(first->IsLoggedIn()) << "the car park being examined is finished";
    EXPECT_EQ(ArmedAll(), (Armed{{"PL1", "G1"}}));
    EXPECT_FALSE(second->IsLoggedIn()) << "the next car park is not examined";
}

TEST_F(InspectionTest, ADroppedConnectionIsLoggedInAndArmedAgain)
{
    std::shared_ptr<CPESServer> server = AddServer("PES-1", 31);
    AddLot("PL1", "PES-1", "G1");
    CParkingMgr::Instance().SetCurPairEntrace("G1");
    Round();
    ASSERT_TRUE(server->IsLoggedIn());
    ASSERT_EQ(ArmedAll(), (Armed{{"PL1", "G1"}}));

    m_pes.DropConnections();
    // Both the client's logged-in state and the simulator's sessions must be gone before the next
    // round, so that the round meets a real loss of connection.
    ASSERT_TRUE(lwtest::WaitFor([&] { return !server->IsLoggedIn() && m_pes.Sessions().empty(); }));
    Round();
    EXPECT_TRUE(server->IsLoggedIn());
    EXPECT_EQ(ArmedAll(), (Armed{{"PL1", "G1"}}));
    // Two guards: the first arming and the re-arming after the reconnect.
    EXPECT_EQ(Guards().size(), 2u);
}

TEST_F(InspectionTest, TheArmedGatewayBelongsToTheArmedCarParkWhileTheLaneChanges)
{
    AddLot("PL1", "PES-1", "G1");
    AddLot("PL2", "PES-2", "G2");
    CParkingMgr::Instance().SetCurPairEntrace("G1");
    // The operator switches lanes all the while.
    std::atomic<bool> done{false};
    // Flips the current gateway as fast as it can while rounds run, to catch a round that reads
    // the car park and the current gateway at different moments.
    std::thread switching([&] {
        for (bool first = true; !done; first = !first)
            CParkingMgr::Instance().SetCurPairEntrace(first ? "G1" : "G2");
    });
    // Either pair may be armed, but never the gateway of one car park at the other car park's
    // server.
    const Armed allowed{{"PL1", "G1"}, {"PL2", "G2"}};
    std::vector<std::pair<std::string, std::string>> wrong;
    // Each round logs in two fresh servers and arms one of them; it stops at
    // the first gateway armed at the wrong car park's server.
    for (int round = 0; round < 150 && wrong.empty(); ++round) {
        // Dropping and re-adding the servers makes every round log in afresh and arm again, so
        // every round sends new guards.
        CPESServerManager::Instance().Clear();
        m_pes.ClearRequests();
        AddServer("PES-1", 31);
        AddServer("PES-2", 32);
        Round();
        for (const auto& guard : Guards())
            if (!allowed.count({guard.parkingLotId, guard.gatewayId}))
                wrong.emplace_back(guard.parkingLotId, guard.gatewayId);
    }
    done = true;
    switching.join();
    // The streamed message, and with it wrong.front(), is only evaluated when the expectation
    // fails, that is, when wrong is not empty.
    EXPECT_TRUE(wrong.empty()) << "armed " << wrong.front().second << " at the server of " << wrong.front().first;
}

} // namespace
