#pragma once

#include <Linkmoor/Linkmoor.h>
#include <Linkmoor/PESRecords.h>

#include <Plinth/Singleton.h>

#include <memory>
#include <string>

namespace linkmoor {

class CommModuleListener;

// Error codes that LoginCommModule and Init leave in their int& argument.
enum PESCommError {
    kPESErrorNone = 0,
    kPESErrorParameter = 1, // empty address or port 0
    kPESErrorConnect = 2,   // the server cannot be reached or resolved
    kPESErrorTimeout = 3,   // no answer in time
    kPESErrorNetwork = 4,   // the connection broke off
    kPESErrorProtocol = 5,  // the server's answer cannot be understood
    kPESErrorRefused = 6,   // the server refused the log-in
    kPESErrorSession = 7,   // the server found the session not valid for the user
    kPESErrorInit = 8,      // the library could not initialise
    kPESErrorResource = 9,  // out of threads or memory
};

// The connections to the park event servers, one per log-in. Reached through
// Plinth::CSingleton<CParkEventServerCommWrapper>::Instance(); every
// operation may be called from any thread and blocks only the caller.
//
// A log-in holds its connection open; when the connection drops, the
// log-in's handle stops being valid (IsCommModuleValid) and the console logs
// in again.
class LINKMOOR_API CParkEventServerCommWrapper : public Plinth::CSingleton<CParkEventServerCommWrapper> {
    friend class Plinth::CSingleton<CParkEventServerCommWrapper>;
    CParkEventServerCommWrapper();

public:
    // Closes the connections that are left, without logging out.
    ~CParkEventServerCommWrapper();

    // Time allowed to reach a server, and for each of its answers.
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kAnswerTimeoutMs = 5000;

    bool Init(int& error);
    // Closes the connections that are left; no callback runs once it has
    // returned, and none starts until the next Init. False when not initialised.
    bool Uninit();

    // A listener handed over twice is kept once. Null is ignored. Every
    // push of every connection goes to each registered park-event-server
    // listener (module type 7), on the connection's receive thread, with the
    // connection's log-in handle as first argument; only while initialised.
    void RegisterCommListener(CommModuleListener* listener);
    // Returns once no callback of the listener runs any more (at once when
    // called from inside one of its own callbacks). Unknown listeners: nothing.
    void UnregisterCommListener(CommModuleListener* listener);

    // Logs in to the park event server at (address, port) with the operator's
    // user id and the id of the operator's live session at the central
    // server: a handle (1 or greater, never reused) or -1 with `error` set
    // (PESCommError). Waits at most kConnectTimeoutMs + kAnswerTimeoutMs.
    int LoginCommModule(const std::string& address, unsigned short port, int userId, const std::string& sessionId,
                        int& error);
    // Tells the server and closes the connection. False when the handle is
    // not valid or the server did not acknowledge; the handle is gone either way.
    bool LogoutCommModule(int handle);
    // Arms or disarms a gateway: the server's answer, false when the handle
    // is not valid or no answer came within kAnswerTimeoutMs.
    bool Guard(int handle, const PESGuardData& data);

    // Hand a request to the log-in's connection: true when it was sent on a
    // valid connection. Answers come later: the vehicle query's through the
    // listeners' OnGetReqVehicle (only the answer to the latest query sent
    // by this library, so a late answer to an earlier one is dropped); the
    // others' acknowledgements are not reported.
    bool SendTMsg(int handle, const PESGetReqVehicle& request);
    bool SendTMsg(int handle, const PESGetRemainParkCount& request);
    bool SendTMsg(int handle, const PESGetUpdateVechileRequest& request);
    bool SendTMsg(int handle, const PESGetReqConfirmAlarm& request);
    bool SendTMsg(int handle, const PESGetReqBarrierCtrl& request);
    bool SendTMsg(int handle, const PESManualSnapCtrl& request);
    bool SendTMsg(int handle, const PESManualSnapConfirm& request);

    // True while the log-in's connection stands.
    bool IsCommModuleValid(int handle) const;

private:
    struct SImpl;
    std::shared_ptr<SImpl> m_impl;
};

} // namespace linkmoor
