#pragma once

// The exit charging's part of the test site, on top of the passage screens'
// site (DetailSite.h): car park "lot-c" served by the same park event server,
// with its charging rules and gateway "gate-c" (entry and exit lane) as the
// operator's current gateway, and storage server 41 serving the site's
// passage pictures.

#include "DetailSite.h"

#include "logical/ParkingLot/Charge/ParkingType.h"

#include <sitesim/pes/ConsoleRequests.h>

#include <cstdint>
#include <string>

namespace sitesim {
class CPictureCatalog;
}

namespace lwtest {

extern const char* const kChargingLot; // "lot-c", "Charging park"
extern const char* const kGateway;     // "gate-c"
// "lot-e": a free rule for list vehicles, none for exception vehicles.
extern const char* const kLotWithoutExceptionRule;
constexpr int kPictureServer = 41;

// The rules of "lot-c" by parking type: list vehicles pay by the length of
// the stay ("r-white"), reserved vehicles have an exception-window rule of
// their own ("r-black"), unknown vehicles park free ("r-temp"), exception
// vehicles pay 20.00 ("r-exc").
struct ChargingSite {
    static void SetUp();
    static void TearDown();
    static sitesim::CPictureCatalog& Pictures();
    // The fee the car park computes for that stay.
    static double Fee(ParkingLot::ParkingType type, std::int64_t in, std::int64_t out);
    // An entry (0) or exit (1) record of the site whose pictures the storage
    // server serves.
    static sitesim::CConsoleRequests::Vehicle Vehicle(const std::string& id, const std::string& plate, int direction,
                                                      std::int64_t passTime = 1700000000);
    // The picture service's distinct paths asked for since the last call.
    static int NewPictureRequests();
};

} // namespace lwtest
