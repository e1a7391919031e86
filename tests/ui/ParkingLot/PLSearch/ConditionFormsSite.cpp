/*
 * Builds one shared test site per program and hands it to the condition-form tests. On the first
 * call, ConditionSite loads the skin, generates a site with two car parks, sixteen cameras and
 * four vehicle lists, and adds an extra area. It then logs in, runs the download, installs the
 * area and camera look-ups on CSPM and starts the interface set. A failed step leaves the site
 * unavailable and returns null. A global gtest environment undoes the look-ups and the interface
 * set at program end, and only if setup succeeded. CSearchEnd passes the searcher's state
 * callbacks to a test thread that waits on a mutex and condition variable.
 */
#include "ConditionFormsSite.h"

#include "DownloadTestSupport.h"

#include "logical/Common/InterfaceSet.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"

#include <TestSupport/Skin.h>
#include <sitesim/CentralServer.h>
#include <sitesim/site/WholeSite.h>

#include <gtest/gtest.h>

namespace lwtest {

namespace {

sitesim::SiteDescription MakeSite()
{
    sitesim::SiteSize size;
    size.parkingLots = 2;
    size.lanes = 8;
    size.encodeDevices = 2;
    size.cameras = 16;
    size.vehicleLists = 4;
    size.records = 4;
    // The extra area is appended after generation, with no cameras assigned to it here. The form
    // maps it to camera 0.
    sitesim::SiteDescription site = sitesim::GenerateSite(size);
    sitesim::SiteArea empty;
    empty.id = kEmptyAreaId;
    empty.indexCode = "AREA-EMPTY";
    empty.name = "Empty area";
    site.areas.push_back(empty);
    return site;
}

struct State {
    sitesim::SiteDescription site;
    CLoggedInSite* logged = nullptr;
    bool ready = false;
};

State& Shared()
{
    // This function-local static is built on first use and shared by every test in the program.
    static State state;
    return state;
}

class ConditionSiteEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        // Teardown runs only after a successful setup. Otherwise the interface set was never
        // initialised and the look-ups never installed.
        if (Shared().ready) {
            ParkingLot::CInterfaceSet::Instance().Uninit();
            // A default-built lookup replaces the lambdas installed by SetUpSite.
            ParkingLot::CSPM::SetResourceLookup(ParkingLot::CSPM::ResourceLookup());
        }
    }
};

// The environment is registered during static initialisation, and gtest takes ownership of the
// pointer.
const bool g_registered = (::testing::AddGlobalTestEnvironment(new ConditionSiteEnvironment), true);

bool SetUpSite(State& state)
{
    LoadSkin();
    state.site = MakeSite();
    state.logged = &SharedSite(state.site);
    if (!state.logged->Ready())
        return false;
    CNoticeRecorder recorder;
    bool started = false;
    const std::string notices = RunDownload(recorder, started);
    // The download must have started and its notice text must end in '0'. Any other outcome fails
    // setup, and ConditionSite then returns null.
    if (!started || notices.empty() || notices.back() != '0')
        return false;
    // The central server's look-ups, as the logical start-up installs them.
    ParkingLot::CSPM::ResourceLookup lookup;
    // Root areas are the ones whose parent id is -1.
    lookup.rootAreas = [](std::vector<std::shared_ptr<ParkingLot::CArea>>& areas) {
        std::vector<std::shared_ptr<ParkingLot::CArea>> all;
        ParkingLot::CAreaManager::Instance().GetAll(all);
        for (const auto& area : all)
            if (area->GetParentId() == -1)
                areas.push_back(area);
    };
    lookup.findCamera = [](int id) {
        std::shared_ptr<ParkingLot::CCamera> camera;
        ParkingLot::CCameraManager::Instance().Find(camera, static_cast<unsigned>(id));
        return camera;
    };
    ParkingLot::CSPM::SetResourceLookup(lookup);
    ParkingLot::CInterfaceSet::Instance().Init();
    return true;
}

} // namespace

const sitesim::SiteDescription* ConditionSite()
{
    (void)g_registered;
    State& state = Shared();
    // The static initialiser runs SetUpSite once, with thread-safe static initialisation. A failed
    // setup is never retried, so every later call returns null too.
    static const bool once = (state.ready = SetUpSite(state), true);
    (void)once;
    return state.ready ? &state.site : nullptr;
}

sitesim::CCentralServer& ConditionServer()
{
    // This requires ConditionSite to have run first, since until then logged is null.
    return Shared().logged->Site().Central();
}

void SetDisplayCountry(bool display)
{
    if (const std::shared_ptr<ParkingLot::CSPM> current = ParkingLot::CSPMManager::Instance().GetCurrentSPM())
        current->SetDisplayCountry(display);
}

void CSearchEnd::OnLPRLogSearcherState(const Param& param)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Only states 1 and 2 are stored. Other states still wake the waiter, but its predicate sends
    // it back to waiting.
    if (param.nState == 1 || param.nState == 2)
        m_state = param.nState;
    m_changed.notify_all();
}

int CSearchEnd::Wait(std::chrono::seconds timeout)
{
    std::unique_lock<std::mutex> guard(m_lock);
    // The wait returns once a state is stored or the timeout passes. Resetting m_state to -1 makes
    // the next Wait wait for a new end.
    m_changed.wait_for(guard, timeout, [this] { return m_state != -1; });
    const int state = m_state;
    m_state = -1;
    return state;
}

} // namespace lwtest
