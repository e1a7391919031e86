#pragma once

// Handing a park event server's pushes to a listener. Internal to the library.

namespace linkmoor {
class PESCommListener;
namespace wire {
class PesFrame;
}

namespace details {

// Converts the push in `frame` into the listener's records and calls the
// matching callback; frames that are not pushes call nothing.
void DeliverPush(const wire::PesFrame& frame, int handle, PESCommListener& listener);

} // namespace details
} // namespace linkmoor
