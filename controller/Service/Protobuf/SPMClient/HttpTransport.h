#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rpc_protobuf {

// Time-out of one POST, the whole transfer included.
constexpr long kHttpPostTimeoutMs = 90 * 1000;
// A reply (head and body) larger than this fails the transfer.
constexpr std::size_t kHttpMaxReplyBytes = 64u * 1024 * 1024;
// What a transfer still has once the quit began: the log-out at exit is one
// small request, which a server on the site's network answers well within
// it (the device SDK allows a device's answer as long by default); a server
// silent that long is taken for gone, and the console ends in a few seconds.
constexpr long kHttpQuitGraceMs = 3000;

// Sets up libcurl's global state once for the process. Start-up calls it
// before any thread posts; HttpPostBinaryData calls it too, so it is never
// missing. Never released: transfers may run until the process ends.
void HttpGlobalInit();

// Posts `length` bytes from `body` to `url`. The line
// "Content-Type:application/octet-stream;charset=utf-8" goes first, then
// `headers` as the caller wrote them ("name:value", an empty value included).
// Appends the reply (status line, header lines, empty line, body) to `reply`.
// Returns libcurl's result: 0 when the transfer completed, whatever the
// status (then written to `httpCode`), 2 when no handle could be made,
// otherwise the transfer's failure (logged under "HTTPERROR").
int HttpPostBinaryData(const std::string& url, std::vector<std::string> headers, const char* body, std::size_t length,
                       std::string& reply, int& httpCode, long timeoutMs = kHttpPostTimeoutMs);

// The quit: from now on no transfer waits for its server longer than
// `graceMs` more. One running now is aborted `graceMs` from now, one that
// starts later `graceMs` after its start, unless it ended before (within
// about a second: libcurl looks in that often while nothing arrives); a
// server that let one go so is taken for gone, and later transfers to it
// are not started. HttpPostBinaryData then answers
// CURLE_ABORTED_BY_CALLBACK. Any thread; a second call changes nothing
// until HttpEndQuit.
void HttpBeginQuit(long graceMs = kHttpQuitGraceMs);
// Transfers wait for their time-out again (the application starts anew in
// the same process).
void HttpEndQuit();

} // namespace rpc_protobuf
