// What a device answers a capability request: the first two bytes choose the
// caller's buffer size, the rest is the frame. A document is written only
// with its terminator inside the buffer; otherwise the buffer is untouched.
#include "DeviceAnswer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned bufferSize = 1u + (static_cast<unsigned>(data[0]) << 8 | data[1]);
    const std::string payload(reinterpret_cast<const char*>(data + 2), size - 2);

    std::vector<char> buffer(bufferSize + 16, '\x5A');
    const unsigned result = vexanet_detail::DecodeAbilityAnswer(payload, 7, buffer.data(), bufferSize);
    for (std::size_t i = bufferSize; i < buffer.size(); ++i) {
        if (buffer[i] != '\x5A')
            std::abort(); // written past the buffer
    }
    if (result == VNS_NOERROR) {
        if (std::memchr(buffer.data(), '\0', bufferSize) == nullptr)
            std::abort(); // no terminator
    } else {
        for (unsigned i = 0; i < bufferSize; ++i) {
            if (buffer[i] != '\x5A')
                std::abort(); // a failed answer must leave the buffer alone
        }
    }
    return 0;
}
