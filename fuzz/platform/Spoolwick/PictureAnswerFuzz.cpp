// The picture-storage client against a storage server whose answers are the
// input: a byte stream of frames for the greeting and the picture request.
// A download either fails with a code or hands over a picture that fits.
#include "fuzz/support/LoopbackPeer.h"

#include <Spoolwick/Spoolwick.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

lwfuzz::CLoopbackPeer& Peer()
{
    static lwfuzz::CLoopbackPeer* peer = new lwfuzz::CLoopbackPeer;
    return *peer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Peer();
    return vs_init() == VS_OK ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Peer().SetAnswer(std::string(reinterpret_cast<const char*>(data), size));
    int handle = -1;
    if (vs_conn_pms("127.0.0.1", Peer().Port(), &handle) != VS_OK)
        return 0;
    char* picture = nullptr;
    unsigned int length = 0;
    const int result = vs_download_pic(handle, "/pictures/1.jpg", &picture, &length, 0, 0);
    if (result == VS_OK) {
        if (!picture || length == 0 || length > VS_MAX_PICTURE_SIZE)
            __builtin_trap();
        volatile char last = picture[length - 1]; // the whole buffer is readable
        (void)last;
    } else if (picture || length != 0) {
        __builtin_trap();
    }
    vs_free_buf(&picture);
    vs_disconn(handle);
    return 0;
}
