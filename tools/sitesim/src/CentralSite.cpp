/*
 * Holds the simulated site as an immutable CSiteIndex behind a shared pointer, together with the
 * session, login, verify-code and log state that the RPC handlers read and change. Readers call
 * Index() under m_lock and keep their own shared pointer, so a snapshot stays valid while a writer
 * swaps in a new one. Every method that edits the description takes m_addLock, copies the current
 * SiteDescription, changes the copy and calls Replace, which builds a fresh index before it swaps.
 * m_lock also guards sessions, failed-login counts, verify codes, saved operation logs and plate
 * corrections, which live outside the description and so survive a Replace.
 */
#include "sitesim/CentralSite.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <utility>

namespace sitesim {

namespace {

// Empty list returned by reference for unknown keys; its static lifetime keeps the reference
// valid.
const std::vector<std::size_t> kNone;

std::mt19937_64& Random()
{
    // One engine per thread, seeded once from random_device, so callers need no lock to draw from
    // it.
    static thread_local std::mt19937_64 random(std::random_device{}());
    return random;
}

} // namespace

// ---------------------------------------------------------------------------
// CSiteIndex

CSiteIndex::CSiteIndex(SiteDescription site) : m_site(std::move(site))
{
    // The maps store positions in m_site, not pointers. emplace keeps the first entry for a
    // repeated name or id, while the list maps collect every match. The pointers and references
    // the lookups return stay valid only while this index lives, so callers keep the shared
    // pointer from Index().
    for (std::size_t i = 0; i < m_site.users.size(); ++i) {
        m_usersByName.emplace(m_site.users[i].name, i);
        m_usersById.emplace(m_site.users[i].id, i);
    }
    for (std::size_t i = 0; i < m_site.cameras.size(); ++i) {
        const SiteCamera& camera = m_site.cameras[i];
        m_cameras.emplace(camera.id, i);
        m_deviceCameras[camera.deviceId].push_back(i);
        m_areaCameras[camera.areaId].push_back(i);
        // A camera with several media on the same store appears once for each.
        for (const SiteStorageMedium& medium : camera.storage)
            m_storeCameras[{medium.type, medium.id}].push_back(i);
    }
    for (std::size_t i = 0; i < m_site.parkingLots.size(); ++i)
        m_parkingLots.emplace(m_site.parkingLots[i].indexCode, i);
    for (std::size_t i = 0; i < m_site.encodeDevices.size(); ++i)
        m_devices.emplace(m_site.encodeDevices[i].id, i);
    for (std::size_t i = 0; i < m_site.vehicleLists.size(); ++i)
        m_vehicleLists.emplace(m_site.vehicleLists[i].indexCode, i);
}

const SiteVehicleList* CSiteIndex::VehicleList(const std::string& indexCode) const
{
    const auto it = m_vehicleLists.find(indexCode);
    return it == m_vehicleLists.end() ? nullptr : &m_site.vehicleLists[it->second];
}

const SiteEncodeDevice* CSiteIndex::Device(int id) const
{
    const auto it = m_devices.find(id);
    return it == m_devices.end() ? nullptr : &m_site.encodeDevices[it->second];
}

const std::vector<std::size_t>& CSiteIndex::CamerasOnDevice(int deviceId) const
{
    const auto it = m_deviceCameras.find(deviceId);
    return it == m_deviceCameras.end() ? kNone : it->second;
}

const SiteUser* CSiteIndex::UserByName(const std::string& name) const
{
    const auto it = m_usersByName.find(name);
    return it == m_usersByName.end() ? nullptr : &m_site.users[it->second];
}

const SiteUser* CSiteIndex::UserById(int id) const
{
    const auto it = m_usersById.find(id);
    return it == m_usersById.end() ? nullptr : &m_site.users[it->second];
}

const SiteCamera* CSiteIndex::Camera(int id) const
{
    const auto it = m_cameras.find(id);
    return it == m_cameras.end() ? nullptr : &m_site.cameras[it->second];
}

const SiteParkingLot* CSiteIndex::ParkingLot(const std::string& indexCode) const
{
    const auto it = m_parkingLots.find(indexCode);
    return it == m_parkingLots.end() ? nullptr : &m_site.parkingLots[it->second];
}

const std::vector<std::size_t>& CSiteIndex::CamerasInArea(int areaId) const
{
    const auto it = m_areaCameras.find(areaId);
    return it == m_areaCameras.end() ? kNone : it->second;
}

const std::vector<std::size_t>& CSiteIndex::CamerasRecordedOn(int type, int id) const
{
    const auto it = m_storeCameras.find({type, id});
    return it == m_storeCameras.end() ? kNone : it->second;
}

// ---------------------------------------------------------------------------
// CCentralSite

CCentralSite::CCentralSite() : m_index(std::make_shared<CSiteIndex>(GenerateSite(SiteSize()))) {}

CCentralSite::CCentralSite(SiteDescription site) : m_index(std::make_shared<CSiteIndex>(std::move(site))) {}

std::shared_ptr<const CSiteIndex> CCentralSite::Index() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_index;
}

void CCentralSite::Replace(SiteDescription site)
{
    auto index = std::make_shared<CSiteIndex>(std::move(site));
    std::lock_guard<std::mutex> guard(m_lock);
    m_index = std::move(index);
}

void CCentralSite::AddPassageRecord(SitePassageRecord record)
{
    // One writer at a time, so that no record is lost between copy and swap.
    std::lock_guard<std::mutex> adding(m_addLock);
    // Works on a copy and swaps it in through Replace, so readers holding the old index are
    // unaffected.
    SiteDescription site = Index()->Site();
    // An exit without its stay gets it from the vehicle's last entry into the
    // car park before it, as the server pairs them; a stranger's stays 0.
    if (record.passageType == 1 && record.stayTime == 0) {
        // Takes the latest entry of the same plate into the same lot at or before the exit; an
        // entry at 1000 and an exit at 1600 give a stay of 600. With no such entry the stay stays
        // 0.
        const SitePassageRecord* entry = nullptr;
        for (const SitePassageRecord& other : site.passageRecords)
            if (other.passageType == 0 && other.plate == record.plate && other.parkingLot == record.parkingLot &&
                other.passTime <= record.passTime && (!entry || other.passTime > entry->passTime))
                entry = &other;
        if (entry)
            record.stayTime = record.passTime - entry->passTime;
    }
    // New records go to the front, newest first.
    site.passageRecords.insert(site.passageRecords.begin(), std::move(record));
    Replace(std::move(site));
}

bool CCentralSite::CorrectPassagePlate(const std::string& recordId, const std::string& plate)
{
    std::lock_guard<std::mutex> adding(m_addLock);
    SiteDescription site = Index()->Site();
    bool found = false;
    // Every record with the id is changed, and the site is replaced only if at least one was
    // found.
    for (SitePassageRecord& record : site.passageRecords)
        if (record.id == recordId) {
            record.plate = plate;
            found = true;
        }
    if (found)
        Replace(std::move(site));
    return found;
}

void CCentralSite::AddAlarmLog(SiteAlarmLog alarm)
{
    std::lock_guard<std::mutex> adding(m_addLock);
    SiteDescription site = Index()->Site();
    site.alarmLogs.insert(site.alarmLogs.begin(), std::move(alarm));
    Replace(std::move(site));
}

void CCentralSite::AddParkingAlarmLog(SiteParkingAlarmLog alarm)
{
    std::lock_guard<std::mutex> adding(m_addLock);
    SiteDescription site = Index()->Site();
    site.parkingAlarmLogs.insert(site.parkingAlarmLogs.begin(), std::move(alarm));
    Replace(std::move(site));
}

bool CCentralSite::EndAlarmLog(const std::string& id, std::int64_t endTime)
{
    std::lock_guard<std::mutex> adding(m_addLock);
    SiteDescription site = Index()->Site();
    // Only the first alarm with the id is ended.
    for (SiteAlarmLog& alarm : site.alarmLogs)
        if (alarm.id == id) {
            alarm.endTime = endTime;
            Replace(std::move(site));
            return true;
        }
    return false;
}

bool CCentralSite::ConfirmAlarmLog(int eventId, std::int64_t triggerTime, const std::string& remark)
{
    std::lock_guard<std::mutex> adding(m_addLock);
    SiteDescription site = Index()->Site();
    bool found = false;
    // Every alarm matching both the event id and the trigger time is confirmed; an empty remark
    // keeps the existing one.
    for (SiteAlarmLog& alarm : site.alarmLogs)
        if (alarm.eventId == eventId && alarm.triggerTime == triggerTime) {
            // This list stores the status as text, while the parking list stores the number
            // itself.
            alarm.confirmStatus = std::to_string(kLogConfirmed);
            if (!remark.empty())
                alarm.remark = remark;
            found = true;
        }
    if (found)
        Replace(std::move(site));
    return found;
}

bool CCentralSite::ConfirmParkingAlarmLog(const std::string& id, const std::string& remark)
{
    std::lock_guard<std::mutex> adding(m_addLock);
    SiteDescription site = Index()->Site();
    for (SiteParkingAlarmLog& alarm : site.parkingAlarmLogs)
        if (alarm.id == id) {
            alarm.confirmStatus = kLogConfirmed;
            if (!remark.empty())
                alarm.text = remark;
            Replace(std::move(site));
            return true;
        }
    return false;
}

namespace {

// The null return is cast to the element pointer type so that both returns deduce the same type.
template <class Records>
auto* FindById(Records& records, int id)
{
    for (auto& record : records)
        if (record.id == id)
            return &record;
    return static_cast<typename Records::value_type*>(nullptr);
}

} // namespace

bool CCentralSite::SetCameraHealth(int cameraId, bool online, int signal, bool recording)
{
    std::lock_guard<std::mutex> writing(m_addLock);
    SiteDescription site = Index()->Site();
    SiteCamera* camera = FindById(site.cameras, cameraId);
    if (!camera)
        return false;
    camera->online = online;
    camera->signal = signal;
    camera->recording = recording;
    Replace(std::move(site));
    return true;
}

bool CCentralSite::SetDeviceHealth(int deviceId, bool online, int exceptionNo)
{
    std::lock_guard<std::mutex> writing(m_addLock);
    SiteDescription site = Index()->Site();
    SiteEncodeDevice* device = FindById(site.encodeDevices, deviceId);
    if (!device)
        return false;
    device->online = online;
    device->exceptionNo = exceptionNo;
    Replace(std::move(site));
    return true;
}

bool CCentralSite::SetDeviceDisks(int deviceId, std::vector<SiteDisk> disks)
{
    std::lock_guard<std::mutex> writing(m_addLock);
    SiteDescription site = Index()->Site();
    SiteEncodeDevice* device = FindById(site.encodeDevices, deviceId);
    if (!device)
        return false;
    device->diskList = std::move(disks);
    Replace(std::move(site));
    return true;
}

bool CCentralSite::SetServerHealth(int kind, int serverId, int status, int exceptionNo)
{
    std::lock_guard<std::mutex> writing(m_addLock);
    SiteDescription site = Index()->Site();
    std::vector<SiteServer>* servers = nullptr;
    // Only kinds 2 to 6 name a server list; any other kind returns false and changes nothing.
    switch (kind) {
    case 2: servers = &site.storageServers; break;
    case 3: servers = &site.cvrs; break;
    case 4: servers = &site.nvrs; break;
    case 5: servers = &site.streamMediaServers; break;
    case 6: servers = &site.parkEventServers; break;
    default: return false;
    }
    SiteServer* server = FindById(*servers, serverId);
    if (!server)
        return false;
    server->status = status;
    server->exceptionNo = exceptionNo;
    Replace(std::move(site));
    return true;
}

int CCentralSite::CameraCount() const
{
    return static_cast<int>(Index()->Site().cameras.size());
}

void CCentralSite::SetCameraCount(int count)
{
    // Rebuilds the whole site from size settings, so any earlier edit other than the protocol
    // version is lost.
    SiteSize size;
    std::string version;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_size.cameras = std::max(0, count);
        // One encode device per 16 cameras, rounded up, but never fewer than the default: 40
        // cameras give (40 + 15) / 16 = 3.
        m_size.encodeDevices = std::max(SiteSize().encodeDevices, (m_size.cameras + 15) / 16);
        size = m_size;
        version = m_index->Site().protocolVersion;
    }
    SiteDescription site = GenerateSite(size);
    site.protocolVersion = version;
    Replace(std::move(site));
}

std::string CCentralSite::ProtocolVersion() const
{
    return Index()->Site().protocolVersion;
}

void CCentralSite::SetProtocolVersion(const std::string& version)
{
    std::lock_guard<std::mutex> writing(m_addLock);
    SiteDescription site = Index()->Site();
    site.protocolVersion = version;
    Replace(std::move(site));
}

std::optional<SiteUser> CCentralSite::FindUser(const std::string& name) const
{
    const auto index = Index();
    const SiteUser* user = index->UserByName(name);
    if (!user)
        return std::nullopt;
    return *user;
}

// For example, with loginTries 3 and two failures recorded, this returns 1; a name never counted
// gets the full number.
int CCentralSite::RemainingTries(const std::string& name) const
{
    const int tries = Index()->Site().loginTries;
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_failedLogins.find(name);
    return tries - (it == m_failedLogins.end() ? 0 : it->second);
}

int CCentralSite::CountFailedLogin(const std::string& name)
{
    const int tries = Index()->Site().loginTries;
    std::lock_guard<std::mutex> guard(m_lock);
    // The count stops at loginTries, so repeated failures keep returning 0.
    int& failed = m_failedLogins[name];
    if (failed < tries)
        ++failed;
    return tries - failed;
}

void CCentralSite::ResetTries(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_failedLogins.erase(name);
}

std::string CCentralSite::OpenSession(int userId)
{
    // Drawn before taking the lock, since the engine is per thread.
    const unsigned long long random = Random()();
    std::lock_guard<std::mutex> guard(m_lock);
    char id[40];
    // 32 hex digits: 16 random, then 16 from a per-instance serial that keeps ids distinct even if
    // the random part repeats.
    std::snprintf(id, sizeof(id), "%016llX%016llX", random, ++m_sessionSerial);
    m_sessions[id] = userId;
    return id;
}

bool CCentralSite::HasSession(const std::string& sessionId) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_sessions.count(sessionId) != 0;
}

std::optional<int> CCentralSite::SessionUser(const std::string& sessionId) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_sessions.find(sessionId);
    if (it == m_sessions.end())
        return std::nullopt;
    return it->second;
}

void CCentralSite::CloseSession(const std::string& sessionId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_sessions.erase(sessionId);
}

std::size_t CCentralSite::SessionCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_sessions.size();
}

std::string CCentralSite::IssueVerifyCode(const std::string& macAddress, int digits)
{
    std::string code;
    // digits is clamped to 1 through 8, so 0 gives a one-digit code and 12 gives eight.
    for (int i = 0; i < std::clamp(digits, 1, 8); ++i)
        code += static_cast<char>('0' + Random()() % 10);
    std::lock_guard<std::mutex> guard(m_lock);
    // A code set by SetNextVerifyCode replaces the random one for this call only.
    if (m_nextVerifyCode) {
        code = *m_nextVerifyCode;
        m_nextVerifyCode.reset();
    }
    // A new code for the same address replaces the one not yet taken.
    m_verifyCodes[macAddress] = code;
    return code;
}

void CCentralSite::SetNextVerifyCode(const std::string& code)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_nextVerifyCode = code;
}

void CCentralSite::SetRequireVerifyCode(bool require)
{
    std::lock_guard<std::mutex> writing(m_addLock);
    SiteDescription site = Index()->Site();
    site.requireVerifyCode = require;
    Replace(std::move(site));
}

std::optional<std::string> CCentralSite::TakeVerifyCode(const std::string& macAddress)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_verifyCodes.find(macAddress);
    if (it == m_verifyCodes.end())
        return std::nullopt;
    // Single use: the code is removed as it is returned.
    std::string code = std::move(it->second);
    m_verifyCodes.erase(it);
    return code;
}

std::vector<SiteOperationLog> CCentralSite::OperationLogs() const
{
    const auto index = Index();
    // Logs from the description come first, then those saved at run time.
    std::vector<SiteOperationLog> logs = index->Site().operationLogs;
    std::lock_guard<std::mutex> guard(m_lock);
    logs.insert(logs.end(), m_savedLogs.begin(), m_savedLogs.end());
    return logs;
}

std::vector<SiteOperationLog> CCentralSite::SavedOperationLogs() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_savedLogs;
}

void CCentralSite::SaveOperationLog(SiteOperationLog log)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_savedLogs.push_back(std::move(log));
}

void CCentralSite::LogSession(int userId, bool opened)
{
    const auto index = Index();
    SiteOperationLog log;
    log.mainType = 4200;
    log.minorType = opened ? 10000 : 10001;
    log.userId = userId;
    // Wall-clock seconds shifted by the site's clock offset.
    log.triggerTime = static_cast<std::int64_t>(std::time(nullptr)) + index->Site().clockOffsetSeconds;
    log.text = opened ? "Client logged in" : "Client logged off";
    log.address = "127.0.0.1";
    std::lock_guard<std::mutex> guard(m_lock);
    // Numbered from the saved-log count, so the third saved log becomes "SL-3".
    log.id = "SL-" + std::to_string(m_savedLogs.size() + 1);
    m_savedLogs.push_back(std::move(log));
}

bool CCentralSite::CorrectPlate(const std::string& recognitionId, const std::string& plate)
{
    const auto index = Index();
    const auto& rows = index->Site().recognitions;
    // Only ids present in the current recognitions can be corrected; a later correction for the
    // same id overwrites the earlier one and, being kept outside the description, survives
    // Replace.
    if (std::none_of(rows.begin(), rows.end(), [&](const SiteRecognition& row) { return row.id == recognitionId; }))
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    m_plates[recognitionId] = plate;
    return true;
}

std::map<std::string, std::string> CCentralSite::PlateCorrections() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_plates;
}

} // namespace sitesim
