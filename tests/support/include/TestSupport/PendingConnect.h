#pragma once

#include <cstdint>

namespace lwtest {

// True while some socket of this machine waits for 127.0.0.1:port to answer
// its connect (the kernel's table of TCP sockets, state SYN-SENT).
bool ConnectingTo(std::uint16_t port);

} // namespace lwtest
