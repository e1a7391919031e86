// The central server's answer as the HTTP library parses it: status line,
// header lines (folded ones too), body, chunks and continues, into the
// transport's reply. A peer on 127.0.0.1 answers each post with the input.
// The reply never holds more than the peer sent.
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "fuzz/support/LoopbackPeer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

lwfuzz::CLoopbackPeer& Peer()
{
    static lwfuzz::CLoopbackPeer* peer = new lwfuzz::CLoopbackPeer;
    return *peer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    rpc_protobuf::HttpGlobalInit();
    Peer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string answer(reinterpret_cast<const char*>(data), size);
    Peer().SetAnswer(answer);
    const std::string url =
        "http://127.0.0.1:" + std::to_string(Peer().Port()) + "/vuzi/Service4ClientServlet/Service";
    const std::string body = "request";
    std::string reply = "kept";
    int status = -1;
    rpc_protobuf::HttpPostBinaryData(url, {"SessionID:s-1", "Method:Fuzz"}, body.data(), body.size(), reply, status,
                                     500);
    if (reply.compare(0, 4, "kept") != 0 || reply.size() - 4 > answer.size())
        __builtin_trap();
    return 0;
}
