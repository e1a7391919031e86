// The real-time alarm page against the whole simulated site: logged in,
// downloaded, the operator's gateway armed at the car park's park event
// server and the alarm module open at the event server. Alarms of both
// servers travel the console's alarm road (network links, alarm factory,
// alarm centre, client alarm listener) into the page.
#include "DownloadTestSupport.h"
#include "RTAlarmPageFixture.h"

#include "controller/Public/ClientAlarmListener.h"
#include "controller/Public/InformationMgr.h"
#include "logical/Alarm/AlarmCenter.h"
#include "logical/AlarmWorkThread.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/EventServerComm/AlarmListenerManager.h"
#include "logical/EventServerComm/EventServerCommMgr.h"
#include "logical/InitLogical.h"
#include "logical/ParkEventServerComm/PESInspection.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmRows.h"
#include "ui/ParkingLot/AlarmInfo/ALarmInfoWidget.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"

#include <TestSupport/Screenshot.h>
#include <sitesim/AnswerHold.h>
#include <sitesim/CentralServer.h>
#include <sitesim/Fault.h>
#include <sitesim/es/EsAlarmPushes.h>
#include <sitesim/es/EventServer.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pes/PesAlarmPushes.h>
#include <sitesim/pes/PesPushes.h>
#include <sitesim/pictures/PictureMaker.h>
#include <sitesim/site/DemoAlarms.h>
#include <sitesim/site/WholeSite.h>


#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

using namespace ParkingLot;
using namespace std::chrono_literals;

class RTAlarmPageSiteTest : public lwtest::RTAlarmPageTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        lwtest::CLoggedInSite& logged = lwtest::SharedSite(sitesim::GenerateSite(), true);
        ASSERT_TRUE(logged.Ready());
        s_site = &logged.Site();
        lwtest::CNoticeRecorder recorder;
        bool started = false;
        const std::string notices = lwtest::RunDownload(recorder, started);
        ASSERT_TRUE(started);
        ASSERT_EQ("0", notices.substr(notices.size() - 1)) << notices;
        InstallResourceLookups();
        CInterfaceSet::Instance().Init();
        s_cmsId = CSPMManager::Instance().GetCurrentSPM()->GetID();

        CAlarmWorkThread::Instance().Start();
        CAlarmCenter::Instance().Start();
        ASSERT_TRUE(CParkEventServerCommMgr::Instance().InitLib());
        ASSERT_TRUE(CEventServerCommMgr::Instance()->InitLib());
        ASSERT_TRUE(CEventServerCommMgr::Instance()->InitAlarmComm(s_cmsId));
        ASSERT_TRUE(CAlarmListenerManager::Instance()->CreateAlarmListener(s_cmsId));
        ASSERT_TRUE(CClientAlarmListener::Instance().StartListen());

        // The operator works at the first car park's first gateway.
        const sitesim::SiteDescription& site = s_site->Site();
        s_lot = site.parkingLots.at(0);
        s_parkingEvent = site.parkingEvents.at(0);
        ASSERT_EQ(s_parkingEvent.parkingLot, s_lot.indexCode);
        s_gateway = s_lot.gateways.at(0).id;
        s_list = site.vehicleLists.at(0);
        s_cameraEvent = site.events.at(0);
        CParkingMgr::Instance().SetCurPairEntrace(s_gateway);
        s_pes = s_site->ParkEventServerOf(s_lot.indexCode);
        ASSERT_NE(nullptr, s_pes);
        ASSERT_TRUE(lwtest::WaitUntil(
            [] {
                CPESInspection().Inspect([] { return false; });
                return s_pes->IsArmed(s_lot.indexCode, s_gateway);
            },
            20s));
        s_es = s_site->EventServer(site.eventServers.at(0).id);
        ASSERT_NE(nullptr, s_es);
    }

    static void TearDownTestSuite()
    {
        CClientAlarmListener::Instance().StopListen();
        CAlarmCenter::Instance().Stop();
        CAlarmListenerManager::Instance()->DestroyAlarmListener(s_cmsId);
        CEventServerCommMgr::Instance()->UninitLib();
        CParkEventServerCommMgr::Instance().UninitLib();
        CAlarmWorkThread::Instance().Stop();
        CInterfaceSet::Instance().Uninit();
        CSPM::SetResourceLookup(CSPM::ResourceLookup());
    }

    void SetUp() override
    {
        lwtest::RTAlarmPageTest::SetUp();
        CAlarmCenter::Instance().Clear();
    }

    // The page's pair is the parking manager's current one; TearDown would drop the site's car parks.
    void TearDown() override
    {
        s_es->SetAnswerHold(nullptr); // a test that ended early
        m_page.reset();
        SetAlarmAudioFactory(AlarmAudioFactory());
        CorvelGUIToolkit::CModalScript::Reset();
        Datawick::CPublicClientController::DeleteInstance();
        CPublicClientController::DeleteInstance();
        lwtest::ProcessQtEvents();
    }

    static std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

    bool WaitForFull(int size) const
    {
        return lwtest::WaitUntil([&] { return m_page->GetFullList().Size() >= size; }, 15s);
    }

    static sitesim::CWholeSite* s_site;
    static unsigned s_cmsId;
    static sitesim::SiteParkingLot s_lot;
    static sitesim::SiteParkingEvent s_parkingEvent;
    static sitesim::SiteEvent s_cameraEvent;
    static sitesim::SiteVehicleList s_list;
    static std::string s_gateway;
    static sitesim::CParkEventServer* s_pes;
    static sitesim::CEventServer* s_es;
};

sitesim::CWholeSite* RTAlarmPageSiteTest::s_site = nullptr;
unsigned RTAlarmPageSiteTest::s_cmsId = 0;
sitesim::SiteParkingLot RTAlarmPageSiteTest::s_lot;
sitesim::SiteParkingEvent RTAlarmPageSiteTest::s_parkingEvent;
sitesim::SiteEvent RTAlarmPageSiteTest::s_cameraEvent;
sitesim::SiteVehicleList RTAlarmPageSiteTest::s_list;
std::string RTAlarmPageSiteTest::s_gateway;
sitesim::CParkEventServer* RTAlarmPageSiteTest::s_pes = nullptr;
sitesim::CEventServer* RTAlarmPageSiteTest::s_es = nullptr;

// A car-park alarm and a camera alarm arrive newest first and red; the camera
// alarm's end greys its row; each vehicle-list alarm is announced once, on
// the relay of its kind; the filter narrows the page.
TEST_F(RTAlarmPageSiteTest, AlarmsOfBothServersReachThePage)
{
    std::vector<QStringList> lotNotices;
    std::vector<QStringList> plateNotices;
    Datawick::CPublicClientController* relay = Datawick::CPublicClientController::Instance();
    QObject::connect(relay, &Datawick::CPublicClientController::SignalNotifyParkingLotAlarm, m_page.get(),
                     [&](QStringList& texts) { lotNotices.push_back(texts); });
    QObject::connect(relay, &Datawick::CPublicClientController::SignalNotifyLPRAlarm, m_page.get(),
                     [&](QStringList& texts) { plateNotices.push_back(texts); });
    m_page->ToggleAudio();
    m_page->OnGateWayChanged(QString::fromStdString(s_gateway));

    sitesim::AlarmPushSpec carPark;
    carPark.alarmGuid = "SITE-PL-1";
    carPark.eventId = s_parkingEvent.indexCode;
    carPark.plate = "AB-123";
    carPark.happenTime = Now() - 60;
    carPark.vehicleListId = s_list.indexCode;
    carPark.extraText = "REC-1";
    linkmoor::wire::AlarmPush push = sitesim::MakeAlarm(carPark);
    push.set_vehicle_text1(s_gateway);
    ASSERT_EQ(1, s_pes->Push(s_lot.indexCode, std::string(), sitesim::MakeAlarmPush(push)));
    ASSERT_TRUE(WaitForFull(1));

    sitesim::EsAlarmSpec camera;
    camera.eventId = static_cast<unsigned>(s_cameraEvent.id);
    camera.alarmId = "SITE-CAM-";
    camera.number = 1;
    camera.triggerTime = Now();
    camera.plate = "CD-456";
    camera.picture = sitesim::MakePassagePictures("SITE-CAM", camera.plate).vehicle;
    camera.vehicleListId = s_list.indexCode;
    camera.extraText = "REC-2";
    ASSERT_EQ(1, s_es->PushAlarm(s_cmsId, sitesim::MakeCameraAlarm(camera)));
    ASSERT_TRUE(WaitForFull(2));

    EXPECT_EQ(QStringLiteral("SITE-CAM-1"), RowId(0));
    EXPECT_EQ(QStringLiteral("SITE-PL-1"), RowId(1));
    EXPECT_EQ(RTAlarmOpenRowColor(), RowColor(0));
    EXPECT_EQ(RTAlarmOpenRowColor(), RowColor(1));
    EXPECT_EQ(QString::fromStdString(s_lot.name), Cell(1, RTAlarmParkingLotColumn, Qt::EditRole).toString());
    EXPECT_EQ(QStringLiteral("AB-123"), Cell(1, RTAlarmSourceColumn, Qt::EditRole).toString());
    EXPECT_EQ(QString::fromStdString(s_list.name), Cell(0, RTAlarmVehicleListColumn, Qt::EditRole).toString());
    EXPECT_EQ(2, m_audio->played.size());
    AlarmInfoStruct held;
    ASSERT_TRUE(m_page->GetFullList().Find(held, "SITE-CAM-1"));
    ASSERT_TRUE(ParkingLot::AlarmWindowLoop().WaitForIdle()); // the picture is written there
    EXPECT_TRUE(std::filesystem::exists(held.picturePath)) << "the camera alarm's picture";

    ASSERT_EQ(1u, lotNotices.size());
    EXPECT_EQ((QStringList{"REC-1", QString::fromStdString(s_list.name), QString::fromStdString(s_list.color)}),
              lotNotices[0]);
    ASSERT_EQ(1u, plateNotices.size());
    EXPECT_EQ(QStringLiteral("REC-2"), plateNotices[0].value(0));

    camera.status = 0;
    camera.endTime = Now();
    ASSERT_EQ(1, s_es->PushAlarm(s_cmsId, sitesim::MakeCameraAlarm(camera)));
    ASSERT_TRUE(lwtest::WaitUntil(
        [&] { return m_page->GetFullList().Find(held, "SITE-CAM-1") && held.isEnd == 1; }, 15s));
    m_page->OnPageUpdateTimeOut();
    EXPECT_EQ(QColor(102, 102, 102), RowColor(RowOf("SITE-CAM-1")));
    EXPECT_EQ(RTAlarmOpenRowColor(), RowColor(RowOf("SITE-PL-1")));
    m_page->RefreshPage();
    m_page->RefreshPage();
    EXPECT_EQ(1u, lotNotices.size()) << "announced once";
    EXPECT_EQ(1u, plateNotices.size());
    lwtest::SaveScreenshot(m_page.get(), QStringLiteral("RTAlarmPage_Full"));

    SetNameFilter(QString::fromStdString(s_cameraEvent.name));
    EXPECT_EQ(1, m_page->GetDisplayedList().Size());
    m_page->OnPageUpdateTimeOut(); // the filtered rows come with the next tick
    EXPECT_EQ(1, m_page->GetModel()->rowCount());
    EXPECT_EQ(QStringLiteral("SITE-CAM-1"), RowId(0));
    lwtest::SaveScreenshot(m_page.get(), QStringLiteral("RTAlarmPage_Filtered"));
}

// The run command's demo alarms: car-park alarms of each car park and camera
// alarms in turn, the first camera alarm ending two steps later.
TEST_F(RTAlarmPageSiteTest, TheDemoSitesAlarmsReachThePage)
{
    sitesim::CDemoAlarms demo(*s_site);
    // The third step's car park has no gateway armed here; the fourth step
    // also ends the first camera alarm.
    const struct {
        int reached;
        int held;
    } steps[] = {{1, 1}, {1, 2}, {0, 2}, {2, 3}};
    for (const auto& step : steps) {
        EXPECT_EQ(step.reached, demo.Step());
        ASSERT_TRUE(WaitForFull(step.held));
    }
    for (const char* id : {"DEMO-PL-0", "DEMO-CAM-1-1", "DEMO-CAM-3-1"})
        EXPECT_GE(m_page->GetFullList().IndexOf(id), 0) << id;
    std::string newest;
    ASSERT_TRUE(m_page->GetFullList().GetIdAt(newest, 0));
    EXPECT_EQ("DEMO-CAM-3-1", newest);
    AlarmInfoStruct ended;
    EXPECT_TRUE(lwtest::WaitUntil(
        [&] { return m_page->GetFullList().Find(ended, "DEMO-CAM-1-1") && ended.isEnd == 1; }, 15s));
    EXPECT_TRUE(m_page->GetFullList().Find(ended, "DEMO-CAM-3-1"));
    EXPECT_EQ(0, ended.isEnd);
}

// The run command's demo alarms with the pop-up switch on: the alarm kinds
// whose events ask for it (the client trigger's picture pop-up setting 0)
// open the information window on arrival, the others do not. A camera
// alarm's name says what its type says.
TEST_F(RTAlarmPageSiteTest, TheDemosAlarmKindsThatAskForThePopUpOpenTheInformationWindow)
{
    const sitesim::SiteDescription& site = s_site->Site();
    ASSERT_GE(site.events.size(), 2u);
    m_page->TogglePopup();
    ASSERT_TRUE(m_page->IsPopupOn());
    sitesim::CDemoAlarms demo(*s_site);
    // The third step's car park has no gateway armed here.
    const struct {
        const char* id;
        int held;
        int imagePopup; // of the alarm's event
    } steps[] = {{"DEMO-PL-0", 1, s_parkingEvent.imagePopup},
                 {"DEMO-CAM-1-1", 2, site.events[0].imagePopup},
                 {nullptr, 2, 1},
                 {"DEMO-CAM-3-1", 3, site.events[1].imagePopup}};
    int popUps = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id ? step.id : "none reached");
        CorvelGUIToolkit::CModalScript::Reset();
        std::string shown;
        CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog* dialog) {
            shown = std::string(dialog->metaObject()->className()) + " " + m_page->GetSelectedAlarmId();
            return int(QDialog::Rejected);
        });
        demo.Step();
        if (!step.id)
            continue;
        ASSERT_TRUE(WaitForFull(step.held));
        if (step.imagePopup == 0) {
            ++popUps;
            EXPECT_EQ("ParkingLot::CALarmInfoWidget " + std::string(step.id), shown) << "the pop-up opened for it";
        } else {
            EXPECT_EQ("", shown) << "no pop-up";
            EXPECT_EQ(1, CorvelGUIToolkit::CModalScript::PendingCount());
        }
    }
    EXPECT_GT(popUps, 0) << "some demo alarms ask for the pop-up";
    EXPECT_LT(popUps, 3) << "and some do not";

    AlarmInfoStruct camera;
    ASSERT_TRUE(m_page->GetFullList().Find(camera, "DEMO-CAM-1-1"));
    const QStringList typeWords = camera.alarmTypeName.toLower().split(QLatin1Char(' '));
    ASSERT_GE(typeWords.size(), 2);
    EXPECT_TRUE(camera.alarmName.toLower().startsWith(typeWords[0] + QLatin1Char(' ') + typeWords[1]))
        << camera.alarmName.toStdString() << " typed " << camera.alarmTypeName.toStdString();
}

// Acknowledgements by source kind and type: a car park's alarm as the
// acknowledgement task at its park event server whatever its type, any
// other as a smart (10110, 10111, 10114) or normal confirmation at the
// event server, with the remark in UTF-8 and the alarm's own time. A
// refused one, or one without a park event server, leaves the alarm
// unconfirmed; an alarm gone from the lists or without a whole event number
// sends nothing.
TEST_F(RTAlarmPageSiteTest, AcknowledgementsGoWhereTheirKindSays)
{
    UserInfoStruct user;
    ASSERT_TRUE(CUserManager::Instance().GetCurrentUser(user));
    const QString remark = QStringLiteral("gepr\u00fcft \u2713");
    const std::string utf8Remark = remark.toUtf8().toStdString();
    const auto pesConfirms = [] {
        std::vector<sitesim::CConsoleRequests::Request> out;
        for (const auto& request : s_pes->Console().Requests())
            if (request.kind == "alarm_confirm")
                out.push_back(request);
        return out;
    };
    const auto esConfirms = [] {
        std::vector<sitesim::CEventServer::Request> out;
        for (const auto& request : s_es->Requests())
            if (request.kind == "normal_confirm" || request.kind == "smart_confirm")
                out.push_back(request);
        return out;
    };

    enum class Refuse { None, Pes, Es };
    enum class Gone { No, Yes };
    struct Case {
        const char* name;
        int sourceKind;
        int type;
        const char* eventId;
        Refuse refuse;
        Gone gone;
        const char* sentAs; // "alarm_confirm", "smart_confirm", "normal_confirm" or "" for nothing
    };
    const Case cases[] = {
        {"car park, smart type", 6, 10111, "", Refuse::None, Gone::No, "alarm_confirm"},
        {"camera, smart type", 1, 10111, "4711", Refuse::None, Gone::No, "smart_confirm"},
        {"camera, normal type", 1, 10000, "4712", Refuse::None, Gone::No, "normal_confirm"},
        {"car park without a park event server", 6, 60105, "", Refuse::Pes, Gone::No, ""},
        {"camera refused", 1, 10000, "4713", Refuse::Es, Gone::No, "normal_confirm"},
        {"event number not whole", 1, 10000, "47x1", Refuse::None, Gone::No, ""},
        {"removed while open", 1, 10000, "4714", Refuse::None, Gone::Yes, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlarmSpec spec = Spec("ACK-" + std::to_string(++n));
        spec.sourceKind = c.sourceKind;
        spec.type = c.type;
        // No link to a car park the site does not have.
        spec.parkingLot = c.refuse == Refuse::Pes ? std::string("PL-NONE") : s_lot.indexCode;
        spec.gateway = s_gateway;
        if (*c.eventId)
            spec.eventId = c.eventId;
        spec.extra1 = 5;
        spec.extra2 = 6;
        const auto alarm = MakeAlarm(spec);
        Post(Event(1, alarm));
        ASSERT_GE(RowOf(spec.id), 0);
        s_es->SetConfirmAnswer(c.refuse != Refuse::Es);
        const std::size_t pesBefore = pesConfirms().size();
        const std::size_t esBefore = esConfirms().size();
        QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);

        const bool success = c.refuse == Refuse::None && *c.sentAs;
        CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog*) {
            CALarmInfoWidget* window = m_page->GetAlarmInfoWidget();
            if (c.gone == Gone::Yes)
                ClickRole(RowOf(spec.id), CorvelGUIToolkit::ItemDeletePixmapRole);
            // Typed where the window shows the alarm (car-park page or the other).
            for (const char* name : {"m_pAlarmConfInfo", "m_pBaseAlarmRemark"})
                window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(remark);
            window->OnConfirmAlarm();
            // Sent requests are answered off the GUI thread.
            if (notices.count() == 0)
                EXPECT_TRUE(notices.wait(10000));
            if (success) {
                // Grey and "Confirmed" with the answer, before the next page build.
                const int row = RowOf(spec.id);
                EXPECT_EQ(QStringLiteral("Confirmed"), Cell(row, RTAlarmConfirmColumn, Qt::DisplayRole).toString());
                AlarmInfoStruct confirmed;
                EXPECT_TRUE(m_page->GetDisplayedList().Find(confirmed, spec.id));
                EXPECT_EQ(RTAlarmRowColor(confirmed), RowColor(row));
                EXPECT_NE(RTAlarmRowColor(AlarmInfoStruct()), RowColor(row));
            }
            return int(QDialog::Rejected);
        });
        m_page->OnShowAlarmInfo(ViewIndex(RowOf(spec.id)));
        ASSERT_EQ(0, CorvelGUIToolkit::CModalScript::PendingCount());

        ASSERT_EQ(1, notices.count());
        EXPECT_EQ(success ? QStringLiteral("Confirm alarm success!") : QStringLiteral("Confirm alarm failed!"),
                  notices.at(0).at(0).toString());
        AlarmInfoStruct held;
        if (c.gone == Gone::No) {
            ASSERT_TRUE(m_page->GetFullList().Find(held, spec.id));
            EXPECT_EQ(success, held.confirmed);
            if (success)
                EXPECT_EQ(remark, held.remark);
        }

        const auto pes = pesConfirms();
        const auto es = esConfirms();
        const std::string sentAs = c.sentAs;
        ASSERT_EQ(pesBefore + (sentAs == "alarm_confirm" ? 1 : 0), pes.size());
        ASSERT_EQ(esBefore + (sentAs == "smart_confirm" || sentAs == "normal_confirm" ? 1 : 0), es.size());
        if (sentAs == "alarm_confirm") {
            EXPECT_EQ(spec.id, pes.back().alarmId);
            EXPECT_EQ(utf8Remark, pes.back().remark);
            EXPECT_EQ(user.userId, pes.back().operatorId);
        } else if (!sentAs.empty()) {
            const auto& sent = es.back();
            EXPECT_EQ(sentAs, sent.kind);
            EXPECT_EQ(std::stoi(c.eventId), sent.confirm.alarmId);
            EXPECT_EQ(alarm->GetAlarmData()->struBase.tmStartTime, sent.confirm.alarmTime) << "the alarm's own time";
            EXPECT_EQ(user.userId, sent.confirm.userId);
            EXPECT_EQ(user.userName, sent.confirm.userName);
            EXPECT_EQ(utf8Remark, sent.confirm.remark);
            EXPECT_NEAR(double(Now()), double(sent.confirm.confirmTime), 5.0);
            if (sentAs == "smart_confirm")
                EXPECT_EQ(std::make_pair(5, 6), std::make_pair(sent.confirm.value1, sent.confirm.value2));
            else
                EXPECT_EQ(6, sent.confirm.value1);
        }
    }
    s_es->SetConfirmAnswer(true);
}

// "Acknowledge Alarm" pressed again while the first acknowledgement's answer
// is on its way is refused: the event server gets one acknowledgement and the
// operator hears of one. (A car park's alarm has no answer to wait for: its
// acknowledgement is done once sent to the park event server.)
TEST_F(RTAlarmPageSiteTest, AnAlarmAcknowledgedAgainWhileTheAnswerIsOnItsWayIsSentOnce)
{
    AlarmSpec spec = Spec("TWICE-1");
    spec.sourceKind = 1;
    spec.type = 10000;
    spec.eventId = "4901";
    spec.parkingLot = s_lot.indexCode;
    spec.gateway = s_gateway;
    Post(Event(1, MakeAlarm(spec)));
    ASSERT_GE(RowOf(spec.id), 0);
    s_es->SetConfirmAnswer(true);
    const auto sent = [] {
        int count = 0;
        for (const auto& request : s_es->Requests())
            count += request.kind == "normal_confirm" && request.confirm.alarmId == 4901 ? 1 : 0;
        return count;
    };
    // The event server holds acknowledgements until the test lets them go.
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    s_es->SetAnswerHold(hold, {"normal_confirm"});
    QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);

    CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog*) {
        auto* acknowledge = m_page->GetAlarmInfoWidget()->findChild<QPushButton*>(QStringLiteral("m_pBtnConfAlarm"));
        EXPECT_TRUE(acknowledge && acknowledge->isEnabled());
        if (!acknowledge)
            return int(QDialog::Rejected);
        hold->Close();
        acknowledge->click();
        EXPECT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; })) << "the acknowledgement is on its way";
        EXPECT_TRUE(acknowledge->isEnabled()) << "the window takes a second press";
        acknowledge->click();
        hold->Open();
        EXPECT_TRUE(lwtest::WaitUntil([&] { return notices.count() > 0; }, 20s));
        // Every acknowledgement asked for has been answered.
        EXPECT_TRUE(ParkingLot::AlarmWindowLoop().WaitForIdle());
        lwtest::ProcessQtEvents();
        return int(QDialog::Rejected);
    });
    m_page->OnShowAlarmInfo(ViewIndex(RowOf(spec.id)));
    hold->Open();
    s_es->SetAnswerHold(nullptr);
    ASSERT_EQ(0, CorvelGUIToolkit::CModalScript::PendingCount());
    EXPECT_FALSE(hold->Overran());

    EXPECT_EQ(1, sent()) << "one acknowledgement reached the server";
    ASSERT_EQ(1, notices.count());
    EXPECT_EQ(QStringLiteral("Confirm alarm success!"), notices.at(0).at(0).toString());
    AlarmInfoStruct confirmed;
    ASSERT_TRUE(m_page->GetFullList().Find(confirmed, spec.id));
    EXPECT_TRUE(confirmed.confirmed);
}

// "Acknowledge Alarm", or a confirmation the server pushes, turns the
// window's alarm "Confirmed" and leaves its picture where it was.
TEST_F(RTAlarmPageSiteTest, TheWindowKeepsTheAlarmsPictureAfterTheAcknowledgement)
{
    struct Case {
        const char* id;
        const char* eventId;
        bool pushed;
    };
    for (const Case& c : {Case{"ACK-PIC", "4801", false}, Case{"PUSH-PIC", "4802", true}}) {
        SCOPED_TRACE(c.id);
        AlarmSpec spec = Spec(c.id);
        spec.sourceKind = 1;
        spec.type = 10000;
        spec.eventId = c.eventId;
        spec.parkingLot = s_lot.indexCode;
        spec.gateway = s_gateway;
        spec.picture = sitesim::MakePassagePictures(c.id, "EF-789").vehicle;
        Post(Event(1, MakeAlarm(spec)));
        ASSERT_GE(RowOf(spec.id), 0);
        s_es->SetConfirmAnswer(true);

        QImage before;
        QImage after;
        bool shownAfter = false;
        QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);
        CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog*) {
            CALarmInfoWidget* window = m_page->GetAlarmInfoWidget();
            // The picture is written and loaded off the GUI thread.
            EXPECT_TRUE(lwtest::WaitUntil([&] { return !window->GetShownPicture().isNull(); }));
            before = window->GetShownPicture().toImage();
            if (c.pushed) {
                // The same alarm again, confirmed, without its picture.
                AlarmSpec confirmation = spec;
                confirmation.picture.clear();
                confirmation.confirmed = true;
                confirmation.remark = "seen at the gate";
                Post(Event(1, MakeAlarm(confirmation)));
            } else {
                window->OnConfirmAlarm();
                // The window is drawn again with the answer.
                if (notices.count() == 0)
                    EXPECT_TRUE(notices.wait(10000));
            }
            after = window->GetShownPicture().toImage();
            shownAfter = window->findChild<QWidget*>(QStringLiteral("m_pPictureWidget"))->isVisibleTo(window);
            return int(QDialog::Rejected);
        });
        m_page->OnShowAlarmInfo(ViewIndex(RowOf(spec.id)));
        ASSERT_EQ(0, CorvelGUIToolkit::CModalScript::PendingCount());

        AlarmInfoStruct held;
        ASSERT_TRUE(m_page->GetFullList().Find(held, spec.id));
        EXPECT_TRUE(held.confirmed);
        ASSERT_FALSE(before.isNull()) << "the window showed the alarm's picture";
        EXPECT_TRUE(shownAfter);
        EXPECT_EQ(before, after);
    }
}

// Late servers hold no window: the window opens while the alarm log's answer
// is held and shows its picture when the answer comes; the acknowledgement
// returns while its answer is held and turns the row "Confirmed" when it comes.
TEST_F(RTAlarmPageSiteTest, LateServersHoldNoWindowAndTheAnswersArriveInOrder)
{
    const sitesim::SiteDescription& site = s_site->Site();
    const auto logged = std::find_if(site.alarmLogs.begin(), site.alarmLogs.end(),
                                     [](const sitesim::SiteAlarmLog& log) { return !log.vehicleImageUrl.empty(); });
    ASSERT_NE(site.alarmLogs.end(), logged);
    // A camera alarm of the logged alarm's event and time, without a picture:
    // the window asks the alarm log for it.
    sitesim::EsAlarmSpec camera;
    camera.eventId = static_cast<unsigned>(logged->eventId);
    camera.alarmId = "LATE-";
    camera.number = 1;
    camera.triggerTime = logged->triggerTime;
    ASSERT_EQ(1, s_es->PushAlarm(s_cmsId, sitesim::MakeCameraAlarm(camera)));
    ASSERT_TRUE(WaitForFull(1));
    const std::string id = "LATE-1";
    ASSERT_GE(RowOf(id), 0);

    // Both servers hold their answers until the test lets them go.
    const auto logHold = std::make_shared<sitesim::CAnswerHold>();
    const auto confirmHold = std::make_shared<sitesim::CAnswerHold>();
    sitesim::Fault held;
    held.hold = logHold;
    s_site->Central().SetFault("QueryAlarmLogByPage", held);
    // A normal or a smart confirmation, by the alarm's event.
    s_es->SetAnswerHold(confirmHold, {"normal_confirm", "smart_confirm"});
    logHold->Close();
    QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);
    CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog*) {
        CALarmInfoWidget* window = m_page->GetAlarmInfoWidget();
        // The window is up while the alarm log's answer is held.
        EXPECT_TRUE(lwtest::WaitUntil([&] { return logHold->Held() == 1; }));
        EXPECT_TRUE(window->GetShownPicture().isNull());
        // The picture's address comes with the answer.
        logHold->Open();
        EXPECT_TRUE(lwtest::WaitUntil([&] { return !window->GetShownPicture().isNull(); }, 20s));
        // The row turns "Confirmed" with the acknowledgement's answer.
        confirmHold->Close();
        window->OnConfirmAlarm();
        EXPECT_TRUE(lwtest::WaitUntil([&] { return confirmHold->Held() == 1; }));
        EXPECT_EQ(0, notices.count()) << "no answer yet";
        EXPECT_NE(QStringLiteral("Confirmed"), Cell(RowOf(id), RTAlarmConfirmColumn, Qt::DisplayRole).toString());
        confirmHold->Open();
        EXPECT_TRUE(lwtest::WaitUntil([&] { return notices.count() > 0; }, 20s));
        EXPECT_EQ(QStringLiteral("Confirmed"), Cell(RowOf(id), RTAlarmConfirmColumn, Qt::DisplayRole).toString());
        return int(QDialog::Rejected);
    });
    m_page->OnShowAlarmInfo(ViewIndex(RowOf(id)));
    logHold->Open();
    confirmHold->Open();
    s_es->SetAnswerHold(nullptr);
    s_site->Central().SetFault("QueryAlarmLogByPage", sitesim::Fault());
    EXPECT_FALSE(logHold->Overran());
    EXPECT_FALSE(confirmHold->Overran());
    ASSERT_EQ(0, CorvelGUIToolkit::CModalScript::PendingCount());
    ASSERT_EQ(1, notices.count());
    EXPECT_EQ(QStringLiteral("Confirm alarm success!"), notices.at(0).at(0).toString());
}

// The window's picture: from the alarm's address (nothing read, nothing
// asked), from its picture file, else from the central server's alarm log;
// a log that does not match, or a source id that is not a whole number,
// leaves it without one.
TEST_F(RTAlarmPageSiteTest, TheWindowsPictureComesFromTheAddressTheFileOrTheAlarmLog)
{
    const sitesim::SiteDescription& site = s_site->Site();
    const auto logged = std::find_if(site.alarmLogs.begin(), site.alarmLogs.end(),
                                     [](const sitesim::SiteAlarmLog& log) { return !log.vehicleImageUrl.empty(); });
    ASSERT_NE(site.alarmLogs.end(), logged);
    const std::string file = m_folder->path() + "alarm.png";
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(file)));

    const auto queries = [] {
        int count = 0;
        for (const auto& request : s_site->Central().Requests())
            count += request.method == "QueryAlarmLogByPage" ? 1 : 0;
        return count;
    };
    const struct {
        const char* name;
        const char* url;
        bool withFile;
        const char* sourceId;
        std::int64_t timeShift;
        bool asked;
        const char* expectedUrl; // "*" the alarm log's
        bool picture;
    } cases[] = {
        {"address", "http://1/pictures/a.jpg", true, "", 0, false, "http://1/pictures/a.jpg", false},
        {"file", "", true, "", 0, false, "", true},
        {"alarm log", "", false, "=", 0, true, "*", false},
        {"no matching log", "", false, "=", 7, true, "", false},
        {"source id not a number", "", false, "12x", 0, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlarmInfoStruct info;
        info.alarmId = "PIC";
        info.pictureUrl = c.url;
        info.picturePath = c.withFile ? file : std::string();
        info.sourceId = std::string(c.sourceId) == "=" ? std::to_string(logged->sourceId) : c.sourceId;
        info.alarmType = logged->minorType;
        info.alarmTimeSeconds = logged->triggerTime + c.timeShift;
        info.alarmLevel = logged->level;
        const int before = queries();
        m_page->LoadAlarmPicture(info);
        EXPECT_EQ(before + (c.asked ? 1 : 0), queries());
        EXPECT_EQ(std::string(c.expectedUrl) == "*" ? logged->vehicleImageUrl : std::string(c.expectedUrl),
                  info.pictureUrl);
        EXPECT_EQ(c.picture, !info.picture.isNull());
    }
    QPixmap none;
    EXPECT_FALSE(CRTAlarmWidget::LoadPictureFile(file + ".missing", none));
}

} // namespace
