#pragma once

#include "StandinNet/Export.h"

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
};

struct SConnectResult {
    EConnectStatus status = EConnectStatus::Error;
    std::shared_ptr<CFrameConnection> connection; // set only when status is Ok
    std::string errorText;                         // empty when status is Ok

    explicit operator bool() const { return status == EConnectStatus::Ok; }
};

// Opens a frame connection to host:port. The host is a numeric address or a
// name resolved through the system resolver (the resolver's own wait is not
// covered by the time-out). Every address the name yields is tried in turn
// within one overall connect time-out, which must be positive.
STANDINNET_API SConnectResult Connect(const std::string& host, std::uint16_t port, int connectTimeoutMs);

STANDINNET_API const char* ConnectStatusText(EConnectStatus status);

} // namespace StandinNet
