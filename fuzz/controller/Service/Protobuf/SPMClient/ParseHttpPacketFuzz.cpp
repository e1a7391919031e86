// Raw HTTP messages as they come off the wire.
#include "controller/Service/Protobuf/SPMClient/PublicTool.h"

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every parse logs its first line; keep the runs quiet and fast.
    log4cxx::BasicConfigurator::configure();
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string packet(reinterpret_cast<const char*>(data), size);
    std::string first, second, body, rest;
    rpc_protobuf::CPublicTool::HeaderMap headers;
    int headLength = 0;
    const int result =
        rpc_protobuf::CPublicTool::Instance().ParseHttpPacket(packet, first, second, headers, body, &headLength, &rest);
    if (result == 0) {
        // Body and rest are cut from the bytes after the head.
        if (body.size() + rest.size() > packet.size() || headLength < 0 ||
            static_cast<std::size_t>(headLength) > packet.size())
            __builtin_trap();
    }
    return 0;
}
