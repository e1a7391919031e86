// The park-event-server connections against the simulated park event server.
#include <Linkmoor/ParkEventServerCommWrapper.h>

#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinProbe/StandinProbe.h>
#include <sitesim/pes/ParkEventServer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using linkmoor::CParkEventServerCommWrapper;
using linkmoor::PESGuardData;
using sitesim::CParkEventServer;

constexpr int kUser = 7;
const char* const kSession = "session-of-user-7";

// Polls the condition every 10 ms and gives up 10 seconds after the call. The condition is tested
// before the deadline on each pass, so one that holds at the start returns true at once. It is
// used wherever the server or the wrapper changes state on a thread of its own.
bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Builds guard data for a gateway of "lot-1". A true arm asks the server to arm that gateway and
// false to disarm it, and the server keeps armed gateways as (lot, gateway) pairs.
PESGuardData Gateway(const std::string& gatewayId, bool arm)
{
    PESGuardData data;
    data.strParkingLotId = "lot-1";
    data.strGatewayId = gatewayId;
    data.nMode = 0;
    data.bArm = arm;
    return data;
}

class ParkEventServerCommWrapperTest : public ::testing::Test {
protected:
    // Each test gets a freshly started server. The wrapper, however, is one shared instance, so
    // the tests log out the handles they obtain.
    void SetUp() override { ASSERT_TRUE(m_server.Start()); }

    // Logs in to this test's server with the accepted credentials. It returns a handle of at least
    // 1 on success or -1, and writes the error code into error.
    int Login(int& error)
    {
        return m_wrapper.LoginCommModule("127.0.0.1", m_server.Port(), kUser, kSession, error);
    }

    // The validator accepts only the pair ("7", kSession), because the user id arrives as a string
    // and is compared with std::to_string(kUser). Any other user or session is refused, which the
    // kPESErrorSession cases depend on.
    CParkEventServer m_server{[](const std::string& userId, const std::string& sessionId) {
        return userId == std::to_string(kUser) && sessionId == kSession;
    }};
    // A reference to the process-wide singleton, so every fixture and every test drives the same
    // wrapper object.
    CParkEventServerCommWrapper& m_wrapper = Plinth::CSingleton<CParkEventServerCommWrapper>::Instance();
};

TEST_F(ParkEventServerCommWrapperTest, LogsInArmsAndLogsOut)
{
    // Collects the records written while it lives; the loop at the end reads them through
    // StandinProbe::Entries.
    StandinProbe::ScopedProbe probe;
    // Starting at -1 rather than kPESErrorNone proves that Login writes the error on success too.
    int error = -1;
    const int handle = Login(error);
    ASSERT_GE(handle, 1);
    EXPECT_EQ(error, linkmoor::kPESErrorNone);
    EXPECT_TRUE(m_wrapper.IsCommModuleValid(handle));

    // Arming A, then B, then disarming A must leave exactly {("lot-1", "gate-B")} in the session's
    // armed set.
    EXPECT_TRUE(m_wrapper.Guard(handle, Gateway("gate-A", true)));
    EXPECT_TRUE(m_wrapper.Guard(handle, Gateway("gate-B", true)));
    EXPECT_TRUE(m_wrapper.Guard(handle, Gateway("gate-A", false)));
    std::vector<CParkEventServer::Session> sessions = m_server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].userId, kUser);
    const std::set<std::pair<std::string, std::string>> armed{{"lot-1", "gate-B"}};
    EXPECT_EQ(sessions[0].armedGateways, armed);

    EXPECT_TRUE(m_wrapper.LogoutCommModule(handle));
    // Once logged out, the handle is dead: Guard and a second logout both return false.
    EXPECT_FALSE(m_wrapper.IsCommModuleValid(handle));
    EXPECT_FALSE(m_wrapper.Guard(handle, Gateway("gate-A", true)));
    EXPECT_FALSE(m_wrapper.LogoutCommModule(handle));
    // The server removes the session on its own thread, hence the wait before reading its last
    // request.
    EXPECT_TRUE(WaitUntil([&] { return m_server.Sessions().empty(); }));
    EXPECT_EQ(m_server.Requests().back().kind, "logout");

    // The session id is a credential: it appears in no record.
    for (const std::string& entry : StandinProbe::Entries())
        EXPECT_EQ(entry.find(kSession), std::string::npos) << entry;
}

TEST_F(ParkEventServerCommWrapperTest, ArmingIsKeptPerConnection)
{
    int error = 0;
    // Two logins with the same credentials must give distinct handles, each with its own server
    // session.
    const int first = Login(error);
    const int second = Login(error);
    ASSERT_GE(first, 1);
    ASSERT_GE(second, 1);
    EXPECT_NE(first, second);
    EXPECT_TRUE(m_wrapper.Guard(first, Gateway("gate-A", true)));
    EXPECT_TRUE(m_wrapper.Guard(second, Gateway("gate-B", true)));

    const std::vector<CParkEventServer::Session> sessions = m_server.Sessions();
    // The indices assume Sessions() lists sessions in the order they logged in. Each session's
    // armed set holds only the gateway armed through its own handle.
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].armedGateways.count({"lot-1", "gate-A"}), 1u);
    EXPECT_EQ(sessions[0].armedGateways.count({"lot-1", "gate-B"}), 0u);
    EXPECT_EQ(sessions[1].armedGateways.count({"lot-1", "gate-B"}), 1u);
    EXPECT_EQ(sessions[1].armedGateways.count({"lot-1", "gate-A"}), 0u);

    EXPECT_TRUE(m_wrapper.LogoutCommModule(first));
    // Logging out the first handle leaves the second one valid.
    EXPECT_TRUE(m_wrapper.IsCommModuleValid(second));
    EXPECT_TRUE(m_wrapper.LogoutCommModule(second));
}

TEST_F(ParkEventServerCommWrapperTest, ArmingAnsweredFalseOnRequest)
{
    int error = 0;
    const int handle = Login(error);
    ASSERT_GE(handle, 1);
    // Makes the server answer arming requests negatively. Guard then returns false and nothing is
    // recorded as armed.
    m_server.SetGuardAnswer(false);
    EXPECT_FALSE(m_wrapper.Guard(handle, Gateway("gate-A", true)));
    EXPECT_TRUE(m_server.Sessions().at(0).armedGateways.empty());
    // A refused arming leaves the log-in standing.
    EXPECT_TRUE(m_wrapper.IsCommModuleValid(handle));
    // Restoring the answer lets the same handle arm normally again.
    m_server.SetGuardAnswer(true);
    EXPECT_TRUE(m_wrapper.Guard(handle, Gateway("gate-A", true)));
    EXPECT_TRUE(m_wrapper.LogoutCommModule(handle));
}

TEST_F(ParkEventServerCommWrapperTest, RefusedLogins)
{
    // A server started and stopped at once yields a port on which nothing listens, for the
    // "nothing listens" case; its null validator is never called.
    CParkEventServer stopped{nullptr};
    ASSERT_TRUE(stopped.Start());
    const std::uint16_t deadPort = stopped.Port();
    stopped.Stop();

    struct Case {
        const char* name;
        bool refuse;
        std::string address;
        bool deadServer;
        int user;
        std::string session;
        int expectedError;
    };
    // Each row departs from a valid login in one respect only (refusal flag, session, user,
    // address or port) and must give handle -1 with its own error code.
    const Case cases[] = {
        {"server refuses", true, "127.0.0.1", false, kUser, kSession, linkmoor::kPESErrorRefused},
        {"wrong session", false, "127.0.0.1", false, kUser, "session-of-someone", linkmoor::kPESErrorSession},
        {"session of another user", false, "127.0.0.1", false, kUser + 1, kSession, linkmoor::kPESErrorSession},
        {"empty session", false, "127.0.0.1", false, kUser, "", linkmoor::kPESErrorSession},
        {"nothing listens", false, "127.0.0.1", true, kUser, kSession, linkmoor::kPESErrorConnect},
        {"no address", false, "", false, kUser, kSession, linkmoor::kPESErrorParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on every row, so the refusal of the first row does not carry into the others.
        m_server.SetRefuseLogin(c.refuse);
        int error = 0;
        const int handle =
            m_wrapper.LoginCommModule(c.address, c.deadServer ? deadPort : m_server.Port(), c.user, c.session, error);
        EXPECT_EQ(handle, -1);
        EXPECT_EQ(error, c.expectedError);
    }
    // No refused login may leave a session behind on the server.
    EXPECT_TRUE(m_server.Sessions().empty());
}

TEST_F(ParkEventServerCommWrapperTest, DroppedConnectionInvalidatesTheHandle)
{
    int error = 0;
    const int handle = Login(error);
    ASSERT_GE(handle, 1);
    m_server.DropConnections();
    // The server closes the connection, and the wrapper only notices later, so this waits for the
    // handle to become invalid.
    ASSERT_TRUE(WaitUntil([&] { return !m_wrapper.IsCommModuleValid(handle); }));
    EXPECT_FALSE(m_wrapper.Guard(handle, Gateway("gate-A", true)));
    EXPECT_FALSE(m_wrapper.LogoutCommModule(handle));

    // Logging in again gives a fresh handle on a fresh connection.
    const int again = Login(error);
    ASSERT_GE(again, 1);
    // The new login must not reuse the dropped handle's number.
    EXPECT_NE(again, handle);
    EXPECT_TRUE(m_wrapper.Guard(again, Gateway("gate-A", true)));
    EXPECT_TRUE(m_wrapper.LogoutCommModule(again));
}

TEST_F(ParkEventServerCommWrapperTest, ServerThatNeverAnswersTimesOut)
{
    // Reads the login frame and never answers it, then waits for the client to close. The long
    // receives keep the connection open, so the login can only end as kPESErrorTimeout.
    StandinNet::CFrameServer silent([](const std::shared_ptr<StandinNet::CFrameConnection>& connection) {
        std::string frame;
        connection->ReceiveFrame(frame, 20000); // the log-in, never answered
        connection->ReceiveFrame(frame, 20000); // until the client gives up and closes
    });
    ASSERT_TRUE(silent.Start());
    int error = 0;
    EXPECT_EQ(m_wrapper.LoginCommModule("127.0.0.1", silent.Port(), kUser, kSession, error), -1);
    EXPECT_EQ(error, linkmoor::kPESErrorTimeout);
}

} // namespace
