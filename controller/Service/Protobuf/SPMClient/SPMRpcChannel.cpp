/*
 * Implements the protobuf RpcChannel over HttpPostBinaryData. CallMethod serialises the request
 * and posts it with the method name, client type and session id as header lines. ReadReply then
 * checks the HTTP reply, deciphers its body with CSymmetricCipher and parses the response. URL,
 * session id and time-out are shared with the setters under m_lock; a call copies them first and
 * posts without the lock, so a long transfer does not hold up setters or other threads' calls. The
 * caller learns the outcome from the controller: "OK" on success, kCommError on failure.
 */
#include "controller/Service/Protobuf/SPMClient/SPMRpcChannel.h"

#include "controller/Service/Protobuf/SPMClient/PublicTool.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <string>
#include <vector>

namespace rpc_protobuf {

const char* const CSPMRpcChannel::kMethodNameHeader = "brnMethodName";
const char* const CSPMRpcChannel::kClientHeader = "brnClient";
const char* const CSPMRpcChannel::kSessionIdHeader = "brnSessionID";
const char* const CSPMRpcChannel::kCommError = "SPM_COMM_ERR";

namespace {

const char* const kSPMRpcChannelLogger = "FromSPM";
const char* const kStatusOk = "HTTP/1.1 200 OK";

// The reply's status line, without its line end.
std::string StatusLine(const std::string& reply)
{
    // Up to the first CR or LF; a reply with neither is taken whole.
    const std::size_t end = reply.find_first_of("\r\n");
    return reply.substr(0, end);
}

void Fail(google::protobuf::RpcController* controller)
{
    PLINTH_ASSERT(0);
    // The web client's Call recognises this exact text and turns it into its own
    // communication-error code.
    if (controller)
        controller->SetFailed(CSPMRpcChannel::kCommError);
}

} // namespace

CSPMRpcChannel::CSPMRpcChannel() = default;

CSPMRpcChannel::CSPMRpcChannel(const std::string& url, const std::string& sessionId)
    : m_url(url), m_sessionId(sessionId)
{
}

CSPMRpcChannel::~CSPMRpcChannel() = default;

void CSPMRpcChannel::SetUrl(const std::string& url)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_url = url;
}

void CSPMRpcChannel::SetSessionId(const std::string& sessionId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_sessionId = sessionId;
}

void CSPMRpcChannel::SetUrlAndSessionId(const std::string& url, const std::string& sessionId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_url = url;
    m_sessionId = sessionId;
}

std::string CSPMRpcChannel::GetUrl() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_url;
}

std::string CSPMRpcChannel::GetSessionId() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_sessionId;
}

void CSPMRpcChannel::SetTimeout(long timeoutMs)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_timeoutMs = timeoutMs;
}

bool CSPMRpcChannel::ReadReply(const std::string& reply, const std::string& methodName,
                               google::protobuf::Message& response)
{
    std::string first;
    std::string second;
    CPublicTool::HeaderMap headers;
    std::string body;
    // ParseHttpPacket also demands an HTTP-like first line and well-formed header lines. The body
    // it gives is everything after the head, cut to Content-Length.
    const int parsed = CPublicTool::Instance().ParseHttpPacket(reply, first, second, headers, body);
    if (parsed != 0) {
        PLINTH_LOG_ERROR(kSPMRpcChannelLogger, "parse http packet error %d", parsed);
        return false;
    }
    // Exact match: "HTTP/1.0 200 OK", or any other status, fails.
    if (StatusLine(reply) != kStatusOk) {
        // The head only: the body may be a log-in reply with its session id.
        PLINTH_LOG_ERROR(kSPMRpcChannelLogger, "recieve http response from SPM for method:%s\r\n%s", methodName.c_str(),
                         reply.substr(0, reply.find("\r\n\r\n")).c_str());
        return false;
    }
    std::string plain;
    // Decrypt's 0 means success; ParseFromString fails on plain text that is not a complete
    // response.
    if (CSymmetricCipher().Decrypt(body, plain) != 0 || !response.ParseFromString(plain)) {
        PLINTH_LOG_ERROR(kSPMRpcChannelLogger, "parse protobuf failed for %s", methodName.c_str());
        return false;
    }
    return true;
}

void CSPMRpcChannel::CallMethod(const google::protobuf::MethodDescriptor* method,
                                google::protobuf::RpcController* controller, const google::protobuf::Message* request,
                                google::protobuf::Message* response, google::protobuf::Closure* done)
{
    // On a missing argument or a request that does not serialise, the call returns with controller
    // and `done` untouched. The web client's Call detects this by the response's missing
    // response_info.
    if (!PLINTH_ASSERT(method && request && response))
        return;
    std::string body;
    if (!request->SerializeToString(&body))
        return;

    std::string url;
    std::string sessionId;
    long timeoutMs = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        url = m_url;
        sessionId = m_sessionId;
        timeoutMs = m_timeoutMs;
    }
    const std::string& name = method->name();
    std::vector<std::string> headers;
    headers.push_back(std::string(kMethodNameHeader) + ":" + name);
    headers.push_back(std::string(kClientHeader) + ":" + std::to_string(kClientType));
    // An empty session id still goes out: HttpTransport sends it as "brnSessionID;", libcurl's
    // form for an empty value.
    headers.push_back(std::string(kSessionIdHeader) + ":" + sessionId);

    std::string reply;
    int httpCode = 0;
    const int transfer = HttpPostBinaryData(url, std::move(headers), body.data(), body.size(), reply, httpCode, timeoutMs);
    // A transfer that failed part-way (time-out, cut body, oversized reply)
    // leaves a partial reply that must not be parsed.
    if (reply.empty() || transfer != 0) {
        PLINTH_LOG_ERROR(kSPMRpcChannelLogger, "Communication Error!method:%s\r\n", name.c_str());
        Fail(controller);
        return;
    }

    if (!ReadReply(reply, name, *response)) {
        Fail(controller);
        return;
    }
    // "OK" is the controller's success text and clears any failure set before.
    if (controller)
        controller->SetFailed("OK");
    // `done` runs only on success, after `response` is filled.
    if (done)
        done->Run();
}

} // namespace rpc_protobuf
