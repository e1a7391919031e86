/*
 * Builds, from a SiteDescription, in-memory implementations of the tessel interfaces. There is one
 * CCameraView per camera, keyed by camera id, plus four server-manager views filled with per-kind
 * server records and a system manager whose config reports two saved folders. Camera, device, area
 * and server data are copied at construction. Afterwards only login handles, PTZ holders and saved
 * folders change, through the CSiteTessel setters. Observers, server objects and the reserved
 * members are not supported: they return null, false, zero or empty values. Impl owns every view,
 * so the returned pointers stay valid as long as the CSiteTessel.
 */
#include "sitesim/tessel/SiteTessel.h"

#include <tessel/ICVRServerManager.h>
#include <tessel/ICamera.h>
#include <tessel/IPTZState.h>
#include <tessel/INVRServerManager.h>
#include <tessel/ISMSManager.h>
#include <tessel/IStorageServerManager.h>
#include <tessel/ISystemConfig.h>
#include <tessel/ISystemManager.h>

#include <atomic>
#include <map>
#include <mutex>

namespace sitesim {
namespace {

// Finds the camera's area and returns its SMS id; a non-positive id or an unknown area gives -1.
// For example, an area with smsId 0 gives -1.
int SmsIdOf(const SiteDescription& site, const SiteCamera& camera)
{
    for (const SiteArea& area : site.areas)
        if (area.id == camera.areaId)
            return area.smsId > 0 ? area.smsId : -1;
    return -1;
}

// One camera as the console's camera adapter shows it.
class CCameraView : public tessel::ICamera {
public:
    // Copies the camera, the encode device and the area whose ids match it. If several match, the
    // last one wins; if none match, that member keeps its default-constructed value.
    CCameraView(const SiteDescription& site, const SiteCamera& camera, int cmsId) : m_camera(camera), m_cmsId(cmsId)
    {
        for (const SiteEncodeDevice& device : site.encodeDevices)
            if (device.id == camera.deviceId)
                m_device = device;
        for (const SiteArea& area : site.areas)
            if (area.id == camera.areaId)
                m_area = area;
        m_smsId = SmsIdOf(site, camera);
    }

    // IAreaElement
    int GetAreaId() override { return m_camera.areaId > 0 ? m_camera.areaId : -1; }
    std::string GetAreaName() override { return m_area.name; }
    // No area hierarchy is modelled, so every area reports -1 as its parent.
    int GetAreaParentId() override { return -1; }
    int GetCmsId() override { return m_cmsId; }
    int GetSMSId() override { return m_smsId; }

    // IDeviceElement
    int GetDeviceId() override { return m_device.id; }
    int GetDeviceCmsId() override { return m_cmsId; }
    std::string GetDeviceName() override { return m_device.name; }
    // Every camera reports an encode device as its device, whatever the description holds.
    int GetDeviceType() override { return tessel::Device::EncodeDevice; }
    int GetDeviceKind() override { return m_device.deviceFamily; }
    int GetDeviceSubKind() override { return 0; }
    tessel::LoginParam GetLoginParam() override
    {
        tessel::LoginParam login;
        login.address = m_device.address;
        // The port is narrowed to 16 bits; a value above 65535 wraps.
        login.port = static_cast<std::uint16_t>(m_device.port);
        login.userName = m_device.userName;
        login.password = m_device.password;
        return login;
    }
    // Logged in means a handle of 0 or more; the handle starts at -1 and changes only through
    // SetDeviceLoginHandle.
    bool IsLogin() override { return m_loginHandle >= 0; }
    int GetLoginHandle() override { return m_loginHandle; }
    std::string GetSerialNo() override { return m_device.serialNo; }
    int GetDeviceTypeCode() override { return m_device.deviceType; }
    int GetVoiceChannelNum() override { return m_device.talkChannels; }
    std::uint8_t GetMultiStreamProto() override { return 0; }
    // Empty, unlike GetLoginParam, which carries the device's address and port.
    std::string GetLoginAddress() override { return std::string(); }
    std::uint16_t GetLoginPort() override { return 0; }

    // IEncDeviceElement
    int GetAnalogStartChannel() override { return m_device.analogStartChannel; }
    int GetDigitalStartChannel() override { return m_device.digitalStartChannel; }
    int GetIPTalkAbility() override { return m_device.ipTalkAbility; }
    int GetLoginMode() override { return 0; }
    std::string EncDeviceElementReserved20() override { return std::string(); }
    std::string GetIndexCode() override { return m_device.indexCode; }

    // ICamera
    int GetCameraId() override { return m_camera.id; }
    std::string GetCameraName() override { return m_camera.name; }
    // The channel id is the camera id.
    int GetChannelId() override { return m_camera.id; }
    int GetChannelType() override { return m_camera.channelType; }
    int GetChannelNo() override { return m_camera.channelNo; }
    int GetStreamType() override { return m_camera.streamType; }
    int GetConnectType() override { return m_camera.connectType; }
    std::string CameraReserved13() override { return std::string(); }
    bool GetChannelStateFlag() override { return m_camera.online; }
    int GetChannelStateValue() override { return m_camera.signal; }
    std::string CameraReserved16() override { return std::string(); }
    // Rebuilds the list from the camera's storage media on each call. It always returns true; the
    // list is empty when the camera has no media.
    bool GetRecordStorages(std::vector<tessel::StorageMediumStruct>& storages) override
    {
        storages.clear();
        for (const SiteStorageMedium& medium : m_camera.storage) {
            tessel::StorageMediumStruct s;
            s.id = medium.id;
            s.type = medium.type;
            s.guid = medium.guid;
            storages.push_back(s);
        }
        return true;
    }
    std::string GetCameraIndexCode() override { return m_camera.indexCode; }
    // Id of the first storage medium whose type is 2, or -1 if there is none.
    int GetStorageServerId() override
    {
        for (const SiteStorageMedium& medium : m_camera.storage)
            if (medium.type == 2)
                return medium.id;
        return -1;
    }
    bool GetCameraWorkStatus(ParkingLot::CameraStatusStruct&) override { return false; }
    // Built from the same copies the getters read. The login handle is read at call time, so a
    // record made after SetDeviceLoginHandle shows the new handle.
    tessel::CameraStruct GetCameraStruct() override
    {
        tessel::CameraStruct record;
        record.area.id = GetAreaId();
        record.area.name = m_area.name;
        record.area.cmsId = m_cmsId;
        record.area.smsId = m_smsId;
        record.channel.device.deviceId = m_device.id;
        record.channel.device.deviceName = m_device.name;
        record.channel.device.deviceCategory = tessel::Device::EncodeDevice;
        record.channel.device.deviceFamily = m_device.deviceFamily;
        record.channel.device.voiceChannelNum = m_device.talkChannels;
        record.channel.device.ipTalkAbility = m_device.ipTalkAbility;
        record.channel.device.loginHandle = m_loginHandle;
        record.channel.device.loginParam = GetLoginParam();
        record.channel.channelId = m_camera.id;
        record.channel.channelKind = m_camera.channelType;
        record.channel.channelNo = m_camera.channelNo;
        record.channel.name = m_camera.name;
        record.channel.streamType = m_camera.streamType;
        GetRecordStorages(record.channel.recordStorages);
        record.channel.indexCode = m_camera.indexCode;
        record.cameraId = m_camera.id;
        record.cameraName = m_camera.name;
        return record;
    }
    bool CameraReserved22(void*) override { return false; }
    int CameraReserved23() override { return 0; }
    bool CameraReserved24(void*) override { return false; }
    int GetLinkedCameraId() override { return m_camera.linkedCameraId; }
    bool CameraReserved26(void*) override { return false; }
    // Guid of the first medium of that kind, or empty if the camera has none.
    std::string GetRecordStorageGuid(int storageKind) override
    {
        for (const SiteStorageMedium& medium : m_camera.storage)
            if (medium.type == storageKind)
                return medium.guid;
        return std::string();
    }
    int GetCameraSMSId() override { return m_smsId; }
    void* GetCameraCapability() override { return nullptr; }
    // Not an interface member: CSiteTessel calls it for every camera of a device.
    void SetLoginHandle(int handle) { m_loginHandle = handle; }
    bool AddObserver(tessel::ICameraObserver*) override { return false; }
    bool RemoveObserver(tessel::ICameraObserver*) override { return false; }
    bool RemoveObserverAndWait(tessel::ICameraObserver*) override { return false; }
    tessel::IPTZStateHolder* GetPTZStateHolder() override { return m_ptzHolder; }
    void SetPTZStateHolder(tessel::IPTZStateHolder* holder) { m_ptzHolder = holder; }

private:
    // Atomic, like the login handle, so the setters and the libraries' getters can run on
    // different threads without a data race.
    std::atomic<tessel::IPTZStateHolder*> m_ptzHolder{nullptr};
    SiteCamera m_camera;
    SiteEncodeDevice m_device;
    SiteArea m_area;
    int m_cmsId;
    int m_smsId = -1;
    std::atomic<int> m_loginHandle{-1};
};

// A server manager over a map of records keyed by server id. Only the record getters return data;
// server objects and observers are not supported, and those calls fail with any output list
// emptied.
template <class Manager, class Struct, class Server, class Observer>
class CServerManagerView : public Manager {
public:
    std::map<int, Struct> servers;

    // The CMS id argument is ignored; lookup is by server id alone.
    bool GetServerStruct(Struct& out, int, int serverId) override
    {
        auto it = servers.find(serverId);
        if (it == servers.end())
            return false;
        out = it->second;
        return true;
    }
    bool GetAllServerStructs(std::vector<Struct>& out) override
    {
        out.clear();
        for (const auto& entry : servers)
            out.push_back(entry.second);
        return true;
    }
    // The CMS id is ignored, so every record is returned.
    bool GetServerStructsOfCms(std::vector<Struct>& out, int) override { return GetAllServerStructs(out); }
    Server* GetServer(int, int) override { return nullptr; }
    // Empties `out` and reports failure, since no server objects exist.
    bool GetAllServers(std::vector<Server*>& out) override
    {
        out.clear();
        return false;
    }
    bool GetServersOfCms(std::vector<Server*>& out, int) override
    {
        out.clear();
        return false;
    }
    bool ReleaseServer(Server*) override { return false; }
    bool AddObserver(Observer*) override { return false; }
    bool RemoveObserver(Observer*) override { return false; }
    bool RemoveObserverAndWait(Observer*) override { return false; }
};

// Fills the fields common to all four record kinds. A server is online unless its status is 1; for
// example, status 0 or 2 gives online true.
template <class Struct>
void FillBase(Struct& out, const SiteServer& server, int cmsId, int type)
{
    out.cmsId = cmsId;
    out.serverId = server.id;
    out.serverType = type;
    out.name = server.name;
    out.address = server.address;
    out.online = server.status != 1;
}

// The two folders are guarded by `mutex`, because SetSavedFolders may write them while a library
// reads them; every other setting is fixed.
class CSystemConfigView : public tessel::ISystemConfig {
public:
    std::mutex mutex;
    std::string videos;
    std::string pictures;

    std::string GetVideoSavedPath() override
    {
        std::lock_guard<std::mutex> guard(mutex);
        return videos;
    }
    std::string GetPictureSavedPath() override
    {
        std::lock_guard<std::mutex> guard(mutex);
        return pictures;
    }
    int SystemConfigReserved1() override { return 0; }
    int SystemConfigReserved2() override { return 0; }
    int SystemConfigReserved3() override { return 0; }
    bool SystemConfigReserved4() override { return false; }
    bool GetEnableAutoLogin() override { return false; }
    bool SystemConfigReserved6() override { return false; }
    int SystemConfigReserved7() override { return 0; }
    int SystemConfigReserved8() override { return 0; }
    bool SystemConfigReserved9() override { return false; }
    bool SystemConfigReserved10() override { return false; }
    bool GetEnableHighlight() override { return false; }
    int SystemConfigReserved12() override { return 0; }
    bool SystemConfigReserved13() override { return false; }
    bool SystemConfigReserved14() override { return false; }
    int SystemConfigReserved15() override { return 0; }
    bool SystemConfigReserved16() override { return false; }
    std::string SystemConfigReserved19() override { return std::string(); }
    std::string SystemConfigReserved20() override { return std::string(); }
    std::string SystemConfigReserved21() override { return std::string(); }
    std::string SystemConfigReserved22() override { return std::string(); }
    std::string SystemConfigReserved23() override { return std::string(); }
    std::string SystemConfigReserved24() override { return std::string(); }
    std::string SystemConfigReserved25() override { return std::string(); }
    std::string SystemConfigReserved26() override { return std::string(); }
    std::string SystemConfigReserved27() override { return std::string(); }
    std::string GetParkingLotAlarmSoundFile() override { return std::string(); }
    std::string SystemConfigReserved29() override { return std::string(); }
    bool GetUsingAudioEngine() override { return false; }
    std::string SystemConfigReserved31() override { return std::string(); }
    std::string SystemConfigReserved32() override { return std::string(); }
    int SystemConfigReserved33() override { return 0; }
    std::string SystemConfigReserved34() override { return std::string(); }
    std::string SystemConfigReserved35() override { return std::string(); }
    bool SystemConfigReserved36(void*) override { return false; }
    bool SystemConfigReserved37(void*) override { return false; }
    bool SystemConfigReserved38(void*) override { return false; }
};

class CSystemManagerView : public tessel::ISystemManager {
public:
    CSystemConfigView config;
    // Always the same embedded config object, valid while the manager lives.
    tessel::ISystemConfig* GetSystemConfig() override { return &config; }
    int SystemManagerReserved2() override { return 0; }
    tessel::IKeyboardConfig* GetKeyboardConfig() override { return nullptr; }
    int SystemManagerReserved4() override { return 0; }
};

} // namespace

// Owns every view. Cameras are held by unique_ptr because CCameraView holds atomics and so cannot
// be copied or moved.
struct CSiteTessel::Impl {
    std::map<int, std::unique_ptr<CCameraView>> cameras;
    CServerManagerView<tessel::ISMSManager, tessel::StreamMediaServerStruct, tessel::IStreamMediaServer,
                       tessel::ISMSManagerObserver>
        sms;
    CServerManagerView<tessel::IStorageServerManager, tessel::StorageServerStruct, tessel::IStorageServer,
                       tessel::IBaseObserver>
        storage;
    CServerManagerView<tessel::ICVRServerManager, tessel::CVRServerStruct, tessel::ICVRServer, tessel::IBaseObserver>
        cvr;
    CServerManagerView<tessel::INVRServerManager, tessel::NVRServerStruct, tessel::INVRServer, tessel::IBaseObserver>
        nvr;
    CSystemManagerView system;
};

CSiteTessel::CSiteTessel(const SiteDescription& site, int cmsId) : m_impl(std::make_unique<Impl>())
{
    // A repeated camera id replaces the earlier view.
    for (const SiteCamera& camera : site.cameras)
        m_impl->cameras[camera.id] = std::make_unique<CCameraView>(site, camera, cmsId);
    for (const SiteServer& server : site.streamMediaServers) {
        tessel::StreamMediaServerStruct out;
        FillBase(out, server, cmsId, tessel::Device::StreamMediaServer);
        // Stream-media and storage records take the RTSP port, while CVR and NVR records take the
        // plain port.
        out.port = static_cast<std::uint16_t>(server.rtspPort);
        // A repeated server id within one kind replaces the earlier record.
        m_impl->sms.servers[server.id] = out;
    }
    for (const SiteServer& server : site.storageServers) {
        tessel::StorageServerStruct out;
        FillBase(out, server, cmsId, tessel::Device::StorageServer);
        out.port = static_cast<std::uint16_t>(server.rtspPort);
        m_impl->storage.servers[server.id] = out;
    }
    for (const SiteServer& server : site.cvrs) {
        tessel::CVRServerStruct out;
        FillBase(out, server, cmsId, tessel::Device::CVRServer);
        out.port = static_cast<std::uint16_t>(server.port);
        out.userName = server.userName;
        out.password = server.password;
        out.indexCode = server.indexCode;
        m_impl->cvr.servers[server.id] = out;
    }
    for (const SiteServer& server : site.nvrs) {
        tessel::NVRServerStruct out;
        FillBase(out, server, cmsId, tessel::Device::NVRServer);
        out.port = static_cast<std::uint16_t>(server.port);
        out.controlPort = static_cast<std::uint16_t>(server.controlPort);
        out.userName = server.userName;
        out.password = server.password;
        out.indexCode = server.indexCode;
        m_impl->nvr.servers[server.id] = out;
    }
}

CSiteTessel::~CSiteTessel() = default;

// Every camera of the device gets the handle; an unknown device id changes nothing.
void CSiteTessel::SetDeviceLoginHandle(int deviceId, int handle)
{
    for (auto& entry : m_impl->cameras)
        if (entry.second->GetDeviceId() == deviceId)
            entry.second->SetLoginHandle(handle);
}

// An unknown camera id is ignored; the holder is stored as given and not owned.
void CSiteTessel::SetPTZStateHolder(int cameraId, tessel::IPTZStateHolder* holder)
{
    auto it = m_impl->cameras.find(cameraId);
    if (it != m_impl->cameras.end())
        it->second->SetPTZStateHolder(holder);
}

tessel::ICamera* CSiteTessel::Camera(int cameraId)
{
    auto it = m_impl->cameras.find(cameraId);
    // Null for an unknown id; otherwise a pointer owned by Impl.
    return it == m_impl->cameras.end() ? nullptr : it->second.get();
}

tessel::ISMSManager* CSiteTessel::SMSManager() { return &m_impl->sms; }
tessel::IStorageServerManager* CSiteTessel::StorageServerManager() { return &m_impl->storage; }
tessel::ICVRServerManager* CSiteTessel::CVRServerManager() { return &m_impl->cvr; }
tessel::INVRServerManager* CSiteTessel::NVRServerManager() { return &m_impl->nvr; }
tessel::ISystemManager* CSiteTessel::SystemManager() { return &m_impl->system; }

void CSiteTessel::SetSavedFolders(const std::string& videos, const std::string& pictures)
{
    // Both folders change under one lock, so a reader never sees one new folder with one old one.
    std::lock_guard<std::mutex> guard(m_impl->system.config.mutex);
    m_impl->system.config.videos = videos;
    m_impl->system.config.pictures = pictures;
}

} // namespace sitesim
