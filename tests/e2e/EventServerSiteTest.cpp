// After the log-in to the whole simulated site and the download: the status
// download keeps the session and lands the devices' statuses, and the site's
// event server, found through the downloaded entity, delivers an alarm to the
// alarm consumer, a configuration notice to the central-server observers,
// and takes an acknowledgement.
#include "DownloadTestSupport.h"

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"
#include "logical/Alarm/AlarmFactory.h"
#include "logical/AlarmWorkThread.h"
#include "logical/EventServerComm/AlarmListenerManager.h"
#include "logical/EventServerComm/EventServerCommMgr.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/SPM/SPMManager.h"

#include <Linkmoor/AlarmMsg.h>
#include <LinkmoorWire/eventserver.pb.h>
#include <TestSupport/EventLoops.h>
#include <sitesim/CentralServer.h>
#include <sitesim/es/EventServer.h>
#include <sitesim/site/WholeSite.h>
#include <tessel/ICmsManager.h>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using namespace ParkingLot;

class CCmsTypes : public tessel::ICmsManagerObserver {
public:
    void UpdateCmsManagerState(const Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_types.push_back(param.type);
    }
    bool Has(int type)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return std::find(m_types.begin(), m_types.end(), type) != m_types.end();
    }

private:
    std::mutex m_lock;
    std::vector<int> m_types;
};

TEST(EventServerSiteTest, StatusesAndTheEventServerAfterTheDownload)
{
    sitesim::SiteDescription description = sitesim::GenerateSite();
    description.encodeDevices.at(1).online = false;
    description.encodeDevices[1].exceptionNo = 4;
    lwtest::CLoggedInSite& logged = lwtest::SharedSite(description, true);
    ASSERT_TRUE(logged.Ready());
    sitesim::CWholeSite& site = logged.Site();
    lwtest::CNoticeRecorder recorder;
    bool started = false;
    const std::string notices = lwtest::RunDownload(recorder, started);
    ASSERT_TRUE(started);
    ASSERT_EQ(recorder.Notices().back().nState, 0) << notices;
    const unsigned cmsId = CSPMManager::Instance().GetCurrentSPM()->GetID();

    // The status download's first runs: a heartbeat and the devices' online status.
    CDownloadStatusManager& status = CDownloadStatusManager::Instance();
    ASSERT_TRUE(status.Init());
    ASSERT_TRUE(status.StatusThread().WaitForIdle(std::chrono::seconds(60)));
    std::size_t heartbeats = 0;
    for (const auto& request : site.Central().Requests())
        heartbeats += request.method == "OnlineHeartbeat" ? 1 : 0;
    EXPECT_EQ(1u, heartbeats);
    const std::shared_ptr<CEncDevice> device = CEncDeviceManager::Instance().Get(
        static_cast<unsigned>(description.encodeDevices[1].id));
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->IsOnline());
    EXPECT_EQ(4, device->GetStatusValue());
    EXPECT_TRUE(CSPMManager::Instance().GetCurrentSPM()->IsLogin());
    status.Uninit();

    // The event server's alarm module, as the start-up opens it.
    std::mutex lock;
    std::vector<linkmoor::VUZIAlarmMsg> alarms;
    CAlarmWorkThread::Instance().Start();
    CAlarmFactory::SetConsumer([&](CAlarmFactory&, const linkmoor::VUZIAlarmMsg& msg) {
        std::lock_guard<std::mutex> guard(lock);
        alarms.push_back(msg);
    });
    struct ConsumerGuard {
        // The consumer uses the locals above: on every way out none may run any more.
        ~ConsumerGuard()
        {
            CAlarmFactory::SetConsumer(nullptr);
            CAlarmWorkThread::Instance().WaitForIdle();
        }
    } consumerGuard;
    CCmsTypes types;
    CSPMManager::Instance().AddObserver(&types);
    CEventServerCommMgr& link = *CEventServerCommMgr::Instance();
    CAlarmListenerManager& listeners = *CAlarmListenerManager::Instance();
    ASSERT_TRUE(link.InitLib());
    ASSERT_TRUE(link.InitAlarmComm(cmsId));
    ASSERT_TRUE(listeners.CreateSPMConfigChangedListener(cmsId));
    ASSERT_TRUE(listeners.CreateAlarmListener(cmsId));

    sitesim::CEventServer* es = site.EventServer(site.Site().eventServers.at(0).id);
    ASSERT_NE(es, nullptr);
    linkmoor::wire::EsAlarmPush push;
    push.set_alarm_id("E2E-1");
    EXPECT_EQ(1, es->PushAlarm(cmsId, push));
    EXPECT_EQ(1, es->PushConfigChanged(cmsId, 1, 2, "changed"));
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return !alarms.empty();
    }));
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(1, alarms[0].nKind);
        EXPECT_EQ("E2E-1", alarms[0].struEsAlarm.strAlarmId);
    }
    EXPECT_TRUE(lwtest::WaitUntil([&] {
        lwtest::DrainNotifyLoop();
        return types.Has(9);
    }));

    linkmoor::EsNormalAlarmConfirmParam confirm;
    confirm.alarmId = 1;
    confirm.userName = "admin";
    EXPECT_TRUE(listeners.SendNormalAlarmConfirmMsg(cmsId, confirm));

    // Log-out order: module, then the listeners.
    EXPECT_TRUE(link.UnitAlarmComm(cmsId));
    EXPECT_TRUE(listeners.DestroyAlarmListener(cmsId));
    link.UninitLib();
    CSPMManager::Instance().RemoveObserverAndWait(&types);
}

} // namespace
