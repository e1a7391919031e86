// Frames as a park event server may send them.
#include "PesFrames.h"

#include <LinkmoorWire/parkevent.pb.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string payload(reinterpret_cast<const char*>(data), size);
    linkmoor::wire::PesFrame frame;
    const linkmoor::details::EServerFrame kind = linkmoor::details::DecodeServerFrame(payload, frame);
    if (kind == linkmoor::details::EServerFrame::Invalid)
        return 0;
    // What was accepted must survive a round trip unchanged in kind.
    std::string again;
    if (!frame.SerializeToString(&again))
        __builtin_trap();
    linkmoor::wire::PesFrame reread;
    if (linkmoor::details::DecodeServerFrame(again, reread) != kind)
        __builtin_trap();
    return 0;
}
