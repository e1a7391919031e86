#include "StandinNet/Connect.h"
#include "StandinNet/FrameConnection.h"

#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using namespace StandinNet;
using StandinNetTest::CRawListener;

TEST(Connect, OutcomesAreTold)
{
    CRawListener listener;
    const std::uint16_t closedPort = StandinNetTest::ClosedPort();
    ASSERT_NE(closedPort, 0);

    const struct {
        const char* host;
        std::uint16_t port;
        int timeoutMs;
        EConnectStatus expected;
    } cases[] = {
        {"127.0.0.1", listener.Port(), 5000, EConnectStatus::Ok},
        {"localhost", listener.Port(), 5000, EConnectStatus::Ok},
        // Refusal must come from the peer, not from waiting out the time-out.
        {"127.0.0.1", closedPort, 60000, EConnectStatus::Refused},
        // Not a valid host name: the resolver turns it down without asking DNS.
        {"no such host", listener.Port(), 5000, EConnectStatus::Unresolved},
        {"", listener.Port(), 5000, EConnectStatus::Unresolved},
        {"127.0.0.1", 0, 5000, EConnectStatus::Error},
        {"127.0.0.1", listener.Port(), 0, EConnectStatus::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.host << "':" << c.port << " within " << c.timeoutMs << " ms");
        const SConnectResult result = Connect(c.host, c.port, c.timeoutMs);
        EXPECT_EQ(result.status, c.expected) << result.errorText;
        EXPECT_EQ(static_cast<bool>(result.connection), c.expected == EConnectStatus::Ok);
        EXPECT_EQ(result.errorText.empty(), c.expected == EConnectStatus::Ok);
        if (result.connection)
            EXPECT_TRUE(result.connection->IsOpen());
    }
}

TEST(Connect, TimesOutAgainstAListenerWhoseBacklogIsFull)
{
    // Nobody accepts; once the accept queue is full, further handshakes get
    // no answer, so the connect time-out is what ends the attempt.
    CRawListener listener(0);
    std::vector<std::shared_ptr<CFrameConnection>> queued;
    SConnectResult result;
    for (int i = 0; i < 16; ++i) {
        result = Connect("127.0.0.1", listener.Port(), 300);
        if (result.status != EConnectStatus::Ok)
            break;
        queued.push_back(result.connection);
    }
    EXPECT_EQ(result.status, EConnectStatus::TimedOut) << result.errorText;
    EXPECT_FALSE(result.connection);
    EXPECT_FALSE(queued.empty());
}
