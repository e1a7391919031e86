// The HTTP transport's reply assembly, fed pieces the way the HTTP library
// hands them over. The first byte sets the size limit; then each piece is a
// kind byte (odd: a header line, even: body bytes), a length byte and that
// many bytes. Whatever comes, the bytes before the transfer stay, the
// transfer never passes the limit, and a status line starts it again.
#include "controller/Service/Protobuf/SPMClient/HttpReplySink.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t limit = 16u * data[0];
    const std::string before = "earlier";
    std::string target = before;
    rpc_protobuf::CHttpReplySink sink(target, limit);
    std::size_t at = 1;
    while (at + 2 <= size) {
        const bool header = data[at] & 1;
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const char* piece = reinterpret_cast<const char*>(data) + at + 2;
        at += 2 + length;
        const std::size_t had = sink.Size();
        const bool restart = header && length >= 5 && std::memcmp(piece, "HTTP/", 5) == 0;
        const bool taken = header ? sink.AppendHeader(piece, length) : sink.AppendBody(piece, length);
        if (sink.Size() > limit || target.compare(0, before.size(), before) != 0)
            __builtin_trap();
        if (taken && restart && target.compare(before.size(), std::string::npos, piece, length) != 0)
            __builtin_trap();
        if (taken && !restart && sink.Size() != had + length)
            __builtin_trap();
        if (!taken)
            break; // the transfer stops here
    }
    return 0;
}
