#include <VexaNetUtils/VexaNetUtils.h>

#include <StandinProbe/StandinProbe.h>

#include <curl/curl.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr long kDefaultConnectMs = 3000;
constexpr long kDefaultSendMs = 5000;
constexpr long kDefaultReceiveMs = 5000;
// The console takes a client handle of 500 for an unusable one.
constexpr int kReservedHandle = 500;

// A client keeps its settings only: every exchange gets an easy handle of its
// own. The HTTP library of Debian 12 reads freed memory when a handle that
// served an answer gets one whose first header line is folded, so a recorder
// could crash the console from its second answer on; a reset handle is not
// enough.
struct HttpClient {
    HttpClient() = default;
    ~HttpClient() { password.assign(password.size(), '\0'); }
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::mutex exchange; // one exchange at a time per client
    std::string user;
    std::string password;
    int authMode = VNU_HTTP_AUTHEN_DIGEST;
    long connectMs = kDefaultConnectMs;
    long sendMs = kDefaultSendMs;
    long receiveMs = kDefaultReceiveMs;
};

struct UtilsState {
    std::mutex lock;
    int initCount = 0;
    int nextHandle = 1;
    std::map<int, std::shared_ptr<HttpClient>> clients;
};

UtilsState& Utils()
{
    static UtilsState* s = new UtilsState; // outlives static destructors that clean up
    return *s;
}

thread_local unsigned int t_lastError = VNU_NOERROR;

VNU_BOOL Fail(unsigned int error)
{
    t_lastError = error;
    return VNU_FALSE;
}

VNU_BOOL Succeed()
{
    t_lastError = VNU_NOERROR;
    return VNU_TRUE;
}

void Record(const std::string& call)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("VexaNetUtils::" + call);
}

bool Injected(const char* function)
{
    return StandinProbe::FailureInjected(std::string("VexaNetUtils::") + function);
}

std::shared_ptr<HttpClient> FindClient(int handle, unsigned int& error)
{
    UtilsState& s = Utils();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0) {
        error = VNU_ERR_NOINIT;
        return nullptr;
    }
    const auto it = s.clients.find(handle);
    if (it == s.clients.end()) {
        error = VNU_ERR_HANDLE;
        return nullptr;
    }
    return it->second;
}

bool ReadPositiveInt(const void* value, unsigned int length, int& out)
{
    if (!value || length != sizeof(int))
        return false;
    std::memcpy(&out, value, sizeof(int));
    return out > 0;
}

// Where the body goes: the caller's buffer, never past its end. Each new
// response (an authentication round trip gives two) starts it afresh.
struct BodySink {
    char* buffer = nullptr;
    std::size_t capacity = 0;
    std::size_t length = 0;
    bool overflow = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    BodySink& sink = *static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    if (bytes > sink.capacity - sink.length) {
        sink.overflow = true;
        return 0; // makes curl abort the transfer
    }
    std::memcpy(sink.buffer + sink.length, data, bytes);
    sink.length += bytes;
    return bytes;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    const std::size_t bytes = size * count;
    if (bytes >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        BodySink& sink = *static_cast<BodySink*>(user);
        sink.length = 0;
        sink.overflow = false;
    }
    return bytes;
}

unsigned int ErrorOf(CURLcode code)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return VNU_ERR_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return VNU_ERR_CONNECT;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return VNU_ERR_PARAMETER;
    case CURLE_OUT_OF_MEMORY:
        return VNU_ERR_ALLOC;
    default:
        return VNU_ERR_NETWORK;
    }
}

} // namespace

VNU_BOOL VNU_Init(void)
{
    Record("VNU_Init()");
    if (Injected("VNU_Init"))
        return Fail(VNU_ERR_INIT_FAILED);
    UtilsState& s = Utils();
    std::lock_guard<std::mutex> guard(s.lock);
    // libcurl counts its own initialisations, so other users of it in the
    // process keep theirs.
    if (s.initCount == 0 && curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return Fail(VNU_ERR_INIT_FAILED);
    ++s.initCount;
    return Succeed();
}

VNU_BOOL VNU_Fini(void)
{
    Record("VNU_Fini()");
    if (Injected("VNU_Fini"))
        return Fail(VNU_ERR_NOINIT);
    std::map<int, std::shared_ptr<HttpClient>> left;
    {
        UtilsState& s = Utils();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.initCount == 0)
            return Fail(VNU_ERR_NOINIT);
        if (--s.initCount > 0)
            return Succeed();
        left.swap(s.clients);
    }
    // A client still in an exchange is freed when that exchange ends.
    left.clear();
    curl_global_cleanup();
    return Succeed();
}

int VNU_CreateHttpClient(void)
{
    Record("VNU_CreateHttpClient()");
    if (Injected("VNU_CreateHttpClient")) {
        Fail(VNU_ERR_ALLOC);
        return -1;
    }
    // Tests: the unusable handle the console must replace, as another
    // library's client could leave it behind. No client stands behind it.
    if (Injected("VNU_CreateHttpClient.reserved")) {
        Succeed();
        return kReservedHandle;
    }
    UtilsState& s = Utils();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0) {
        Fail(VNU_ERR_NOINIT);
        return -1;
    }
    int handle = s.nextHandle;
    // Handles are not reused while the library runs: a stale handle never
    // reaches another recorder's client.
    if (handle == kReservedHandle)
        ++handle;
    s.nextHandle = handle + 1;
    s.clients.emplace(handle, std::make_shared<HttpClient>());
    Succeed();
    return handle;
}

VNU_BOOL VNU_DestroyHttpClient(int nHandle)
{
    Record("VNU_DestroyHttpClient(" + std::to_string(nHandle) + ")");
    std::shared_ptr<HttpClient> client;
    {
        UtilsState& s = Utils();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.initCount == 0)
            return Fail(VNU_ERR_NOINIT);
        const auto it = s.clients.find(nHandle);
        if (it == s.clients.end())
            return Fail(VNU_ERR_HANDLE);
        client = std::move(it->second);
        s.clients.erase(it);
    }
    // Wait for an exchange in progress; the last reference frees the client.
    { std::lock_guard<std::mutex> wait(client->exchange); }
    return Succeed();
}

VNU_BOOL VNU_SetHttpParam(int nHandle, int nParam, const void* pValue, unsigned int dwValueLen, const void* pValue2,
                          unsigned int dwValue2Len)
{
    // The values stay out of the record: the user parameter carries credentials.
    Record("VNU_SetHttpParam(" + std::to_string(nHandle) + ", " + std::to_string(nParam) + ")");
    if (Injected("VNU_SetHttpParam"))
        return Fail(VNU_ERR_PARAMETER);
    if ((dwValueLen > 0 && !pValue) || (dwValue2Len > 0 && !pValue2))
        return Fail(VNU_ERR_PARAMETER);

    unsigned int error = VNU_NOERROR;
    const std::shared_ptr<HttpClient> client = FindClient(nHandle, error);
    if (!client)
        return Fail(error);
    std::lock_guard<std::mutex> guard(client->exchange);

    int number = 0;
    switch (nParam) {
    case ENUM_HTTP_USER: {
        std::string user(static_cast<const char*>(pValue), dwValueLen);
        std::string password(static_cast<const char*>(pValue2), dwValue2Len);
        if (user.find('\0') != std::string::npos || password.find('\0') != std::string::npos)
            return Fail(VNU_ERR_PARAMETER);
        client->user.swap(user);
        client->password.assign(client->password.size(), '\0');
        client->password.swap(password);
        return Succeed();
    }
    case ENUM_HTTP_AUTHEN_MODE:
        if (pValue || dwValueLen != 0 || !pValue2 || dwValue2Len != sizeof(int))
            return Fail(VNU_ERR_PARAMETER);
        std::memcpy(&number, pValue2, sizeof(int));
        if (number != VNU_HTTP_AUTHEN_NONE && number != VNU_HTTP_AUTHEN_BASIC && number != VNU_HTTP_AUTHEN_DIGEST)
            return Fail(VNU_ERR_PARAMETER);
        client->authMode = number;
        return Succeed();
    case ENUM_HTTP_CONNECT_TIMEOUT:
    case ENUM_HTTP_SEND_TIMEOUT:
    case ENUM_HTTP_RECV_TIMEOUT:
        // A time-out of 0 would mean "wait for ever": refused.
        if (pValue || dwValueLen != 0 || !ReadPositiveInt(pValue2, dwValue2Len, number))
            return Fail(VNU_ERR_PARAMETER);
        if (nParam == ENUM_HTTP_CONNECT_TIMEOUT)
            client->connectMs = number;
        else if (nParam == ENUM_HTTP_SEND_TIMEOUT)
            client->sendMs = number;
        else
            client->receiveMs = number;
        return Succeed();
    default:
        return Fail(VNU_ERR_PARAMETER);
    }
}

int VNU_ShortLinkExchange(int nHandle, VNU_HTTP_REQUEST* pRequest)
{
    Record("VNU_ShortLinkExchange(" + std::to_string(nHandle) + ")");
    if (Injected("VNU_ShortLinkExchange")) {
        Fail(VNU_ERR_NETWORK);
        return -1;
    }
    if (!pRequest || !pRequest->pUrl || pRequest->dwUrlLen == 0 || !pRequest->pRecvBuf ||
        pRequest->dwRecvBufSize == 0) {
        Fail(VNU_ERR_PARAMETER);
        return -1;
    }
    pRequest->dwRecvLen = 0;
    const std::string url(pRequest->pUrl, pRequest->dwUrlLen);
    if (url.find('\0') != std::string::npos) {
        Fail(VNU_ERR_PARAMETER);
        return -1;
    }

    unsigned int error = VNU_NOERROR;
    const std::shared_ptr<HttpClient> client = FindClient(nHandle, error);
    if (!client) {
        Fail(error);
        return -1;
    }
    std::lock_guard<std::mutex> guard(client->exchange);
    const std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) {
        Fail(VNU_ERR_ALLOC);
        return -1;
    }
    CURL* curl = handle.get();

    BodySink sink;
    sink.buffer = pRequest->pRecvBuf;
    sink.capacity = pRequest->dwRecvBufSize;

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, client->connectMs);
    // One bound on the whole exchange: connection, request and answer.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, client->connectMs + client->sendMs + client->receiveMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.capacity));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
    if (client->authMode != VNU_HTTP_AUTHEN_NONE && !client->user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, client->user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, client->password.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH,
                         client->authMode == VNU_HTTP_AUTHEN_BASIC ? CURLAUTH_BASIC : CURLAUTH_DIGEST);
    }

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The easy handle's copy of the password goes before the handle is freed.
    curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);

    if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        // A cut picture would pass for a whole one: nothing is delivered.
        Fail(VNU_ERR_BUFFER_TOO_SMALL);
        return -1;
    }
    if (code != CURLE_OK || status <= 0) {
        Fail(code == CURLE_OK ? VNU_ERR_NETWORK : ErrorOf(code));
        return -1;
    }
    pRequest->dwRecvLen = static_cast<unsigned int>(sink.length);
    Succeed();
    return static_cast<int>(status);
}

unsigned int VNU_GetLastError(void)
{
    return t_lastError;
}
