#pragma once

#include "StandinNet/Export.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace StandinNet {

class CFrameConnection;

// Accepts frame connections on 127.0.0.1 and runs the handler for each on a
// thread of its own; the connection is closed when the handler returns.
//
// Stop() closes the listener and every live connection, then waits for the
// handlers. It stays prompt as long as handlers return once their connection
// closes and wait through SleepFor() rather than a plain sleep. Stop() must
// not be called from a handler.
//
// Faults for tests: SetRefuseConnections() accepts and at once closes new
// connections; a handler delays an answer with SleepFor(); any holder of a
// connection drops it with CFrameConnection::Close().
class STANDINNET_API CFrameServer {
public:
    using Handler = std::function<void(const std::shared_ptr<CFrameConnection>& connection)>;

    explicit CFrameServer(Handler handler);
    ~CFrameServer();

    CFrameServer(const CFrameServer&) = delete;
    CFrameServer& operator=(const CFrameServer&) = delete;

    // Listens on 127.0.0.1:port; port 0 picks a free one (see Port()).
    // False, with LastErrorText(), when it cannot listen or already runs.
    bool Start(std::uint16_t port = 0);
    void Stop();
    bool IsRunning() const;
    std::uint16_t Port() const;

    // Connections over this many at once are accepted and closed at once.
    void SetMaxConnections(std::size_t maxConnections);
    std::size_t MaxConnections() const;
    // For connections accepted from now on.
    void SetMaxFrameSize(std::size_t maxFrameSize);
    // Connections whose handler still runs.
    std::size_t ConnectionCount() const;

    void SetRefuseConnections(bool refuse);
    bool RefusesConnections() const;

    // Sleeps up to timeoutMs; false as soon as the server is stopping.
    bool SleepFor(int timeoutMs);

    std::string LastErrorText() const;

private:
    struct SImpl;
    std::unique_ptr<SImpl> m_impl;
};

} // namespace StandinNet
