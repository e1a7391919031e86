#pragma once

#include "sitesim/SiteDescription.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sitesim {

class CCentralServer;
class CDeviceSimulator;
class CEventServer;
class CMediaHub;
class CNvrHttpServer;
class CParkEventServer;
class CPesScenario;
class CPictureCatalog;
class CPictureService;
class CPlateGenerator;
class CTraffic;

// The whole simulated site on 127.0.0.1: the central server and, beside it,
// every peer of the site description (park event servers, storage picture
// services, NVR picture ports, encoding devices, NVRs and CVRs, event servers,
// stream media servers and the storage servers' media ports). The peers
// start first; the ports they were given are written into the description
// the central server then serves, so the console finds each of them where
// the central server says. Each kind of peer lives in its own source file;
// a new kind adds a start step in Start and its own accessor.
class CWholeSite {
public:
    explicit CWholeSite(SiteDescription site);
    ~CWholeSite(); // stops

    CWholeSite(const CWholeSite&) = delete;
    CWholeSite& operator=(const CWholeSite&) = delete;

    // Starts every peer and then the central server on `centralPort` (0: chosen
    // at run time); without `peers` the central server alone, serving the
    // description as it stands. False, with `error` set and everything
    // stopped, when one of them cannot listen.
    bool Start(int centralPort, std::string& error, bool peers = true);
    void Stop();

    // The description with the ports chosen at run time.
    const SiteDescription& Site() const { return m_site; }
    CCentralServer& Central();
    // The encoding devices; null when the site has none.
    CDeviceSimulator* Devices();
    // The device side of the NVRs and CVRs (their log-ins, with faults per
    // recorder: a refused log-in of a record store); null when there are none.
    CDeviceSimulator* NvrDevices();
    CDeviceSimulator* CvrDevices();
    // The site's video (live streams, recordings, their faults); null before Start.
    CMediaHub* Media();
    // Null for an index code or id the site does not have.
    CParkEventServer* ParkEventServer(const std::string& indexCode);
    // The park event server of a car park (its index code); null when none.
    CParkEventServer* ParkEventServerOf(const std::string& parkingLot);
    CPictureService* Storage(int serverId);
    CNvrHttpServer* NvrPictures(int serverId);
    CEventServer* EventServer(int serverId);
    // The plates the event servers report (see PlateGenerator.h).
    CPlateGenerator& Plates();
    // The vehicles the cameras see (see Traffic.h): from the start the
    // description's passages (at their lanes' cameras) and plate
    // recognitions, then what the demo's traffic and the plates add.
    CTraffic& Traffic();
    // The stay the central server's record of an exit gets when its push
    // comes and no entry of it is on record (it came in before the records
    // began); once.
    void ExpectStay(const std::string& recordId, std::int64_t seconds);
    // What every storage server and NVR of the site serves at
    // "/pictures/vehicle/<record id>.jpg" and "/pictures/plate/<record id>.jpg"
    // (records of the description, and any a test adds); faults per path.
    CPictureCatalog& Pictures();

    // One line per peer: "<kind> <id> 127.0.0.1:<port>".
    std::vector<std::string> PortLines() const;

    // Plays a push scenario, each step on the park event server of its car
    // park (steps without one go to the first server), plate steps through
    // the event servers; returns early when `stop` is set.
    void PlayScenario(CPesScenario& scenario, const std::atomic<bool>& stop);

    // The lane camera of a passage id; 0 when none.
    int LaneCamera(const std::string& passageId) const;

private:
    struct Impl;
    SiteDescription m_site;
    std::unique_ptr<Impl> m_impl;
};

// The country of the site's plates (Germany) as park event servers code it;
// the central server's code is one more.
constexpr int kPesPlateCountry = 3;

// The vehicle list of the car park that holds `plate`, null for none: a plate
// is on one of its car park's lists or on none, alike in every record.
const SiteVehicleList* VehicleListOfPlate(const SiteDescription& site, const std::string& parkingLot,
                                          const std::string& plate);

} // namespace sitesim
