// The session keep-alive against the test central server: failing
// heartbeats drop the session, and the next runs log in again.
#include "StatusTestSite.h"

#include "LogCapture.h"

#include "vuzi_interface.pb.h"

namespace {

using lwtest::StatusTestBase;
namespace pi = QUILLON_VUZI_INTERFACE;

// Builds a fault that makes the simulated server answer with the given error code.
sitesim::Fault Code(int code)
{
    sitesim::Fault fault = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    fault.errorCode = code;
    return fault;
}

// Reduces a notice to its type, progress and error, so a whole notice can be compared with one
// vector.
std::vector<int> Summary(const tessel::ICmsManagerObserver::Param& param)
{
    return {param.type, param.progress, param.error};
}

// Collects the messages of the named method in the order they were recorded. Requests without a
// message are skipped. The reference dynamic_cast throws std::bad_cast if a message has another
// type.
template <class Message>
std::vector<Message> MessagesOf(const std::vector<sitesim::RecordedRequest>& requests, const std::string& method)
{
    std::vector<Message> out;
    for (const auto& request : requests)
        if (request.method == method && request.message)
            out.push_back(dynamic_cast<const Message&>(*request.message));
    return out;
}

class KeepAliveTest : public StatusTestBase {};

TEST_F(KeepAliveTest, FiveFailedHeartbeatsInARowDropTheSessionAndTheNextRunLogsInAgain)
{
    ASSERT_TRUE(LogIn());
    // The session id from before the drop. The logout must carry it, and the new session must
    // differ from it.
    const std::string oldSession = Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().GetSessionId();
    const sitesim::Fault ok;
    // e, e, e, 0, e, e, e, e, e: the 0 resets the count, the ninth drops.
    s_server->SetFaultSequence("OnlineHeartbeat", {Code(10009), Code(10009), Code(10009), ok, Code(10009),
                                                   Code(10009), Code(10009), Code(10009), Code(10011)});
    // One heartbeat at start-up plus seven ticks gives eight heartbeats. At 31 s, each tick passes
    // the 30-second period once.
    StartStatus(); // the first heartbeat
    for (int run = 2; run <= 8; ++run)
        TickAfter(31);
    // After 3 failures, a success and 4 more failures, only four failures are in a row, so the
    // session is kept and no logout is sent.
    EXPECT_EQ(8u, Count("OnlineHeartbeat"));
    EXPECT_TRUE(m_spm->IsLogin());
    EXPECT_EQ(0u, Count("Logout"));

    // The ninth heartbeat is the fifth failure in a row, so the session is dropped and one logout
    // is sent.
    TickAfter(31); // the ninth
    EXPECT_EQ(9u, Count("OnlineHeartbeat"));
    EXPECT_FALSE(m_spm->IsLogin());
    const auto logouts = MessagesOf<pi::LogoutReq>(s_server->Requests(), "Logout");
    ASSERT_EQ(1u, logouts.size());
    EXPECT_EQ(oldSession, logouts[0].session_id());
    ASSERT_TRUE(m_cms.WaitForType(8));
    // The drop notice has type 8 and progress 100, and its error is the code of the last failure,
    // 10011, not the code of the earlier ones.
    EXPECT_EQ((std::vector<int>{8, 100, 10011}), Summary(m_cms.Params().back()));
    EXPECT_EQ(static_cast<int>(m_spm->GetID()), m_cms.Params().back().id);

    // The next run logs in as the current user instead of beating.
    m_cms.Clear();
    // With the session gone, the next run sends a log-in instead of a heartbeat, so the heartbeat
    // count stays at 9.
    TickAfter(31);
    EXPECT_EQ(9u, Count("OnlineHeartbeat"));
    const auto logins = MessagesOf<pi::LoginReq>(s_server->Requests(), "Login");
    ASSERT_EQ(1u, logins.size());
    EXPECT_EQ("admin", logins[0].name());
    ASSERT_TRUE(m_cms.WaitForType(3));
    EXPECT_EQ((std::vector<int>{3, 100, 0}), Summary(m_cms.Params().back()));
    EXPECT_TRUE(m_spm->IsLogin());
    const std::string newSession = Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().GetSessionId();
    // The new session must be known to the simulated site and stored for the current user; the
    // next beat then uses it.
    EXPECT_NE(oldSession, newSession);
    EXPECT_TRUE(s_server->Site().HasSession(newSession));
    ParkingLot::UserInfoStruct user;
    ASSERT_TRUE(ParkingLot::CUserManager::Instance().GetCurrentUser(user));
    EXPECT_EQ(newSession, user.sessionId);

    // Beating again with the new session.
    TickAfter(31);
    EXPECT_EQ(10u, Count("OnlineHeartbeat"));
    EXPECT_TRUE(m_spm->IsLogin());
}

TEST_F(KeepAliveTest, AFailedReLogInIsReportedAndTriedAgainOnTheNextRun)
{
    ASSERT_TRUE(LogIn());
    // Drops the session directly instead of through failed heartbeats, so the first run goes
    // straight to a log-in.
    Cms().OnSessionLost(m_spm->GetID(), 10009);
    ASSERT_TRUE(m_cms.WaitForType(8));
    m_cms.Clear();
    // Only the first log-in fails, with 10002. The retry then succeeds.
    s_server->SetFaultSequence("Login", {Code(10002)});

    // The start-up run tries the log-in once, reports notice 4 with the error, and sends no
    // heartbeat.
    StartStatus();
    EXPECT_EQ(0u, Count("OnlineHeartbeat"));
    EXPECT_EQ(1u, Count("Login"));
    ASSERT_TRUE(m_cms.WaitForType(4));
    EXPECT_EQ((std::vector<int>{4, 100, 10002}), Summary(m_cms.Params().back()));
    EXPECT_FALSE(m_spm->IsLogin());

    // Not before the period is over.
    TickAfter(30);
    EXPECT_EQ(1u, Count("Login"));
    TickAfter(1);
    EXPECT_EQ(2u, Count("Login"));
    ASSERT_TRUE(m_cms.WaitForType(3));
    EXPECT_TRUE(m_spm->IsLogin());
}

TEST_F(KeepAliveTest, WithoutACurrentUserTheRunLogsAndEnds)
{
    ASSERT_TRUE(LogIn());
    Cms().OnSessionLost(m_spm->GetID(), 10009);
    // Removes the current user, so the log-in has no one to log in as.
    ParkingLot::CUserManager::Instance().SetCurrentUser(0);
    lwtest::CRootLogCapture log;
    StartStatus();
    // The run only logs that no current user was found. It sends neither a log-in nor a heartbeat.
    EXPECT_TRUE(log.Contains("[CUserManager::GetCurrenUserInfo] fail, strUser == null"));
    EXPECT_EQ(0u, Count("Login"));
    EXPECT_EQ(0u, Count("OnlineHeartbeat"));
}

} // namespace
