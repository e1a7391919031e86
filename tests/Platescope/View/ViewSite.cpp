/*
 * Starts the shared test site once per process: it loads the skin, logs in, runs the download,
 * initialises the console's interfaces, the media engine with short timings, the live-view library
 * and the client controller. The first PlatescopeViewSite::Get builds the site and registers a
 * gtest environment whose TearDown calls Stop after the last test. Any failing step is reported
 * with ADD_FAILURE and returns early, leaving Ready false. PlatescopeViewTest::SetUp asserts
 * Ready, so every test then fails at once. Stop releases everything in reverse order, at most
 * once.
 */
#include "ViewSite.h"

#include "DownloadTestSupport.h"

#include "logical/Common/InterfaceSet.h"
#include "logical/InitLogical.h"

#include <CorvelGUIToolkit/InformationDlg.h>
#include <CorvelGUIToolkit/MenuScript.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <Datawick/LogicModels.h>
#include <Livewell/Livewell.h>
#include <Mediafen/Mediafen.h>
#include <Mediafen/engine/StreamPlayer.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Skin.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/site/WholeSite.h>
#include <tessel/ICmsManager.h>

#include <algorithm>

namespace lwtest {

namespace {

sitesim::SiteDescription ViewSiteDescription()
{
    sitesim::SiteSize size;
    size.parkingLots = 0;
    size.lanes = 0;
    size.encodeDevices = 2;
    size.cameras = 8;
    size.servers = 1;
    size.users = 1;
    size.vehicleLists = 0;
    size.records = 0;
    sitesim::SiteDescription site = sitesim::GenerateSite(size);
    // Only area 1 gets the first generated stream media server; if none was generated it gets id
    // 0. The other areas get 0.
    const int sms = site.streamMediaServers.empty() ? 0 : site.streamMediaServers.front().id;
    site.areas.clear();
    const char* const names[] = {"North Gate", "South Gate", "Workshop", "Yard"};
    for (int id = 1; id <= 4; ++id) {
        sitesim::SiteArea area;
        area.id = id;
        area.indexCode = "AREA000" + std::to_string(id);
        area.name = names[id - 1];
        area.smsId = id == 1 ? sms : 0;
        site.areas.push_back(area);
    }
    // Indexed by camera id, with slot 0 unused and ids taken to run from 1 to 8. For example,
    // cameras 4 and 5 map to area 2, camera 6 to area 1 and cameras 7 and 8 to area 3.
    const int areaOf[] = {0, 1, 1, 1, 2, 2, 1, 3, 3};
    for (sitesim::SiteCamera& camera : site.cameras) {
        camera.areaId = areaOf[camera.id];
        // Only camera 2 is offline and gets stream type 1; every other camera is online with
        // stream type 0.
        camera.online = camera.id != 2;
        camera.streamType = camera.id == 2 ? 1 : 0;
    }
    // Admin may preview four cameras, nothing else.
    sitesim::SitePermission preview{10001, 1, {}, {}};
    for (int camera : {1, 2, 3, 4}) {
        preview.ids.push_back(camera);
        preview.indexCodes.push_back("CAM00000" + std::to_string(camera));
    }
    // This replaces every permission the first user had with the single preview permission.
    site.users.front().permissions = {preview};
    return site;
}

class ViewSiteEnvironment : public ::testing::Environment {
public:
    void TearDown() override { PlatescopeViewSite::Get().Stop(); }
};

} // namespace

PlatescopeViewSite& PlatescopeViewSite::Get()
{
    // The static initialiser runs once, so the environment is registered once. The site object is
    // never deleted; Stop is what releases its resources.
    static PlatescopeViewSite* site = [] {
        // Torn down before the shared logged-in site goes.
        ::testing::AddGlobalTestEnvironment(new ViewSiteEnvironment);
        return new PlatescopeViewSite;
    }();
    return *site;
}

PlatescopeViewSite::PlatescopeViewSite()
{
    if (!LoadSkin()) {
        ADD_FAILURE() << "the skin did not load";
        return;
    }
    CLoggedInSite& logged = SharedSite(ViewSiteDescription(), true);
    if (!logged.Ready()) {
        ADD_FAILURE() << "the site did not start or the log-in failed";
        return;
    }
    m_site = &logged.Site();
    CNoticeRecorder recorder;
    bool started = false;
    const std::string notices = RunDownload(recorder, started);
    // The download counts as failed unless it started and its notice text is non-empty and ends
    // with the character '0'.
    if (!started || notices.empty() || notices.back() != '0') {
        ADD_FAILURE() << "the download failed: " << notices;
        return;
    }
    ParkingLot::InstallResourceLookups();
    ParkingLot::CInterfaceSet& console = ParkingLot::CInterfaceSet::Instance();
    console.Init();
    tessel::CmsStruct cms;
    if (!console.GetCmsManager()->GetCurrentCmsInfo(cms)) {
        ADD_FAILURE() << "no current central server";
        return;
    }
    // Kept for CmsId(), taken from the central server that the console's manager reports as
    // current.
    m_cmsId = static_cast<Datawick::QID>(cms.id);

    // Small pictures and short waits for the panes' video.
    m_site->Media()->SetRecordingFormat(sitesim::CMediaHub::Format{320, 180, 12});
    Mediafen::engine::Timings timings;
    timings.retryMs = 300;
    timings.silenceMs = 2000;
    timings.connectMs = 3000;
    Mediafen::engine::SetTimings(timings);
    Mediafen::InitMediafen();
    Livewell::InitLivewell(console.GetCmsManager(), console.GetSystemManager(), nullptr, console.GetUserManager(),
                           console.GetSMSManager(), nullptr, nullptr);
    // The controller starts last, after the live-view library has its managers. m_ready is set
    // only when every step above has succeeded.
    StartController();
    m_ready = true;
}

tessel::ICmsManager* PlatescopeViewSite::Cms() const
{
    return ParkingLot::CInterfaceSet::Instance().GetCmsManager();
}

void PlatescopeViewSite::StartController(bool withUsers)
{
    ParkingLot::CInterfaceSet& console = ParkingLot::CInterfaceSet::Instance();
    Datawick::CPublicClientController::CreateInstance(nullptr);
    // Without users the controller gets nullptr instead of the console's user manager; the other
    // managers are passed the same way in both cases.
    Datawick::CPublicClientController::InitControllerPark(console.GetSystemManager(),
                                                          withUsers ? console.GetUserManager() : nullptr, nullptr,
                                                          nullptr, nullptr, console.GetCmsManager());
}

void PlatescopeViewSite::StopController()
{
    // The controller is uninitialised before its instance is deleted.
    Datawick::CPublicClientController::UninitController();
    Datawick::CPublicClientController::DeleteInstance();
}

void PlatescopeViewSite::Stop()
{
    // The guard returns when the site never became ready, so a partly started site is not torn
    // down, and a second call does nothing.
    if (m_stopped || !m_ready)
        return;
    m_stopped = true;
    StopController();
    Livewell::UninitLivewell();
    Mediafen::UninitMediafen();
    // The engine is given default timings again so the short test timings do not outlast the site.
    Mediafen::engine::SetTimings(Mediafen::engine::Timings());
    ParkingLot::CInterfaceSet::Instance().Uninit();
    // Pending notifications and Qt events are processed after every library is shut down.
    DrainNotifyLoop();
    ProcessQtEvents();
}

void PlatescopeViewTest::SetUp()
{
    ASSERT_TRUE(ViewSite().Ready());
    CorvelGUIToolkit::CMenuScript::Reset();
    CorvelGUIToolkit::CModalScript::Reset();
    // Tests may turn automatic stream switching off, so each test starts with it on again.
    Datawick::CPublicClientController::SetEnableAutoSwitchStreamType(true);
}

void PlatescopeViewTest::TearDown()
{
    // Dialogs and queued work left by a test are cleared before the scripts are reset for the next
    // test.
    CorvelGUIToolkit::CInformationDlg::HideInformation();
    DrainNotifyLoop();
    ProcessQtEvents();
    CorvelGUIToolkit::CMenuScript::Reset();
    CorvelGUIToolkit::CModalScript::Reset();
}

} // namespace lwtest
