#pragma once

#include "sitesim/Fault.h"
#include "sitesim/RecordedRequest.h"
#include "sitesim/SiteDescription.h"

#include <memory>
#include <string>
#include <vector>

namespace sitesim {

class CCentralSite;
class CRpcRegistry;

// The central management server of the simulated site: HTTP/1.1 on
// 127.0.0.1, POST at kServicePath, the RPC named by the brnMethodName header,
// replies enciphered with the protocol's reply cipher. Records every request
// and injects faults per RPC. Serves many connections at once.
class CCentralServer {
public:
    static const char* const kServicePath; // "/vuzi/Service4ClientServlet/Service"

    // With the demo site and the default RPC handlers.
    CCentralServer();
    // With this site (checked by the caller, see ValidateSite).
    explicit CCentralServer(SiteDescription site);
    ~CCentralServer(); // stops

    CCentralServer(const CCentralServer&) = delete;
    CCentralServer& operator=(const CCentralServer&) = delete;

    // Listens on `port` (0: one chosen by the system). False when the port
    // cannot be bound or the server ran before.
    bool Start(int port = 0);
    void Stop();
    int Port() const;
    // "http://127.0.0.1:<port>/vuzi/Service4ClientServlet/Service"
    std::string ServiceUrl() const;

    // Replaces the fault of one RPC; Fault::Kind::None with no delay clears it.
    void SetFault(const std::string& method, const Fault& fault);
    // Answers the next calls of one RPC with these faults in turn (Kind::None
    // answers normally), then as SetFault says; replaces an earlier sequence.
    // Each entry's delay applies; its page, skip and times are not read.
    void SetFaultSequence(const std::string& method, std::vector<Fault> faults);
    // Both kinds.
    void ClearFaults();

    // The requests received so far, oldest first (the latest 10000).
    std::vector<RecordedRequest> Requests() const;
    void ClearRequests();

    CCentralSite& Site();
    CRpcRegistry& Registry();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
