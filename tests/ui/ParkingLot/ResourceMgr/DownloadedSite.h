#pragma once

// The site the resource-manager tests download: logged in to once per
// program, downloaded once per suite, its resources reached through the
// interface set as the logical start-up installs it.
#include "DownloadTestSupport.h"

#include "logical/Common/InterfaceSet.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/SPM/SPM.h"

#include <Datawick/QID.h>
#include <sitesim/SiteDescription.h>
#include <tessel/ICmsManager.h>

#include <gtest/gtest.h>

namespace lwtest {

// Ten encoding devices in two areas (eight and two; the tenth offline) with
// six cameras each, one server of each kind, the rest as the demo site.
inline sitesim::SiteDescription ResourceMgrSite()
{
    sitesim::SiteSize size;
    size.encodeDevices = 10;
    size.cameras = 60;
    return sitesim::GenerateSite(size);
}

// Downloads the shared site and readies the interface set; the current
// central server's id, kNoID (with a failure) when that did not work.
inline Datawick::QID DownloadSite(const sitesim::SiteDescription& site)
{
    CLoggedInSite& logged = SharedSite(site);
    if (!logged.Ready()) {
        ADD_FAILURE() << "the site did not start or the log-in failed";
        return Datawick::kNoID;
    }
    CNoticeRecorder recorder;
    bool started = false;
    const std::string notices = RunDownload(recorder, started);
    if (!started || notices.empty() || notices.back() != '0') {
        ADD_FAILURE() << "the download failed: " << notices;
        return Datawick::kNoID;
    }
    // The central server's look-ups, as the logical start-up installs them.
    ParkingLot::CSPM::ResourceLookup lookup;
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
    tessel::CmsStruct cms;
    if (!ParkingLot::CInterfaceSet::Instance().GetCmsManager()->GetCurrentCmsInfo(cms)) {
        ADD_FAILURE() << "no current central server";
        return Datawick::kNoID;
    }
    return static_cast<Datawick::QID>(cms.id);
}

inline void ReleaseSite()
{
    ParkingLot::CInterfaceSet::Instance().Uninit();
    ParkingLot::CSPM::SetResourceLookup(ParkingLot::CSPM::ResourceLookup());
}

} // namespace lwtest
