#pragma once

#include "sitesim/AnswerHold.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace linkmoor {
namespace wire {
class EsAlarmPush;
class EsFrame;
class LprPlatePush;
} // namespace wire
} // namespace linkmoor

namespace sitesim {

// The event server of the simulated site, on 127.0.0.1, speaking the network
// library's event-server frames. It opens alarm and plate modules for
// central servers (user and session checked with the central server),
// pushes alarms and configuration notices to the alarm modules, honours
// their receive switch, keeps the cameras each plate module subscribed and
// pushes plates and picture notices to those, and records every request
// with its fields. Many connections at once.
class CEventServer {
public:
    // Asked at every open: is this a live session of this user at the
    // central server? The central server's side provides it.
    using SessionValidator = std::function<bool(unsigned userId, const std::string& sessionId)>;

    static constexpr int kAlarmModule = 1;
    static constexpr int kPlateModule = 2;

    // An open connection: an alarm module (type 1), a plate module (2) or an
    // acknowledgement's (0).
    struct Module {
        int connection = 0; // numbered from 1 in order of connection
        unsigned cmsId = 0;
        int moduleType = 0;
        unsigned userId = 0;
        bool receiving = true; // alarms are pushed to it
        std::set<std::string> subscribed; // plate modules: cameras' index codes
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
        std::string kind; // "open", "close", "receive_switch", "normal_confirm", "smart_confirm", "lpr_subscribe"
        unsigned cmsId = 0;  // open
        int moduleType = -1; // open
        unsigned userId = 0; // open
        bool on = false;     // receive_switch; lpr_subscribe: subscribe or end
        Confirm confirm;     // the two confirms
        std::vector<std::string> keys;    // lpr_subscribe
        std::vector<std::string> refused; // lpr_subscribe: the keys turned down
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
    // Refuses the opens of one module type from now on (until set back).
    void SetRefuseModule(int moduleType, bool refuse);
    // Turns these index codes down in plate subscriptions (replaces the set).
    void SetRefusedKeys(std::set<std::string> keys);
    // Waits this long before every answer (0: none); cut short by Stop.
    void SetAnswerDelay(int ms);
    // Requests of these kinds ("open", "normal_confirm", ... as Request::kind
    // names them; every kind when empty) wait for `hold` before they are
    // handled; null: none.
    void SetAnswerHold(std::shared_ptr<CAnswerHold> hold, std::set<std::string> kinds = {});
    // Answers acknowledgements with `ok`.
    void SetConfirmAnswer(bool ok);
    // Closes every connection at once.
    void DropConnections();
    // Sends bytes that are no frame of the conversation to every module of
    // that type open for the central server; how many got them.
    int PushCorruptFrame(unsigned cmsId, int moduleType);
    // Sends any frame as a push to every module of that type open for the
    // central server, whatever it holds (a push out of place).
    int PushOnModule(unsigned cmsId, int moduleType, const linkmoor::wire::EsFrame& frame);

    // Pushes go to every alarm module open for the central server; alarms
    // only to those whose receive switch is on. Each answers the number of
    // connections the push was sent to.
    int PushAlarm(unsigned cmsId, const linkmoor::wire::EsAlarmPush& alarm);
    int PushConfigChanged(unsigned cmsId, int id, int value, const std::string& text);
    int PushServerConfigChanged(unsigned cmsId, int type, const std::string& text);
    // Plates and their picture notices go to every plate module that
    // subscribed the camera's index code (the plate carries the camera's id).
    int PushPlate(const std::string& indexCode, const linkmoor::wire::LprPlatePush& plate);
    int PushPicture(const std::string& indexCode, const std::string& recordId, const std::string& pictureUrl);
    // The index codes some plate module subscribed.
    std::set<std::string> Subscriptions() const;

    // Told of each acknowledgement it accepts, on the connection's thread,
    // before its answer goes out: what the server keeps of it is kept by then.
    void SetConfirmed(std::function<void(const Confirm&)> confirmed);

    // Where the server tells of modules opened, refused and closed and of
    // subscriptions, one line each (none by default).
    void SetLog(std::function<void(const std::string& line)> log);

    std::vector<Module> Modules() const;
    std::vector<Request> Requests() const;
    void ClearRequests();

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace sitesim
