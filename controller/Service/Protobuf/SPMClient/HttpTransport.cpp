/*
 * Posts a binary body to a URL through libcurl's easy interface and gathers the reply through a
 * CHttpReplySink. HttpPostBinaryData builds the header list and refuses the post early when a quit
 * is on and the server was found gone. It then runs one blocking transfer whose callbacks feed the
 * body from a BodyCursor, append head and body to the sink, and poll CheckQuit. The quit state
 * (g_quitAt, g_quitGraceMs, the gone servers) is shared by every thread: HttpBeginQuit starts it,
 * HttpEndQuit clears it, and each transfer reads it.
 */
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"

#include "controller/Service/Protobuf/SPMClient/HttpReplySink.h"

#include <Plinth/Log.h>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <set>

namespace rpc_protobuf {

namespace {

const char* const kContentTypeLine = "Content-Type:application/octet-stream;charset=utf-8";

std::size_t AppendReply(char* data, std::size_t size, std::size_t count, void* userdata)
{
    auto* sink = static_cast<CHttpReplySink*>(userdata);
    const std::size_t bytes = size * count;
    // A reply past kHttpMaxReplyBytes returns 0 here, so curl_easy_perform fails with a write
    // error and the channel discards the partial reply.
    return sink && sink->AppendBody(data, bytes) ? bytes : 0; // 0 aborts the transfer
}

std::size_t AppendHeader(char* data, std::size_t size, std::size_t count, void* userdata)
{
    auto* sink = static_cast<CHttpReplySink*>(userdata);
    const std::size_t bytes = size * count;
    // libcurl passes each head line separately, status line included, so the sink sees "HTTP/" at
    // the start of every new response.
    return sink && sink->AppendHeader(data, bytes) ? bytes : 0;
}

// ReadBody's place in the caller's body: `sent` grows from 0 to `length`. The bytes remain the
// caller's and must outlive curl_easy_perform.
struct BodyCursor {
    const char* data = nullptr;
    std::size_t length = 0;
    std::size_t sent = 0;
};

std::size_t ReadBody(char* buffer, std::size_t size, std::size_t count, void* userdata)
{
    auto* cursor = static_cast<BodyCursor*>(userdata);
    const std::size_t wanted = size * count;
    // Returning 0 tells libcurl the body is complete; with an empty body the first call already
    // ends it.
    if (!cursor || wanted == 0 || cursor->sent >= cursor->length)
        return 0;
    // Example: a 100000-byte body read into a 65536-byte buffer goes out as 65536, then 34464,
    // then 0 bytes.
    const std::size_t bytes = std::min(wanted, cursor->length - cursor->sent);
    std::memcpy(buffer, cursor->data + cursor->sent, bytes);
    cursor->sent += bytes;
    return bytes;
}

// libcurl drops a custom header with nothing after the colon; "name;" is its
// way of sending "name:" with an empty value.
bool ToCurlHeader(const std::string& line, std::string& out)
{
    // A CR or LF would split the line into further header lines, so it is refused and the whole
    // post fails with CURLE_BAD_FUNCTION_ARGUMENT.
    if (line.find_first_of("\r\n") != std::string::npos)
        return false;
    out = line;
    const std::size_t colon = line.find(':');
    // Example: "brnSessionID:" and "brnSessionID:  " both become "brnSessionID;". "brnClient:3",
    // and any line without a colon, go unchanged.
    if (colon != std::string::npos && line.find_first_not_of(" \t", colon + 1) == std::string::npos)
        out = line.substr(0, colon) + ";";
    return true;
}

using Clock = std::chrono::steady_clock;

// g_quitAt holds kNoQuit while no quit is on; a quit's start is stored as a tick count so it fits
// a plain atomic integer.
constexpr std::int64_t kNoQuit = std::numeric_limits<std::int64_t>::max();
// When the quit began (the clock's ticks) and the grace it gives.
std::atomic<std::int64_t> g_quitAt{kNoQuit};
std::atomic<long> g_quitGraceMs{kHttpQuitGraceMs};

// Serialises the quit's beginning and end and the servers it found gone.
std::mutex& QuitMutex()
{
    // Allocated once and never destroyed, so it stays usable by a transfer still running while
    // statics are destroyed at exit.
    static auto* mutex = new std::mutex;
    return *mutex;
}

// The servers (their URLs) that left a transfer unanswered for the quit's
// whole grace; under QuitMutex.
std::set<std::string>& GoneServers()
{
    // Never destroyed either, for the same reason as the mutex.
    static auto* gone = new std::set<std::string>;
    return *gone;
}

bool GoneAtQuit(const std::string& url)
{
    std::lock_guard<std::mutex> guard(QuitMutex());
    // Both tests run under the mutex, so the answer agrees with HttpEndQuit, which clears the quit
    // and the set together.
    return g_quitAt.load() != kNoQuit && GoneServers().count(url) != 0;
}

struct Transfer {
    // CheckQuit measures the grace from this moment for a transfer that began after the quit.
    Clock::time_point start = Clock::now();
    bool endedByQuit = false;
};

// libcurl's look at a transfer while it runs: non-zero aborts it.
int CheckQuit(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(userdata);
    const std::int64_t quitAt = g_quitAt.load();
    if (quitAt == kNoQuit)
        return 0;
    // The grace runs from the later of the quit's start and the transfer's start. Example: quit at
    // T with 3000 ms grace; a transfer begun at T-10 s is aborted at about T+3 s, and one begun at
    // T+1 s at about T+4 s.
    const Clock::time_point from = std::max(transfer->start, Clock::time_point(Clock::duration(quitAt)));
    if (Clock::now() < from + std::chrono::milliseconds(g_quitGraceMs.load()))
        return 0;
    // Marks the abort as the quit's, so HttpPostBinaryData records the server as gone only for
    // transfers the quit ended, not for time-outs or other failures.
    transfer->endedByQuit = true;
    return 1;
}

struct EasyFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

void HttpGlobalInit()
{
    // call_once makes concurrent first callers wait until the single curl_global_init has
    // returned.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

int HttpPostBinaryData(const std::string& url, std::vector<std::string> headers, const char* body, std::size_t length,
                       std::string& reply, int& httpCode, long timeoutMs)
{
    HttpGlobalInit();
    // The content-type line heads the list. A null list here fails the post like a bad header
    // line.
    std::unique_ptr<curl_slist, ListFree> list(curl_slist_append(nullptr, kContentTypeLine));
    bool headersOk = static_cast<bool>(list);
    for (const std::string& line : headers) {
        std::string curlLine;
        if (!headersOk || !ToCurlHeader(line, curlLine)) {
            headersOk = false;
            break;
        }
        // On failure curl_slist_append returns null and leaves the old list untouched, still owned
        // by `list`.
        curl_slist* grown = curl_slist_append(list.get(), curlLine.c_str());
        if (!grown) {
            headersOk = false;
            break;
        }
        // `grown` can be the very pointer `list` holds, and reset would then free the list it
        // keeps. Releasing first hands the list over without freeing it.
        list.release();
        list.reset(grown);
    }
    if (!headersOk) {
        PLINTH_LOG_ERROR("HTTPERROR", "Error Code is %d\r\n", static_cast<int>(CURLE_BAD_FUNCTION_ARGUMENT));
        return CURLE_BAD_FUNCTION_ARGUMENT;
    }

    // A server found gone during this quit is not contacted again. The caller gets the same code
    // as for an aborted transfer.
    if (GoneAtQuit(url)) {
        PLINTH_LOG_WARN("HTTPERROR", "The quit skipped a transfer to %s: it left one unanswered for %ld ms.",
                        url.c_str(), g_quitGraceMs.load());
        return CURLE_ABORTED_BY_CALLBACK;
    }
    // Declared after the header list: the handle goes first.
    std::unique_ptr<CURL, EasyFree> handle(curl_easy_init());
    if (!handle)
        return CURLE_FAILED_INIT;

    CHttpReplySink sink(reply, kHttpMaxReplyBytes);
    Transfer transfer;
    BodyCursor cursor;
    cursor.data = body;
    // A null body posts nothing, whatever `length` says.
    cursor.length = body ? length : 0;

    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Time-outs by signal are unsafe with several threads posting at once.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &AppendReply);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &AppendHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &ReadBody);
    curl_easy_setopt(h, CURLOPT_READDATA, &cursor);
    // Giving the size up front makes libcurl send a Content-Length line instead of chunked
    // encoding.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(cursor.length));
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckQuit);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    // Without this, libcurl never calls CheckQuit.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = curl_easy_perform(h);
    // CURLE_OK covers every HTTP status. httpCode is written only here, so on failure it keeps the
    // caller's value.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        httpCode = static_cast<int>(status);
    } else {
        PLINTH_LOG_ERROR("HTTPERROR", "Error Code is %d\r\n", static_cast<int>(result));
        if (transfer.endedByQuit) {
            PLINTH_LOG_WARN("HTTPERROR", "The quit ended a transfer to %s: no answer within %ld ms.", url.c_str(),
                            g_quitGraceMs.load());
            std::lock_guard<std::mutex> guard(QuitMutex());
            // HttpEndQuit may have run since the abort; then nothing is recorded, so a later quit
            // starts with no gone servers.
            if (g_quitAt.load() != kNoQuit)
                GoneServers().insert(url);
        }
    }
    return static_cast<int>(result);
}

void HttpBeginQuit(long graceMs)
{
    std::lock_guard<std::mutex> guard(QuitMutex());
    // A quit already on keeps its start and its grace.
    if (g_quitAt.load() != kNoQuit)
        return;
    // The grace is in place before a transfer can see the quit.
    g_quitGraceMs = std::max(0L, graceMs);
    // Ticks since the steady clock's epoch; CheckQuit turns them back into a time_point.
    g_quitAt = Clock::now().time_since_epoch().count();
}

void HttpEndQuit()
{
    std::lock_guard<std::mutex> guard(QuitMutex());
    // Cleared together under the mutex, so GoneAtQuit never sees a set left over from an ended
    // quit.
    g_quitAt = kNoQuit;
    GoneServers().clear();
}

} // namespace rpc_protobuf
