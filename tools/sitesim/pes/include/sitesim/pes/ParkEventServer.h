#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace linkmoor {
namespace wire {
class PesFrame;
}
} // namespace linkmoor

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
    // Refuses the next `count` log-ins, then accepts again.
    void RefuseNextLogins(int count);

    // Pushes (frames with seq 0; see PesPushes.h for building them) go to
    // every logged-in connection that armed the gateway of the car park; an
    // empty gateway id means any gateway of the car park. Answers the number
    // of connections the frame was sent to. A passage's records are kept for
    // the vehicle queries (CConsoleRequests), delivered or not.
    int Push(const std::string& parkingLotId, const std::string& gatewayId, const linkmoor::wire::PesFrame& frame);
    // True when some logged-in connection armed the gateway (empty: any of the car park).
    bool IsArmed(const std::string& parkingLotId, const std::string& gatewayId) const;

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
