/*
 * Turns each downloaded list into local objects, with one specialization of
 * CreateResourceFromRawData per kind. Server, device, parking lot and event kinds go through
 * GenericWalk, which converts each record with CRemoteTemplate2Local and adds it under the key
 * KeyOf gives. Areas, cameras, alarm inputs, permissions, users, time, configuration and the
 * vehicle list have their own bodies. Cameras and alarm inputs find their encoding device in
 * CEncDeviceManager and their area in CAreaManager, so devices must be loaded before them, and
 * areas too if they are to get one. Every kind past the generic ones, except users, fails without
 * a current SPM.
 */
#include "controller/Service/ResourceFactory/ResourceFactory.h"

#include "controller/Service/ResourceFactory/RemoteTemplate2Local.h"
#include "logical/LogicalResource/AlarmInput.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/LogicalResource/ParkEvent.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/PhysiAlarmInput.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/EventServer.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/PhysicalResource/Server/StreamMediaServer.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserManager.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <Plinth/TimeUtil.h>

#include <climits>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ParkingLot {
namespace {

// Category name passed to every error line logged in this file.
const char kResourceFactoryLogger[] = "ResourceFactory";

// The object each manager of the generic walk holds, and its key.
unsigned KeyOf(const CEncDevice& o) { return o.GetID(); }
// Server ids are cast to unsigned, the key type these managers take in GenericWalk.
unsigned KeyOf(const CStreamMediaServer& o) { return static_cast<unsigned>(o.GetID()); }
unsigned KeyOf(const CStorageServer& o) { return static_cast<unsigned>(o.GetID()); }
unsigned KeyOf(const CCVRServer& o) { return static_cast<unsigned>(o.GetID()); }
unsigned KeyOf(const CNVRServer& o) { return static_cast<unsigned>(o.GetID()); }
unsigned KeyOf(const CEventServer& o) { return static_cast<unsigned>(o.GetID()); }
// These three kinds are keyed by text; the overload is chosen by the object type GenericWalk
// converts to.
std::string KeyOf(const CPESServer& o) { return o.GetIndexCode(); }
std::string KeyOf(const CParking& o) { return o.GetParkingLotId(); }
std::string KeyOf(const CParkEvent& o) { return o.GetEventKey(); }

// Every record through its conversion into the manager; a record that
// yields no object or whose key is already there is skipped.
template <class Manager, class Record>
bool GenericWalk(const rpc_protobuf::SPMDataList<Record>* pSPMList)
{
    // PLINTH_ASSERT yields its condition, so a null list both reports the assertion and returns
    // false with nothing added.
    if (!PLINTH_ASSERT(pSPMList != NULL))
        return false;
    Manager& manager = Manager::Instance();
    for (const Record& record : pSPMList->m_vecData) {
        // The manager's ValueType picks the object type, and with the record type the
        // Transformation overload that fills it.
        std::shared_ptr<typename Manager::ValueType> pLocalData;
        CRemoteTemplate2Local::Transformation(pLocalData, record);
        // A record the converter could not turn into an object is asserted and skipped; the walk
        // goes on.
        if (!PLINTH_ASSERT(NULL != pLocalData))
            continue;
        // The key is read before the pointer is moved into Add; reading it afterwards would
        // dereference an empty pointer.
        const auto key = KeyOf(*pLocalData);
        (void)manager.Add(key, std::move(pLocalData));
    }
    // True even when records were skipped; only a null list gives false.
    return true;
}

// For each camera id, the area a camera belongs to: the first area, in
// ascending id, that has a stream media server and lists the camera. Built
// once per list instead of walking every area for every camera.
std::unordered_map<int, std::shared_ptr<CArea>> AreaOfCameras()
{
    std::vector<std::shared_ptr<CArea>> areas;
    CAreaManager::Instance().GetAll(areas);
    std::unordered_map<int, std::shared_ptr<CArea>> areaOf;
    std::vector<int> cameraIds;
    for (const std::shared_ptr<CArea>& area : areas) {
        // Null entries and areas whose SMS id is -1 give no cameras to the map.
        if (!area || area->GetSMSId() == -1)
            continue;
        // The buffer is reused across areas and emptied first, so the ids read belong to this area
        // alone.
        cameraIds.clear();
        area->GetCameraIds(cameraIds);
        // For example, camera 7 listed by areas 2 and 5, in GetAll's order, maps to area 2.
        for (int id : cameraIds)
            areaOf.emplace(id, area); // an earlier area keeps the camera
    }
    return areaOf;
}

// The device of `deviceId`, reusing the previous record's device when it
// is the same one; null (with the assertion) when it is not registered.
std::shared_ptr<CEncDevice> DeviceOf(int deviceId, std::shared_ptr<CEncDevice>& cached)
{
    // Only the last device found is cached: device ids 3, 3, 4 need two lookups, while 3, 4, 3
    // need three.
    if (cached && static_cast<int>(cached->GetID()) == deviceId)
        return cached;
    std::shared_ptr<CEncDevice> device;
    // A Find that succeeds but yields a null pointer is treated like an unregistered device.
    if (!CEncDeviceManager::Instance().Find(device, static_cast<unsigned>(deviceId)) || !device) {
        (void)PLINTH_ASSERT(0);
        return nullptr;
    }
    // The cache changes only on success, so a failing id leaves the previous device cached.
    cached = device;
    return device;
}

} // namespace

// Each use defines one explicit specialization that hands the list to GenericWalk; Record resolves
// through ResourceRecord inside the class scope.
#define LW_GENERIC_WALK(Manager)                                                                              \
    template <>                                                                                             \
    bool CResourceFactory<Manager>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>* pSPMList) \
    {                                                                                                       \
        return GenericWalk<Manager>(pSPMList);                                                              \
    }

// A new generic kind needs a KeyOf overload, a ResourceRecord specialization, a declaration in the
// header and a line here.
LW_GENERIC_WALK(CPESServerManager)
LW_GENERIC_WALK(CParkingMgr)
LW_GENERIC_WALK(CEncDeviceManager)
LW_GENERIC_WALK(CSMSManager)
LW_GENERIC_WALK(CStorageServerManager)
LW_GENERIC_WALK(CCVRServerManager)
LW_GENERIC_WALK(CNVRServerManager)
LW_GENERIC_WALK(CEventManager)
LW_GENERIC_WALK(CEventServerManager)

#undef LW_GENERIC_WALK

template <>
bool CResourceFactory<CAreaManager>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>* pSPMList)
{
    // Clearing comes before the null check, so a null list or a missing SPM still leaves the area
    // manager empty.
    CAreaManager::Instance().Clear();
    if (!PLINTH_ASSERT(pSPMList != NULL))
        return false;
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!spm) {
        PLINTH_LOG_ERROR(kResourceFactoryLogger,
                         "Failed to create areas from raw data, bacause get current SPM failed.");
        return false;
    }
    for (const rpc_protobuf::SPMGroup& group : pSPMList->m_vecData) {
        // Each area takes the current SPM's id, cast to int.
        auto area = std::make_shared<CArea>(static_cast<unsigned>(group.m_nId), group.m_strName, -1, group.m_nSmsId,
                                            static_cast<int>(spm->GetID()));
        area->SetCameraIds(group.m_vecCameraIds);
        // A failing Add stops the loop and returns false; areas already added stay, and later
        // groups are not read.
        if (!CAreaManager::Instance().Add(static_cast<unsigned>(group.m_nId), area)) {
            PLINTH_LOG_ERROR(kResourceFactoryLogger, "Create Area Data Fail!");
            return false;
        }
    }
    return true;
}

template <>
bool CResourceFactory<rpc_protobuf::SPMCamera>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>* pCameraList)
{
    if (!PLINTH_ASSERT(pCameraList != NULL))
        return false;
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!PLINTH_ASSERT(spm)) {
        PLINTH_LOG_ERROR(kResourceFactoryLogger, "Failed to Create Cameras, bacause get current SPM failed.");
        return false;
    }
    // Built once from the areas present now, so areas must be created before cameras to be found.
    const std::unordered_map<int, std::shared_ptr<CArea>> areaOf = AreaOfCameras();
    std::shared_ptr<CEncDevice> cached;
    std::vector<tessel::StorageMediumStruct> storages;
    for (const rpc_protobuf::SPMCamera& camera : pCameraList->m_vecData) {
        // A camera whose device is not registered is skipped after the assertion in DeviceOf.
        const std::shared_ptr<CEncDevice> device = DeviceOf(camera.m_nDeviceId, cached);
        if (!device)
            continue;
        // The storage buffer is reused and emptied per camera, so each channel gets only its own
        // media.
        storages.clear();
        for (const rpc_protobuf::SPMStorageMedium& medium : camera.m_vecStorageMedia)
            storages.push_back(tessel::StorageMediumStruct{medium.m_nId, medium.m_nType, medium.m_strGuid});
        // The converter already took a zero channel's number down to its own range.
        auto channel = std::make_shared<CChannel>(static_cast<unsigned>(camera.m_nId), camera.m_strName,
                                                  camera.m_nSpare, camera.m_nChannelNo, camera.m_nStreamType,
                                                  camera.m_nConnectType, storages, camera.m_strIndexCode,
                                                  camera.m_nStorageServerId, device);
        // The channel is added to its device first; if the device refuses it, no camera is made
        // for that record.
        if (!PLINTH_ASSERT(device->AddChannel(channel)))
            continue;
        // A camera with no entry in the map is created with a null area.
        const auto area = areaOf.find(camera.m_nId);
        auto pCamera = std::make_shared<CCamera>(channel, area == areaOf.end() ? nullptr : area->second);
        (void)CCameraManager::Instance().Add(static_cast<unsigned>(camera.m_nId), std::move(pCamera));
    }
    // True whatever was skipped; only a null list or a missing SPM gives false.
    return true;
}

template <>
bool CResourceFactory<rpc_protobuf::SPMIO>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>* pAlarmInputList)
{
    if (!PLINTH_ASSERT(pAlarmInputList != NULL))
        return false;
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!PLINTH_ASSERT(spm)) {
        PLINTH_LOG_ERROR(kResourceFactoryLogger, "Failed to Create AlarmInputs, bacause get current SPM failed.");
        return false;
    }
    // Alarm inputs carry no area of their own: the first area with a stream media server.
    std::shared_ptr<CArea> area;
    {
        // One area is chosen for every input; it stays null when no area has a stream media
        // server.
        std::vector<std::shared_ptr<CArea>> areas;
        CAreaManager::Instance().GetAll(areas);
        for (const std::shared_ptr<CArea>& candidate : areas) {
            if (candidate && candidate->GetSMSId() != -1) {
                area = candidate;
                break;
            }
        }
    }
    std::shared_ptr<CEncDevice> cached;
    for (const rpc_protobuf::SPMIO& input : pAlarmInputList->m_vecData) {
        const std::shared_ptr<CEncDevice> device = DeviceOf(input.m_nDeviceId, cached);
        if (!device)
            continue;
        // Every input gets the same fixed flags; only id, name, channel number and device vary.
        auto physical = std::make_shared<CPhysiAlarmInput>(static_cast<unsigned>(input.m_nId), 1, input.m_strName,
                                                           input.m_nChannelNo, true, 1, -1, device);
        // A refused input gets no logical alarm input.
        if (!PLINTH_ASSERT(device->AddAlarmInput(physical)))
            continue;
        (void)CAlarmInputManager::Instance().Add(static_cast<unsigned>(input.m_nId),
                                                 std::make_shared<CAlarmInput>(physical, area));
    }
    return true;
}

template <>
bool CResourceFactory<rpc_protobuf::SPMPermission>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>* pSPMPermissionList)
{
    if (!PLINTH_ASSERT(pSPMPermissionList != NULL))
        return false;
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!PLINTH_ASSERT(spm)) {
        PLINTH_LOG_ERROR(kResourceFactoryLogger,
                         "Failed to CreatePermissionFromRawData, bacause get current SPM failed.");
        return false;
    }
    // An empty list succeeds with no change; otherwise only its first record is applied.
    if (pSPMPermissionList->m_vecData.empty())
        return true;
    // Permissions are set under the current SPM's id.
    return CUserManager::Instance().SetUserPermission(spm->GetID(), pSPMPermissionList->m_vecData.front());
}

template <>
bool CResourceFactory<rpc_protobuf::SPMUserInfo>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>* pUserInfoList)
{
    if (!PLINTH_ASSERT(pUserInfoList != NULL))
        return false;
    std::vector<tessel::UserStruct> users;
    users.reserve(pUserInfoList->m_vecData.size());
    // Only id and name are carried into each user.
    for (const rpc_protobuf::SPMUserInfo& info : pUserInfoList->m_vecData) {
        tessel::UserStruct user;
        user.id = info.m_nId;
        user.name = info.m_strName;
        users.push_back(std::move(user));
    }
    // The whole list goes to the user manager in one call, whose result is returned.
    return CUserManager::Instance().SetUserList(users);
}

bool ServerClockDifference(const std::string& serverText, std::int64_t localNow, std::int64_t& difference)
{
    const std::time_t now = static_cast<std::time_t>(localNow);
    std::tm utc{};
    // A time gmtime_r cannot break down fails the whole reading.
    if (!gmtime_r(&now, &utc))
        return false;
    // Read the UTC fields as local time, as the parser reads the server's
    // UTC text: both land on the same scale, so the zone drops out.
    utc.tm_isdst = -1;
    // Example at UTC+8: local time T gives UTC fields that mktime reads as T minus 8 h, and the
    // server text S parses to S minus 8 h, so the difference is S minus T, e.g. 30 for a server 30
    // s ahead.
    const std::int64_t local = static_cast<std::int64_t>(std::mktime(&utc));
    const std::int64_t server = Plinth::TimeUtil::StrDatetime2TimeT(serverText);
    // The parser returns -1 on failure; the text counts as unread only when it differs from what
    // TimeT2StrDatetime makes of -1, so a text naming that very moment is kept.
    if (server == -1 && Plinth::TimeUtil::TimeT2StrDatetime(-1) != serverText)
        return false;
    difference = server - local;
    return true;
}

template <>
bool CResourceFactory<tessel::SPMCurrentTime>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>* pList)
{
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!spm) {
        PLINTH_LOG_ERROR(kResourceFactoryLogger,
                         "Failed to DownLoad SPM Current Time, bacause get current SPM failed.");
        return false;
    }
    // More than one record is refused with no change; an empty list returns true with no change.
    if (pList->m_vecData.size() > 1)
        return false;
    for (const tessel::SPMCurrentTime& record : pList->m_vecData) {
        std::int64_t difference = 0;
        // The local clock is sampled once per record, just before the comparison.
        if (!ServerClockDifference(record.time, static_cast<std::int64_t>(std::time(nullptr)), difference)) {
            // A failed parse would give a difference of decades; keep the old one.
            PLINTH_LOG_ERROR(kResourceFactoryLogger,
                             "The central server's time \"%s\" cannot be read; the clock difference stays.",
                             record.time.c_str());
            return false;
        }
        // A difference out of int's range is clamped: 3000000000 becomes INT_MAX.
        if (difference > INT_MAX)
            difference = INT_MAX;
        else if (difference < INT_MIN)
            difference = INT_MIN;
        spm->SetTimeDifference(static_cast<int>(difference));
    }
    return true;
}

template <>
bool CResourceFactory<tessel::SPMSystemConfig>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>* pList)
{
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!spm) {
        PLINTH_LOG_ERROR(kResourceFactoryLogger, "Failed to DownLoad System Config, bacause get current SPM failed.");
        return false;
    }
    // Exactly one record is required; none or several leave the setting unchanged.
    if (pList->m_vecData.size() != 1)
        return false;
    spm->SetDisplayCountry(pList->m_vecData.front().showCountry);
    return true;
}

template <>
bool CResourceFactory<tessel::SPMLprVehicleList>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>* pList)
{
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!spm) {
        PLINTH_LOG_ERROR(kResourceFactoryLogger, "Failed to DownLoad Vehicle List, bacause get current SPM failed.");
        return false;
    }
    // The download frees the list right after this call: with a large site
    // tens of thousands of records, moved rather than copied.
    spm->SetLprVehicleList(std::move(const_cast<rpc_protobuf::SPMDataList<Record>*>(pList)->m_vecData));
    return true;
}

} // namespace ParkingLot
