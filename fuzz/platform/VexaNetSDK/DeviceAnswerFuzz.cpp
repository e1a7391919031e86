// What devices and resolve servers answer the device SDK: each frame is
// decoded as every answer kind; whatever decodes must fit the record the
// SDK hands its callers.
#include "DeviceAnswer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string payload(reinterpret_cast<const char*>(data), size);

    std::string nonce;
    if (vexanet_detail::DecodeGreeting(payload, nonce) == VNS_NOERROR && (nonce.size() < 8 || nonce.size() > 64))
        std::abort();

    VNS_DEVICE_INFO info;
    std::memset(&info, 0xA5, sizeof info);
    const VNS_DEVICE_INFO untouched = info;
    if (vexanet_detail::DecodeLoginAnswer(payload, info) != VNS_NOERROR && std::memcmp(&info, &untouched, sizeof info) != 0)
        std::abort(); // a refused answer must leave the record alone

    vexanet_detail::DecodeLogoutAnswer(payload);

    auto state = std::make_unique<VNS_WORKSTATE>();
    std::memset(state.get(), 0xA5, sizeof *state);
    const unsigned byte = reinterpret_cast<const unsigned char*>(state.get())[100];
    if (vexanet_detail::DecodeWorkStateAnswer(payload, 9, *state) != VNS_NOERROR &&
        reinterpret_cast<const unsigned char*>(state.get())[100] != byte)
        std::abort(); // a refused answer must leave the record alone

    char address[VNS_RESOLVE_ADDRESS_LEN];
    unsigned port = 0;
    if (vexanet_detail::DecodeResolveAnswer(payload, address, port) == VNS_NOERROR) {
        if (strnlen(address, sizeof address) >= sizeof address || port == 0 || port > 0xFFFF)
            std::abort();
    }
    return 0;
}
