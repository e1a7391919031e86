#pragma once

#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"

#include <google/protobuf/service.h>

#include <mutex>
#include <string>

namespace rpc_protobuf {

// Carries each call of the ClientService stub to the central server: posts
// the serialised request with the header lines below, checks the reply,
// deciphers its body and parses it into the response. Synchronous; one
// channel serves every thread.
class CSPMRpcChannel : public google::protobuf::RpcChannel {
public:
    static const char* const kMethodNameHeader; // "brnMethodName"
    static const char* const kClientHeader;     // "brnClient"
    static const char* const kSessionIdHeader;  // "brnSessionID"
    static const int kClientType = 3;           // BrnClientType Client
    // What a failed call leaves in the controller.
    static const char* const kCommError; // "SPM_COMM_ERR"

    CSPMRpcChannel();
    CSPMRpcChannel(const std::string& url, const std::string& sessionId);
    ~CSPMRpcChannel() override;

    void SetUrl(const std::string& url);
    void SetSessionId(const std::string& sessionId);
    void SetUrlAndSessionId(const std::string& url, const std::string& sessionId);
    std::string GetUrl() const;
    std::string GetSessionId() const;

    // Time-out of each POST (90 seconds unless changed).
    void SetTimeout(long timeoutMs);

    void CallMethod(const google::protobuf::MethodDescriptor* method, google::protobuf::RpcController* controller,
                    const google::protobuf::Message* request, google::protobuf::Message* response,
                    google::protobuf::Closure* done) override;

    // Judges a raw reply (status line, head, enciphered body) and parses its
    // body into `response`. False, with the cause logged under "FromSPM",
    // when the reply is not HTTP, its status line is not "HTTP/1.1 200 OK",
    // or its body does not decipher into a complete `response`.
    static bool ReadReply(const std::string& reply, const std::string& methodName,
                          google::protobuf::Message& response);

private:
    mutable std::mutex m_lock; // guards the three members below
    std::string m_url;
    std::string m_sessionId;
    long m_timeoutMs = kHttpPostTimeoutMs;
};

} // namespace rpc_protobuf
