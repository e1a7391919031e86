#pragma once

// An operator logged in to a simulated site through the central-server
// manager, as the console does before it downloads; the managers emptied
// between runs; the download's notices as they arrive.

#include "controller/Service/DownloadResource/DownloadResource.h"
#include "controller/Service/DownloadResource/DownloadResourceObserver.h"

#include <sitesim/SiteDescription.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sitesim {
class CWholeSite;
}
namespace ParkingLot {
class CBaseMainThreadSynch;
}

namespace lwtest {

class TempProgramFolder;

// Starts the logical services a log-in needs, the site (central server
// only unless `peers`), and logs "admin" in. Stops all on destruction.
class CLoggedInSite {
public:
    explicit CLoggedInSite(sitesim::SiteDescription site, bool peers = false);
    ~CLoggedInSite();

    bool Ready() const { return m_ready; }
    sitesim::CWholeSite& Site() { return *m_site; }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<ParkingLot::CBaseMainThreadSynch> m_dispatcher;
    std::unique_ptr<sitesim::CWholeSite> m_site;
    bool m_ready = false;
};

// The one logged-in site of the test program (the local database of the
// central-server manager is opened once per process); created on first use
// with `site`, destroyed after the last test.
CLoggedInSite& SharedSite(const sitesim::SiteDescription& site);

// Empties every manager the download fills (devices after their elements).
void ClearDownloadedResources();

class CNoticeRecorder : public ParkingLot::CDownloadResourceObserver {
public:
    void UpdateDownloadResourceState(const Param& param) override;
    std::vector<Param> Notices() const;
    // Waits (GUI events running) for a notice of state 0 or 1.
    bool WaitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;
    // "2:0/16 2:1/16 ... 0" or "... 1:10051".
    std::string Text() const;

private:
    mutable std::mutex m_lock;
    std::vector<Param> m_notices;
};

// One run: created, observed, started, waited for; the recorder's text.
std::string RunDownload(CNoticeRecorder& recorder, bool& started);

} // namespace lwtest
