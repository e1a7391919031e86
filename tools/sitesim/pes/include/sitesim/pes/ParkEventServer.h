#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sitesim {

class CConsoleRequests;

// One park event server of the simulated site, on 127.0.0.1, speaking the
// network library's park-event-server frames. It logs operators in (their
// session checked with the central server), logs them out, and keeps the
// gateways each connection armed. Many connections at once.
class CParkEventServer {
public:
    // Asked at every log-in: is this a live session of this user at the
    // central server? The central server's side provides it.
    using SessionValidator = std::function<bool(const std::string& userId, const std::string& sessionId)>;

    // A connection that is logged in.
    struct Session {
        int connection = 0; // numbered from 1 in order of connection
        int userId = -1;
        std::set<std::pair<std::string, std::string>> armedGateways; // (car park id, gateway id)
    };

    // One request as received (the session id is not kept).
    struct Request {
        int connection = 0;
        std::string kind; // "login", "logout", "guard", or the request's frame name
        int userId = -1;  // login
        std::string parkingLotId, gatewayId; // guard
        int mode = 0;
        bool arm = false;
        bool accepted = false; // the answer given
    };

    // Without a validator every log-in is refused.
    explicit CParkEventServer(SessionValidator validator);
    ~CParkEventServer(); // stops

    CParkEventServer(const CParkEventServer&) = delete;
    CParkEventServer& operator=(const CParkEventServer&) = delete;

    // Listens on `port` (0: one chosen by the system).
    bool Start(std::uint16_t port = 0);
    void Stop();
    std::uint16_t Port() const;

    // Faults.
    // Refuses every log-in from now on (until set back).
    void SetRefuseLogin(bool refuse);
    // Answers arming requests with `ok`; a refused request changes nothing.
    void SetGuardAnswer(bool ok);
    // Closes every connection at once, logged in or not.
    void DropConnections();

    // The console's requests after the log-in: recorded, answered, scripted.
    CConsoleRequests& Console();

    std::vector<Session> Sessions() const;
    std::vector<Request> Requests() const;
    void ClearRequests();

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace sitesim
