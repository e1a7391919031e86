#pragma once

// Reading the frames an event server sends, and writing the console's
// acknowledgements. Internal to the library.

#include <Linkmoor/EventServerRecords.h>

#include <string>

namespace linkmoor {
class AlarmCommListener;

namespace wire {
class EsFrame;
}

namespace details {

enum class EEsServerFrame {
    Invalid,   // not a frame a server sends
    OpenReply, // answers carry the request's seq (never 0)
    Ack,
    Push,      // pushes carry seq 0
};

// Parses one frame from a server and says what it is; `frame` holds it
// unless the answer is Invalid.
EEsServerFrame DecodeEsServerFrame(const std::string& payload, wire::EsFrame& frame);

// Calls the listener's callback of a push frame.
void DeliverEsPush(const wire::EsFrame& frame, AlarmCommListener& listener);

void ToFrame(const EsNormalAlarmConfirmParam& param, wire::EsFrame& frame);
void ToFrame(const EsSmartAlarmConfirmParam& param, wire::EsFrame& frame);

} // namespace details
} // namespace linkmoor
