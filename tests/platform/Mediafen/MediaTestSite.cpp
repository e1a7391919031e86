/*
 * Builds and starts a simulated site for media tests, with one encoder, one server, one user and
 * the requested number of cameras. Cameras 1 and 2 get extra storage on the CVR and the storage
 * server when the site has those. The site is then wrapped in a tessel whose saved pictures and
 * videos go to a temporary folder. Short engine timings are set, and the three libraries are
 * initialised with the tessel's managers. The destructor undoes this in reverse.
 */
#include "MediaTestSite.h"

#include <TestSupport/EventLoops.h>

#include <Livewell/Livewell.h>
#include <Mediafen/Mediafen.h>
#include <Mediafen/engine/StreamPlayer.h>
#include <Rewindle/Rewindle.h>

#include <gtest/gtest.h>

namespace lwtest {

MediaTestSite::MediaTestSite(int cameras)
{
    sitesim::SiteSize size;
    size.parkingLots = 0;
    size.lanes = 0;
    size.encodeDevices = 1;
    size.cameras = cameras;
    size.servers = 1;
    size.users = 1;
    size.vehicleLists = 0;
    size.records = 0;
    sitesim::SiteDescription site = sitesim::GenerateSite(size);
    // Every recorder kind: camera 1 also on the CVR, camera 2 also on the storage server.
    for (sitesim::SiteCamera& camera : site.cameras) {
        if (camera.id == 1 && !site.cvrs.empty())
            camera.storage.push_back(sitesim::SiteStorageMedium{3, site.cvrs.front().id, "cvr-track-1"});
        if (camera.id == 2 && !site.storageServers.empty())
            camera.storage.push_back(sitesim::SiteStorageMedium{2, site.storageServers.front().id, "ss-track-2"});
    }
    m_site = std::make_unique<sitesim::CWholeSite>(std::move(site));
    std::string error;
    // A failed start is reported with the site's error text, but construction goes on.
    EXPECT_TRUE(m_site->Start(0, error)) << error;
    m_site->Media()->SetRecordingFormat(sitesim::CMediaHub::Format{320, 180, 12});
    m_tessel = std::make_unique<sitesim::CSiteTessel>(m_site->Site());
    m_tessel->SetSavedFolders(m_home.path() + "videos/", m_home.path() + "pictures/");

    // These timings are set before the libraries are initialised: a 300 ms retry, a 2 s silence
    // limit and a 3 s connect limit.
    Mediafen::engine::Timings timings;
    timings.retryMs = 300;
    timings.silenceMs = 2000;
    timings.connectMs = 3000;
    Mediafen::engine::SetTimings(timings);

    Mediafen::InitMediafen();
    Livewell::InitLivewell(nullptr, m_tessel->SystemManager(), nullptr, nullptr, m_tessel->SMSManager(), nullptr,
                           nullptr);
    Rewindle::InitRewindle(m_tessel->StorageServerManager(), nullptr, m_tessel->SMSManager(),
                           m_tessel->SystemManager(), nullptr, nullptr, m_tessel->CVRServerManager(),
                           m_tessel->NVRServerManager(), nullptr);
}

MediaTestSite::~MediaTestSite()
{
    // Libraries are released in reverse of their init order, before the site they were given is
    // stopped.
    Rewindle::UninitRewindle();
    Livewell::UninitLivewell();
    Mediafen::UninitMediafen();
    m_site->Stop();
    // Default timings are restored so that later tests do not inherit the short ones.
    Mediafen::engine::SetTimings(Mediafen::engine::Timings());
}

std::vector<sitesim::MediaRequest> MediaTestSite::Requests(const std::string& what) const
{
    std::vector<sitesim::MediaRequest> out;
    // This keeps the hub's requests whose kind matches exactly, in the hub's order. The result is
    // empty when none match.
    for (const sitesim::MediaRequest& request : m_site->Media()->Requests())
        if (request.what == what)
            out.push_back(request);
    return out;
}

bool WaitUntilWithEvents(const std::function<bool()>& pred, std::chrono::milliseconds timeout)
{
    // This gives the header's templated Collector::WaitFor a plain function to call for the
    // event-handling wait.
    return WaitUntil(pred, timeout);
}

} // namespace lwtest
