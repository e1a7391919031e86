/*
 * Downloads a list of picture URLs on a worker thread and keeps the pictures in 2 MiB blocks for
 * GetImage. Each URL is tried on its storage server first, then on its NVR over HTTP. All state
 * lives in a shared Core, so the worker and posted notifications can outlive the downloader. Each
 * StartDownload raises the job number and marks older jobs stopped through m_nStopUpTo. The new
 * thread joins the previous one before clearing the blocks. Notifications are posted to the notify
 * message loop and reach the owner's observers under a recursive lock; the destructor clears the
 * owner pointer under that lock.
 */
#include "logical/ParkingLot/LPRDataCenter/ImageDownloader.h"

#include "logical/ParkingLot/LPRDataCenter/ImageBuffer.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"

#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Retire.h>
#include <Plinth/Task.h>
#include <Spoolwick/Spoolwick.h>
#include <VexaNetUtils/VexaNetUtils.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace ParkingLot {
namespace {

const char kImageDownloaderLogger[] = "CImageDownloader";
const char kUrlHead[] = "http://";
// The length of kUrlHead, the number of leading characters GetDownLoadParamByUrl skips.
constexpr std::size_t kUrlHeadLength = 7;
constexpr int kStorageTries = 3;
// The storage result that is retried after a growing pause instead of falling through to the NVR.
constexpr int kStorageBusy = 81000;
constexpr int kNVRFailureLimit = 4; // more failures than this stop the NVR
constexpr int kAuthenMode = 2;
// The two tables pair by index: connect 3000 ms, send 5000 ms, receive 5000 ms.
constexpr int kNVRTimeoutsMs[] = {3000, 5000, 5000};
constexpr int kNVRTimeoutParams[] = {ENUM_HTTP_CONNECT_TIMEOUT, ENUM_HTTP_SEND_TIMEOUT, ENUM_HTTP_RECV_TIMEOUT};

// The server id as an unsigned decimal number; a text that is not one gives 0.
unsigned ParseServerId(const std::string& text)
{
    // A leading sign or space, which strtoull would accept, is refused here.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return 0;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // Values past 32 bits give 0: "4294967296" gives 0, while "42" gives 42.
    if (errno == ERANGE || value > 0xFFFFFFFFull)
        return 0;
    return static_cast<unsigned>(value);
}

} // namespace

struct CImageDownloader::Core : std::enable_shared_from_this<CImageDownloader::Core> {
    void StartDownloadEIT(int nJob, std::vector<std::string> vecUrls);
    void ClearImageBuffers();
    // Stopping up to job 5 also stops jobs 1 to 4, because the mark only compares as at least.
    bool IsStopped(int nJob) const { return m_nStopUpTo.load() >= nJob; }
    void StopUpTo(int nJob);
    // One URL; true when the job may go on.
    void DownloadOne(const std::string& strUrl, int nIndex);
    bool DownloadFromNVR(const ImageDownloadParam& param, int nIndex);
    bool PrepareNVRConnection(const ImageDownloadParam& param);
    bool SaveImage(const std::string& strUrl, const char* pData, std::uint32_t uImageSize);
    void Notify(int nState, int nModule, int nResult, const std::string& strUrl = std::string(), int nIndex = 0);
    void PostNotify(const CImageDownloaderObserver::Param& param);
    void DoNotify(const CImageDownloaderObserver::Param& param);
    void Pause(int nMilliseconds);

    // The first block is kept and reset across jobs; more blocks are appended when none has room.
    std::vector<std::unique_ptr<CImageBuffer>> m_vsImageBufs;
    mutable std::shared_mutex m_mutexImageBufs;
    std::atomic<int> m_nJob{0};
    std::atomic<int> m_nStopUpTo{0}; // jobs up to this number stop
    std::mutex m_mutexJob;           // the running flag against the job number
    std::mutex m_mutexPause;
    std::condition_variable m_cvPause; // a stop ends the worker's pause
    std::atomic<bool> m_bDownloading{false};
    std::vector<int> m_vecPreparedNVR; // the worker's; jobs never overlap
    bool m_bFirstNVR = false;           // the worker's
    int m_nWorkerJob = 0;               // the worker's: the job it runs
    // When empty, Pause waits on m_cvPause, so a stop cuts the wait short.
    CImageDownloader::PauseFunction m_pause;

    // Whose observers hear the notifications; null once it is destroyed.
    std::recursive_mutex m_mutexOwner;
    CImageDownloader* m_pOwner = nullptr;
};

CImageDownloader::CImageDownloader() : m_core(std::make_shared<Core>())
{
    // Set so DoNotify can reach this object's observers.
    m_core->m_pOwner = this;
}

CImageDownloader::~CImageDownloader()
{
    // Stops the newest job and with it every older one.
    m_core->StopUpTo(m_core->m_nJob);
    // An observer deleting the downloader from its own notification holds
    // the lock already (it is recursive); elsewhere a running notification
    // ends first.
    {
        std::lock_guard<std::recursive_mutex> guard(m_core->m_mutexOwner);
        m_core->m_pOwner = nullptr;
    }
    // m_thread is replaced by each StartDownload, so it is not joinable only when no job was ever
    // started.
    if (!m_thread.joinable())
        return;
    // The URL in hand may wait for an NVR's time-outs: nobody destroying a
    // page waits for it.
    Plinth::RetireOnCleanupLoop([thread = std::make_shared<std::thread>(std::move(m_thread))] { thread->join(); });
}

int CImageDownloader::CurrentJob() const
{
    // The last started job number; 0 before any.
    return m_core->m_nJob;
}

bool CImageDownloader::IsDownloading() const
{
    return m_core->m_bDownloading;
}

bool CImageDownloader::StartDownload(const std::vector<std::string>& vecUrls)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // An empty list starts nothing and leaves a running job as it is.
    if (vecUrls.empty()) {
        (void)PLINTH_ASSERT(0);
        Plinth::Error::SetLastError(0, 3);
        return false;
    }
    Core& core = *m_core;
    // Holding the job mutex means a worker ending its job sees either the old number or the new
    // one together with the running flag.
    std::lock_guard<std::mutex> guard(core.m_mutexJob);
    const int nJob = core.m_nJob + 1;
    // Example: while job 4 runs, this sets the new number to 5 and stops job 4 at its next URL or
    // pause.
    core.StopUpTo(nJob - 1);
    std::thread previous = std::move(m_thread);
    // A job that ended is joined at once and its pictures dropped here; a
    // running one is waited for by the new job's thread, never by the caller
    // (the GUI thread), since an NVR can take seconds to answer.
    if (!core.m_bDownloading && previous.joinable())
        previous.join();
    // No previous thread is left running here, so the blocks are cleared on the caller's thread
    // while no worker touches them.
    if (!previous.joinable())
        core.ClearImageBuffers();
    core.m_nJob = nJob;
    // Set before the thread starts, so a caller never sees a started job idle.
    core.m_bDownloading = true;
    // The lambda holds its own reference to Core and its own copy of the URLs, so the job can
    // outlive the downloader.
    m_thread = std::thread([shared = m_core, nJob, vecUrls, previous = std::move(previous)]() mutable {
        // The previous worker is waited for first, so it can never store into blocks after they
        // have been cleared.
        if (previous.joinable()) {
            previous.join();
            shared->ClearImageBuffers();
        }
        shared->StartDownloadEIT(nJob, std::move(vecUrls));
    });
    return true;
}

void CImageDownloader::Core::ClearImageBuffers()
{
    std::unique_lock<std::shared_mutex> lock(m_mutexImageBufs);
    // The first use creates one block. Later calls drop the extra blocks and reset the first;
    // readers still holding ImageData keep their blocks through spBlock.
    if (m_vsImageBufs.empty()) {
        m_vsImageBufs.push_back(std::make_unique<CImageBuffer>());
        return;
    }
    m_vsImageBufs.resize(1);
    m_vsImageBufs.front()->Reset();
}

void CImageDownloader::Core::StopUpTo(int nJob)
{
    int stopped = m_nStopUpTo.load();
    // The mark only rises: StopUpTo(3) after StopUpTo(5) leaves 5. On failure
    // compare_exchange_weak reloads stopped and the loop tests again.
    while (stopped < nJob && !m_nStopUpTo.compare_exchange_weak(stopped, nJob)) {
    }
    // Notifying under the pause mutex means a worker is either before its predicate check or
    // already waiting, so it cannot miss the wake-up.
    std::lock_guard<std::mutex> guard(m_mutexPause);
    m_cvPause.notify_all();
}

void CImageDownloader::StopDownload()
{
    // The worker ends after the URL in hand; StartDownloadEIT then clears the running flag and
    // sends the end state.
    m_core->StopUpTo(m_core->m_nJob);
}

bool CImageDownloader::GetImage(ImageData& out, const std::string& strUrl) const
{
    // Cleared first, so a miss leaves an empty record.
    out = ImageData();
    std::shared_lock<std::shared_mutex> lock(m_core->m_mutexImageBufs);
    // Blocks are searched in order and the first match wins.
    for (const auto& buffer : m_core->m_vsImageBufs) {
        if (buffer->Lookup(strUrl, out))
            return true;
    }
    return false;
}

bool CImageDownloader::ResetImageBuffers()
{
    // Refused while a worker runs, since it may be storing. Unlike ClearImageBuffers, this creates
    // no block when there is none.
    if (m_core->m_bDownloading)
        return false;
    std::unique_lock<std::shared_mutex> lock(m_core->m_mutexImageBufs);
    if (m_core->m_vsImageBufs.empty())
        return true;
    m_core->m_vsImageBufs.resize(1);
    m_core->m_vsImageBufs.front()->Reset();
    return true;
}

void CImageDownloader::SetPauseFunction(PauseFunction pause)
{
    // Accepted only while no job runs, because the worker reads m_pause without a lock; an empty
    // function is ignored.
    if (PLINTH_ASSERT(!m_core->m_bDownloading) && pause)
        m_core->m_pause = std::move(pause);
}

std::vector<std::uint32_t> CImageDownloader::GetBufferFreeBytes() const
{
    std::vector<std::uint32_t> free;
    std::shared_lock<std::shared_mutex> lock(m_core->m_mutexImageBufs);
    for (const auto& buffer : m_core->m_vsImageBufs)
        free.push_back(buffer->FreeBytes());
    return free;
}

bool CImageDownloader::GetDownLoadParamByUrl(ImageDownloadParam& param, const std::string& strUrl)
{
    // The head is skipped, not compared.
    if (strUrl.size() < kUrlHeadLength) {
        Plinth::Error::SetLastError(0, 3);
        return false;
    }
    param.strUrl = strUrl;
    const std::size_t slash = strUrl.find('/', kUrlHeadLength);
    if (slash == std::string::npos || slash == kUrlHeadLength) {
        Plinth::Error::SetLastError(0, 3);
        return false;
    }
    const unsigned serverId = ParseServerId(strUrl.substr(kUrlHeadLength, slash - kUrlHeadLength));
    const std::string path = strUrl.substr(slash);

    std::shared_ptr<CStorageServer> storage;
    // The same id is looked up as a storage server and as an NVR, so both routes may be filled.
    if (CStorageServerManager::Instance().Find(storage, serverId) && storage) {
        param.nSSHandle = storage->GetConnectSSHandle();
        // Handle 0 means no connection: the storage path stays empty and DownloadOne skips the
        // storage server.
        if (param.nSSHandle == 0)
            PLINTH_LOG_ERROR(kImageDownloaderLogger,
                             "GetDownLoadParamByUrl GetConnectSSHandle faild.The idSS is %d.the url is %s.",
                             static_cast<int>(serverId), strUrl.c_str());
        else
            param.strSSPath = path;
    }

    std::shared_ptr<CNVRServer> nvr;
    if (CNVRServerManager::Instance().Find(nvr, serverId) && nvr) {
        param.spNVRServer = nvr;
        param.nNVRHandle = static_cast<int>(nvr->GetConnectNVRSHandle());
        if (param.nNVRHandle == -1) {
            PLINTH_LOG_ERROR(kImageDownloaderLogger,
                             "GetDownLoadParamByUrl GetConnectNVRSHandle faild.The idNVRS is %d.the url is %s.",
                             static_cast<int>(serverId), strUrl.c_str());
        } else {
            std::string address;
            std::uint16_t port = 0;
            nvr->GetNVRIpAndConfigPort(address, port);
            param.strNVRUrl = kUrlHead + address + ":" + std::to_string(port) + path;
        }
    }

    // Fails only when neither route can be used.
    if (param.strSSPath.empty() && param.strNVRUrl.empty()) {
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "GetDownLoadParamByUrl Failed.The idServer is %d.the url is %s.",
                         static_cast<int>(serverId), strUrl.c_str());
        Plinth::Error::SetLastError(0, 1);
        return false;
    }
    return true;
}

void CImageDownloader::Core::StartDownloadEIT(int nJob, std::vector<std::string> vecUrls)
{
    m_nWorkerJob = nJob;
    m_bFirstNVR = true;
    // State 0 opens the job and state 3 closes it; both carry no URL.
    Notify(0, 0, 0);
    int nIndex = 0;
    for (const std::string& strUrl : vecUrls) {
        // Checked before each URL, so a stop lets the URL in hand finish.
        if (IsStopped(nJob))
            break;
        DownloadOne(strUrl, nIndex);
        // Every URL, failed or not, takes an index, so nIndex is its position in the list.
        ++nIndex;
    }
    {
        // Idle before the end is told, so whoever hears of it can start the
        // next job at once; a later job keeps the flag set.
        std::lock_guard<std::mutex> guard(m_mutexJob);
        if (m_nJob == nJob)
            m_bDownloading = false;
    }
    // Sent for a stopped job too.
    Notify(3, 0, 0);
}

void CImageDownloader::Core::DownloadOne(const std::string& strUrl, int nIndex)
{
    ImageDownloadParam param;
    if (!GetDownLoadParamByUrl(param, strUrl)) {
        const Plinth::Error::ErrorCode error = Plinth::Error::GetLastError();
        Notify(2, error.module, error.code, strUrl, nIndex);
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "GetDownLoadParamByUrl return false, ImageUrl: %s", strUrl.c_str());
        return;
    }

    // Stays -1 when there is no storage path; the NVR failure notice reports it.
    int nLastStorageResult = -1;
    if (!param.strSSPath.empty()) {
        // Only the busy result retries, after pauses of 500, 1000 and 1500 ms. After a third busy
        // result, or any other error, the URL goes on to the NVR.
        for (int nTry = 1; nTry <= kStorageTries; ++nTry) {
            char* pBuffer = nullptr;
            unsigned int nLength = 0;
            const int result =
                vs_download_pic(param.nSSHandle, param.strSSPath.c_str(), &pBuffer, &nLength, 0, 0);
            nLastStorageResult = result;
            if (result == 0) {
                // A picture that cannot be kept ends here: the NVR holds the same one.
                const bool stored = nLength > 0 && nLength < details::kImageBufferSize &&
                                    SaveImage(strUrl, pBuffer, nLength);
                // Freed once SaveImage has copied the bytes, or skipped them.
                vs_free_buf(&pBuffer);
                if (stored) {
                    Notify(1, 104, 0, strUrl, nIndex);
                } else {
                    PLINTH_LOG_ERROR(kImageDownloaderLogger, "The picture of %u bytes cannot be kept.the url is %s.",
                                     nLength, strUrl.c_str());
                    Notify(2, 104, -1, strUrl, nIndex);
                }
                Pause(20);
                // Both outcomes return: after a successful storage call the NVR is not tried.
                return;
            }
            if (result == kStorageBusy) {
                const int pause = 500 * nTry;
                PLINTH_LOG_INFO(kImageDownloaderLogger,
                                "vs_download_pic return false.The error code = %d.the url is %s. Sleep Times[%d].",
                                result, strUrl.c_str(), pause);
                Pause(pause);
                continue;
            }
            vs_free_buf(&pBuffer);
            break;
        }
    }

    // Only the first NVR met in each job has its download state reset; later NVRs in the same job
    // are not reset.
    if (param.spNVRServer && m_bFirstNVR) {
        param.spNVRServer->ResetDownloadState();
        m_bFirstNVR = false;
    }
    // IsDownloadingStopped is set by StopDownloading once the NVR has failed too often.
    if (param.strNVRUrl.empty() || param.spNVRServer->IsDownloadingStopped()) {
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "CImageDownloader StartDownloadEIT failed.the url is %s.",
                         strUrl.c_str());
        Notify(2, 1, nLastStorageResult, strUrl, nIndex);
        Pause(10);
        return;
    }
    if (!PrepareNVRConnection(param)) {
        Notify(2, 107, -1, strUrl, nIndex);
        Pause(10);
        return;
    }
    DownloadFromNVR(param, nIndex);
}

bool CImageDownloader::Core::PrepareNVRConnection(const ImageDownloadParam& param)
{
    const int handle = param.nNVRHandle;
    // Each handle is set up once in the Core's life; later URLs on the same handle skip the setup.
    if (std::find(m_vecPreparedNVR.begin(), m_vecPreparedNVR.end(), handle) != m_vecPreparedNVR.end())
        return true;

    // The credentials go to the HTTP client only: never to a log or a URL.
    const tessel::NVRServerStruct record = param.spNVRServer->GetNVRServerStruct();
    const std::string& strName = record.userName;
    const std::string& strPassword = record.password;
    (void)PLINTH_ASSERT(!strName.empty() && !strPassword.empty());
    if (!VNU_SetHttpParam(handle, ENUM_HTTP_USER, strName.data(), static_cast<unsigned>(strName.size()),
                          strPassword.data(), static_cast<unsigned>(strPassword.size()))) {
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "VNU_SetHttpParam ENUM_HTTP_USER failed[%u]", VNU_GetLastError());
        return false;
    }
    const int mode = kAuthenMode;
    if (!VNU_SetHttpParam(handle, ENUM_HTTP_AUTHEN_MODE, nullptr, 0, &mode, sizeof mode)) {
        PLINTH_LOG_ERROR(kImageDownloaderLogger, "VNU_SetHttpParam ENUM_HTTP_AUTHEN_MODE failed[%u]",
                         VNU_GetLastError());
        return false;
    }
    for (std::size_t i = 0; i < sizeof kNVRTimeoutsMs / sizeof kNVRTimeoutsMs[0]; ++i) {
        const int timeout = kNVRTimeoutsMs[i];
        if (!VNU_SetHttpParam(handle, kNVRTimeoutParams[i], nullptr, 0, &timeout, sizeof timeout)) {
            PLINTH_LOG_ERROR(kImageDownloaderLogger, "VNU_SetHttpParam TIMEOUT failed[%u]", VNU_GetLastError());
            return false;
        }
    }
    // Recorded only after every parameter is set, so a failed setup is tried again on the next
    // URL.
    m_vecPreparedNVR.push_back(handle);
    return true;
}

bool CImageDownloader::Core::DownloadFromNVR(const ImageDownloadParam& param, int nIndex)
{
    const std::string& strUrl = param.strUrl;
    CNVRServer& nvr = *param.spNVRServer;
    // A 2 MiB receive buffer per NVR URL, released before the method returns.
    std::vector<char> receive(details::kImageBufferSize, '\0');

    const int failures = nvr.GetDownloadFailCount();
    PLINTH_LOG_INFO(kImageDownloaderLogger, "VNU_ShortLinkExchange return -1 has been already for [%d] times. ",
                    failures);
    int status = -1;
    unsigned int received = 0;
    bool tooLarge = false;
    // Example: with 5 failures no request is sent and the NVR is stopped. Status stays -1 with
    // tooLarge false, so the failure branch below still counts one more failure and reports -1.
    if (failures > kNVRFailureLimit) {
        nvr.StopDownloading();
        PLINTH_LOG_INFO(kImageDownloaderLogger,
                        "VNU_ShortLinkExchange return -1 has been already for [%d] times. This NVRServer downloading "
                        "should be stopped!",
                        failures);
    } else {
        VNU_HTTP_REQUEST request{};
        request.pUrl = param.strNVRUrl.c_str();
        request.dwUrlLen = static_cast<unsigned int>(param.strNVRUrl.size());
        request.pRecvBuf = receive.data();
        request.dwRecvBufSize = static_cast<unsigned int>(receive.size());
        status = VNU_ShortLinkExchange(param.nNVRHandle, &request);
        received = request.dwRecvLen;
        // The error is read right after the call, before anything else can replace it.
        tooLarge = status == -1 && VNU_GetLastError() == VNU_ERR_BUFFER_TOO_SMALL;
    }

    bool stored = false;
    if (status == 200) {
        // The same bounds as the storage path: a picture must be non-empty and under 2 MiB.
        stored = received > 0 && received < details::kImageBufferSize && SaveImage(strUrl, receive.data(), received);
        if (stored) {
            Notify(1, 107, 200, strUrl, nIndex);
        } else {
            PLINTH_LOG_ERROR(kImageDownloaderLogger, "The picture of %u bytes cannot be kept.the url is %s.", received,
                             strUrl.c_str());
            Notify(2, 107, -1, strUrl, nIndex);
        }
    } else if (tooLarge) {
        // The NVR answered: a picture too large for the block is no NVR failure.
        PLINTH_LOG_ERROR(kImageDownloaderLogger,
                         "The picture is larger than %u bytes and cannot be kept.the url is %s.",
                         details::kImageBufferSize, strUrl.c_str());
        Notify(2, 107, -1, strUrl, nIndex);
    } else if (status == -1) {
        nvr.IncreaseDownloadFailCount();
        PLINTH_LOG_ERROR(kImageDownloaderLogger,
                         "VNU_ShortLinkExchange return false.The url is %s. The error code is %u", strUrl.c_str(),
                         VNU_GetLastError());
        Notify(2, 107, -1, strUrl, nIndex);
    } else {
        PLINTH_LOG_ERROR(kImageDownloaderLogger,
                         "VNU_ShortLinkExchange return status is [%d] .The url is %s. The error code is %u", status,
                         strUrl.c_str(), VNU_GetLastError());
        Notify(2, 107, status, strUrl, nIndex);
    }
    // Both pauses end early when the job is stopped.
    Pause(10);
    receive.clear();
    receive.shrink_to_fit();
    Pause(10);
    return stored;
}

bool CImageDownloader::Core::SaveImage(const std::string& strUrl, const char* pData, std::uint32_t uImageSize)
{
    std::unique_lock<std::shared_mutex> lock(m_mutexImageBufs);
    if (!PLINTH_ASSERT(!m_vsImageBufs.empty() && uImageSize != 0))
        return false;
    // A URL twice in one job keeps its first picture.
    ImageData held;
    // A URL already kept answers true, so the caller reports it kept.
    for (const auto& buffer : m_vsImageBufs) {
        if (buffer->Lookup(strUrl, held))
            return true;
    }
    // The first block whose free bytes exceed the size takes the picture.
    for (const auto& buffer : m_vsImageBufs) {
        if (buffer->Store(strUrl, pData, uImageSize))
            return true;
    }
    // A picture under 2 MiB always fits an empty block, so this Store fails only on a larger
    // picture.
    auto buffer = std::make_unique<CImageBuffer>();
    if (!buffer->Store(strUrl, pData, uImageSize))
        return false;
    m_vsImageBufs.push_back(std::move(buffer));
    return true;
}

void CImageDownloader::Core::Notify(int nState, int nModule, int nResult, const std::string& strUrl, int nIndex)
{
    CImageDownloaderObserver::Param param;
    param.nState = nState;
    param.nModule = nModule;
    param.nResult = nResult;
    param.strUrl = strUrl;
    param.nIndex = nIndex;
    // The worker's job number, so observers can drop notices from older jobs.
    param.nJob = m_nWorkerJob;
    PostNotify(param);
}

void CImageDownloader::Core::PostNotify(const CImageDownloaderObserver::Param& param)
{
    // shared_from_this keeps the Core alive until the task runs, even after the downloader is
    // gone.
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        Plinth::NewTask([self = shared_from_this(), param] { self->DoNotify(param); }));
}

void CImageDownloader::Core::DoNotify(const CImageDownloaderObserver::Param& param)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutexOwner);
    // Null once the destructor has run, so late notices are dropped.
    if (m_pOwner)
        m_pOwner->NotifyObservers(&CImageDownloaderObserver::OnImageDownloaderState, param);
}

void CImageDownloader::Core::Pause(int nMilliseconds)
{
    // A custom pause cannot be cut short by a stop; the default wait returns early once the
    // worker's job is stopped.
    if (m_pause) {
        m_pause(std::chrono::milliseconds(nMilliseconds));
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutexPause);
    m_cvPause.wait_for(lock, std::chrono::milliseconds(nMilliseconds), [this] { return IsStopped(m_nWorkerJob); });
}

} // namespace ParkingLot
