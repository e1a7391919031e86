#pragma once

// What passes between the console and an event server through the network
// library: the module kinds, the acknowledgements of alarms, the
// configuration notices and the plate records.

#include <cstdint>
#include <string>

namespace linkmoor {

// The modules of an event server's link, per central server.
enum ModuleType : int {
    kModuleAlarm = 1, // alarms and configuration notices
    kModuleLPR = 2,   // plate records and their picture notices, by subscription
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

// A plate read by a camera whose plates the module subscribed.
struct EsLPRDataMsg {
    std::int32_t nCameraId = -1; // the camera's id at the central server
    std::int32_t nVehicleType = 0;
    std::int32_t nVehicleColor = 0;
    std::int32_t nVehicleLogo = 0;
    std::int32_t nPlateColor = 0;
    std::int64_t tmCaptureTime = 0; // seconds since 1970
    std::string strPlateNo;
    std::string strRecordId; // a later picture notice names the record by it
};

// The picture of a plate record can now be fetched.
struct EsLPRImageMsg {
    std::string strRecordId;
    std::string strPictureUrl; // "http://<server id>/<path>"
};

} // namespace linkmoor
