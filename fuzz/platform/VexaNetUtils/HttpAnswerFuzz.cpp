// The recorder's HTTP picture client against a recorder whose answer is the
// input (status line, header lines, body; a digest challenge may make the
// client ask twice, and gets the same answer). The first byte picks the
// authentication mode and the receive buffer's size. Folded header lines
// (starting with a space or tab) are fed too: the client takes a fresh easy
// handle per exchange, around a bug of Debian 12's HTTP library with them. The
// body lands in the buffer or the exchange fails; never past the buffer's end.
#include "fuzz/support/LoopbackPeer.h"

#include <VexaNetUtils/VexaNetUtils.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

lwfuzz::CLoopbackPeer& Peer()
{
    static lwfuzz::CLoopbackPeer* peer = new lwfuzz::CLoopbackPeer;
    return *peer;
}

int g_client = -1;

void SetInt(int param, int value)
{
    VNU_SetHttpParam(g_client, param, nullptr, 0, &value, sizeof(value));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Peer();
    if (!VNU_Init())
        return 1;
    g_client = VNU_CreateHttpClient();
    const char user[] = "admin";
    const char password[] = "Fuzz-Pass-1";
    VNU_SetHttpParam(g_client, ENUM_HTTP_USER, user, sizeof(user) - 1, password, sizeof(password) - 1);
    SetInt(ENUM_HTTP_CONNECT_TIMEOUT, 500);
    SetInt(ENUM_HTTP_SEND_TIMEOUT, 500);
    SetInt(ENUM_HTTP_RECV_TIMEOUT, 500);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    SetInt(ENUM_HTTP_AUTHEN_MODE, data[0] % 3);
    const std::size_t capacity = 1 + (data[0] >> 2) * 8u;
    Peer().SetAnswer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    const std::string url = "http://127.0.0.1:" + std::to_string(Peer().Port()) + "/picture/1.jpg";
    // Exactly the announced size, so the sanitizer sees any write past it.
    std::unique_ptr<char[]> buffer(new char[capacity]);
    VNU_HTTP_REQUEST request;
    std::memset(&request, 0, sizeof(request));
    request.pUrl = url.c_str();
    request.dwUrlLen = static_cast<unsigned int>(url.size());
    request.pRecvBuf = buffer.get();
    request.dwRecvBufSize = static_cast<unsigned int>(capacity);
    const int status = VNU_ShortLinkExchange(g_client, &request);
    if (status == -1 ? request.dwRecvLen != 0 : request.dwRecvLen > capacity)
        __builtin_trap();
    return 0;
}
