// What the status kinds write into the device, camera and server entities,
// and the dashboard overview's cache and notice, from the simulated statuses.
#include "StatusTestSite.h"

#include "logical/LogicalResource/Camera.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/SPM/SPM.h"

#include <Plinth/Error.h>
#include <sitesim/SiteDescription.h>

#include <map>

namespace {

using namespace ParkingLot;
using lwtest::StatusTestBase;

// Gives a server both its name and its index code from indexCode, which lets the PES server be
// found under "PES001".
ServerConfigStruct Config(int id, const std::string& indexCode)
{
    ServerConfigStruct config;
    config.base.serverId = id;
    config.base.name = indexCode;
    config.indexCode = indexCode;
    return config;
}

// Records each overview notice as an (id, type) pair. The lock guards the list because notices may
// arrive on another thread while the test reads it.
class COverviewRecorder : public CStatusOverviewObserver {
public:
    void UpdateStatusOverview(const Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_params.push_back({param.id, param.type});
    }
    std::vector<std::pair<int, int>> Params()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_params;
    }

private:
    std::mutex m_lock;
    std::vector<std::pair<int, int>> m_params;
};

// Fixture with a modified site: one device, server and camera is set to a non-default status, so
// each kind's writes can be told apart from the defaults.
class StatusIntoEntitiesTest : public StatusTestBase {
protected:
    void SetUp() override
    {
        StatusTestBase::SetUp();
        m_site = sitesim::GenerateSite();
        // At least three devices are needed: devices 1 and 2 are held by the console, and device 3
        // exists on the site only.
        ASSERT_GE(m_site.encodeDevices.size(), 3u);
        // Device 1 offline with its exception number and two disks; device 3 is
        // not held by the console.
        m_site.encodeDevices[0].online = false;
        m_site.encodeDevices[0].exceptionNo = 7;
        m_site.encodeDevices[0].disks = 2;
        // at() checks that the first storage server exists; the following [0] lines rely on that
        // check. The same pattern is used for each list below.
        m_site.storageServers.at(0).status = 1;
        m_site.storageServers[0].exceptionNo = 5;
        m_site.storageServers[0].cpu = 95.2;
        m_site.storageServers[0].memoryUse = 3072;
        m_site.storageServers[0].memoryTotal = 4096;
        m_site.storageServers[0].recordStatus = 1;
        m_site.cvrs.at(0).cpu = 33.7;
        m_site.cvrs[0].memoryUse = 1024;
        m_site.cvrs[0].memoryTotal = 4096;
        m_site.nvrs.at(0).status = 2; // a warning: the online state stays
        m_site.nvrs[0].exceptionNo = 3;
        m_site.streamMediaServers.at(0).clients = 4;
        m_site.streamMediaServers[0].sessions = 6;
        m_site.parkEventServers.at(0).status = 1;
        m_site.parkEventServers[0].exceptionNo = 9;
        m_site.cameras.at(0).online = false;
        m_site.cameras[0].signal = 1;
        // Pushes the changed description into the running simulated site, so the status queries
        // answer with these values.
        s_server->Site().Replace(m_site);

        for (int id : {1, 2}) {
            const sitesim::SiteEncodeDevice& d = m_site.encodeDevices[static_cast<std::size_t>(id - 1)];
            auto device = std::make_shared<CEncDevice>(7, static_cast<unsigned>(id), d.name, tessel::LoginParam(),
                                                       d.serialNo, 1, 33, 0, 0, 0, 1, 0, 0);
            // Device 2 starts offline while the site has it online, so the test sees its status
            // change as well.
            device->UpdateOnlineStatus(id == 1, 0); // the opposite of the site for device 1
            CEncDeviceManager::Instance().Add(static_cast<unsigned>(id), device);
        }
        // One server of each kind with id 1. The PES manager is keyed by the index code string,
        // not by the number.
        CStorageServerManager::Instance().Add(1, std::make_shared<CStorageServer>(Config(1, "SS001"),
                                                                                  std::vector<CStorageServer::NetInfo>(),
                                                                                  554, 80));
        CCVRServerManager::Instance().Add(1, std::make_shared<CCVRServer>(Config(1, "CVR001"),
                                                                          std::vector<CCVRServer::NetInfo>()));
        CNVRServerManager::Instance().Add(1, std::make_shared<CNVRServer>(Config(1, "NVR001"),
                                                                          std::vector<CNVRServer::NetInfo>()));
        CSMSManager::Instance().Add(1, std::make_shared<CStreamMediaServer>(
                                           Config(1, "SMS001"), std::vector<CStreamMediaServer::NetInfo>(), 554, 161, ""));
        CPESServerManager::Instance().Add(
            "PES001", std::make_shared<CPESServer>(Config(1, "PES001"), std::vector<CPESServer::NetInfo>(), 0, 0));

        // Cameras 1 and 2 through the current central server.
        auto device = CEncDeviceManager::Instance().Get(1);
        // Cameras 1 and 2 are made from site cameras at index 0 and 1, both on device 1. So
        // m_cameras[1] is the site's camera 0.
        for (int id : {1, 2}) {
            const sitesim::SiteCamera& c = m_site.cameras[static_cast<std::size_t>(id - 1)];
            auto channel = std::make_shared<CChannel>(static_cast<unsigned>(id), c.name, 0, c.channelNo, 0, 0,
                                                      std::vector<tessel::StorageMediumStruct>(), c.indexCode, -1,
                                                      device);
            m_cameras[id] = std::make_shared<CCamera>(channel, nullptr);
        }
        // Status results reach cameras through this lookup. Ids not in m_cameras give nullptr, so
        // statuses for the site's other cameras go nowhere.
        CSPM::ResourceLookup lookup;
        lookup.findCamera = [this](int id) {
            const auto it = m_cameras.find(id);
            return it == m_cameras.end() ? nullptr : it->second;
        };
        CSPM::SetResourceLookup(lookup);
    }

    // Clears the lookup before the cameras: the lookup captures this fixture, so a later call
    // through it would otherwise read a destroyed map.
    void TearDown() override
    {
        StatusTestBase::TearDown();
        CSPM::SetResourceLookup(CSPM::ResourceLookup());
        m_cameras.clear();
        CEncDeviceManager::Instance().Clear();
        CStorageServerManager::Instance().Clear();
        CCVRServerManager::Instance().Clear();
        CNVRServerManager::Instance().Clear();
        CSMSManager::Instance().Clear();
        CPESServerManager::Instance().Clear();
        // Puts back a freshly generated site, so later tests see the default statuses.
        s_server->Site().Replace(sitesim::GenerateSite());
    }

    // The cameras the site records on server 1 of that storage type.
    std::size_t RecordedOn(int storageType) const
    {
        std::size_t count = 0;
        for (const sitesim::SiteCamera& camera : m_site.cameras)
            for (const sitesim::SiteStorageMedium& medium : camera.storage)
                count += medium.type == storageType && medium.id == 1 ? 1 : 0;
        return count;
    }

    sitesim::SiteDescription m_site;
    std::map<int, std::shared_ptr<CCamera>> m_cameras;
};

TEST_F(StatusIntoEntitiesTest, EveryKindWritesItsStatusesIntoItsEntities)
{
    ASSERT_TRUE(LogIn());
    StartStatus(); // the device online status among the first runs
    // Starts every server and device kind for site 1, on top of the online status that the
    // start-up runs.
    for (int type : {10001, 20002, 20004, 20012, 20025, 20032})
        ASSERT_TRUE(Status().StartWorkStatus(type, 1));
    WaitIdle();

    // Each row reads its entity only after the runs have finished. The expected values are the
    // ones SetUp put into the site.
    const struct {
        const char* name;
        bool online;
        int statusValue;
        std::function<bool()> online_;
        std::function<int()> value;
    } rows[] = {
        {"device 1 offline", false, 7, [] { return CEncDeviceManager::Instance().Get(1)->IsOnline(); },
         [] { return CEncDeviceManager::Instance().Get(1)->GetStatusValue(); }},
        {"device 2 online", true, 0, [] { return CEncDeviceManager::Instance().Get(2)->IsOnline(); },
         [] { return CEncDeviceManager::Instance().Get(2)->GetStatusValue(); }},
        {"storage offline", false, 5,
         [] {
             // Find's result is ignored, so a missing server would make s null here.
             std::shared_ptr<CStorageServer> s;
             CStorageServerManager::Instance().Find(s, 1);
             return s->GetStorageServerStruct().online;
         },
         [] {
             std::shared_ptr<CStorageServer> s;
             CStorageServerManager::Instance().Find(s, 1);
             return s->GetStorageServerStruct().statusValue;
         }},
        {"NVR warning leaves it", true, 0,
         [] {
             std::shared_ptr<CNVRServer> s;
             CNVRServerManager::Instance().Find(s, 1);
             return s->GetNVRServerStruct().online;
         },
         [] {
             std::shared_ptr<CNVRServer> s;
             CNVRServerManager::Instance().Find(s, 1);
             return s->GetNVRServerStruct().statusValue;
         }},
        {"park event server by its numeric id", false, 9,
         [] {
             std::shared_ptr<CPESServer> s;
             CPESServerManager::Instance().Find(s, "PES001");
             return s->GetPESServerStruct().online;
         },
         [] {
             std::shared_ptr<CPESServer> s;
             CPESServerManager::Instance().Find(s, "PES001");
             return s->GetPESServerStruct().statusValue;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.online, row.online_());
        EXPECT_EQ(row.statusValue, row.value());
    }

    std::vector<DiskStatusStruct> disks;
    ASSERT_TRUE(CEncDeviceManager::Instance().Get(1)->GetDiskStatus(disks));
    ASSERT_EQ(2u, disks.size());
    EXPECT_EQ(2, disks[1].diskNo);
    // The test expects disk 2 of device 1 to report these totals from the simulated site.
    EXPECT_EQ(2000000, disks[1].totalSpace);
    EXPECT_EQ(500000, disks[1].freeSpace);

    std::shared_ptr<CStorageServer> storage;
    CStorageServerManager::Instance().Find(storage, 1);
    tessel::StorageServerWorkState stored;
    ASSERT_TRUE(storage->GetWorkStatus(stored));
    // The storage server is expected to hold one record state per type-2 medium with id 1.
    EXPECT_EQ(RecordedOn(2), stored.recordStates.size()); // the cameras it records
    EXPECT_EQ(1, stored.cameraRecordStatus);
    // The CPU value 95.2 becomes 95. Memory is 3072 of 4096, which gives 75.
    EXPECT_EQ(95, stored.cpuUsage);
    EXPECT_EQ(75, stored.memoryUsage);

    std::shared_ptr<CNVRServer> nvr;
    CNVRServerManager::Instance().Find(nvr, 1);
    tessel::NVRServerWorkState nvrState;
    ASSERT_TRUE(nvr->GetWorkStatus(nvrState));
    ASSERT_EQ(RecordedOn(4), nvrState.recordStates.size());
    ASSERT_FALSE(nvrState.recordStates.empty());
    EXPECT_EQ(0, nvrState.recordStates.front().recordStatus); // recording normally

    std::shared_ptr<CCVRServer> cvr;
    CCVRServerManager::Instance().Find(cvr, 1);
    tessel::CVRServerWorkState cvrState;
    ASSERT_TRUE(cvr->GetWorkStatus(cvrState));
    EXPECT_EQ(33, cvrState.cpuUsage);
    // The CPU value 33.7 becomes 33. Memory is 1024 of 4096, which gives 25.
    EXPECT_EQ(25, cvrState.memoryUsage);

    std::shared_ptr<CStreamMediaServer> sms;
    CSMSManager::Instance().Find(sms, 1);
    tessel::StreamMediaServerWorkState smsState;
    ASSERT_TRUE(sms->GetWorkStatus(smsState));
    EXPECT_EQ(4, smsState.clientCount);
    EXPECT_EQ(6, smsState.sessionCount);

    std::shared_ptr<CPESServer> pes;
    CPESServerManager::Instance().Find(pes, "PES001");
    tessel::ParkEventServerWorkState pesState;
    ASSERT_TRUE(pes->GetStatus(pesState));
    EXPECT_EQ(13, pesState.cpuUsage); // 12.5 + 1, truncated
}

TEST_F(StatusIntoEntitiesTest, CameraStatusOfAnAreaAndOfEveryCamera)
{
    ASSERT_TRUE(LogIn());
    StartStatus();
    // Mode 0 with the area of the site's camera 0, which is the console's camera 1.
    ASSERT_TRUE(Status().StartCameraWorkStatus(m_site.cameras[0].areaId, 0));
    WaitIdle();
    CameraStatusStruct status;
    ASSERT_TRUE(m_cameras[1]->GetCameraStatus(status));
    EXPECT_EQ(1, status.signalValue);
    EXPECT_EQ(0, status.connectNumber);
    ASSERT_EQ(m_site.cameras[0].storage.size(), status.recordStatus.size());
    EXPECT_EQ(m_site.cameras[0].storage.front().type, status.recordStatus.front().storageType);
    EXPECT_EQ(m_site.cameras[0].storage.front().guid, status.recordStatus.front().storageMediumName);
    // The site has this camera offline, so the camera status also sets its channel offline.
    EXPECT_FALSE(m_cameras[1]->GetChannel()->IsOnline());

    // Every camera (mode 2, area -1) picks up the change.
    m_site.cameras[0].online = true;
    m_site.cameras[0].signal = 0;
    s_server->Site().Replace(m_site);
    // The running camera kind is stopped first, because a second start while one runs is refused.
    Status().StopCameraWorkStatus();
    ASSERT_TRUE(Status().StartCameraWorkStatus(-1, 2));
    WaitIdle();
    ASSERT_TRUE(m_cameras[1]->GetCameraStatus(status));
    EXPECT_EQ(0, status.signalValue);
    EXPECT_TRUE(m_cameras[1]->GetChannel()->IsOnline());
    EXPECT_TRUE(m_cameras[2]->GetChannel()->IsOnline());
}

TEST_F(StatusIntoEntitiesTest, TheDashboardIsKeptPerCentralServerAndAnnounced)
{
    ASSERT_TRUE(LogIn());
    COverviewRecorder recorder;
    Status().AddObserver(&recorder);
    StatusOverviewStruct overview;
    Plinth::Error::SetLastError(0, 0);
    // Before any run, nothing is cached for id 4, and the error code stays 0. Id -1 also fails,
    // but it sets error 3.
    EXPECT_FALSE(Status().GetStatusOverview(overview, 4));
    EXPECT_EQ(0, Plinth::Error::GetLastError().code);
    EXPECT_FALSE(Status().GetStatusOverview(overview, -1));
    EXPECT_EQ(3, Plinth::Error::GetLastError().code);

    StartStatus();
    ASSERT_TRUE(Status().StartDashBoardStatus(4));
    WaitIdle();
    ASSERT_TRUE(Status().GetStatusOverview(overview, 4));
    EXPECT_EQ(1, overview.nSsException);
    EXPECT_EQ(1, overview.nPesException);
    EXPECT_EQ(1, overview.nNvrWarning);
    // These counts follow from the generated site together with the statuses that SetUp changed.
    EXPECT_EQ(3, overview.nOnlineEncodeDevices);
    EXPECT_EQ(1, overview.nOfflineEncodeDevices);
    int offlineCameras = 0;
    for (const sitesim::SiteCamera& camera : m_site.cameras)
        offlineCameras += camera.online ? 0 : 1;
    EXPECT_EQ(static_cast<int>(m_site.cameras.size()) - offlineCameras, overview.nOnlineCameras);
    EXPECT_EQ(offlineCameras, overview.nOfflineCameras);

    // Id -1 is announced but not kept; stopping keeps what was kept.
    Status().StopDashBoardStatus();
    ASSERT_TRUE(Status().StartDashBoardStatus(-1));
    WaitIdle();
    Status().StopDashBoardStatus();
    // Waits until the queued notices have been delivered before reading what the recorder got.
    ASSERT_TRUE(lwtest::DrainNotifyLoop());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{4, 0}, {-1, 0}}), recorder.Params());
    EXPECT_FALSE(Status().GetStatusOverview(overview, -1));
    EXPECT_TRUE(Status().GetStatusOverview(overview, 4));
    // Removes the recorder, and waits as the name says, before the recorder goes out of scope at
    // the end of the test.
    Status().RemoveObserverAndWait(&recorder);
}

} // namespace
