// Picture texts and log-in fields arrive Base64-encoded from peers.
#include <Plinth/Encrypt.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string in(reinterpret_cast<const char*>(data), size);
    std::string out;
    if (Plinth::Encrypt::Base64Decode_8Bit(in, out)) {
        // Whatever decodes must encode back to a text that decodes the same.
        std::string again;
        if (!Plinth::Encrypt::Base64Decode_8Bit(Plinth::Encrypt::Base64Encode_8Bit(out), again) || again != out)
            std::abort();
    }
    return 0;
}
