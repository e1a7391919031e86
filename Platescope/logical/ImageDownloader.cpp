/*
 * Downloads plate pictures by URL on one worker thread per batch and keeps them in picture buffers
 * that the GUI thread reads through GetImage. StartDownload raises the batch number, marks every
 * older batch as stopped, and starts a thread. That thread joins the previous one, cuts the
 * buffers back to one empty buffer, and then walks the URLs. Each URL resolves to a storage-server
 * path, an NVR HTTP URL, or both; the storage route is tried first and HTTP second. Every outcome
 * is posted to the notification loop. Core holds all the state the threads touch and is shared
 * through shared_ptr, so a worker that outlives the downloader keeps it alive.
 */
#include "Platescope/logical/ImageDownloader.h"

#include "Platescope/InterfaceSet.h"

#include "logical/ParkingLot/LPRDataCenter/ImageBuffer.h"

#include <Plinth/Error.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Retire.h>
#include <Plinth/Task.h>
#include <Spoolwick/Spoolwick.h>
#include <VexaNetUtils/VexaNetUtils.h>
#include <tessel/ICmsManager.h>
#include <tessel/INVRServerManager.h>
#include <tessel/IStorageServerManager.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>

namespace Platescope {

CImageDownloaderObserver::~CImageDownloaderObserver() = default;

namespace {

const char kImageDownloaderLogger[] = "Platescope.ImageDownloader";
constexpr std::size_t kHeadLength = 7; // "http://"
// Used both as the size of the HTTP receive buffer and as the bound a stored picture must stay
// under.
constexpr std::uint32_t kBufferSize = ParkingLot::details::kImageBufferSize;
// The module numbers reported to observers for storage-server and HTTP outcomes.
constexpr int kModuleStorage = 104;
constexpr int kModuleHttp = 107;
constexpr int kAuthenMode = 2;

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The server id: decimal digits only, so no host name can stand in for it.
bool ParseServerId(const std::string& text, int& id)
{
    // At most ten digits, so the value cannot overflow a long long before the INT_MAX check: "123"
    // gives 123, while "12a", "" or "99999999999" fail.
    if (text.empty() || text.size() > 10)
        return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > INT_MAX)
        return false;
    id = static_cast<int>(value);
    return true;
}

// A path goes to the picture service and into an HTTP request line as it is.
bool IsCleanPath(const std::string& path)
{
    // Rejects a space, any control byte or DEL anywhere in the path; bytes above 0x7f pass.
    return std::none_of(path.begin(), path.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// URLs come from the event server: control characters never reach a log line.
std::string Printable(const std::string& text)
{
    // Cut to 512 bytes first, so a log line never carries more than that of one URL.
    std::string out = text.substr(0, 512);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            c = '?';
    }
    return out;
}

// Gives the id of the central server in use; false when there is no manager or the manager reports
// none.
bool CurrentCms(tessel::ICmsManager* cms, int& cmsId)
{
    tessel::CmsStruct info;
    if (!cms || !cms->GetCurrentCmsInfo(info))
        return false;
    cmsId = info.id;
    return true;
}

} // namespace

struct CImageDownloader::Core : std::enable_shared_from_this<CImageDownloader::Core> {
    void StartDownloadEIT(int batch, const std::vector<std::string>& urls, QWidget* requester);
    void DownloadOne(const std::string& url, QWidget* requester);
    bool PrepareHttpHandle(int handle, const std::string& url, QWidget* requester);
    bool IsStopped(int batch) const { return m_nStopUpTo.load() >= batch; }
    bool GetDownLoadParamByUrl(ImageDownloadParam& out, const std::string& url);
    bool ResetImageBuffers();
    void AddImage(const std::string& url, const char* data, std::uint32_t size);
    void Notify(int state, int module, int code, const std::string& url, QWidget* requester);
    void DoNotify(const CImageDownloaderObserver::Param& param);

    // Held while observers are told; `alive` false once the downloader went.
    std::recursive_mutex m_mutexObservers;
    std::list<CImageDownloaderObserver*> m_observers;
    std::atomic<bool> m_bAlive{true};

    std::vector<std::unique_ptr<ParkingLot::CImageBuffer>> m_vecBuffers;
    mutable std::shared_mutex m_mutexBuffers;
    std::atomic<int> m_nStopUpTo{0}; // batches up to this number stop before their next URL
    // True while StartDownloadEIT runs; ResetImageBuffers refuses to act while it is set.
    std::atomic<bool> m_bDownloading{false};

    // The workers'; one batch runs at a time.
    std::vector<int> m_vecPreparedHandles;
    // Overwritten by each URL whose NVR resolves, but handed to the HTTP client only the first
    // time PrepareHttpHandle sees a handle.
    std::string m_strHttpUser;
    std::string m_strHttpPassword;
};

CImageDownloader::CImageDownloader() : m_core(std::make_shared<Core>()) {}

CImageDownloader::~CImageDownloader()
{
    // Stores the current batch number, so that batch and every older one see IsStopped before
    // their next URL, including one that has not yet started its loop.
    m_core->m_nStopUpTo.store(m_nBatch);
    {
        // A notification running on another thread ends first; on this
        // thread (an observer destroying the downloader) the rest of it is
        // skipped.
        std::lock_guard<std::recursive_mutex> guard(m_core->m_mutexObservers);
        m_core->m_bAlive = false;
    }
    // No batch was ever started, so there is no thread to hand on.
    if (!m_worker.joinable())
        return;
    // The URL in hand may wait for an NVR's time-outs: nobody destroying a
    // page waits for it.
    Plinth::RetireOnCleanupLoop([thread = std::make_shared<std::thread>(std::move(m_worker))] { thread->join(); });
}

bool CImageDownloader::RegisterObserver(CImageDownloaderObserver* observer)
{
    if (!observer)
        return false;
    std::lock_guard<std::recursive_mutex> guard(m_core->m_mutexObservers);
    std::list<CImageDownloaderObserver*>& list = m_core->m_observers;
    // A second registration of the same observer is refused, so no observer hears a notification
    // twice.
    if (std::find(list.begin(), list.end(), observer) != list.end())
        return false;
    list.push_front(observer);
    return true;
}

bool CImageDownloader::UnregisterObserver(CImageDownloaderObserver* observer)
{
    // Taking the recursive mutex waits out a notification running on another thread, because
    // DoNotify holds it for its whole loop.
    std::lock_guard<std::recursive_mutex> guard(m_core->m_mutexObservers);
    std::list<CImageDownloaderObserver*>& list = m_core->m_observers;
    const auto it = std::find(list.begin(), list.end(), observer);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

bool CImageDownloader::StartDownload(const std::vector<std::string>& urls, QWidget* requester)
{
    if (urls.empty()) {
        Plinth::Error::SetLastError(0, 3);
        return false;
    }
    // Batch numbers rise from 1. Starting batch 3 stores 2, so batches 1 and 2 see IsStopped true
    // and batch 3 does not.
    const int batch = ++m_nBatch;
    m_core->m_nStopUpTo.store(batch - 1);
    // The previous batch may be waiting on an NVR for seconds: the new
    // worker waits for it, not the GUI thread.
    std::thread previous = std::move(m_worker);
    // The lambda captures the URLs by value and the Core by shared_ptr, so it depends on neither
    // the caller's vector nor the downloader object.
    m_worker = std::thread([core = m_core, batch, urls, requester, previous = std::move(previous)]() mutable {
        if (previous.joinable())
            previous.join();
        // Runs only after the previous batch has joined, so m_bDownloading is false here and the
        // old batch's pictures are dropped.
        core->ResetImageBuffers();
        {
            std::unique_lock<std::shared_mutex> lock(core->m_mutexBuffers);
            // The first batch of a downloader finds no buffer; every later batch keeps the first
            // one and resets it.
            if (core->m_vecBuffers.empty())
                core->m_vecBuffers.push_back(std::make_unique<ParkingLot::CImageBuffer>());
        }
        core->StartDownloadEIT(batch, urls, requester);
    });
    return true;
}

bool CImageDownloader::GetImage(ImageItem& out, const std::string& url)
{
    // Shared lock: GetImage and GetBufferFreeBytes may read together, while AddImage on the worker
    // takes it exclusively.
    std::shared_lock<std::shared_mutex> lock(m_core->m_mutexBuffers);
    // With no buffer at all, `out` is left as the caller passed it.
    if (!m_core->m_vecBuffers.empty())
        out = ImageItem();
    for (const auto& buffer : m_core->m_vecBuffers) {
        ParkingLot::ImageData found;
        if (buffer->Lookup(url, found)) {
            out.url = found.strUrl;
            out.data = found.pData;
            out.size = found.nDataLen;
            out.keep = found.spBlock;
            return true;
        }
    }
    return false;
}

std::vector<std::uint32_t> CImageDownloader::GetBufferFreeBytes() const
{
    std::vector<std::uint32_t> free;
    std::shared_lock<std::shared_mutex> lock(m_core->m_mutexBuffers);
    for (const auto& buffer : m_core->m_vecBuffers)
        free.push_back(buffer->FreeBytes());
    return free;
}

bool CImageDownloader::GetDownLoadParamByUrl(ImageDownloadParam& out, const std::string& url)
{
    return m_core->GetDownLoadParamByUrl(out, url);
}

bool CImageDownloader::Core::GetDownLoadParamByUrl(ImageDownloadParam& out, const std::string& url)
{
    if (url.size() < kHeadLength) {
        Plinth::Error::SetLastError(0, 3);
        return false;
    }
    out.url = url;
    const std::size_t slash = url.find('/', kHeadLength);
    int serverId = 0;
    if (slash == std::string::npos || slash == kHeadLength ||
        !ParseServerId(url.substr(kHeadLength, slash - kHeadLength), serverId) || !IsCleanPath(url.substr(slash))) {
        Plinth::Error::SetLastError(0, 3);
        return false;
    }
    const std::string path = url.substr(slash);

    CInterfaceSet& set = CInterfaceSet::Instance();
    tessel::IStorageServerManager* storage = set.GetStorageServerManager();
    int cmsId = -1;
    // Without a storage manager or a current central server the URL fails here, with no last error
    // set by this function.
    if (!storage || !CurrentCms(set.GetCmsManager(), cmsId))
        return false;

    // A failed storage lookup only records a last error; the NVR is still tried.
    if (tessel::IStorageServer* server = storage->GetServer(cmsId, serverId)) {
        const int handle = server->GetConnectSSHandle();
        storage->ReleaseServer(server);
        // A handle of 0 means no storage-server connection, so no storage route is offered.
        if (handle != 0) {
            out.ssHandle = handle;
            out.ssPath = path;
        } else {
            Plinth::Error::SetLastError(kModuleStorage, 1);
        }
    } else {
        Plinth::Error::SetLastError(0, 602);
    }

    if (tessel::INVRServerManager* nvrs = set.GetNVRServerManager()) {
        if (tessel::INVRServer* server = nvrs->GetServer(cmsId, serverId)) {
            const long handle = server->GetConnectNVRSHandle();
            if (handle == -1) {
                Plinth::Error::SetLastError(kModuleStorage, 1);
            } else {
                std::string address;
                std::uint16_t port = 0;
                server->GetNVRIpAndConfigPort(address, port);
                out.httpHandle = static_cast<int>(handle);
                out.httpUrl = "http://" + address + ":" + std::to_string(port) + path;
                const tessel::NVRServerStruct record = server->GetNVRServerStruct();
                m_strHttpUser = record.userName;
                m_strHttpPassword = record.password;
            }
            nvrs->ReleaseServer(server);
        } else {
            Plinth::Error::SetLastError(0, 602);
        }
    }

    // Fails only when neither route is usable; (0, 1) replaces whatever last error the lookups
    // above set.
    if (out.ssPath.empty() && out.httpUrl.empty()) {
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "GetDownLoadParamByUrl Failed.The idServer is %d.the url is %s.",
                         serverId, Printable(url).c_str());
        Plinth::Error::SetLastError(0, 1);
        return false;
    }
    return true;
}

void CImageDownloader::Core::StartDownloadEIT(int batch, const std::vector<std::string>& urls, QWidget* requester)
{
    // Start and end carry no URL or requester. A stopped batch breaks before its next URL but
    // still sends its end, so each start is paired with an end.
    m_bDownloading = true;
    Notify(0, 0, 0, std::string(), nullptr);
    for (const std::string& url : urls) {
        if (IsStopped(batch))
            break;
        DownloadOne(url, requester);
    }
    Notify(3, 0, 0, std::string(), nullptr);
    m_bDownloading = false;
}

void CImageDownloader::Core::DownloadOne(const std::string& url, QWidget* requester)
{
    ImageDownloadParam param;
    // An unresolved URL reports the last error's module and code as the failure.
    if (!GetDownLoadParamByUrl(param, url)) {
        const Plinth::Error::ErrorCode error = Plinth::Error::GetLastError();
        Notify(2, error.module, error.code, url, requester);
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "GetDownLoadParamByUrl return false, ImageUrl: %s",
                         Printable(url).c_str());
        return;
    }

    if (!param.ssPath.empty()) {
        char* buffer = nullptr;
        unsigned int length = 0;
        // vs_download_pic allocates the returned buffer; it is freed right after AddImage on
        // success, and on failure as well.
        const int result = vs_download_pic(param.ssHandle, param.ssPath.c_str(), &buffer, &length, 0, 0);
        if (result == 0) {
            AddImage(url, buffer, length);
            vs_free_buf(&buffer);
            Notify(1, kModuleStorage, 0, url, requester);
            return;
        }
        // A storage failure sends no notification of its own; the URL falls through to the HTTP
        // route when there is one.
        vs_free_buf(&buffer);
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "vs_download_pic return false.The error code = %d., ImageUrl: %s",
                         result, Printable(url).c_str());
    }

    // No HTTP route either: the failure is reported with module 1 and code -1.
    if (param.httpUrl.empty()) {
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "CImageDownloader StartDownloadEIT failed.the url is %s.",
                         Printable(url).c_str());
        Notify(2, 1, -1, url, requester);
        Sleep(10);
        return;
    }
    // PrepareHttpHandle has already logged and reported its failure.
    if (!PrepareHttpHandle(param.httpHandle, url, requester))
        return;

    std::vector<char> response(kBufferSize, '\0');
    VNU_HTTP_REQUEST request{};
    request.pUrl = param.httpUrl.c_str();
    request.dwUrlLen = static_cast<unsigned int>(param.httpUrl.size());
    request.pRecvBuf = response.data();
    request.dwRecvBufSize = static_cast<unsigned int>(response.size());
    // A body larger than the buffer fails the exchange: never a cut picture.
    const int result = VNU_ShortLinkExchange(param.httpHandle, &request);
    if (result == 200) {
        // The min keeps the length within the receive buffer even if the reported length is
        // larger; AddImage still drops a picture of kBufferSize bytes or more.
        AddImage(url, response.data(), std::min<std::uint32_t>(request.dwRecvLen, kBufferSize));
        Notify(1, kModuleHttp, 200, url, requester);
    } else {
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "VNU_ShortLinkExchange answered %d, ImageUrl: %s", result,
                         Printable(url).c_str());
        Notify(2, kModuleHttp, result, url, requester);
    }
    Sleep(10);
    response.clear();
    response.shrink_to_fit();
    Sleep(10);
}

bool CImageDownloader::Core::PrepareHttpHandle(int handle, const std::string& url, QWidget* requester)
{
    // Each handle is set up once per Core. Later URLs through the same handle keep its first
    // credentials and time-outs.
    if (std::find(m_vecPreparedHandles.begin(), m_vecPreparedHandles.end(), handle) != m_vecPreparedHandles.end())
        return true;
    const auto fail = [&](const char* parameter) {
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "VNU_SetHttpParam %s failed[%d]", parameter,
                         static_cast<int>(VNU_GetLastError()));
        Notify(2, kModuleHttp, -1, url, requester);
        Sleep(10);
        return false;
    };
    // The NVR's credentials go to the HTTP client and nowhere else.
    if (!VNU_SetHttpParam(handle, ENUM_HTTP_USER, m_strHttpUser.data(), static_cast<unsigned>(m_strHttpUser.size()),
                          m_strHttpPassword.data(), static_cast<unsigned>(m_strHttpPassword.size())))
        return fail("ENUM_HTTP_USER");
    const int mode = kAuthenMode;
    if (!VNU_SetHttpParam(handle, ENUM_HTTP_AUTHEN_MODE, nullptr, 0, &mode, sizeof mode))
        return fail("ENUM_HTTP_AUTHEN_MODE");
    const struct {
        int parameter;
        int milliseconds;
    } timeouts[] = {{ENUM_HTTP_CONNECT_TIMEOUT, 3000}, {ENUM_HTTP_SEND_TIMEOUT, 5000}, {ENUM_HTTP_RECV_TIMEOUT, 5000}};
    for (const auto& timeout : timeouts) {
        if (!VNU_SetHttpParam(handle, timeout.parameter, nullptr, 0, &timeout.milliseconds,
                              sizeof timeout.milliseconds))
            return fail("TIMEOUT");
    }
    // Recorded only after every parameter was accepted, so a handle that failed is set up again on
    // its next URL.
    m_vecPreparedHandles.push_back(handle);
    return true;
}

bool CImageDownloader::Core::ResetImageBuffers()
{
    if (m_bDownloading)
        return false;
    std::unique_lock<std::shared_mutex> lock(m_mutexBuffers);
    if (m_vecBuffers.empty())
        return true;
    // Drops every buffer but the first and empties that one.
    m_vecBuffers.resize(1);
    m_vecBuffers.front()->Reset();
    return true;
}

void CImageDownloader::Core::AddImage(const std::string& url, const char* data, std::uint32_t size)
{
    // Null or empty data is ignored, so no zero-length entry is stored.
    if (!data || size == 0)
        return;
    std::unique_lock<std::shared_mutex> lock(m_mutexBuffers);
    // A URL twice keeps its first picture.
    ParkingLot::ImageData held;
    for (const auto& buffer : m_vecBuffers)
        if (buffer->Lookup(url, held))
            return;
    // A picture of the whole buffer size or more is never kept.
    if (size >= kBufferSize)
        return;
    // First fit over the buffers in order. When none has room, a new buffer is appended, so
    // buffers grow within a batch and shrink back to one at the next batch.
    for (const auto& buffer : m_vecBuffers)
        if (buffer->Store(url, data, size))
            return;
    auto buffer = std::make_unique<ParkingLot::CImageBuffer>();
    buffer->Store(url, data, size);
    m_vecBuffers.push_back(std::move(buffer));
}

void CImageDownloader::Core::Notify(int state, int module, int code, const std::string& url, QWidget* requester)
{
    CImageDownloaderObserver::Param param;
    param.state = state;
    param.errorModule = module;
    param.errorCode = code;
    param.url = url;
    param.requester = requester;
    // Posted, not called: observers run on the notification loop, and the task holds the Core
    // through shared_from_this, so the Core stays valid after the downloader is destroyed.
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        Plinth::NewTask([core = shared_from_this(), param] { core->DoNotify(param); }));
}

void CImageDownloader::Core::DoNotify(const CImageDownloaderObserver::Param& param)
{
    // The mutex is recursive so an observer may register or unregister from inside its own
    // notification on this thread.
    std::lock_guard<std::recursive_mutex> guard(m_mutexObservers);
    // A copy: an observer may unregister itself, or another, meanwhile.
    const std::list<CImageDownloaderObserver*> listed = m_observers;
    for (CImageDownloaderObserver* observer : listed) {
        if (!m_bAlive)
            return; // the downloader went, before or during the last call
        // Skips an observer that was unregistered by an earlier call in this same loop.
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->UpdateImageDownloaderState(param);
    }
}

} // namespace Platescope
