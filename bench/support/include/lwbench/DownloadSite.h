#pragma once

// The large site the resource-download benchmarks fetch; the smoke pass of
// the test command takes a small one.

#include "sitesim/SiteDescription.h"

#include <lwbench/Smoke.h>

namespace lwbench {

inline sitesim::SiteSize LargeDownloadSite()
{
    sitesim::SiteSize size;
    size.parkingLots = Size(100, 5);
    size.lanes = Size(400, 20);
    size.encodeDevices = Size(2000, 100);
    size.cameras = Size(20000, 1000);
    size.servers = 4;
    size.users = Size(50, 10);
    size.vehicleLists = Size(50000, 2500);
    size.records = 0;
    return size;
}

} // namespace lwbench
