/*
 * Builds playback sources for a camera's recordings. GetPlaybackFile reads the current central
 * server, borrows the camera and walks its record stores from the store index, handing each to its
 * media type's builder until one yields a file object; GetPlayBackStore names the store to log in
 * to. Builders assemble RTSP addresses from server addresses in the current net zone,
 * percent-encoded credentials and a time range. Borrowed camera and server adapters go back to
 * their managers on every return.
 */
#include "Platescope/logical/PlayBack/PlaybackFileHelp.h"

#include "Platescope/InterfaceSet.h"

#include <Plinth/Error.h>
#include <Plinth/Log.h>
#include <Rewindle/PlaybackFile.h>
#include <tessel/ICVRServerManager.h>
#include <tessel/ICamera.h>
#include <tessel/ICmsManager.h>
#include <tessel/INVRServerManager.h>
#include <tessel/ISMSManager.h>
#include <tessel/IStorageServerManager.h>

#include <ctime>
#include <functional>
#include <memory>

namespace Platescope {
namespace {

const char kPlaybackFileHelpLogger[] = "Platescope.PlaybackFileHelp";
// Each store logs its calling function, a name, a type and an id; no address string is passed to
// this line.
const char kStoreLine[] = "[%s] the store name is %s. the type is %d. the id is %d.";
// An smsId equal to -1 cast to unsigned means no stream media server; every builder but the
// storage-server one then returns a file with an empty address.
constexpr unsigned int kNoSms = static_cast<unsigned int>(-1);
constexpr std::int64_t kEarliest = 915120000;
constexpr std::int64_t kLatest = 1893427200;
constexpr int kStreamType = 100;
constexpr int kRecordType = 1;

// The current central server and its net zone, whose server addresses are used.
struct Site {
    tessel::ICmsManager* cms = nullptr;
    int cmsId = -1;
    tessel::ServerNetZoneIds zones;
};

// needZone also reads the net zone id that address lookups through site.zones need; false with no
// central-server manager, no current central server or no zone.
bool CurrentSite(Site& site, bool needZone)
{
    site.cms = CInterfaceSet::Instance().GetCmsManager();
    tessel::CmsStruct info;
    if (!site.cms || !site.cms->GetCurrentCmsInfo(info))
        return false;
    site.cmsId = info.id;
    if (!needZone)
        return true;
    int zone = -1;
    if (!site.cms->GetCurrentNetZoneId(zone))
        return false;
    site.zones.curNetZoneId = zone;
    return true;
}

// A server adapter given back to its manager when it goes out of scope.
template <class Manager, class Server>
std::unique_ptr<Server, std::function<void(Server*)>> Fetch(Manager* manager, int cmsId, int serverId)
{
    using Held = std::unique_ptr<Server, std::function<void(Server*)>>;
    // A null manager gives an empty holder whose deleter does nothing, so callers test only the
    // pointer; a null server from GetServer is never released.
    if (!manager)
        return Held(nullptr, [](Server*) {});
    return Held(manager->GetServer(cmsId, serverId), [manager](Server* server) {
        if (server)
            manager->ReleaseServer(server);
    });
}

using CameraHolder = std::unique_ptr<tessel::ICamera, std::function<void(tessel::ICamera*)>>;

// cms must be non-null: callers pass the one a successful CurrentSite returned.
CameraHolder FetchCamera(tessel::ICmsManager* cms, int cameraId)
{
    return CameraHolder(cms->GetCamera(cameraId), [cms](tessel::ICamera* camera) {
        if (camera)
            cms->ReleaseCamera(camera);
    });
}

// The stream media server's address and RTSP port in the net zone.
bool SmsAddress(const Site& site, unsigned int smsId, std::string& address, std::uint16_t& port)
{
    // The adapter goes back to its manager when this returns, after address and port have been
    // copied out.
    auto sms = Fetch<tessel::ISMSManager, tessel::IStreamMediaServer>(CInterfaceSet::Instance().GetSMSManager(),
                                                                        site.cmsId, static_cast<int>(smsId));
    tessel::IStreamMediaServerObserver::NetInfo net;
    if (!sms || !sms->GetNetInfo(net, site.zones))
        return false;
    address = net.address;
    port = net.rtspPort;
    return true;
}

// Example: with zulu true, each bound becomes a 16-character stamp ending in Z, giving
// "?range=<start>-<end>"; only the device builder asks for zulu.
std::string Range(std::int64_t start, std::int64_t end, bool zulu)
{
    return "?range=" + CPlayBackFileHelp::RangeTime(start, zulu) + "-" + CPlayBackFileHelp::RangeTime(end, zulu);
}

// Example: user "admin" and password "p@ss" give "admin:p%40ss@", so the '@' in the password
// cannot end the user part early.
std::string Credentials(const std::string& user, const std::string& password)
{
    return CPlayBackFileHelp::EncodeUserInfo(user) + ":" + CPlayBackFileHelp::EncodeUserInfo(password) + "@";
}

} // namespace

CPlayBackFileHelp::CPlayBackFileHelp() = default;

CPlayBackFileHelp::~CPlayBackFileHelp()
{
    ReleasePlaybackFiles(m_vecFiles);
}

void CPlayBackFileHelp::ReleasePlaybackFiles(std::vector<Rewindle::CPlaybackFile*>& files)
{
    for (Rewindle::CPlaybackFile* file : files)
        delete file;
    files.clear();
}

bool CPlayBackFileHelp::IsSpanInRange(std::int64_t start, std::int64_t end)
{
    // Start must lie strictly above the lower bound while end may equal it; both stay below the
    // upper bound.
    return kEarliest < start && start < kLatest && kEarliest <= end && end < kLatest;
}

std::string CPlayBackFileHelp::RangeTime(std::int64_t seconds, bool zulu)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return std::string();
    // 24 bytes hold the 15-character stamp, or 16 with Z, plus the terminator for four-digit
    // years.
    char text[24] = {};
    std::strftime(text, sizeof text, zulu ? "%Y%m%dT%H%M%SZ" : "%Y%m%dT%H%M%S", &local);
    return text;
}

std::string CPlayBackFileHelp::EncodeUserInfo(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Letters, digits and - . _ ~ pass; any other byte, including each byte of a UTF-8
        // character, becomes % and two uppercase hex digits: ':' (0x3A) gives "%3A".
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
            u == '_' || u == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0x0F];
        }
    }
    return out;
}

bool CPlayBackFileHelp::GetPlaybackFile(std::vector<Rewindle::CPlaybackFile*>& files, int cameraId,
                                        std::int64_t start, std::int64_t end, unsigned int smsId)
{
    if (!IsSpanInRange(start, end)) {
        Plinth::Error::SetLastError(0, 3);
        return false;
    }
    Site site;
    if (!CurrentSite(site, false))
        return false;
    CameraHolder camera = FetchCamera(site.cms, cameraId);
    if (!camera) {
        Plinth::Error::SetLastError(0, 207);
        return false;
    }

    // The previous call's files are deleted here, before the store list is read, so pointers a
    // caller got earlier are invalid from now on.
    ReleasePlaybackFiles(m_vecFiles);
    std::vector<tessel::StorageMediumStruct> stores;
    camera->GetRecordStorages(stores);
    // Recorded even when zero, so GetStoreCount describes this camera whether or not a file gets
    // built.
    m_nStoreCount = static_cast<int>(stores.size());
    if (stores.empty())
        return false;

    const std::string channelName = camera->GetCameraStruct().channel.name;
    // Tries stores from the store index upward, stopping at the first file; an index below zero or
    // past the last store runs no pass and the call returns false. Example: types 2 then 3 from
    // index 0 reach the CVR only if the storage server gives null.
    for (int i = m_nStoreIndex; i >= 0 && i < m_nStoreCount; ++i) {
        const tessel::StorageMediumStruct& store = stores[static_cast<std::size_t>(i)];
        Rewindle::CPlaybackFile* file = nullptr;
        // With smsId kNoSms, types 1, 3 and 4 always yield a file with an empty address and so end
        // the search at once; type 2 and unknown types can fall through.
        switch (store.type) {
        case 1:
            file = ComDVRUrl(camera.get(), start, end, smsId);
            break;
        case 2:
            file = ComSSUrl(camera.get(), store.id, store.guid, start, end);
            break;
        case 3:
            file = ComCVRUrl(camera.get(), store.id, store.guid, start, end, smsId);
            break;
        case 4:
            file = ComNVRUrl(camera.get(), store.id, store.guid, start, end, smsId);
            break;
        default:
            break;
        }
        // Logged for each store tried, whether it yielded a file or not.
        PLINTH_LOG_INFO(kPlaybackFileHelpLogger, kStoreLine, __PRETTY_FUNCTION__, channelName.c_str(), store.type,
                        store.id);
        if (file) {
            m_vecFiles.push_back(file);
            break;
        }
    }
    // Given back before the list is copied out; the builders took only strings and numbers from
    // it.
    camera.reset();
    files = m_vecFiles;
    return !files.empty();
}

bool CPlayBackFileHelp::GetPlayBackStore(std::string& storeName, unsigned int& storeId,
                                         tessel::Device::DeviceCategory& category, int cameraId, unsigned int smsId)
{
    // storeId and category start at -1 so every early return leaves storeId meaning no log-in.
    storeId = static_cast<unsigned int>(-1);
    category = static_cast<tessel::Device::DeviceCategory>(-1);
    Site site;
    if (!CurrentSite(site, false))
        return false;
    CameraHolder camera = FetchCamera(site.cms, cameraId);
    if (!camera)
        return false;
    // Playback through a stream media server needs no store log-in: true with storeId still -1.
    if (smsId != kNoSms)
        return true;

    std::vector<tessel::StorageMediumStruct> stores;
    camera->GetRecordStorages(stores);
    // The camera's own encoding device is the store, both when no record store is listed and for a
    // type 1 store.
    const auto asDevice = [&] {
        storeName = camera->GetCameraStruct().channel.name;
        category = tessel::Device::EncodeDevice;
        storeId = static_cast<unsigned int>(camera->GetDeviceId());
    };
    if (stores.empty()) {
        asDevice();
    } else {
        // Only the store at the index is looked at, with no fall-through to later stores as in
        // GetPlaybackFile.
        if (m_nStoreIndex < 0 || m_nStoreIndex >= static_cast<int>(stores.size()))
            return false;
        const tessel::StorageMediumStruct& store = stores[static_cast<std::size_t>(m_nStoreIndex)];
        switch (store.type) {
        case 1:
            asDevice();
            break;
        case 2:
            return true;
        case 3: {
            auto cvr = Fetch<tessel::ICVRServerManager, tessel::ICVRServer>(
                CInterfaceSet::Instance().GetCVRServerManager(), site.cmsId, store.id);
            if (!cvr)
                return false;
            storeName = cvr->GetName();
            category = tessel::Device::CVRServer;
            storeId = static_cast<unsigned int>(store.id);
            break;
        }
        case 4: {
            auto nvr = Fetch<tessel::INVRServerManager, tessel::INVRServer>(
                CInterfaceSet::Instance().GetNVRServerManager(), site.cmsId, store.id);
            if (!nvr)
                return false;
            storeName = nvr->GetName();
            category = tessel::Device::NVRServer;
            storeId = static_cast<unsigned int>(store.id);
            break;
        }
        default:
            return false;
        }
    }
    PLINTH_LOG_INFO(kPlaybackFileHelpLogger, kStoreLine, __PRETTY_FUNCTION__, storeName.c_str(),
                    static_cast<int>(category), static_cast<int>(storeId));
    return true;
}

Rewindle::CPlaybackFile* CPlayBackFileHelp::ComDVRUrl(tessel::ICamera* camera, std::int64_t start, std::int64_t end,
                                                      unsigned int smsId)
{
    std::string url;
    if (smsId != kNoSms) {
        Site site;
        std::string smsAddress;
        std::uint16_t smsPort = 0;
        if (!camera || !CurrentSite(site, true) || !SmsAddress(site, smsId, smsAddress, smsPort))
            return nullptr;
        const tessel::CameraStruct record = camera->GetCameraStruct();
        const tessel::LoginParam& login = record.channel.device.loginParam;
        url = "rtsp://" + Credentials(login.userName, login.password) + smsAddress + ":" + std::to_string(smsPort) +
              "/file/dvr://" + login.address + ":" + std::to_string(login.port) + "/0" + "/channels/" +
              std::to_string(record.channel.channelNo) + Range(start, end, true);
    }
    return new Rewindle::CDVRContinuousFile(0, std::string(), kStreamType, start, end, kRecordType, url, false);
}

Rewindle::CPlaybackFile* CPlayBackFileHelp::ComSSUrl(tessel::ICamera* camera, int storeId, const std::string& guid,
                                                     std::int64_t start, std::int64_t end)
{
    // This builder always needs the storage server's address, so a failure gives null and
    // GetPlaybackFile moves on to the next store.
    Site site;
    if (!CurrentSite(site, true))
        return nullptr;
    auto storage = Fetch<tessel::IStorageServerManager, tessel::IStorageServer>(
        CInterfaceSet::Instance().GetStorageServerManager(), site.cmsId, storeId);
    tessel::IStorageServerObserver::NetInfo net;
    if (!storage || !storage->GetNetInfo(net, site.zones))
        return nullptr;
    // The storage server is addressed directly, with no credentials and times without Z; the guid
    // names the tracks and a fixed recordtype list follows.
    const std::string url = "rtsp://" + net.address + ":" + std::to_string(net.rtspPort) + "/file/tracks/" + guid +
                            Range(start, end, false) + "&recordtype=1|2|3|4|5|8|20";
    return new Rewindle::CSSContinuousFile(0, std::string(), kStreamType, start, end, kRecordType, url, false);
}

Rewindle::CPlaybackFile* CPlayBackFileHelp::ComCVRUrl(tessel::ICamera* camera, int storeId, const std::string& guid,
                                                      std::int64_t start, std::int64_t end, unsigned int smsId)
{
    std::string url;
    // The credentials come from the CVR server record rather than the camera's device, and both
    // the SMS and CVR addresses use the net zone.
    if (smsId != kNoSms) {
        Site site;
        std::string smsAddress;
        std::uint16_t smsPort = 0;
        if (!CurrentSite(site, true) || !SmsAddress(site, smsId, smsAddress, smsPort))
            return nullptr;
        auto cvr = Fetch<tessel::ICVRServerManager, tessel::ICVRServer>(
            CInterfaceSet::Instance().GetCVRServerManager(), site.cmsId, storeId);
        tessel::ICVRServerObserver::NetInfo net;
        if (!cvr || !cvr->GetNetInfo(net, site.zones))
            return nullptr;
        const tessel::CVRServerStruct record = cvr->GetCVRServerStruct();
        url = "rtsp://" + Credentials(record.userName, record.password) + smsAddress + ":" + std::to_string(smsPort) +
              "/file/cvr://" + net.address + ":" + std::to_string(net.port) + "/0" + "/tracks/" + guid +
              Range(start, end, false);
    }
    return new Rewindle::CCvrContinuousFile(0, std::string(), kStreamType, start, end, kRecordType, url, false);
}

Rewindle::CPlaybackFile* CPlayBackFileHelp::ComNVRUrl(tessel::ICamera* camera, int storeId, const std::string& guid,
                                                      std::int64_t start, std::int64_t end, unsigned int smsId)
{
    std::string url;
    if (smsId != kNoSms) {
        Site site;
        std::string smsAddress;
        std::uint16_t smsPort = 0;
        if (!CurrentSite(site, true) || !SmsAddress(site, smsId, smsAddress, smsPort))
            return nullptr;
        auto nvr = Fetch<tessel::INVRServerManager, tessel::INVRServer>(
            CInterfaceSet::Instance().GetNVRServerManager(), site.cmsId, storeId);
        tessel::INVRServerObserver::NetInfo net;
        if (!nvr || !nvr->GetNetInfo(net, site.zones))
            return nullptr;
        const tessel::NVRServerStruct record = nvr->GetNVRServerStruct();
        // NVR recordings are reached through the CVR form of the address.
        url = "rtsp://" + Credentials(record.userName, record.password) + smsAddress + ":" + std::to_string(smsPort) +
              "/file/cvr://" + net.address + ":" + std::to_string(net.port) + "/0" + "/tracks/" + guid +
              Range(start, end, false);
    }
    return new Rewindle::CNVRServerContinuousFile(0, std::string(), kStreamType, start, end, kRecordType, url,
                                                  false);
}

} // namespace Platescope
