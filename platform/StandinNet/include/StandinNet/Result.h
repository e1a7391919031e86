#pragma once

#include "StandinNet/Export.h"

namespace StandinNet {

// Outcome of a frame operation on a connection.
enum class EResult {
    Ok,
    Timeout,  // nothing complete within the time-out; the connection stays usable
    Closed,   // the peer or this side closed the connection
    Error,    // socket error or undecodable payload
    TooLarge, // a frame over the maximum size
};

STANDINNET_API const char* ResultText(EResult result);

} // namespace StandinNet
