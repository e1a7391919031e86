#pragma once

// The simulated site as data: what the central server serves and what the
// other simulated peers (devices, park event servers, storage servers, NVRs)
// are built from. Read from and written to JSON; ids and index codes are
// consistent across kinds (Validate checks it).

#include <cstdint>
#include <string>
#include <vector>

namespace sitesim {

struct SitePermission {
    int type = 1;       // permission type; 1 and 2 grant everything
    int sourceType = 5; // 5 and 6: every resource of the type
    std::vector<int> ids;
    std::vector<std::string> indexCodes;
};

struct SiteUser {
    int id = 0;
    std::string name;
    std::string password; // as the operator types it
    std::string email;
    int role = 1; // 1 administrator, 2 operator, 3 customer
    int ptzPriority = 50;
    std::vector<SitePermission> permissions;
};

// One disk of an encoding device as its status reports it.
struct SiteDisk {
    int no = 1;
    std::int64_t totalMb = 2000000;
    std::int64_t freeMb = 500000;
    int status = 0; // 0 normal, 1 abnormal
};

// An encoding device; also what the device simulator logs in.
struct SiteEncodeDevice {
    int id = 0;
    std::string indexCode;
    std::string name;
    std::string serialNo;
    std::string address = "127.0.0.1";
    int port = 0; // 0: chosen by the device simulator at run time
    std::string userName = "admin";
    std::string password;
    int registerType = 0; // 0 IP, 1 IP server, 2 relay DNS, 3 DDNS, 4 tether
    std::string deviceCode;
    int company = 1;    // 1 the maker's own
    int deviceType = 3; // the device SDK's type: 1-6 encoding devices
    int analogChannels = 0;
    int analogStartChannel = 1;
    int ipChannels = 0;
    int digitalStartChannel = 33;
    int zeroChannels = 0;
    int talkChannels = 0;
    int alarmInputs = 0; // analog alarm inputs
    int ipAlarmInputs = 0;
    bool online = true;
    int exceptionNo = 0;
    int disks = 1;
    // When not empty, the disks the status reports instead of `disks` disks
    // of the default size.
    std::vector<SiteDisk> diskList;
    // The capability documents the simulated device answers; empty: "not supported".
    std::string basicCapability;
    std::string recordAbility;
    // As the site's tessel view shows the device (not sent by the central server).
    int ipTalkAbility = 0; // non-zero: IP talk offered
    int deviceFamily = 1;  // 3: no stream-state query
};

struct SiteStorageMedium {
    int type = 1; // 1 device, 2 storage server, 3 CVR, 4 NVR
    int id = 0;   // of the device or server
    std::string guid;
};

struct SiteCamera {
    int id = 0;
    std::string indexCode;
    std::string name;
    int deviceId = 0;
    int channelNo = 1;
    int channelType = 1; // 0 analog, 1 digital, 2 zero channel
    int connectType = 0;
    int streamType = 0;
    int areaId = 0; // 0: in no area
    std::vector<SiteStorageMedium> storage;
    bool online = true;
    int signal = 0; // 0 normal, 1 video lost
    bool recording = true;
    int hardware = 0; // 0 normal, else the channel's hardware reports an exception
    // The fish-eye document its device answers for the channel; empty: not a fish-eye camera.
    std::string fishEyeAbility;
    // The camera linked for fish-eye linkage, as the site's tessel view shows it; -1 none.
    int linkedCameraId = -1;
};

struct SiteAlarmInput {
    int id = 0;
    std::string indexCode;
    std::string name;
    int deviceId = 0;
    int channelNo = 1;
};

struct SiteArea {
    int id = 0;
    std::string indexCode;
    std::string name;
    int smsId = 0; // 0: no stream media server
};

// A recorder's recording state of one camera, as its record-status query reports it.
struct SiteRecordState {
    int cameraId = 0; // any id, the site's or not
    int status = 0;   // 0 normal, 1 exception, or any other value
};

// Servers of every kind; each kind reads the fields that concern it.
struct SiteServer {
    int id = 0;
    std::string indexCode;
    std::string name;
    std::string guid; // park event servers
    std::string address = "127.0.0.1";
    int netZoneId = 1;
    std::string userName; // CVRs, NVRs
    std::string password;
    std::string serialNo; // NVRs, CVRs (device log-in)
    int deviceType = 0;   // NVRs 20, CVRs 30
    int channels = 0;
    int port = 0;        // CVR and NVR device port; 0: chosen at run time
    int controlPort = 0; // NVR, storage, park event server
    int commandPort = 0; // park event server
    int httpPort = 0;    // NVR pictures, storage, event server
    int rtspPort = 0;
    int snmpPort = 0;
    int configPort = 0; // stream media server
    int dataPort = 0;   // event server
    int status = 0;     // 0 normal, 1 exception (offline), 2 warning
    double cpu = 10;    // per cent
    std::int64_t memoryTotal = 8192;
    std::int64_t memoryUse = 2048;
    int exceptionNo = 0;
    int clients = 0; // stream media servers
    int sessions = 0;
    // Recorders: the camera record status reported; -1 derives it from the
    // cameras it records (0 when all record, else 1).
    int recordStatus = -1;
    // Recorders: when not empty, the per-camera states reported instead of
    // those of the cameras it records.
    std::vector<SiteRecordState> recordStates;
    // NVRs and CVRs: the capability documents the simulated device answers.
    std::string basicCapability;
    std::string recordAbility;
};

struct SiteBarrier {
    bool enabled = false;
    std::string name;
    int type = 3; // 1 control terminal, 2 TPE, 3 IPC
    int openRelay = 1;
    int closeRelay = 2;
    int serialPort = 1;
    int baudRate = 9600;
};

struct SiteScreen {
    bool enabled = false;
    std::string name;
    int mode = 2; // 1 network, 2 serial
    std::string address;
    int serialPort = 1;
    int controlPort = 0;
    int fontColor = 1;
    int rollingMode = 1;
    int rollingSpeed = 1;
    std::string defaultContent;
    std::string displayContent;
    int firmType = 0;
};

struct SitePassage {
    std::string id;
    int type = 0;     // 0 entry, 1 exit
    int cameraId = 0; // the lane camera; 0 none
    SiteBarrier barrier;
    SiteScreen screen;
};

struct SiteGateway {
    std::string id;
    std::string name;
    std::vector<SitePassage> passages;
};

struct SiteParkingLot {
    std::string indexCode;
    int id = 0;
    std::string name;
    int releaseRule = 1;
    int totalSpaces = 100;
    int freeSpaces = 100;
    std::string pesIndexCode; // its park event server; empty for none
    std::vector<SiteGateway> gateways;
    std::vector<std::string> vehicleLists; // index codes of vehicle lists
};

struct SitePeriod {
    std::string start = "08:00";
    std::string end = "20:00";
    double charge = 0;
};

struct SiteChargingRule {
    std::string indexCode;
    std::string parkingLot; // index code of its car park
    int vehicleType = 2;
    int feeType = 1; // 1 duration, 2 period, 3 free, 4 exception
    int freeMinutes = 15;
    int firstPeriodMinutes = 60;
    double firstPeriodCharge = 2;
    int intervalMinutes = 30;
    double intervalCharge = 1;
    int dailyCeilingType = 0;
    double dailyCeiling = 20;
    std::vector<SitePeriod> periods;
    std::int64_t exceptionStart = 0;
    std::int64_t exceptionEnd = 0;
    double exceptionCharge = 0;
};

struct SiteVehicleList {
    std::string indexCode;
    std::string name;
    std::string color;
};

struct SiteEvent {
    int id = 0;
    std::string indexCode;
    std::string name;
    int eventType = 0;
    int sourceId = 0; // a camera id
    int level = 1;
    int processLevel = 1;
    std::string soundText;
    int imagePopup = 1;
};

struct SiteParkingEvent {
    int id = 0;
    std::string indexCode;
    std::string name;
    int eventType = 60001;
    std::string parkingLot; // index code of its car park
    int level = 1;
    int processLevel = 1;
    std::string soundText;
    int imagePopup = 1; // the client trigger's picture pop-up setting: 0 asks for the pop-up
};

// One passage of a vehicle (GetVehicleRecordsByPage).
struct SitePassageRecord {
    std::string id;
    std::string plate;
    int vehicleType = 2;
    std::string ownerName;
    int gender = 0;
    std::string department;
    std::string contact;
    int color = 1;
    int country = 4;
    int releaseRule = 1;
    int passageType = 0;
    std::string vehicleImageUrl;
    std::string plateImageUrl;
    std::string charge = "0.00";
    std::int64_t passTime = 0;
    std::string parkingLot; // index code
    std::string gatewayId;
    std::string passageId;
    std::int64_t stayTime = 0;
    std::string vehicleListName;
};

// One plate recognised by a camera (QueryVehicleRecognitionData).
struct SiteRecognition {
    std::string id;
    std::string plate;
    int vehicleType = 1;
    int vehicleColor = 1;
    int vehicleLogo = 0;
    std::string imageUrl;
    std::int64_t triggerTime = 0;
    int cameraId = 0;
    int plateColor = 0;
    std::string vehicleListName;
};

// The alarm logs' confirm status as the console reads it: 0 an operator
// acknowledged the alarm, 1 not yet (text in the alarm log, a number in the
// car parks' alarm log).
constexpr int kLogConfirmed = 0;
constexpr int kLogUnconfirmed = 1;

// One alarm of the alarm log (QueryAlarmLogByPage).
struct SiteAlarmLog {
    std::string id;
    int alarmType = 0;
    int eventId = 0;
    int sourceId = 0; // a camera id
    int mainType = 1;
    int minorType = 0;
    std::int64_t triggerTime = 0;
    std::int64_t endTime = 0;
    std::string name;
    int processLevel = 1;
    std::string plate;
    std::string vehicleImageUrl;
    std::string remark;
    int level = 3;
    std::string color;
    std::string confirmStatus = "0";
    std::string vehicleListName;
};

// One alarm of a car park (QueryParkingAlarmLogByPage).
struct SiteParkingAlarmLog {
    std::string id;
    int confirmStatus = 0;
    std::string parkingLot; // index code
    std::string passageId;
    int passType = 0;
    std::string plate;
    std::string ownerName;
    int country = 4;
    int parkingType = 1;
    std::string eventId;
    std::int64_t triggerTime = 0;
    int mainType = 0;
    int minorType = 0;
    std::string name;
    int processLevel = 1;
    std::string vehicleImageUrl;
    std::string plateImageUrl;
    std::string text;
    int level = 3;
    std::string color;
    std::string vehicleListName;
};

// One operation or system log entry (QueryOperationLogByPage, SaveOperationLog).
struct SiteOperationLog {
    std::string id;
    std::string elementId;
    int elementType = 0;
    std::string elementName;
    std::string text;
    int mainType = 3200; // 3200 operation log, 4200 system log
    int minorType = 0;
    int userId = 0;
    std::int64_t triggerTime = 0;
    std::string address;
};

struct SiteDescription {
    std::string protocolVersion = "1.0";
    bool showCountry = true;
    int clockOffsetSeconds = 0;     // the server's clock against the local one
    bool requireVerifyCode = false; // plain log-ins are refused with 10020
    int loginTries = 5;             // failed log-ins before a user is locked

    std::vector<SiteUser> users;
    std::vector<SiteEncodeDevice> encodeDevices;
    std::vector<SiteCamera> cameras;
    std::vector<SiteAlarmInput> alarmInputs;
    std::vector<SiteArea> areas;
    std::vector<SiteServer> streamMediaServers;
    std::vector<SiteServer> storageServers;
    std::vector<SiteServer> cvrs;
    std::vector<SiteServer> nvrs;
    std::vector<SiteServer> eventServers;
    std::vector<SiteServer> parkEventServers;
    std::vector<SiteParkingLot> parkingLots;
    std::vector<SiteChargingRule> chargingRules;
    std::vector<SiteVehicleList> vehicleLists;
    std::vector<SiteEvent> events;
    std::vector<SiteParkingEvent> parkingEvents;
    std::vector<SitePassageRecord> passageRecords;
    std::vector<SiteRecognition> recognitions;
    std::vector<SiteAlarmLog> alarmLogs;
    std::vector<SiteParkingAlarmLog> parkingAlarmLogs;
    std::vector<SiteOperationLog> operationLogs;
};

// The knobs of a generated site.
struct SiteSize {
    int parkingLots = 2;
    int lanes = 8; // over all car parks; two lanes (entry, exit) make a gateway
    int encodeDevices = 4;
    int cameras = 64;
    int servers = 1; // of each kind
    int users = 3;
    int vehicleLists = 20;
    int records = 20; // of each record kind
    int logs = -1;    // operation and system log entries, alternating; -1: as many as records
};

// The demo site of that size. Deterministic: the same size gives the same site.
SiteDescription GenerateSite(const SiteSize& size = SiteSize());

// Moves every operation and system log entry by one amount, so the newest
// lies at `newest` (seconds since 1970): a demo's logs are then recent.
void MoveLogsTo(SiteDescription& site, std::int64_t newest);

// Moves every passage record and plate recognition by one amount, so the
// newest of them lies at `newest`: a demo's records are then today's. The
// alarm and car-park alarm logs move by the same amount.
void MoveRecordsTo(SiteDescription& site, std::int64_t newest);

// Spreads the passage records over the local day of `newest` (they keep
// their order, the newest at `newest`) when some lie before its midnight,
// and lists them newest first.
void FitPassagesToToday(SiteDescription& site, std::int64_t newest);

// Trouble for the demo's Health page to show: its last encoding device (with
// its cameras) offline and its last storage server in exception, as the
// central server reports their status. The device still serves its video.
void MarkDemoFaults(SiteDescription& site);

// Empty when the description is consistent; otherwise what is wrong first.
std::string ValidateSite(const SiteDescription& site);

// JSON (UTF-8). Reading leaves fields the text does not name at their
// defaults; a value of the wrong type is an error. False with `error` set
// when the text is no JSON object, a value is of the wrong type, or the site
// does not validate.
bool SiteFromJson(const std::string& json, SiteDescription& site, std::string& error);
std::string SiteToJson(const SiteDescription& site);
bool LoadSite(const std::string& path, SiteDescription& site, std::string& error);
bool SaveSite(const std::string& path, const SiteDescription& site, std::string& error);

} // namespace sitesim
