#pragma once

#include "sitesim/SiteDescription.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sitesim {

// A site description with the look-ups the RPC handlers need. Immutable.
class CSiteIndex {
public:
    explicit CSiteIndex(SiteDescription site);

    const SiteDescription& Site() const { return m_site; }

    const SiteUser* UserByName(const std::string& name) const;
    const SiteUser* UserById(int id) const;
    const SiteCamera* Camera(int id) const;
    const SiteEncodeDevice* Device(int id) const;
    // Indexes into Site().cameras of the device's cameras.
    const std::vector<std::size_t>& CamerasOnDevice(int deviceId) const;
    const SiteParkingLot* ParkingLot(const std::string& indexCode) const;
    const SiteVehicleList* VehicleList(const std::string& indexCode) const;
    // Indexes into Site().cameras.
    const std::vector<std::size_t>& CamerasInArea(int areaId) const;
    // type: 1 device, 2 storage server, 3 CVR, 4 NVR.
    const std::vector<std::size_t>& CamerasRecordedOn(int type, int id) const;

private:
    SiteDescription m_site;
    std::unordered_map<std::string, std::size_t> m_usersByName;
    std::unordered_map<int, std::size_t> m_usersById;
    std::unordered_map<int, std::size_t> m_cameras;
    std::unordered_map<int, std::size_t> m_devices;
    std::unordered_map<int, std::vector<std::size_t>> m_deviceCameras;
    std::unordered_map<std::string, std::size_t> m_parkingLots;
    std::unordered_map<std::string, std::size_t> m_vehicleLists;
    std::map<int, std::vector<std::size_t>> m_areaCameras;
    std::map<std::pair<int, int>, std::vector<std::size_t>> m_storeCameras;
};

// What the simulated central server knows of its site: the description and
// the state its clients change (log-in tries, sessions, verification codes,
// saved operation logs, plate corrections). Thread-safe; every RPC handler
// reads it.
class CCentralSite {
public:
    // The generated demo site of the default size: user "admin" (password
    // "Admin12345", id 1), 64 cameras.
    CCentralSite();
    explicit CCentralSite(SiteDescription site);

    // A snapshot: stays valid and unchanged while the site is replaced.
    std::shared_ptr<const CSiteIndex> Index() const;
    // Replaces the description (checked by the caller); the state stays.
    void Replace(SiteDescription site);
    // A passage record in front of the others (searches list the newest
    // first), as a park event server reports a passage to the central server;
    // an exit without a stay time gets the time since the plate's last entry
    // into the car park.
    void AddPassageRecord(SitePassageRecord record);
    // A plate correction a park event server took for a passage record of
    // its car park: the record reads the new plate. False for an unknown id.
    bool CorrectPassagePlate(const std::string& recordId, const std::string& plate);
    // An alarm a peer of the site raised, in front of the others of its log,
    // so that the alarm log searches find it as the central server keeps
    // every alarm of its site.
    void AddAlarmLog(SiteAlarmLog alarm);
    void AddParkingAlarmLog(SiteParkingAlarmLog alarm);
    // The end time of an alarm of the alarm log; false for an unknown id.
    bool EndAlarmLog(const std::string& id, std::int64_t endTime);
    // An operator's acknowledgement as the alarm's server took it: the
    // alarm's record reads confirmed, with the operator's remark as its
    // remark when there is one. A camera alarm is known by its event and
    // trigger time (as the event server's acknowledgement names it), a car
    // park's by its id. False when the log holds no such alarm.
    bool ConfirmAlarmLog(int eventId, std::int64_t triggerTime, const std::string& remark);
    bool ConfirmParkingAlarmLog(const std::string& id, const std::string& remark);

    // Health changed while running, as the next status queries report it.
    // False for an unknown id (nothing changes).
    bool SetCameraHealth(int cameraId, bool online, int signal, bool recording);
    bool SetDeviceHealth(int deviceId, bool online, int exceptionNo);
    // kind: 2 storage servers, 3 CVRs, 4 NVRs, 5 stream media servers, 6 park
    // event servers. status: 0 normal, 1 exception (offline), 2 warning.
    bool SetServerHealth(int kind, int serverId, int status, int exceptionNo);
    // The disks the device's status reports from now on (empty: its default disks).
    bool SetDeviceDisks(int deviceId, std::vector<SiteDisk> disks);

    // Regenerates the demo site with this many cameras (and devices enough).
    int CameraCount() const;
    void SetCameraCount(int count);
    std::string ProtocolVersion() const;
    void SetProtocolVersion(const std::string& version);

    std::optional<SiteUser> FindUser(const std::string& name) const;
    // Failed log-ins left before the user is locked.
    int RemainingTries(const std::string& name) const;
    // Counts one failed log-in; returns the tries left.
    int CountFailedLogin(const std::string& name);
    void ResetTries(const std::string& name);

    // A new session id for the user.
    std::string OpenSession(int userId);
    bool HasSession(const std::string& sessionId) const;
    // The user of a live session; nullopt when there is no such session.
    std::optional<int> SessionUser(const std::string& sessionId) const;
    void CloseSession(const std::string& sessionId);
    std::size_t SessionCount() const;

    // A new code of `digits` digits for the client of that MAC address,
    // replacing any earlier one.
    std::string IssueVerifyCode(const std::string& macAddress, int digits);
    // The next IssueVerifyCode issues this code (whatever its length) instead
    // of a random one; once.
    void SetNextVerifyCode(const std::string& code);
    // Whether plain log-ins are refused with 10020, changed while running.
    void SetRequireVerifyCode(bool require);
    // The code issued to that client, removed; nullopt when none was issued.
    std::optional<std::string> TakeVerifyCode(const std::string& macAddress);

    // The description's operation logs followed by those saved since.
    std::vector<SiteOperationLog> OperationLogs() const;
    // Only those saved since (the console's saves, the log-ins and log-offs).
    std::vector<SiteOperationLog> SavedOperationLogs() const;
    void SaveOperationLog(SiteOperationLog log);
    // The server's own system log of a session opened (10000) or closed
    // (10001) by that user, at the server's time.
    void LogSession(int userId, bool opened);
    // Plate corrections by recognition id; false for an unknown id.
    bool CorrectPlate(const std::string& recognitionId, const std::string& plate);
    std::map<std::string, std::string> PlateCorrections() const;

private:
    mutable std::mutex m_lock;
    std::mutex m_addLock; // one copy-and-replace of the description at a time
    std::shared_ptr<const CSiteIndex> m_index;
    SiteSize m_size; // of the generated site, for SetCameraCount
    std::map<std::string, int> m_failedLogins;
    std::map<std::string, int> m_sessions; // session id -> user id
    unsigned long long m_sessionSerial = 0;
    std::map<std::string, std::string> m_verifyCodes; // MAC address -> code
    std::optional<std::string> m_nextVerifyCode;
    std::vector<SiteOperationLog> m_savedLogs;
    std::map<std::string, std::string> m_plates;
};

} // namespace sitesim
