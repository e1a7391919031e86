#pragma once

// Raw loopback sockets for the far side of a test, where the test needs
// bytes that the frame classes would never send, or a peer that never reads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace StandinNet {
class CFrameConnection;
class CFrameServer;
} // namespace StandinNet

namespace StandinNetTest {

class CRawListener {
public:
    explicit CRawListener(int backlog = 16);
    ~CRawListener();
    std::uint16_t Port() const { return m_port; }
    // -1 when nobody connected within the time-out.
    int Accept(int timeoutMs);

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

// Writes all bytes to a raw socket; false on failure.
bool WriteAll(int fd, const std::string& bytes);
// True when the peer closed the socket within the time-out (stray bytes are skipped).
bool SeesEof(int fd, int timeoutMs);
// A port nothing listens on (was free a moment ago).
std::uint16_t ClosedPort();
// Polls the condition until it holds or the time-out passes.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// The frame tests' common wait, peer and connects.
constexpr int kWaitMs = 5000;
// Sends every frame it receives straight back.
void Echo(const std::shared_ptr<StandinNet::CFrameConnection>& connection);
std::shared_ptr<StandinNet::CFrameConnection> ConnectTo(std::uint16_t port);
std::shared_ptr<StandinNet::CFrameConnection> ConnectTo(const StandinNet::CFrameServer& server);

} // namespace StandinNetTest
