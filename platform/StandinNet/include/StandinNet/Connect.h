#pragma once

#include "StandinNet/Export.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace StandinNet {

class CFrameConnection;

enum class EConnectStatus {
    Ok,
    Refused,    // nothing listens there
    TimedOut,   // no answer within the connect time-out
    Unresolved, // the host name does not resolve
    Error,      // anything else (bad arguments, unreachable network, ...)
    Aborted,    // ended by the abort it was given
};

struct SConnectResult {
    EConnectStatus status = EConnectStatus::Error;
    std::shared_ptr<CFrameConnection> connection; // set only when status is Ok
    std::string errorText;                         // empty when status is Ok

    explicit operator bool() const { return status == EConnectStatus::Ok; }
};

// Ends connects from another thread: once raised, a Connect given it that
// waits for its peer ends at once (Aborted), and so does every later one,
// until it is cleared. Any thread.
class STANDINNET_API CConnectAbort {
public:
    CConnectAbort();
    ~CConnectAbort();

    CConnectAbort(const CConnectAbort&) = delete;
    CConnectAbort& operator=(const CConnectAbort&) = delete;

    void Raise();
    void Clear();
    bool IsRaised() const { return m_raised.load(); }
    // Readable while raised (-1 when the system gave none: a raise then
    // reaches only the connects that start after it).
    int Descriptor() const { return m_fd; }

private:
    const int m_fd;
    std::atomic<bool> m_raised{false};
};

// Opens a frame connection to host:port. The host is a numeric address or a
// name resolved through the system resolver (the resolver's own wait is not
// covered by the time-out). Every address the name yields is tried in turn
// within one overall connect time-out, which must be positive. An abort,
// when given, can end the wait for the peer.
STANDINNET_API SConnectResult Connect(const std::string& host, std::uint16_t port, int connectTimeoutMs,
                                      const CConnectAbort* abort = nullptr);

STANDINNET_API const char* ConnectStatusText(EConnectStatus status);

} // namespace StandinNet
