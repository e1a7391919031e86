/*
 * Sets up a client logged in to a simulated site and gives the download tests their helpers.
 * CLoggedInSite copies a benchmark database into a temporary program folder, starts the simulated
 * site, the SPM work thread, the notify loop and a main-thread dispatcher, then logs in; it counts
 * as ready only once a current SPM appears. SharedSite builds one such site on its first call, and
 * a global test environment deletes it after every test has run. CNoticeRecorder collects download
 * notices under a mutex and renders them as text, and RunDownload runs one download to its end and
 * returns that text.
 */
#include "DownloadTestSupport.h"

#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "logical/User/UserManager.h"

#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <sitesim/CentralServer.h>
#include <sitesim/site/WholeSite.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace lwtest {

using namespace ParkingLot;

// Each failing step returns early and leaves m_ready false. The suites check Ready before they
// run.
CLoggedInSite::CLoggedInSite(sitesim::SiteDescription site, bool peers)
    : m_folder(std::make_unique<TempProgramFolder>()),
      m_site(std::make_unique<sitesim::CWholeSite>(std::move(site)))
{
    // The client works on a copy, so the benchmark database file itself is left unchanged.
    std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, m_folder->path() + "ParkingLotClient");
    std::string error;
    if (!m_site->Start(0, error, peers))
        return;
    CSPMWorkThread::Instance().Start();
    Plinth::CMessageLoopForNotify::Instance().Start();
    m_dispatcher = std::make_unique<CBaseMainThreadSynch>();
    m_dispatcher->Start();
    // Unregistered in the destructor before the dispatcher is stopped.
    CInterfaceSet::Instance().SetMainThreadSynch(m_dispatcher.get());
    Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
    // The SPM is added at the port the central server reports after starting, not at a fixed one.
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().AddSPM(
        "site", "127.0.0.1", static_cast<std::uint16_t>(m_site->Central().Port()));
    if (!spm || !CSPMManager::Instance().Login(spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""))
        return;
    // A successful Login is not enough. Ready also needs a current SPM to appear within 30
    // seconds.
    m_ready = WaitUntil([] { return CSPMManager::Instance().GetCurrentSPM() != nullptr; }, std::chrono::seconds(30));
}

// Teardown runs roughly in reverse: resources, users and SPMs are cleared first, then the notify
// loop is drained, the dispatcher is unregistered and stopped, and the site stops last.
CLoggedInSite::~CLoggedInSite()
{
    ClearDownloadedResources();
    CSPMWorkThread::Instance().Stop();
    CUserManager::Instance().RemoveAllUsers();
    CUserManager::Instance().SetCurrentUser(0);
    // The download's user list too: the manager checks it is empty at exit.
    CUserManager::Instance().SetUserList({});
    CSPMManager::Instance().Clear();
    DrainNotifyLoop();
    CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
    if (m_dispatcher) {
        m_dispatcher->Stop();
        // Events already queued for the dispatcher get to run before it is freed.
        ProcessQtEvents();
    }
    m_dispatcher.reset();
    m_site->Stop();
    // The folder stays: singletons may still read the program folder at exit.
    static std::vector<std::unique_ptr<TempProgramFolder>> kept;
    kept.push_back(std::move(m_folder));
}

namespace {

// Created by SharedSite and deleted by the environment below.
CLoggedInSite* g_shared = nullptr;

class SharedSiteEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        delete g_shared;
        g_shared = nullptr;
    }
};

// Registered during static initialization, so the environment exists before the tests run. gtest
// owns the environment object from then on.
const bool g_registered = (::testing::AddGlobalTestEnvironment(new SharedSiteEnvironment), true);

} // namespace

CLoggedInSite& SharedSite(const sitesim::SiteDescription& site, bool peers)
{
    (void)g_registered;
    // Later calls ignore their arguments and return the site built first.
    if (!g_shared)
        g_shared = new CLoggedInSite(site, peers);
    return *g_shared;
}

// Empties every manager the download fills. The encoding-device manager gets both ClearAllElements
// and Clear.
void ClearDownloadedResources()
{
    CAlarmInputManager::Instance().Clear();
    CCameraManager::Instance().Clear();
    CAreaManager::Instance().Clear();
    CEncDeviceManager::Instance().ClearAllElements();
    CEncDeviceManager::Instance().Clear();
    CEventManager::Instance().Clear();
    CParkingMgr::Instance().Clear();
    CPESServerManager::Instance().Clear();
    CSMSManager::Instance().Clear();
    CStorageServerManager::Instance().Clear();
    CCVRServerManager::Instance().Clear();
    CNVRServerManager::Instance().Clear();
    CEventServerManager::Instance().Clear();
}

// Takes the same mutex Notices copies under, so a test can read while notices are being added.
void CNoticeRecorder::UpdateDownloadResourceState(const Param& param)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_notices.push_back(param);
}

// Returns a copy, so callers can iterate without holding the lock.
std::vector<CDownloadResourceObserver::Param> CNoticeRecorder::Notices() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_notices;
}

// True once any notice has state 0 (end) or 1 (failure), and false if the timeout passes first.
// The whole list is scanned on each poll.
bool CNoticeRecorder::WaitForEnd(std::chrono::milliseconds timeout) const
{
    return WaitUntil(
        [this] {
            for (const Param& notice : Notices())
                if (notice.nState == 0 || notice.nState == 1)
                    return true;
            return false;
        },
        timeout);
}

// Notices are joined by single spaces with no trailing one. Progress is shown as
// "2:current/total", a failure as "1:code", and any other state as its number alone. Example: one
// progress notice and then the end gives "2:0/16 0".
std::string CNoticeRecorder::Text() const
{
    std::ostringstream text;
    for (const Param& n : Notices()) {
        if (text.tellp() > 0)
            text << ' ';
        text << n.nState;
        if (n.nState == 2)
            text << ':' << n.nCurrent << '/' << n.nTotal;
        else if (n.nState == 1)
            text << ':' << n.nErrorCode;
    }
    return text.str();
}

// started receives Start's result, and the wait happens only if it is true. The recorder is
// detached before the download is destroyed, and the notify loop is drained so queued notices are
// in the text.
std::string RunDownload(CNoticeRecorder& recorder, bool& started)
{
    {
        CDownloadResource download;
        download.AddObserver(&recorder);
        started = download.Start();
        if (started)
            recorder.WaitForEnd();
        download.RemoveObserver(&recorder);
    }
    DrainNotifyLoop();
    return recorder.Text();
}

} // namespace lwtest
