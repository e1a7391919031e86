// The resource download against the simulated central server: the notices
// of a whole run, what the managers then hold, failing kinds, a failing
// permission request, and a download destroyed while a request is under way.
#include "DownloadTestSupport.h"

#include "controller/Service/DownloadResource/DownloadResource.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/ParkingLot/Charge/ParkingType.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserManager.h"

#include <TestSupport/EventLoops.h>
#include <sitesim/CentralServer.h>
#include <sitesim/RecordedRequest.h>
#include <sitesim/site/WholeSite.h>

#include <gtest/gtest.h>

#include <Plinth/Task.h>

#include <QEvent>
#include <QObject>

#include <algorithm>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ParkingLot;
using sitesim::Fault;

// The SPM checks below compare against these values: a clock offset of one hour and country
// display turned off.
sitesim::SiteDescription TestSite()
{
    sitesim::SiteDescription site = sitesim::GenerateSite();
    site.clockOffsetSeconds = 3600;
    site.showCountry = false;
    return site;
}

// Builds the text CNoticeRecorder::Text gives for the first count progress notices, each "2:i/16"
// followed by a space. Example: Progress(2) is "2:0/16 2:1/16 ". Tests then append "0" for the end
// or "1:code" for a failure.
std::string Progress(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "2:" + std::to_string(i) + "/16 ";
    return text;
}

// One logged-in site is shared by the whole suite. Each test starts with empty resource managers
// and no faults set on the simulated central server.
class DownloadResourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // SharedSite builds the site only on its first call. The global environment deletes it,
        // not this suite.
        s_site = &lwtest::SharedSite(TestSite());
        ASSERT_TRUE(s_site->Ready());
    }
    static void TearDownTestSuite()
    {
        s_site = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_site && s_site->Ready());
        lwtest::ClearDownloadedResources();
        // A fault left by an earlier test would otherwise make this test's requests fail.
        Central().ClearFaults();
    }
    void TearDown() override
    {
        // Cleared again so that no fault carries over to another suite sharing the site.
        Central().ClearFaults();
        lwtest::ClearDownloadedResources();
    }
    static sitesim::CCentralServer& Central() { return s_site->Site().Central(); }
    static const sitesim::SiteDescription& Site() { return s_site->Site().Site(); }

    static lwtest::CLoggedInSite* s_site;
};

lwtest::CLoggedInSite* DownloadResourceTest::s_site = nullptr;

// A run with no faults gives 15 progress notices and then the end notice. It requests the kinds in
// a fixed order and fills each manager with exactly as many items as the site has.
TEST_F(DownloadResourceTest, AWholeRunFillsEveryManagerWithItsNotices)
{
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    ASSERT_TRUE(spm);
    // Set to true first, so the later check for false shows the download took the flag from the
    // site, where showCountry is false.
    spm->SetDisplayCountry(true);

    lwtest::CNoticeRecorder recorder;
    bool started = false;
    // Dropping earlier requests leaves only this run's for the order check.
    Central().ClearRequests();
    EXPECT_EQ(lwtest::RunDownload(recorder, started), Progress(15) + "0");
    EXPECT_TRUE(started);

    // The sixteen kinds, one after another in their order, as the site saw
    // them (pages of one kind count once).
    const std::vector<std::string> kinds = {
        "GetAllParkingEventServer", "GetAllParkingLots",        "GetGroupsByPage",  "GetEncodeDevicesByPage",
        "GetCamerasByPage",         "GetAllStreamMediaServers", "GetAllSSs",        "GetAllCVRs",
        "GetAllNVRs",               "GetAlarmInputsPage",       "GetEventsByPage",  "GetParkingEventsByPage",
        "GetEventServer",           "GetUsersByPage",           "GetCMSCurrentTime", "GetSystemConfig",
        "FetchVehicleListByPage"};
    // Each listed method is kept only when it differs from the last one kept. Pages of one kind
    // therefore collapse to a single entry, even with unlisted requests between them, and unlisted
    // methods are skipped.
    std::vector<std::string> sent;
    for (const auto& request : Central().Requests())
        if (std::find(kinds.begin(), kinds.end(), request.method) != kinds.end() &&
            (sent.empty() || sent.back() != request.method))
            sent.push_back(request.method);
    EXPECT_EQ(sent, kinds);

    const sitesim::SiteDescription& site = Site();
    EXPECT_EQ(CPESServerManager::Instance().GetCount(), site.parkEventServers.size());
    EXPECT_EQ(CParkingMgr::Instance().GetCount(), site.parkingLots.size());
    EXPECT_EQ(CAreaManager::Instance().GetCount(), site.areas.size());
    EXPECT_EQ(CEncDeviceManager::Instance().GetCount(), site.encodeDevices.size());
    EXPECT_EQ(CCameraManager::Instance().GetCount(), site.cameras.size());
    EXPECT_EQ(CSMSManager::Instance().GetCount(), site.streamMediaServers.size());
    EXPECT_EQ(CStorageServerManager::Instance().GetCount(), site.storageServers.size());
    EXPECT_EQ(CCVRServerManager::Instance().GetCount(), site.cvrs.size());
    EXPECT_EQ(CNVRServerManager::Instance().GetCount(), site.nvrs.size());
    EXPECT_EQ(CAlarmInputManager::Instance().GetCount(), site.alarmInputs.size());
    // Plain events and parking events both land in the one event manager.
    EXPECT_EQ(CEventManager::Instance().GetCount(), site.events.size() + site.parkingEvents.size());
    EXPECT_EQ(CEventServerManager::Instance().GetCount(), site.eventServers.size());

    // A car park with its lanes and rules.
    const sitesim::SiteParkingLot& lot = site.parkingLots.front();
    std::shared_ptr<CParking> parking;
    ASSERT_TRUE(CParkingMgr::Instance().Find(parking, lot.indexCode));
    std::vector<std::string> pairs;
    parking->GetAllPairEntraceIds(pairs);
    EXPECT_EQ(pairs.size(), lot.gateways.size());
    // The first charging rule's vehicle type, cast to ParkingType, must map to a non-empty rule id
    // on the first lot.
    EXPECT_FALSE(parking->GetChargeRuleId(static_cast<ParkingType>(site.chargingRules.front().vehicleType)).empty());

    // Cameras on their devices, in their areas.
    for (const sitesim::SiteCamera& camera : {site.cameras.front(), site.cameras.back()}) {
        SCOPED_TRACE(camera.id);
        std::shared_ptr<CCamera> local;
        ASSERT_TRUE(CCameraManager::Instance().Find(local, static_cast<unsigned>(camera.id)));
        EXPECT_EQ(local->GetChannel()->GetChannelNo(), camera.channelNo);
        std::shared_ptr<CEncDevice> device;
        ASSERT_TRUE(CEncDeviceManager::Instance().Find(device, static_cast<unsigned>(camera.deviceId)));
        std::vector<std::shared_ptr<CChannel>> channels;
        device->GetChannels(channels);
        // Compared as shared pointers, so the camera's channel must be the very object its device
        // holds.
        EXPECT_NE(std::find(channels.begin(), channels.end(), local->GetChannel()), channels.end());
        EXPECT_EQ(local->GetSMSId(), site.areas.front().smsId) << "the camera sits in its area";
    }

    // Servers at the address of the console's net zone.
    std::shared_ptr<CPESServer> pes;
    ASSERT_TRUE(CPESServerManager::Instance().Find(pes, site.parkEventServers.front().indexCode));
    EXPECT_EQ(pes->GetPESServerStruct().address, site.parkEventServers.front().address);

    // The current server's clock difference, flag and vehicle list.
    EXPECT_NEAR(spm->GetTimeDifference(), site.clockOffsetSeconds, 3);
    EXPECT_FALSE(spm->IsDisplayCountry());
    std::vector<tessel::SPMLprVehicleList> lists;
    ASSERT_TRUE(spm->GetLprVehicleList(lists));
    EXPECT_EQ(lists.size(), site.vehicleLists.size());

    // The user list and the user's rights.
    std::vector<tessel::UserStruct> users;
    ASSERT_TRUE(CUserManager::Instance().GetUserList(users));
    EXPECT_EQ(users.size(), site.users.size());
    EXPECT_TRUE(CUserManager::Instance().HasPermission(10001, site.cameras.front().id));
}

// Each row puts one fault on one method, then checks the notices up to the failure code, that the
// kind just before the failing one was applied, and that the failing kind was not.
TEST_F(DownloadResourceTest, AFailingKindEndsTheRunWithItsCode)
{
    struct Row {
        const char* name;
        const char* method;
        Fault fault;
        std::string notices;
        std::function<bool()> appliedBefore; // the kind before the failing one is in
        std::function<bool()> notApplied;    // the failing kind is not
    };
    // The server answers with error code 10010, and the run ends with "1:10010".
    Fault serverError = Fault::Make(Fault::Kind::ErrorCode);
    serverError.errorCode = 10010;
    // An answer of 30001 also ends the run, reported with that same code.
    Fault none = Fault::Make(Fault::Kind::ErrorCode);
    none.errorCode = 30001;
    // The progress count shows where a run stops: a failure at GetEncodeDevicesByPage, the fourth
    // kind, follows three progress notices. Both the HTTP-status fault and the garbage-body fault
    // are reported as 10051.
    const std::vector<Row> rows = {
        {"the first kind", "GetAllParkingEventServer", serverError, "1:10010", [] { return true; },
         [] { return CPESServerManager::Instance().IsEmpty(); }},
        {"encoding devices answering 30001", "GetEncodeDevicesByPage", none, Progress(3) + "1:30001",
         [] { return !CAreaManager::Instance().IsEmpty(); }, [] { return CEncDeviceManager::Instance().IsEmpty(); }},
        {"the vehicle list answering 30001", "FetchVehicleListByPage", none, Progress(15) + "1:30001",
         [] { return !CEventServerManager::Instance().IsEmpty(); },
         [] {
             std::vector<tessel::SPMLprVehicleList> lists;
             return !CSPMManager::Instance().GetCurrentSPM()->GetLprVehicleList(lists) || lists.empty();
         }},
        {"a middle kind by HTTP error", "GetAllNVRs", Fault::Make(Fault::Kind::HttpStatus), Progress(8) + "1:10051",
         [] { return !CCVRServerManager::Instance().IsEmpty(); }, [] { return CNVRServerManager::Instance().IsEmpty(); }},
        {"a transport failure of another kind", "GetAllSSs", Fault::Make(Fault::Kind::GarbageBody),
         Progress(6) + "1:10051", [] { return !CSMSManager::Instance().IsEmpty(); },
         [] { return CStorageServerManager::Instance().IsEmpty(); }},
    };
    // Every row starts from empty managers and no faults, so its checks see only its own run.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        lwtest::ClearDownloadedResources();
        // The vehicle list is held by the SPM, which ClearDownloadedResources does not touch, so
        // it is emptied here.
        CSPMManager::Instance().GetCurrentSPM()->SetLprVehicleList({});
        Central().ClearFaults();
        Central().SetFault(row.method, row.fault);
        lwtest::CNoticeRecorder recorder;
        bool started = false;
        EXPECT_EQ(lwtest::RunDownload(recorder, started), row.notices);
        EXPECT_TRUE(row.appliedBefore());
        EXPECT_TRUE(row.notApplied());
    }
}

// A dropped connection on GetUserPermission is reported first as "1:10051". The run still goes
// through every kind and ends with 0, filling the cameras.
TEST_F(DownloadResourceTest, AFailingPermissionRequestIsToldFirstAndTheKindsStillRun)
{
    Central().SetFault("GetUserPermission", Fault::Make(Fault::Kind::DropConnection));
    lwtest::CNoticeRecorder recorder;
    {
        CDownloadResource download;
        download.AddObserver(&recorder);
        ASSERT_TRUE(download.Start());
        // Waits for state 0 itself rather than calling WaitForEnd, because WaitForEnd would
        // already return at the early state-1 notice.
        ASSERT_TRUE(lwtest::WaitUntil(
            [&] { return !recorder.Notices().empty() && recorder.Notices().back().nState == 0; },
            std::chrono::seconds(60)));
        download.RemoveObserver(&recorder);
    }
    EXPECT_EQ(recorder.Text(), "1:10051 " + Progress(15) + "0");
    EXPECT_EQ(CCameraManager::Instance().GetCount(), Site().cameras.size());
}

// The camera request is held back by 1.5 seconds. The download is destroyed while that request is
// under way, and afterwards neither another notice nor any camera may arrive.
TEST_F(DownloadResourceTest, ADownloadDestroyedDuringARequestAppliesAndTellsNothingMore)
{
    Fault slow;
    slow.delay = std::chrono::milliseconds(1500);
    Central().SetFault("GetCamerasByPage", slow);
    lwtest::CNoticeRecorder recorder;
    {
        CDownloadResource download;
        download.AddObserver(&recorder);
        ASSERT_TRUE(download.Start());
        // Four notices cover the first four kinds, so the fifth kind, the delayed camera request,
        // is the one in flight.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return recorder.Notices().size() == 4; }, std::chrono::seconds(30)));
        // The camera request is under way now.
    }
    // Draining the notify loop and running Qt events gives any late notice or late apply its
    // chance to show up before the checks.
    lwtest::DrainNotifyLoop();
    lwtest::ProcessQtEvents(300);
    // Text leaves no trailing space, so one is added to match Progress(4).
    EXPECT_EQ(recorder.Text() + " ", Progress(4));
    EXPECT_TRUE(CCameraManager::Instance().IsEmpty());
}

// A download whose worker can be waited for and whose deliveries to the GUI
// thread are counted.
class CCountedDownload : public CDownloadResource, public QObject {
public:
    // Filters events reaching the inherited m_mainThreadSynch. The destructor removes the filter
    // so the object is no longer reached once it is gone.
    CCountedDownload() { m_mainThreadSynch.installEventFilter(this); }
    ~CCountedDownload() override { m_mainThreadSynch.removeEventFilter(this); }

    // Blocks the calling (GUI) thread until the worker has run what it was given.
    bool WaitForWorker()
    {
        // The promise is shared with the task so it outlives this call if the wait times out. The
        // result is false if posting fails or the task has not run within 60 seconds.
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> ended = done->get_future();
        if (!m_workThread.PostTask(Plinth::NewTask([done] { done->set_value(); })))
            return false;
        return ended.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    }
    int Deliveries() const { return m_nDeliveries; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Each QEvent::MetaCall reaching the dispatcher counts as one delivery to the GUI thread.
        // The event is passed on, not consumed.
        if (event->type() == QEvent::MetaCall)
            ++m_nDeliveries;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_nDeliveries = 0;
};

// While WaitForWorker blocks the GUI thread the worker fetches every kind. One MetaCall delivery
// then carries them all, and the notices arrive together and in order.
TEST_F(DownloadResourceTest, KindsFetchedWhileTheGuiThreadIsBusyGoOverAtOnceInOrder)
{
    lwtest::CNoticeRecorder recorder;
    {
        CCountedDownload download;
        download.AddObserver(&recorder);
        ASSERT_TRUE(download.Start());
        // The GUI thread is held until every kind has been fetched.
        ASSERT_TRUE(download.WaitForWorker());
        // Nothing can have been delivered while the GUI thread was blocked.
        EXPECT_TRUE(recorder.Notices().empty());
        ASSERT_TRUE(recorder.WaitForEnd());
        EXPECT_EQ(download.Deliveries(), 1) << "one wake-up of the GUI thread for the whole site";
        download.RemoveObserver(&recorder);
    }
    lwtest::DrainNotifyLoop();
    EXPECT_EQ(recorder.Text(), Progress(15) + "0");
    EXPECT_EQ(CCameraManager::Instance().GetCount(), Site().cameras.size());
    EXPECT_EQ(CEventManager::Instance().GetCount(), Site().events.size() + Site().parkingEvents.size());
    std::vector<tessel::SPMLprVehicleList> lists;
    ASSERT_TRUE(CSPMManager::Instance().GetCurrentSPM()->GetLprVehicleList(lists));
    EXPECT_EQ(lists.size(), Site().vehicleLists.size());
}

// GetAllCVRs fails with 10010 after seven progress notices. The storage servers before it are
// applied, while the CVRs and every later kind are not, although they all went over together.
TEST_F(DownloadResourceTest, AFailingKindAmongThoseGoingOverAtOnceDropsTheRest)
{
    Fault serverError = Fault::Make(Fault::Kind::ErrorCode);
    serverError.errorCode = 10010;
    Central().SetFault("GetAllCVRs", serverError);
    lwtest::CNoticeRecorder recorder;
    {
        CCountedDownload download;
        download.AddObserver(&recorder);
        ASSERT_TRUE(download.Start());
        ASSERT_TRUE(download.WaitForWorker());
        ASSERT_TRUE(recorder.WaitForEnd());
        download.RemoveObserver(&recorder);
    }
    lwtest::DrainNotifyLoop();
    EXPECT_EQ(recorder.Text(), Progress(7) + "1:10010");
    EXPECT_FALSE(CStorageServerManager::Instance().IsEmpty());
    EXPECT_TRUE(CCVRServerManager::Instance().IsEmpty());
    EXPECT_TRUE(CNVRServerManager::Instance().IsEmpty()) << "kinds after the failing one are not applied";
    EXPECT_TRUE(CEventServerManager::Instance().IsEmpty());
}

// Calling Start again while the first run is going returns false. The first run still ends, and 16
// download objects are reported.
TEST_F(DownloadResourceTest, AStartedDispatcherMakesStartFail)
{
    // A second Start of one download: its dispatcher runs already.
    lwtest::CNoticeRecorder recorder;
    CDownloadResource download;
    download.AddObserver(&recorder);
    ASSERT_TRUE(download.Start());
    EXPECT_FALSE(download.Start());
    ASSERT_TRUE(recorder.WaitForEnd());
    EXPECT_EQ(download.GetDownloadObjectCount(), 16u);
    download.RemoveObserver(&recorder);
}

} // namespace
