// The simulated park event server, spoken to frame by frame.
#include <sitesim/pes/ParkEventServer.h>

#include <LinkmoorWire/parkevent.pb.h>
#include <StandinNet/Connect.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>

#include <gtest/gtest.h>

namespace {

using linkmoor::wire::PesFrame;
using StandinNet::EResult;

// Unlike the console fixture, SetUp only connects. The log-in is part of the test, and this server
// accepts only user "3" with session "live".
class ParkEventServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start());
        StandinNet::SConnectResult connected = StandinNet::Connect("127.0.0.1", m_server.Port(), 3000);
        ASSERT_TRUE(connected);
        m_link = connected.connection;
    }

    // Sends `frame` with `seq` and returns the answer (empty frame when none).
    PesFrame Exchange(PesFrame frame, std::uint32_t seq)
    {
        frame.set_seq(seq);
        EXPECT_EQ(StandinNet::SendMessage(*m_link, frame), EResult::Ok);
        PesFrame answer;
        // A timeout or error leaves answer empty, so ack().ok() would read false. The sequence
        // check that follows tells a real refusal apart from no reply at all.
        EXPECT_EQ(StandinNet::ReceiveMessage(*m_link, answer, 5000), EResult::Ok);
        // Every frame the console sends, refusals included, is answered under its own sequence.
        EXPECT_EQ(answer.seq(), seq);
        return answer;
    }

    // Arms or disarms lot-1's gate-A, depending on arm.
    static PesFrame Guard(bool arm)
    {
        PesFrame frame;
        frame.mutable_guard()->set_parking_lot_id("lot-1");
        frame.mutable_guard()->set_gateway_id("gate-A");
        frame.mutable_guard()->set_arm(arm);
        return frame;
    }

    sitesim::CParkEventServer m_server{[](const std::string& userId, const std::string& sessionId) {
        // Only this exact pair passes, so the log-in has to set both fields. The numeric user id 3
        // in the frame is compared here as the text "3".
        return userId == "3" && sessionId == "live";
    }};
    std::shared_ptr<StandinNet::CFrameConnection> m_link;
};

TEST_F(ParkEventServerTest, NothingButALogInBeforeTheLogIn)
{
    // Before the log-in, both a guard and a logout are refused with ok false, and no session is
    // created.
    EXPECT_FALSE(Exchange(Guard(true), 1).ack().ok());
    PesFrame logout;
    logout.mutable_logout();
    EXPECT_FALSE(Exchange(logout, 2).ack().ok());
    EXPECT_TRUE(m_server.Sessions().empty());

    PesFrame login;
    login.mutable_login()->set_user_id(3);
    login.mutable_login()->set_session_id("live");
    // The accepted log-in creates the session, and a second log-in on the same connection is
    // refused.
    EXPECT_EQ(Exchange(login, 3).login_reply().result(), linkmoor::wire::LoginReply::ACCEPTED);
    // One log-in per connection.
    EXPECT_EQ(Exchange(login, 4).login_reply().result(), linkmoor::wire::LoginReply::REFUSED);
    // Now logged in, the guard is accepted and the session records one armed gateway.
    EXPECT_TRUE(Exchange(Guard(true), 5).ack().ok());
    ASSERT_EQ(m_server.Sessions().size(), 1u);
    EXPECT_EQ(m_server.Sessions()[0].armedGateways.size(), 1u);

    // The console's other requests are acknowledged once logged in.
    PesFrame barrier;
    // Only the command is set. The request is still acknowledged and logged under the kind
    // "barrier_control".
    barrier.mutable_barrier_control()->set_command(1);
    EXPECT_TRUE(Exchange(barrier, 6).ack().ok());
    EXPECT_EQ(m_server.Requests().back().kind, "barrier_control");
}

TEST_F(ParkEventServerTest, AFrameNoConsoleSendsEndsTheConnection)
{
    PesFrame push;
    // A space count only ever travels from server to console. Receiving one, the server closes the
    // connection instead of replying.
    push.mutable_space_count()->set_total(10);
    push.set_seq(1);
    ASSERT_EQ(StandinNet::SendMessage(*m_link, push), EResult::Ok);
    std::string payload;
    // Reading a raw frame shows the close as Closed instead of failing to parse a message.
    EXPECT_EQ(m_link->ReceiveFrame(payload, 5000), EResult::Closed);
}

} // namespace
