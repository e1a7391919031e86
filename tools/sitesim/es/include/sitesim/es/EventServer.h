#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linkmoor {
namespace wire {
class EsAlarmPush;
class EsFrame;
} // namespace wire
} // namespace linkmoor

namespace sitesim {

// The event server of the simulated site, on 127.0.0.1, speaking the network
// library's event-server frames. It opens alarm modules for central servers
// (user and session checked with the central server), pushes alarms and
// configuration notices to them, honours their receive switch and records
// every request with its fields. Many connections at once.
class CEventServer {
public:
    // Asked at every open: is this a live session of this user at the
    // central server? The central server's side provides it.
    using SessionValidator = std::function<bool(unsigned userId, const std::string& sessionId)>;

    // An open connection: an alarm module (type 1) or an acknowledgement's (0).
    struct Module {
        int connection = 0; // numbered from 1 in order of connection
        unsigned cmsId = 0;
        int moduleType = 0;
        unsigned userId = 0;
        bool receiving = true; // alarms are pushed to it
    };

    // One acknowledgement's fields as received.
    struct Confirm {
        std::int64_t alarmTime = 0;
        int userId = 0;
        std::string userName;
        std::string remark;
        std::int64_t confirmTime = 0;
        int alarmId = 0;
        int value1 = 0; // the normal one's value, the smart one's first
        int value2 = 0; // the smart one's second
    };

    // One request as received (the session id is not kept).
    struct Request {
        int connection = 0;
        std::string kind; // "open", "close", "receive_switch", "normal_confirm", "smart_confirm"
        unsigned cmsId = 0;  // open
        int moduleType = -1; // open
        unsigned userId = 0; // open
        bool on = false;     // receive_switch
        Confirm confirm;     // the two confirms
        bool accepted = false; // the answer given
    };

    // Without a validator every open is refused.
    explicit CEventServer(SessionValidator validator);
    ~CEventServer(); // stops

    CEventServer(const CEventServer&) = delete;
    CEventServer& operator=(const CEventServer&) = delete;

    // Listens on `port` (0: one chosen by the system).
    bool Start(std::uint16_t port = 0);
    void Stop();
    std::uint16_t Port() const;

    // Faults.
    // Refuses every open from now on (until set back).
    void SetRefuseOpen(bool refuse);
    // Answers acknowledgements with `ok`.
    void SetConfirmAnswer(bool ok);
    // Closes every connection at once.
    void DropConnections();

    // Pushes go to every alarm module open for the central server; alarms
    // only to those whose receive switch is on. Each answers the number of
    // connections the push was sent to.
    int PushAlarm(unsigned cmsId, const linkmoor::wire::EsAlarmPush& alarm);
    int PushConfigChanged(unsigned cmsId, int id, int value, const std::string& text);
    int PushServerConfigChanged(unsigned cmsId, int type, const std::string& text);

    std::vector<Module> Modules() const;
    std::vector<Request> Requests() const;
    void ClearRequests();

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace sitesim
