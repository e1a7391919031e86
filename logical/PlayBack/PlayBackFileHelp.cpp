/*
 * Turns a camera's recorded span into playback-file objects, one per storage location it records
 * to, and names the recorder a client logs in to before playing. GetPlaybackFile walks the
 * camera's storage list from the store index. It sends each location by type (1 device, 2 storage
 * server, 3 CVR, 4 NVR) to a composer, which resolves the console's net zone, looks up the
 * servers, builds the RTSP address through PlaybackAddress and wraps it in the matching Rewindle
 * file object. m_vecFiles owns those objects until ReleaseFiles, so the vector handed back only
 * borrows them. GetPlayBackStore reads the same list at the same index.
 */
#include "logical/PlayBack/PlayBackFileHelp.h"

#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/CurrentSession.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/PhysicalResource/Server/StreamMediaServer.h"
#include "logical/PlayBack/PlaybackAddress.h"

#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <Plinth/Log.h>
#include <Rewindle/PlaybackFile.h>

#include <memory>

namespace ParkingLot {
namespace {

const char kPlayBackFileHelpLogger[] = "VehicleMonitoring";
// Shared by both log lines: channel or store name, store type, store id.
const char kPlayBackStoreLine[] = "[%s] the store name is %s. the type is %d. the id is %d.";
// A camera SMS id equal to this means no stream media server sits between the console and the
// recordings.
constexpr int kPlayBackNoServer = -1;
constexpr int kPlayBackStreamType = 100;
constexpr int kPlayBackRecordType = 1;

using PlaybackAddress::Endpoint;

// The console's net zone: the current central server's.
bool GetSPMNetZoneIds(tessel::ServerNetZoneIds& ids)
{
    tessel::ServerNetZoneIds current;
    if (!details::GetCurrentNetZoneIds(current)) {
        PLINTH_LOG_ERROR(kPlayBackFileHelpLogger, "[%s] no current central server", __PRETTY_FUNCTION__);
        return false;
    }
    // A zone id of -1 counts as having no zone and fails without a log line of its own.
    if (current.curNetZoneId == -1)
        return false;
    // Only the current zone id is copied; any other fields of ids keep what the caller put there.
    ids.curNetZoneId = current.curNetZoneId;
    return true;
}

bool ConsoleZone(tessel::ServerNetZoneIds& ids)
{
    if (GetSPMNetZoneIds(ids))
        return true;
    PLINTH_LOG_ERROR(kPlayBackFileHelpLogger, "Failed to get spm net zone ids, bacause get current spm failed.");
    return false;
}

// The stream media server's entry for the console's zone; its own zones
// choose the recorder's entry, since it fetches from the recorder.
bool FindSms(int smsId, const tessel::ServerNetZoneIds& zones, Endpoint& endpoint, tessel::ServerNetZoneIds& own)
{
    std::shared_ptr<CStreamMediaServer> sms;
    // A successful Find can still yield a null pointer, so both are checked.
    if (!CSMSManager::Instance().Find(sms, static_cast<unsigned>(smsId)) || !sms)
        return false;
    CStreamMediaServer::NetInfo net;
    // The address chosen is the server's entry reachable from the console's zones.
    if (!sms->GetNetInfo(net, zones)) {
        PLINTH_LOG_ERROR(kPlayBackFileHelpLogger, "Failed to get sms net zone information");
        return false;
    }
    endpoint.address = net.address;
    endpoint.port = net.rtspPort;
    // The result is not checked; own is only used to pick the recorder's entry.
    sms->GetNetZoneIds(own);
    return true;
}

Rewindle::CPlaybackFile* ComDVRUrl(CCamera& camera, std::int64_t begin, std::int64_t end)
{
    tessel::ServerNetZoneIds zones;
    if (!ConsoleZone(zones))
        return nullptr;
    std::string url;
    // Without a stream media server url stays empty and the file object is still built, carrying
    // an empty address.
    if (camera.GetSMSId() != kPlayBackNoServer) {
        Endpoint sms;
        tessel::ServerNetZoneIds own;
        if (!FindSms(camera.GetSMSId(), zones, sms, own))
            return nullptr;
        // A local copy, so login can refer into it for the whole ComposeDevice call.
        const tessel::CameraStruct record = camera.GetCameraStruct();
        const tessel::LoginParam& login = record.channel.device.loginParam;
        // The device endpoint is the camera device's login address and port, and the channel
        // number goes in as unsigned.
        if (!PlaybackAddress::ComposeDevice(url, login.userName, login.password, sms, {login.address, login.port},
                                            static_cast<unsigned>(record.channel.channelNo), begin, end))
            return nullptr;
    }
    return new Rewindle::CDVRContinuousFile(0, std::string(), kPlayBackStreamType, begin, end, kPlayBackRecordType,
                                            url, false);
}

Rewindle::CPlaybackFile* ComSSUrl(int storageId, const std::string& trackId, std::int64_t begin, std::int64_t end)
{
    tessel::ServerNetZoneIds zones;
    if (!ConsoleZone(zones))
        return nullptr;
    std::shared_ptr<CStorageServer> storage;
    // Storage-server addresses point straight at the storage server, so its entry is chosen for
    // the console's zones; unlike the other lookups, a missing server here also trips an
    // assertion.
    if (!CStorageServerManager::Instance().Find(storage, static_cast<unsigned>(storageId)) || !storage) {
        (void)PLINTH_ASSERT(0);
        return nullptr;
    }
    CStorageServer::NetInfo net;
    if (!storage->GetNetInfo(net, zones)) {
        PLINTH_LOG_ERROR(kPlayBackFileHelpLogger, "Failed to get rs net zone information");
        return nullptr;
    }
    std::string url;
    if (!PlaybackAddress::ComposeStorage(url, {net.address, net.rtspPort}, trackId, begin, end))
        return nullptr;
    return new Rewindle::CSSContinuousFile(0, std::string(), kPlayBackStreamType, begin, end, kPlayBackRecordType,
                                           url, false);
}

// CVR and NVR recordings alike: through the stream media server, which
// fetches from the recorder at the recorder's entry for its own zones.
template <class Manager, class Server>
bool RecorderUrl(CCamera& camera, int storageId, const std::string& trackId, std::int64_t begin, std::int64_t end,
                 const char* zoneFailure, std::string& url)
{
    tessel::ServerNetZoneIds zones;
    if (!ConsoleZone(zones))
        return false;
    if (camera.GetSMSId() == kPlayBackNoServer)
        return true; // the library finds the recorder from the camera
    Endpoint sms;
    tessel::ServerNetZoneIds own;
    if (!FindSms(camera.GetSMSId(), zones, sms, own))
        return false;
    std::shared_ptr<Server> recorder;
    if (!Manager::Instance().Find(recorder, static_cast<unsigned>(storageId)) || !recorder)
        return false;
    typename Server::NetInfo net;
    if (!recorder->GetNetInfo(net, own)) {
        PLINTH_LOG_ERROR(kPlayBackFileHelpLogger, "%s", zoneFailure);
        return false;
    }
    // The credentials are the recorder's own configured ones, not the camera device's login.
    const ServerConfigStruct config = recorder->GetServerStruct();
    // The recorder contributes its plain port, while the stream media server contributes its RTSP
    // port.
    return PlaybackAddress::ComposeRecorder(url, config.userName, config.password, sms, {net.address, net.port},
                                            trackId, begin, end);
}

// Same as ComNVRUrl apart from the manager, server type and file class; any failure in RecorderUrl
// gives nullptr.
Rewindle::CPlaybackFile* ComCVRUrl(CCamera& camera, int storageId, const std::string& trackId, std::int64_t begin,
                                   std::int64_t end)
{
    std::string url;
    if (!RecorderUrl<CCVRServerManager, CCVRServer>(camera, storageId, trackId, begin, end,
                                                    "Failed to get cvr net zone information", url))
        return nullptr;
    return new Rewindle::CCvrContinuousFile(0, std::string(), kPlayBackStreamType, begin, end, kPlayBackRecordType,
                                            url, false);
}

Rewindle::CPlaybackFile* ComNVRUrl(CCamera& camera, int storageId, const std::string& trackId, std::int64_t begin,
                                   std::int64_t end)
{
    std::string url;
    if (!RecorderUrl<CNVRServerManager, CNVRServer>(camera, storageId, trackId, begin, end,
                                                    "Failed to get nvr net zone information", url))
        return nullptr;
    return new Rewindle::CNVRServerContinuousFile(0, std::string(), kPlayBackStreamType, begin, end,
                                                  kPlayBackRecordType, url, false);
}

} // namespace

CPlayBackFileHelp::CPlayBackFileHelp() = default;

CPlayBackFileHelp::~CPlayBackFileHelp()
{
    ReleaseFiles();
}

void CPlayBackFileHelp::ReleaseFiles()
{
    for (Rewindle::CPlaybackFile* file : m_vecFiles)
        delete file;
    // Clearing after deleting keeps a later call, such as the destructor after GetPlaybackFile,
    // from deleting the same pointers twice.
    m_vecFiles.clear();
}

bool CPlayBackFileHelp::GetPlaybackFile(std::vector<Rewindle::CPlaybackFile*>& files, int cameraId,
                                        std::int64_t begin, std::int64_t end)
{
    // Checked before anything is released, so a rejected call leaves the objects from the previous
    // call valid.
    if (!PlaybackAddress::IsSpanInRange(begin, end)) {
        Plinth::Error::SetLastError(0, 3);
        (void)PLINTH_ASSERT(0);
        return false;
    }
    std::shared_ptr<CCamera> camera;
    if (!CCameraManager::Instance().Find(camera, static_cast<unsigned>(cameraId)) || !camera) {
        Plinth::Error::SetLastError(0, 207);
        return false;
    }
    // From here the pointers handed out by the previous call are deleted, even if this call ends
    // up returning false.
    ReleaseFiles();
    files.clear();
    std::vector<tessel::StorageMediumStruct> stores;
    camera->GetRecordStorages(stores);
    // Recorded before the empty check, so GetStoreCount reports 0 for a camera with no locations.
    m_nStoreCount = static_cast<int>(stores.size());
    if (stores.empty())
        return false;

    const std::string channelName = camera->GetChannelName();
    // A negative index counts as 0, and an index at or past the count runs no iteration and gives
    // false; for example three locations and index 1 try locations 1 and 2.
    for (int i = m_nStoreIndex < 0 ? 0 : m_nStoreIndex; i < m_nStoreCount; ++i) {
        const tessel::StorageMediumStruct& store = stores[static_cast<std::size_t>(i)];
        Rewindle::CPlaybackFile* file = nullptr;
        switch (store.type) {
        case 1:
            file = ComDVRUrl(*camera, begin, end);
            break;
        case 2:
            file = ComSSUrl(store.id, store.guid, begin, end);
            break;
        case 3:
            file = ComCVRUrl(*camera, store.id, store.guid, begin, end);
            break;
        case 4:
            file = ComNVRUrl(*camera, store.id, store.guid, begin, end);
            break;
        // An unknown type leaves file null; the location is still logged and then skipped.
        default:
            (void)PLINTH_ASSERT(0);
            break;
        }
        PLINTH_LOG_INFO(kPlayBackFileHelpLogger, kPlayBackStoreLine, __PRETTY_FUNCTION__, channelName.c_str(),
                        store.type, store.id);
        // Failed locations are dropped, so a position in files need not match a location's
        // position in the storage list.
        if (file)
            m_vecFiles.push_back(file);
    }
    // A copy of the pointers only; the objects stay owned by m_vecFiles.
    files = m_vecFiles;
    return !files.empty();
}

bool CPlayBackFileHelp::GetPlayBackStore(std::string& storeName, unsigned int& storeId,
                                         tessel::Device::DeviceCategory& category, int cameraId)
{
    // Preset so that each early return, and the storage-server case, reports nothing to log in to;
    // storeName is left as the caller passed it.
    storeId = static_cast<unsigned int>(-1);
    category = static_cast<tessel::Device::DeviceCategory>(-1);
    std::shared_ptr<CCamera> camera;
    if (!CCameraManager::Instance().Find(camera, static_cast<unsigned>(cameraId)) || !camera)
        return false;
    if (camera->GetSMSId() != kPlayBackNoServer)
        return true; // the stream media server fetches; nothing to log in

    std::vector<tessel::StorageMediumStruct> stores;
    camera->GetRecordStorages(stores);
    // The index is only checked against a non-empty list.
    if (!stores.empty() && (m_nStoreIndex < 0 || m_nStoreIndex >= static_cast<int>(stores.size())))
        return false;
    // An empty list gives kind 1 and id -1, so the camera's own encoding device is taken as the
    // login target.
    const int kind = stores.empty() ? 1 : stores[static_cast<std::size_t>(m_nStoreIndex)].type;
    const int id = stores.empty() ? -1 : stores[static_cast<std::size_t>(m_nStoreIndex)].id;
    switch (kind) {
    case 1:
        storeName = camera->GetChannelName();
        category = tessel::Device::EncodeDevice;
        storeId = static_cast<unsigned int>(camera->GetCameraStruct().channel.device.deviceId);
        break;
    case 2:
        return true; // reached directly by address
    case 3: {
        std::shared_ptr<CCVRServer> cvr;
        if (!CCVRServerManager::Instance().Find(cvr, static_cast<unsigned>(id)) || !cvr)
            return false;
        storeName = cvr->GetServerStruct().base.name;
        category = tessel::Device::CVRServer;
        storeId = static_cast<unsigned int>(id);
        break;
    }
    case 4: {
        std::shared_ptr<CNVRServer> nvr;
        if (!CNVRServerManager::Instance().Find(nvr, static_cast<unsigned>(id)) || !nvr)
            return false;
        storeName = nvr->GetServerStruct().base.name;
        category = tessel::Device::NVRServer;
        storeId = static_cast<unsigned int>(id);
        break;
    }
    // An unknown type asserts but still returns true, and the -1 presets are logged.
    default:
        (void)PLINTH_ASSERT(0);
        break;
    }
    PLINTH_LOG_INFO(kPlayBackFileHelpLogger, kPlayBackStoreLine, __PRETTY_FUNCTION__, storeName.c_str(),
                    static_cast<int>(category), static_cast<int>(storeId));
    return true;
}

} // namespace ParkingLot
