#pragma once

#include <Linkmoor/EventServerRecords.h>
#include <Linkmoor/Linkmoor.h>

#include <Plinth/Singleton.h>

#include <memory>
#include <string>
#include <vector>

namespace linkmoor {
class CommModuleListener;
class EventServerCommWrapper;
} // namespace linkmoor

// The one instance lives in this library, so the console and every plug-in
// (whatever symbols each keeps to itself) share it.
extern template class LINKMOOR_API Plinth::CSingleton<linkmoor::EventServerCommWrapper>;

namespace linkmoor {

// The link to the event servers: modules keyed by central-server id and
// module type (alarms, plates), each one connection that the server pushes
// to. A module's pushes are taken only on its own connection. Reached
// through Plinth::CSingleton<EventServerCommWrapper>::Instance(); every
// operation may be called from any thread and blocks only the caller.
class LINKMOOR_API EventServerCommWrapper : public Plinth::CSingleton<EventServerCommWrapper> {
    friend class Plinth::CSingleton<EventServerCommWrapper>;
    EventServerCommWrapper();

public:
    // Closes the modules that are left.
    ~EventServerCommWrapper();

    // Time allowed to reach a server, and for each of its answers.
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kAnswerTimeoutMs = 5000;
    // Plates, ids and picture addresses are short; pictures are fetched apart.
    static constexpr std::size_t kMaxPlateFrameSize = 64u * 1024u;

    // Also ends an AbortAll.
    bool Init(int& error);
    // The quit: every exchange waiting for an event server (a connect, an
    // opening, a request on a module, an acknowledgement) ends at once,
    // failed, and later ones fail at once, until the next Init. Any thread.
    void AbortAll();
    // Closes every module; no callback runs once it has returned, and none
    // starts until the next Init. False when not initialised.
    bool Uninit();

    // Opens the module of a central server at the event server's address
    // and data port, as that operator's session (the session id goes only
    // into the opening frame). A module open under that key is closed first.
    // False with `error` set (EsCommError). A plate module's frames are
    // bounded by kMaxPlateFrameSize: a larger one closes the module, logged.
    bool InitCommModule(unsigned id, ModuleType type, const std::string& address, unsigned short port,
                        unsigned userId, const std::string& sessionId, int& error);
    // Tells the server and closes; false when no such module was opened.
    bool UninitCommModule(unsigned id, ModuleType type);
    // Opens every module of that central server again as it was opened,
    // those whose connection dropped among them; true when there was one and
    // every reopening succeeded.
    bool ReInitCommModule(unsigned id);
    void UninitAllCommModule();
    // Asks the server to stop (false) or start again (true) pushing alarms
    // on the central server's alarm module: the server's answer.
    bool AlarmReviceSwitch(unsigned id, bool on);

    // Asks the central server's plate module to start (true) or end the
    // plate records of the cameras with these index codes. True when the
    // server took every key; otherwise false with `failedKeys` holding the
    // keys it did not take (all of them when there is no plate module, no
    // answer in time, or the server took none). False for an empty list,
    // and nothing is sent.
    bool SubscribeLPR(unsigned id, const std::vector<std::string>& keys, bool subscribe,
                      std::vector<std::string>& failedKeys);

    // The listener gets the pushes of the module (id, type), on the
    // module's thread. Refused (false) when the library is not initialised,
    // for null, and when the listener is not of that module type; a
    // listener registered twice is kept once.
    bool RegisterCommListener(unsigned id, ModuleType type, CommModuleListener* listener);
    // Returns once no callback of the listener runs any more (at once from
    // inside one of its own callbacks). False when it was not registered.
    bool UnRegisterCommListener(unsigned id, ModuleType type, CommModuleListener* listener);

    // Hand an acknowledgement to the event server at (address, port) on a
    // connection of its own, opened as the session of the central server's
    // open alarm module: the server's answer; false without such a module.
    bool SendNormalAlarmConfirmMsg(unsigned id, const EsNormalAlarmConfirmParam& param, const std::string& address,
                                   unsigned short port);
    bool SendSmartAlarmConfirmMsg(unsigned id, const EsSmartAlarmConfirmParam& param, const std::string& address,
                                  unsigned short port);

    // True while the module's connection stands.
    bool IsCommModuleValid(unsigned id, ModuleType type) const;

private:
    struct SImpl;
    std::shared_ptr<SImpl> m_impl;
};

} // namespace linkmoor
