#pragma once

// The whole test site the start and seek benchmarks play from.

#include <sitesim/SiteDescription.h>
#include <sitesim/site/WholeSite.h>

#include <QTemporaryDir>

#include <string>

namespace lwbench {

// One encoder with one camera, one server and one user, started; the
// console's home is a fresh folder.
struct OneCameraSite {
    QTemporaryDir home;
    sitesim::CWholeSite site{Describe(home)};
    std::string error;
    bool started = site.Start(0, error);

private:
    static sitesim::SiteDescription Describe(const QTemporaryDir& home)
    {
        qputenv("LOTWARDEN_HOME", home.path().toUtf8());
        sitesim::SiteSize size;
        size.parkingLots = 0;
        size.lanes = 0;
        size.encodeDevices = 1;
        size.cameras = 1;
        size.servers = 1;
        size.users = 1;
        size.vehicleLists = 0;
        size.records = 0;
        return sitesim::GenerateSite(size);
    }
};

} // namespace lwbench
