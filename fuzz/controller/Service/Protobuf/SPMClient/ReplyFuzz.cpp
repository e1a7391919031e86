// Replies to GetCamerasByPage as the channel reads them. The first byte
// chooses the form: odd, the rest is the raw reply as it came; even, the rest
// is a response body that gets enciphered and wrapped in "HTTP/1.1 200 OK",
// so that inputs reach the message parser past the cipher.
#include "controller/Service/Protobuf/SPMClient/SPMRpcChannel.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"

#include "vuzi_interface.pb.h"

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    log4cxx::BasicConfigurator::configure();
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string reply;
    if (data[0] & 1) {
        reply = input;
    } else {
        std::string body;
        if (CSymmetricCipher().Encrypt(input, body) != 0)
            return 0;
        reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    QUILLON_VUZI_INTERFACE::GetCameraRsp response;
    if (rpc_protobuf::CSPMRpcChannel::ReadReply(reply, "GetCamerasByPage", response)) {
        // A reply that was taken is a complete response.
        if (!response.IsInitialized())
            __builtin_trap();
    }
    return 0;
}
