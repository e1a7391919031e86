#include "PesFrames.h"

#include <LinkmoorWire/parkevent.pb.h>

namespace linkmoor {
namespace details {

EServerFrame DecodeServerFrame(const std::string& payload, wire::PesFrame& frame)
{
    frame.Clear();
    if (!frame.ParseFromString(payload))
        return EServerFrame::Invalid;

    EServerFrame kind = EServerFrame::Invalid;
    switch (frame.body_case()) {
    case wire::PesFrame::kLoginReply:
        kind = EServerFrame::LoginReply;
        break;
    case wire::PesFrame::kAck:
        kind = EServerFrame::Ack;
        break;
    case wire::PesFrame::kVehicleReply:
        kind = EServerFrame::VehicleReply;
        break;
    case wire::PesFrame::kPassage:
    case wire::PesFrame::kSpaceCount:
    case wire::PesFrame::kSnapResult:
    case wire::PesFrame::kAlarm:
    case wire::PesFrame::kChangeNotice:
        kind = EServerFrame::Push;
        break;
    default: // empty, or a console request echoed back
        return EServerFrame::Invalid;
    }
    // An answer without the request's number, or a push with one, cannot be
    // told apart from a stray frame.
    if ((kind == EServerFrame::Push) != (frame.seq() == 0))
        return EServerFrame::Invalid;
    return kind;
}

} // namespace details
} // namespace linkmoor
