#pragma once

// Reading the frames a park event server sends. Internal to the library.

#include <string>

namespace linkmoor {
namespace wire {
class PesFrame;
}

namespace details {

enum class EServerFrame {
    Invalid,      // not a frame a server sends
    LoginReply,   // answers carry the request's seq (never 0)
    Ack,
    VehicleReply,
    Push,         // pushes carry seq 0
};

// Parses one frame from a server and says what it is; `frame` holds it
// unless the answer is Invalid.
EServerFrame DecodeServerFrame(const std::string& payload, wire::PesFrame& frame);

} // namespace details
} // namespace linkmoor
