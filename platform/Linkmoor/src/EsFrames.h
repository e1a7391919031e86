#pragma once

// Reading the frames an event server sends, and writing the console's
// acknowledgements. Internal to the library.

#include <Linkmoor/EventServerRecords.h>

#include <string>
#include <vector>

namespace linkmoor {
class AlarmCommListener;
class LPRCommListener;

namespace wire {
class EsFrame;
}

namespace details {

enum class EEsServerFrame {
    Invalid,   // not a frame a server sends
    OpenReply, // answers carry the request's seq (never 0)
    Ack,       // acknowledgements and subscription replies
    Push,      // pushes carry seq 0
};

// Parses one frame from a server and says what it is; `frame` holds it
// unless the answer is Invalid.
EEsServerFrame DecodeEsServerFrame(const std::string& payload, wire::EsFrame& frame);

// The module type whose pushes the frame carries; 0 for none.
int PushModuleOf(const wire::EsFrame& frame);

// Call the listener's callback of a push frame of its module.
void DeliverEsPush(const wire::EsFrame& frame, AlarmCommListener& listener);
void DeliverLprPush(const wire::EsFrame& frame, LPRCommListener& listener);

// The plate subscription request.
void ToSubscribeFrame(const std::vector<std::string>& keys, bool subscribe, wire::EsFrame& frame);

void ToFrame(const EsNormalAlarmConfirmParam& param, wire::EsFrame& frame);
void ToFrame(const EsSmartAlarmConfirmParam& param, wire::EsFrame& frame);

} // namespace details
} // namespace linkmoor
