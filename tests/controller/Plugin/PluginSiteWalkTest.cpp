// End to end: after a log-in and the resource download from the simulated
// site, a plug-in built apart from the console, loaded from Plugin.xml by
// the plug-in host, walks the site through the interfaces it was handed
// and finds the ids of the site description.
#include "DownloadTestSupport.h"
#include "PluginJournal.h"

#include "controller/Plugin/PluginManager.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/SPM/SPM.h"

#include <CorvelGUIToolkit/TargetPath.h>
#include <tessel/ICmsManager.h>
#include <TestSupport/EventLoops.h>
#include <sitesim/site/WholeSite.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<int> Sorted(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

template <class Records>
std::vector<int> IdsOf(const Records& records)
{
    std::vector<int> ids;
    for (const auto& record : records)
        ids.push_back(record.id);
    return Sorted(ids);
}

TEST(PluginSiteWalkTest, APluginReadsTheDownloadedSite)
{
    lwtest::CLoggedInSite& logged = lwtest::SharedSite(sitesim::GenerateSite());
    ASSERT_TRUE(logged.Ready());
    lwtest::CNoticeRecorder recorder;
    bool started = false;
    const std::string notices = lwtest::RunDownload(recorder, started);
    ASSERT_TRUE(started);
    ASSERT_EQ(notices.substr(notices.size() - 1), "0") << notices;

    // The plug-in goes into the program folder and the list names it.
    const QString home = CorvelGUIToolkit::GetTargetPath();
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("plugins")));
    QFile::remove(home + QStringLiteral("plugins/libLwAppRecorderA.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LW_APP_PLUGIN_DIR "/libLwAppRecorderA.so"),
                            home + QStringLiteral("plugins/libLwAppRecorderA.so")));
    QFile list(home + QStringLiteral("Plugin.xml"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("<?xml version=\"1.0\"?>\n<PluginList>\n"
               "  <Plugin id=\"1\" type=\"application\" drag=\"0\">plugins/libLwAppRecorderA.so</Plugin>\n"
               "</PluginList>\n");
    list.close();

    // The central server's area look-up, as the logical start-up installs it.
    ParkingLot::CSPM::ResourceLookup lookup;
    lookup.rootAreas = [](std::vector<std::shared_ptr<ParkingLot::CArea>>& areas) {
        std::vector<std::shared_ptr<ParkingLot::CArea>> all;
        ParkingLot::CAreaManager::Instance().GetAll(all);
        for (const auto& area : all)
            if (area->GetParentId() == -1)
                areas.push_back(area);
    };
    ParkingLot::CSPM::SetResourceLookup(lookup);

    ParkingLot::CInterfaceSet::Instance().Init();
    tessel::CPluginManager& host = tessel::CPluginManager::Instance();
    ASSERT_TRUE(host.Init());
    ASSERT_EQ(host.GetPlugins().size(), 1U);

    const lwtest::SiteWalk walk = lwtest::JournalWalk("RecorderA");
    ASSERT_TRUE(walk.ok);
    const sitesim::SiteDescription& site = logged.Site().Site();
    EXPECT_EQ(Sorted(walk.areaIds), IdsOf(site.areas));
    std::vector<int> grouped;
    for (const auto& camera : site.cameras) {
        if (camera.areaId != 0)
            grouped.push_back(camera.id);
    }
    EXPECT_EQ(Sorted(walk.cameraIds), Sorted(grouped));
    EXPECT_EQ(Sorted(walk.smsIds), IdsOf(site.streamMediaServers));
    EXPECT_EQ(Sorted(walk.storageIds), IdsOf(site.storageServers));
    EXPECT_EQ(Sorted(walk.nvrIds), IdsOf(site.nvrs));
    EXPECT_EQ(Sorted(walk.cvrIds), IdsOf(site.cvrs));
    // The console uses one event server: the lowest id.
    ASSERT_FALSE(site.eventServers.empty());
    EXPECT_EQ(walk.eventServerIds, std::vector<int>{IdsOf(site.eventServers).front()});

    // The console's own answers behind the walk: the area records are
    // appended, never cleared.
    tessel::ICmsManager* cms = ParkingLot::CInterfaceSet::Instance().GetCmsManager();
    ASSERT_NE(cms, nullptr);
    const int area = site.cameras.front().areaId;
    std::vector<tessel::CameraStruct> cameras;
    ASSERT_TRUE(cms->GetAreaCameraStructs(cameras, area, 0));
    const std::size_t once = cameras.size();
    EXPECT_GT(once, 0U);
    ASSERT_TRUE(cms->GetAreaCameraStructs(cameras, area, 0));
    EXPECT_EQ(cameras.size(), 2 * once);

    host.Uninit();
    ParkingLot::CInterfaceSet::Instance().Uninit();
    ParkingLot::CSPM::SetResourceLookup({});
}

} // namespace
