#pragma once

// Value records and shared enumerations handed across the tessel interfaces.
// Texts are std::string in the local 8-bit encoding (UTF-8 here); ids are int
// with -1 for "none" unless a field says otherwise.

#include <cstdint>
#include <string>
#include <vector>

namespace tessel {

// Unsigned id carried by Qt signals of the views; all bits set means none.
typedef unsigned int ID;

namespace Device {
// Kinds of devices and servers; servers carry it as their type code.
enum DeviceCategory : int {
    EncodeDevice = 10001,
    StorageServer = 20002,
    StreamMediaServer = 20004,
    EventServer = 20005,
    CVRServer = 20012,
    NVRServer = 20025,
    ParkEventServer = 20032,
};
} // namespace Device

namespace Stream {
enum StreamType : int {
    MainStream = 0,
    SubStream = 1,
    ThirdStream = 2,
    FourthStream = 3,
};
} // namespace Stream

namespace Permission {
enum Type : int {
    Preview = 10001,
    Record = 10002,
    PTZControl = 10003,
    RemoteDownload = 10005,
    VoiceTalk = 10006,
    Snapshot = 10010,
};
// Whether a refused right is shown to the operator.
enum ShowNoPrivilegeWay : int {
    HideRefusal = 0,
    ShowRefusal = 1,
};
} // namespace Permission

namespace Log {
enum LogCategory : int {
    OperationLog = 1,
    SystemLog = 2,
};
} // namespace Log

namespace Alarm {
// Other values are passed on unchanged with their names.
enum AlarmType : int {
    VideoLoss = 10000,
    AlarmInputTriggered = 20000,
};
} // namespace Alarm

namespace KeyOperation {
// Operation codes bound to keyboard shortcuts; other codes pass through as ints.
enum Type : int {
    NoOperation = 0,
    EntrancePass = 29,
    ExitPass = 30,
};
} // namespace KeyOperation

// Log-in parameters of a device or server.
struct LoginParam {
    // 0 the device's own address; 2 looked up at a resolve server by serial
    // number, then by name; 3 looked up by name only.
    int loginMode = 0;
    std::string address;
    std::uint16_t port = 0;
    std::string userName;
    std::string password;
    std::string resolveName;
};

inline bool operator==(const LoginParam& a, const LoginParam& b)
{
    return a.loginMode == b.loginMode && a.address == b.address && a.port == b.port
        && a.userName == b.userName && a.password == b.password
        && a.resolveName == b.resolveName;
}

inline bool operator!=(const LoginParam& a, const LoginParam& b) { return !(a == b); }

// One recording store of a camera.
struct StorageMediumStruct {
    int id = -1;
    int type = 0; // 1 device, 2 storage server, 3 CVR, 4 NVR
    std::string guid;
};

struct AreaStruct {
    int id = -1;
    std::string name;
    int parentId = -1;
    int cmsId = -1;
    int smsId = -1;
};

} // namespace tessel

namespace ParkingLot {

// Device part of a channel's or physical alarm input's record. The defaults
// are the answers of an element whose device is gone.
struct DeviceInfoStruct {
    int deviceId = -1;
    std::string deviceName;
    int deviceCategory = tessel::Device::EncodeDevice;
    int deviceFamily = 1;
    int deviceVariant = -1;
    tessel::LoginParam loginParam;
    int loginHandle = -1;
    std::string serialNo;
    int deviceType = -1;
    int voiceChannelNum = 0;
    std::uint8_t multiStreamProto = 0;
    std::string loginAddress;
    std::uint16_t loginPort = 0;
};

struct EncDeviceInfoStruct : DeviceInfoStruct {
    int analogStartChannel = 0;
    int digitalStartChannel = -1;
    int ipTalkAbility = -1;
    std::string spareText;
    int reservedValue = 1;
};

} // namespace ParkingLot

namespace tessel {

struct ChannelStruct {
    ParkingLot::EncDeviceInfoStruct device;
    int channelId = -1;
    int channelKind = 0; // 0 analog, 1 digital, 2 zero channel
    int channelNo = -1;
    std::string name;
    int streamType = Stream::MainStream;
    int connectType = 0; // 0 TCP, 1 UDP, 2 multicast, 3 RTP, 4 RTP over RTSP, 5 over HTTP
    std::uint8_t online = 0;
    int statusValue = 1;
    std::string extraText;
    std::vector<StorageMediumStruct> recordStorages;
    std::string indexCode;
    int storageServerId = -1;
    int lastValue = -1;
};

struct CameraStruct {
    AreaStruct area;
    ChannelStruct channel;
    int cameraId = -1;
    std::string cameraName;
};

struct PhysiAlarmInputStruct {
    ParkingLot::DeviceInfoStruct device;
    int alarmInputId = -1;
    int firstValue = 1;
    std::string name;
    int inputNo = -1;
    std::uint8_t online = 0;
    int statusValue = 1;
    int lastValue = -1;
};

struct AlarmInputStruct {
    AreaStruct area;
    PhysiAlarmInputStruct physi;
    int alarmInputId = -1;
    std::string name;
};

struct BaseDeviceStruct {
    int cmsId = -1;
    int deviceId = -1;
    std::string name;
    int deviceCategory = -1;
    int deviceFamily = -1;
    int deviceVariant = -1;
    LoginParam loginParam;
    int loginHandle = -1;
    std::string serialNo;
    int deviceType = -1;
    int spareValue = 0;
    std::uint8_t multiStreamProto = 0;
    bool online = false;
    int statusValue = 1;
    std::string spareText;
};

struct EncDeviceStruct : BaseDeviceStruct {
    int encSpareValue = 0;
    int analogStartChannel = 0;
    int digitalStartChannel = 0;
    int furtherValue1 = 0;
    int furtherValue2 = 0;
    int furtherValue3 = 0;
    std::string encSpareText;
    int reservedValue = 1;
    int analogAlarmInCount = 0;
    int ipAlarmInCount = 0;
};

// Net-zone ids for which a server address is wanted.
struct ServerNetZoneIds {
    int curNetZoneId = -1;
    std::vector<int> otherNetZoneIds;
};

// Common first part of every server record.
struct BaseServerStruct {
    int cmsId = -1;
    int serverId = -1;
    int serverType = -1; // a Device::DeviceCategory value
    std::string name;
    std::string address; // the address in the net zone of the console's central server
    bool online = true;
    int statusValue = 0; // exception number of the last status report
};

struct CVRServerStruct : BaseServerStruct {
    std::uint16_t port = 0;
    std::string userName;
    std::string password;
    std::string indexCode;
};

struct NVRServerStruct : BaseServerStruct {
    std::uint16_t port = 0;
    std::uint16_t controlPort = 0;
    std::string userName;
    std::string password;
    std::string indexCode;
};

struct ParkEventServerStruct : BaseServerStruct {
    std::uint16_t controlPort = 0;
    std::uint16_t commandPort = 0; // the park event server is logged in to on this port
};

struct StreamMediaServerStruct : BaseServerStruct {
    std::uint16_t port = 0; // RTSP port
    std::uint16_t secondPort = 0;
    std::string spareText;
};

struct StorageServerStruct : BaseServerStruct {
    std::uint16_t port = 0; // RTSP port
};

struct EventServerStruct : BaseServerStruct {
    std::uint16_t port = 0; // data port
};

// Recording state of one camera on a recorder.
struct CameraRecordState {
    int cameraId = -1;
    int spareValue = -1;
    int recordStatus = 0;
    std::string storageMediumName;
};

// Record of four integers in a recorder's work status; carried, not filled.
struct WorkStateEntry {
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    int value4 = 0;
};

struct NVRServerWorkState {
    int cameraRecordStatus = 0;
    std::vector<WorkStateEntry> entries;
    std::vector<CameraRecordState> recordStates;
    int cpuUsage = 0;
    int memoryUsage = 0; // per cent
};

struct CVRServerWorkState {
    int cameraRecordStatus = 0;
    std::vector<WorkStateEntry> entries;
    std::vector<CameraRecordState> recordStates;
    int cpuUsage = 0;
    int memoryUsage = 0;
};

struct StorageServerWorkState {
    int cameraRecordStatus = 0;
    int cpuUsage = 0;
    int memoryUsage = 0;
    std::vector<WorkStateEntry> entries;
    std::vector<CameraRecordState> recordStates;
};

struct StreamMediaServerWorkState {
    int cpuUsage = 0;
    int memoryUsage = 0;
    int clientCount = 0;
    int sessionCount = 0;
};

struct ParkEventServerWorkState {
    int cpuUsage = 0;
    int memoryUsage = 0;
    int value3 = 0;
    int value4 = 0;
};

// One central server.
struct CmsStruct {
    int id = -1;
    std::string name;
    std::string address;
    std::uint16_t port = 0;
    std::string extraText;
};

// Session of the current central server and its service addresses.
struct WebServiceInfo {
    std::string sessionId;
    std::string cmsServiceUrl;
    std::string clientServiceUrl;
};

// The central server's current time, as the text it sent ("YYYY-MM-DD HH:MM:SS").
struct SPMCurrentTime {
    int spare = 0;
    std::string time;
};

// The central server's system configuration as the console keeps it.
struct SPMSystemConfig {
    int spare = 0;
    bool showCountry = true; // the screens show the plate's country
};

// One vehicle list of the central server.
struct SPMLprVehicleList {
    std::string name;  // local 8-bit encoding
    std::string color; // local 8-bit encoding; empty when the server sent none
    std::string indexCode;
};

// One entry of the central server's user list.
struct UserStruct {
    enum LoginMode : int {
        CurrentDomainUser = 0,
        OtherDomainUser = 1,
        UserNameAndPassword = 2,
    };

    int id = -1;
    int secondValue = -1;
    std::string name;
};

// A configured event as the event manager hands it out.
struct EventInfoStruct {
    int eventId = -1;
    int typeValue = 0;
    int sourceValue = 0;
    int kindValue = 0; // 60001 marks a parking event
    int value5 = 0;
    std::string text1;
    int levelValue = 0;
    int secondKey = 0;
    std::string text2;
    int value10 = 0;
    int value11 = 0;
    std::string text3;
    std::vector<std::int32_t> values;
    std::string text4;
    std::string text5;
    int value16 = 0;
    std::int64_t windowStart = -1;
    int durationHours = 0;
};

// One operation or system log entry saved to the central server.
struct ParkingLotOperationStruct {
    std::string logId;
    std::string elementId;
    std::string elementName;
    int elementType = -1;
    int logKind = 0; // 4 operation log, 6 system log on a record to save
    int minorType = 0;
    std::string text;
    std::int64_t time = 0; // seconds since 1970 UTC
    int userId = 0;
    std::string userName;
    std::string reserved;
    std::string displayElementName;
    std::string address;
};

// Generic log record of the log manager interface.
struct OperationLogStruct {
    enum LogType : int {
        PreviewStart = 200,
        PreviewStop = 201,
        Snapshot = 206,
        RecordStart = 207,
        RecordStop = 208,
        PTZControl = 300,
        VoiceTalkStart = 400,
        VoiceTalkStop = 401,
        PlaybackStart = 802,
        PlaybackStop = 803,
        PlaybackSnapshot = 806,
        ClipStart = 807,
        ClipEnd = 808,
        TagInsert = 809,
        TagRename = 810,
        TagDelete = 811,
    };

    int recordId = -1;
    int logType = -1;
    std::int64_t time = 0;
    std::string text1;
    int category = -1;
    std::string text2;
    std::string text3;
    std::string text4;
    int resourceKind = -1;
    int resourceId = -1;
    int spare = -1;
    std::string userName;
    int userId = -1;
};

// Short log record of the log manager interface.
struct OperationLogBriefStruct {
    int recordId = -1;
    int logType = -1;
    std::int64_t time = 0;
    std::string userName;
    int userId = -1;
};

// The stored record of a picture the client saved (snapshots, plate
// pictures): what the client's picture store keeps of it.
struct PictureFileStruct {
    int pictureId = -1;
    int cameraId = -1;
    std::string cameraName;
    std::string filePath;
    std::int64_t time = -1; // seconds since 1970
    int pictureType = 0;
    int reserved = -1;
};

} // namespace tessel
