#pragma once

// What passes between the console and an event server through the network
// library: the module kinds, the acknowledgements of alarms and the
// configuration notices.

#include <cstdint>
#include <string>

namespace linkmoor {

// The modules of an event server's link, per central server.
enum ModuleType : int {
    kModuleAlarm = 1, // alarms and configuration notices
};

// Error codes that Init and InitCommModule leave in their int& argument.
enum EsCommError {
    kEsErrorNone = 0,
    kEsErrorParameter = 1, // empty address, port 0 or an unknown module type
    kEsErrorConnect = 2,   // the server cannot be reached or resolved
    kEsErrorTimeout = 3,   // no answer in time
    kEsErrorNetwork = 4,   // the connection broke off
    kEsErrorRefused = 6,   // the server refused the module
    kEsErrorSession = 7,   // the server found the session not valid for the user
    kEsErrorInit = 8,      // the library is not initialised or could not initialise
    kEsErrorResource = 9,  // out of threads or memory
};

// An operator's acknowledgement of an event-server alarm that is not a
// smart alarm.
struct EsNormalAlarmConfirmParam {
    std::int64_t alarmTime = -1; // seconds since 1970
    int userId = -1;
    std::string userName;
    std::string remark; // UTF-8
    std::int64_t confirmTime = -1; // seconds since 1970
    int alarmId = -1;
    int nValue = 0; // taken from the alarm's record by the alarm page
};

// The same for a smart alarm.
struct EsSmartAlarmConfirmParam {
    std::int64_t alarmTime = -1;
    int userId = -1;
    std::string userName;
    std::string remark;
    std::int64_t confirmTime = -1;
    int alarmId = -1;
    int nValue1 = -1; // taken from the alarm's record by the alarm page
    int nValue2 = 0;
};

// A configuration of the central server changed.
struct EsConfigChangedMsg {
    std::int32_t nId = 0;
    std::int32_t nValue = 0;
    std::string strText;
};

// The servers' configuration changed; a type of -1 announces nothing.
struct EsServerConfigChangedMsg {
    std::int32_t nType = -1;
    std::string strText;
};

} // namespace linkmoor
