// The alarm and event search over a site downloaded from the test site: the
// source ids of every kind of tree entry, the condition records of the
// form's choices, the preset from a real-time alarm, and the searches as
// the central server receives them through the log manager.
#include "tests/ui/ParkingLot/Alarm/AlarmFormSite.h"

#include "DownloadTestSupport.h"
#include "FakeUserManager.h"

#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/InitLogical.h"
#include "logical/LogWorkThread.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/SPM/SPM.h"
#include "logical/log/AlarmSearchObject.h"
#include "logical/log/LogManager.h"
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "controller/ParkingLot/PLSearch/BackupAlarmSearchObject.h"
#include "ui/ParkingLot/Alarm/AlarmModuleWidget.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchConditionWidget.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchResultModel.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchWidget.h"
#include "ui/ParkingLot/AlarmInfo/ALarmInfoWidget.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"
#include "ui/ParkingLot/Public/Backup/BackupProgressBar.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/SearchWidget/ToolMenuWidget.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"

#include "vuzi_interface.pb.h"

#include <CorvelGUIToolkit/DateTimeEdit.h>
#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/MultilevelComboBox.h>
#include <CorvelGUIToolkit/TabWidget.h>
#include <Datawick/ItemDataRoles.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/CentralServer.h>
#include <sitesim/CentralSite.h>
#include <sitesim/Fault.h>
#include <sitesim/RecordedRequest.h>
#include <sitesim/site/WholeSite.h>

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using namespace ParkingLot;
using alarmtest::Caption;
using alarmtest::Child;
using alarmtest::FindNode;
using alarmtest::Texts;
using Ids = std::vector<std::string>;
using Codes = std::vector<std::uint32_t>;
using Form = CAlarmSearchConditionWidget;

// An area the site gives no camera; the test puts the first camera in it
// too, so one camera stands under two areas.
constexpr int kSecondAreaId = 900;
// Today's car-park overstay alarms the test site gets.
constexpr int kTodaysAlarms = 45;

// Fixture for the whole suite: it builds s_site once, adds today's logs, downloads it into the
// console and starts the log machinery, and every test then reads s_site and the shared central
// server's recorded requests. Console state lasts across tests, so a camera removed in one test
// stays gone in the rest, which is why later counts are taken from the camera manager and not from
// the site.
class AlarmSearchSiteTest : public ::testing::Test {
protected:
    // Runs once before the first test. The steps go in order: skin, site, logs, download, extra
    // area, then the log thread and log manager. TearDownTestSuite stops them again in reverse
    // order.
    static void SetUpTestSuite()
    {
        // An ASSERT in a static setup only leaves this function, so a skin that fails to load
        // stops the site from being built at all.
        ASSERT_TRUE(lwtest::LoadSkin());
        // Starts from the test site plus one extra area under kSecondAreaId (900), which the site
        // gives no camera of its own.
        s_site = alarmtest::SiteWithArea(kSecondAreaId, "AREA-SECOND", "Second area");
        // Today's car-park log of the first car park: 45 overstay alarms a
        // minute apart from noon, every other one confirmed, and two
        // after-closing-time events; and 3 camera alarms of the first camera.
        const std::int64_t noon = QDateTime(QDate::currentDate(), QTime(12, 0)).toSecsSinceEpoch();
        // Runs 47 times (kTodaysAlarms + 2). Indices 0..44 become overstay alarms and 45 and 46
        // become after-closing-time events. For example, i = 20 gives "Overstay 20" at noon + 1200
        // s, plate "B-TD 1020", confirm status 0 and level 3, and the details test checks several
        // of these values.
        for (int i = 0; i < kTodaysAlarms + 2; ++i) {
            sitesim::SiteParkingAlarmLog log;
            // The last two entries are the events. The event search for 60104 later finds exactly
            // these two.
            const bool event = i >= kTodaysAlarms;
            log.id = "TODAY-" + std::to_string(i);
            log.parkingLot = s_site.parkingLots.front().indexCode;
            log.passageId = s_site.parkingLots.front().gateways.front().passages.front().id;
            // 60104 and 60105 are the codes the form's type list shows as "Parking After Closing
            // Time" and "Parking Overstaying". Choosing 60105 in a search therefore leaves out the
            // two events.
            log.minorType = event ? 60104 : 60105;
            log.processLevel = event ? 0 : 1;
            // One minute apart, so trigger order equals index order. The result pages list their
            // rows newest first: with 20 per page, page 1 opens with "Overstay 19" and page 2 ends
            // with "Overstay 20".
            log.triggerTime = noon + 60 * i;
            log.name = (event ? "Late " : "Overstay ") + std::to_string(i);
            log.plate = "B-TD " + std::to_string(1000 + i);
            log.ownerName = "Owner";
            // Even indices get 0 and odd ones 1. Row 0 of page 1 is i = 19, whose status 1 the
            // results test expects to read "UnConfirmed".
            log.confirmStatus = i % 2;
            // Cycles 1, 2, 3 over the indices, so every level occurs about a third of the time.
            log.level = 1 + i % 3;
            log.text = "Remark " + std::to_string(i);
            // The URL carries the index; the details window test checks it for i = 20.
            log.vehicleImageUrl = "http://1/pictures/today-" + std::to_string(i) + ".jpg";
            s_site.parkingAlarmLogs.push_back(log);
        }
        // Three camera alarms of the first camera, all with minor type 10000, at noon, noon + 60
        // and noon + 120. They are the three results the camera searches expect.
        for (int i = 0; i < 3; ++i) {
            sitesim::SiteAlarmLog log;
            log.id = "CAM-TODAY-" + std::to_string(i);
            log.alarmType = 10000;
            log.minorType = 10000;
            log.eventId = s_site.events.front().id;
            log.sourceId = s_site.cameras.front().id;
            log.triggerTime = noon + 60 * i;
            // Only i == 1 gets an end 30 s after its trigger. The window test expects "End" for
            // "Motion 1" and "Start" for the other two.
            log.endTime = i == 1 ? log.triggerTime + 30 : 0; // the second one ended
            log.name = "Motion " + std::to_string(i);
            log.level = 2;
            s_site.alarmLogs.push_back(log);
        }
        // And one of the first server (ids of servers and cameras both start at 1).
        sitesim::SiteAlarmLog server;
        // A single alarm with main type 2 and source id 1 is the one result of the server search
        // (minor type 50001). Source id 1 is also a camera id, so the main type and minor type are
        // what tell it apart.
        server.id = "SERVER-TODAY";
        server.alarmType = server.minorType = 50001;
        server.mainType = 2;
        server.sourceId = 1;
        server.triggerTime = noon;
        server.name = "Disk full";
        s_site.alarmLogs.push_back(server);
        // Every log is added to s_site before this call, since the downloaded site and the shared
        // central server are built from this description.
        ASSERT_TRUE(alarmtest::DownloadIntoConsole(s_site));
        // The area exists only after the download. A failed Find stops the setup here.
        std::shared_ptr<CArea> area;
        ASSERT_TRUE(CAreaManager::Instance().Find(area, unsigned(kSecondAreaId)));
        // Replaces the second area's camera list with the first camera alone, so that camera now
        // stands under area 1 and under area 900.
        area->SetCameraIds({s_site.cameras.front().id});
        // The log work thread is started before the log manager's Init. The searches in the tests
        // go through both.
        CLogWorkThread::Instance().Start();
        CLogManager::Instance().Init();
    }

    // Undoes the setup after the last test: log manager, log thread, interface set, and last the
    // SPM resource lookup.
    static void TearDownTestSuite()
    {
        CLogManager::Instance().Uninit();
        CLogWorkThread::Instance().Stop();
        CInterfaceSet::Instance().Uninit();
        // Puts a default-constructed lookup in place of the one the download set, so no lookup of
        // this suite outlives it.
        CSPM::SetResourceLookup(CSPM::ResourceLookup());
    }

    // Each test begins with no scripted dialog answers or handlers left over from the previous
    // one.
    void SetUp() override { CorvelGUIToolkit::CModalScript::Reset(); }

    // The central server of the shared site built from s_site. Its request log is what Received
    // reads and ClearRequests empties.
    static sitesim::CCentralServer& Central() { return lwtest::SharedSite(s_site).Site().Central(); }

    // Collects, in the order recorded, the messages of every request made to one method that
    // carried a message. Tests clear the requests before an action, so the count refers to that
    // action alone.
    template <class Message>
    static std::vector<Message> Received(const std::string& method)
    {
        std::vector<Message> out;
        for (const auto& request : Central().Requests())
            if (request.method == method && request.message)
                out.push_back(dynamic_cast<const Message&>(*request.message));
        return out;
    }

    static QComboBox* Box(const QWidget& form, const char* name) { return Child<QComboBox>(form, name); }
    // The alarm page's source tree combo by default. The event page's tree is reached by passing
    // "m_pCmbEventSource".
    static CorvelGUIToolkit::CMultilevelComboBox* Sources(const QWidget& form, const char* name = "m_pCmbAlarmSource")
    {
        return Child<CorvelGUIToolkit::CMultilevelComboBox>(form, name);
    }
    // Selects the entry whose item data equals code. When no entry has it, findData gives -1 and
    // QComboBox::setCurrentIndex(-1) leaves the box with no current item.
    static void Choose(QComboBox* box, int code) { box->setCurrentIndex(box->findData(code)); }

    // Node predicate for FindNode. toUInt gives 0 for data that is missing or not a number, so the
    // predicate can only tell nodes apart by values other than 0.
    static std::function<bool(const QModelIndex&)> WithRole(int role, unsigned value)
    {
        return [role, value](const QModelIndex& node) { return node.data(role).toUInt() == value; };
    }

    // EXPECT rather than ASSERT: a refused condition marks the test failed but still returns the
    // default-constructed record, so the caller carries on.
    static ParkingLotAlarmLogSearchParamStruct Record(Form& form)
    {
        ParkingLotAlarmLogSearchParamStruct param;
        EXPECT_TRUE(form.GetSearchCondition(param));
        return param;
    }

    // Sorted by std::string order, which is the order the car-park root sends its ids in ("in text
    // order" in the source-ids table).
    static Ids LotIds()
    {
        Ids ids;
        for (const sitesim::SiteParkingLot& lot : s_site.parkingLots)
            ids.push_back(lot.indexCode);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // A fresh form as the search page leaves it after its reset.
    static std::unique_ptr<Form> NewForm()
    {
        // Resets before sizing, so the alarm page holds its defaults of today's span, car parks
        // and "All" when the tests first read it.
        auto form = std::make_unique<Form>();
        form->ResetAlarmConditions();
        // A fixed size keeps the form's layout the same for the look comparisons of the fresh
        // alarm form and the event form.
        form->resize(1217, 104);
        return form;
    }

    // The search page's wait runs until the result or an error closes it.
    static void AnswerWaitsByWaiting()
    {
        // Queues a handler for the next modal dialog. It arms a 20 s timer that rejects the
        // dialog, then runs the dialog's loop, so the search proceeds inside the wait and exec
        // returns as soon as the result or an error closes it.
        CorvelGUIToolkit::CModalScript::PushHandler([](QDialog* wait) {
            // The dialog is the timer's context object, so the rejection is dropped if the dialog
            // is destroyed before 20 s pass.
            QTimer::singleShot(20000, wait, [wait] { wait->done(QDialog::Rejected); });
            // The qualified call runs QDialog's own exec rather than any override in the dialog's
            // class.
            return wait->QDialog::exec();
        });
    }

    static sitesim::SiteDescription s_site;
};

// The one definition of the static site that SetUpTestSuite fills and every test reads.
sitesim::SiteDescription AlarmSearchSiteTest::s_site;

// Predicate for Texts that keeps every element, giving the ids of a whole collection in its order.
const auto kEvery = [](const auto&) { return true; };

TEST_F(AlarmSearchSiteTest, AFreshFormSearchesTodaysCarParkAlarms)
{
    // A fresh form holds only the alarm reset. The event page's defaults are not set here.
    auto form = NewForm();
    form->show();
    EXPECT_EQ(QStringLiteral("AlarmSearchConditionWidgetUI"), form->objectName());
    EXPECT_TRUE(form->testAttribute(Qt::WA_StyledBackground));
    EXPECT_TRUE(form->IsAlarmMode());
    // The alarm page is the stacked widget's current page, matching IsAlarmMode.
    EXPECT_EQ(Child<QWidget>(*form, "pageAlarmSearch"), Child<QStackedWidget>(*form, "stackedWidget")->currentWidget());
    const struct {
        const char* label;
        const char* text;
    } captions[] = {
        {"label_From", "From:"},           {"label_AlarmSourceType", "Alarm Source:"},
        {"label_AlarmSourceName", "Parking Lot:"}, {"label_AlarmName", "Alarm Name:"},
        {"label_AlarmLevel", "Alarm Level:"}, {"label_AlarmType", "Alarm Type:"},
        {"label_AlarmStatus", "Confirm Status:"}, {"label_AlarmStartTime", "Start Time:"},
        {"label_AlarmEndTime", "End Time:"}, {"label_EventSourceType", "Event Source:"},
        {"label_EventName", "Event Name:"}, {"label_EventType", "Event Type:"},
        {"label_EventStartTime", "Start Time:"}, {"label_AlarmEndTime_2", "End Time:"},
    };
    // Each caption is compared by its label's object name, and the streamed name says which one
    // differed.
    for (const auto& caption : captions)
        EXPECT_EQ(QString::fromLatin1(caption.text), Caption(*form, caption.label)) << caption.label;

    // Lists a combo as "text=data" pairs joined by spaces, e.g. "All=0 High=1 Medium=2 Low=3", so
    // both the shown text and the value sent are checked at once.
    const auto entries = [&form](const char* name) {
        QStringList items;
        QComboBox* box = Box(*form, name);
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
        return items.join(QLatin1Char(' '));
    };
    // The alarm kinds list 0..5. The event list stops at 4, as events have no linkage kind.
    EXPECT_EQ(QStringLiteral("ParkingLot=0 Camera=1 Server=2 Alarm Input=3 Device=4 Linkage Alarm=5"),
              entries("m_pCmbAlarmSourceType"));
    EXPECT_EQ(QStringLiteral("ParkingLot=0 Camera=1 Server=2 Alarm Input=3 Device=4"), entries("m_pCmbEventSourceType"));
    EXPECT_EQ(QStringLiteral("All=0 Confirmed=1 UnConfirmed=2"), entries("m_pCmbAlarmStatus"));
    EXPECT_EQ(QStringLiteral("All=0 High=1 Medium=2 Low=3"), entries("m_pCmbAlarmLevel"));
    // "All" carries -1, and the six codes follow in the order the record lists them for "All" (see
    // 372).
    EXPECT_EQ(QStringLiteral("All=-1 Vehicle List Expired Alarm=60106 Vehicle List Alarm=60107 "
                             "Insufficient Free Spaces Alarm=60108 Forbidden Period=60103 "
                             "Parking Overstaying Alarm=60105 Parking After Closing Time Alarm=60104"),
              entries("m_pCmbAlarmType"));
    EXPECT_EQ(QStringLiteral("All=-1 Vehicle List Expired Event=60106 Vehicle List Event=60107 "
                             "Insufficient Free Spaces Event=60108 Forbidden Period=60103 "
                             "Parking Overstaying Event=60105 Parking After Closing Time Event=60104"),
              entries("m_pCmbEventType"));
    // The source tree starts on its node of type 20, whose text is "All".
    EXPECT_EQ(20u, Sources(*form)->GetCurrentIndex().data(Datawick::RoleNodeType).toUInt());
    EXPECT_EQ(QStringLiteral("All"), Sources(*form)->currentText());

    const ParkingLotAlarmLogSearchParamStruct param = Record(*form);
    const QDate today = QDate::currentDate();
    // The default span is today 00:00:00 to 23:59:59 in local time, as QDateTime builds it.
    EXPECT_EQ(QDateTime(today, QTime(0, 0)).toSecsSinceEpoch(), param.startTime);
    EXPECT_EQ(QDateTime(today, QTime(23, 59, 59)).toSecsSinceEpoch(), param.endTime);
    EXPECT_EQ(0, param.sourceKind);
    // "All" car parks sends every car park of the site, sorted as LotIds gives them.
    EXPECT_EQ(LotIds(), param.sourceIds);
    // Type "All" (-1) expands to the six car-park codes, the same list AlarmSearchRules::TypeCodes
    // gives for kind 0.
    EXPECT_EQ((Codes{60106, 60107, 60108, 60103, 60105, 60104}), param.minorTypes);
    // An alarm search carries event flag 0. The event page's record carries 1.
    EXPECT_EQ(0, param.eventFlag);
    EXPECT_EQ("", param.alarmName);
    EXPECT_EQ(0, param.confirmStatus);
    EXPECT_EQ(0, param.alarmLevel);
    EXPECT_EQ("", param.eventId);
    // Compares the shown form with the stored look "AlarmSearchConditionWidget_Alarm".
    lwtest::ExpectLooksRight(form.get(), QStringLiteral("AlarmSearchConditionWidget_Alarm"));
}

// Every kind and entry type the trees offer, one table; last a camera that
// left the site, and clearing.
TEST_F(AlarmSearchSiteTest, TheSourceIdsOfEveryKindAndEntry)
{
    // The table below runs on one form, switching kinds; each case picks an entry and reads the
    // ids the record sends.
    auto form = NewForm();
    QComboBox* kinds = Box(*form, "m_pCmbAlarmSourceType");
    const sitesim::SiteDescription& site = s_site;
    const Ids lots = LotIds();
    // The "one car park" case uses lots[1], so at least two car parks are needed.
    ASSERT_GE(lots.size(), 2u);
    // The first camera's id. The setup put this camera under area 900 as well as area 1.
    const int shared = site.cameras.front().id;
    // The third camera is picked in the table and later removed from the console; the site needs
    // at least three cameras.
    const sitesim::SiteCamera& third = site.cameras[2];
    // The server root's expected ids: stream media servers, then storage servers, then NVRs, each
    // in the site's order.
    const Ids sms = Texts(site.streamMediaServers, kEvery);
    const Ids storage = Texts(site.storageServers, kEvery);
    const Ids nvrs = Texts(site.nvrs, kEvery);
    Ids servers = sms;
    servers.insert(servers.end(), storage.begin(), storage.end());
    servers.insert(servers.end(), nvrs.begin(), nvrs.end());
    // Cameras of area 1, which must include the shared camera (checked at 432).
    Ids areaOne = Texts(site.cameras, [](const sitesim::SiteCamera& c) { return c.areaId == 1; });
    // Cameras with area 0 are not expected under the camera root. The shared camera appears once,
    // although it sits under two areas.
    Ids allCameras = Texts(site.cameras, [](const sitesim::SiteCamera& c) { return c.areaId != 0; });
    // The last alarm input is the one the "an alarm input" case finds by its id.
    const sitesim::SiteAlarmInput& input = site.alarmInputs.back();

    // Each case names a kind, the node type of the entry to pick, an optional extra node test, and
    // the ids the record must then hold. With no test, the expected ids are those of the first
    // entry of that type in the site's order.
    const struct {
        const char* name;
        int kind;
        unsigned type;
        std::function<bool(const QModelIndex&)> test;
        Ids ids;
    } cases[] = {
        {"car-park root, in text order", 0, 20, nullptr, lots},
        {"one car park", 0, 21,
         [&lots](const QModelIndex& n) { return n.data(Qt::UserRole).toString().toStdString() == lots[1]; },
         Ids{lots[1]}},
        {"camera root, a camera under two areas once", 1, 20, nullptr, allCameras},
        {"an area", 1, 1, WithRole(Datawick::RoleAreaId, 1), areaOne},
        {"the second area", 1, 1, WithRole(Datawick::RoleAreaId, kSecondAreaId), Ids{std::to_string(shared)}},
        {"a camera", 1, 6, WithRole(Datawick::RoleCameraId, unsigned(third.id)), Ids{std::to_string(third.id)}},
        {"server root: stream media, storage, NVRs", 2, 20, nullptr, servers},
        {"stream media servers", 2, 50, nullptr, sms},
        {"storage servers", 2, 54, nullptr, storage},
        {"NVRs", 2, 59, nullptr, nvrs},
        {"a stream media server", 2, 51, nullptr, Ids{sms.front()}},
        {"a storage server", 2, 55, nullptr, Ids{storage.front()}},
        {"an NVR", 2, 60, nullptr, Ids{nvrs.front()}},
        {"alarm-input root", 3, 20, nullptr, Texts(site.alarmInputs, kEvery)},
        {"a device's alarm inputs", 3, 34, WithRole(Datawick::RoleEncDeviceId, 2),
         Texts(site.alarmInputs, [](const sitesim::SiteAlarmInput& i) { return i.deviceId == 2; })},
        {"an alarm input", 3, 33, WithRole(Datawick::RoleAlarmInputId, unsigned(input.id)),
         Ids{std::to_string(input.id)}},
        {"encoding-device root", 4, 30, nullptr, Texts(site.encodeDevices, kEvery)},
        {"a device", 4, 31, WithRole(Datawick::RoleEncDeviceId, 3), Ids{"3"}},
    };
    // Without the shared camera in area 1, the "second area" case would not show one camera
    // standing under two areas.
    ASSERT_NE(std::find(areaOne.begin(), areaOne.end(), std::to_string(shared)), areaOne.end());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind is chosen before the tree is read, since the kind decides which tree the combo
        // holds.
        Choose(kinds, c.kind);
        const QAbstractItemModel* tree = Sources(*form)->model();
        // An invalid index stops the loop with ASSERT, as there would be nothing to select.
        const QModelIndex entry = FindNode(*tree, c.type, c.test);
        ASSERT_TRUE(entry.isValid());
        Sources(*form)->SetCurrentIndex(entry);
        EXPECT_EQ(c.ids, Record(*form).sourceIds);
    }

    // Linkage alarms name no source, whatever the list still shows.
    Choose(kinds, 5);
    // Kind 5 disables the source list, but its current index stays valid. The record still sends
    // no ids.
    EXPECT_FALSE(Sources(*form)->isEnabled());
    EXPECT_TRUE(Sources(*form)->GetCurrentIndex().isValid());
    EXPECT_EQ(Ids{}, Record(*form).sourceIds);

    // A camera that left the site names nothing.
    Choose(kinds, 1);
    // Picks the third camera by its id under the camera kind, before it is removed.
    const QModelIndex camera = FindNode(*Sources(*form)->model(), 6, WithRole(Datawick::RoleCameraId, third.id));
    ASSERT_TRUE(camera.isValid());
    Sources(*form)->SetCurrentIndex(camera);
    // Removal lasts for the rest of the suite; EventSearchesAndSwitchingModes allows for exactly
    // this one missing camera.
    ASSERT_TRUE(CCameraManager::Instance().Remove(unsigned(third.id)));
    // The selected entry's camera is no longer known to the console, so no id is sent for it.
    EXPECT_EQ(Ids{}, Record(*form).sourceIds);
    // With the camera root selected, the removed camera is left out too. For N cameras with an
    // area, N - 1 ids are sent.
    const ParkingLotAlarmLogSearchParamStruct root = [&] {
        Sources(*form)->SetCurrentIndex(Sources(*form)->model()->index(0, 0));
        return Record(*form);
    }();
    EXPECT_EQ(allCameras.size() - 1, root.sourceIds.size()) << "nor does it under the root";

    // After clearing nothing is shown and no id is sent.
    form->OnClearData();
    EXPECT_EQ(0, Sources(*form)->count());
    const ParkingLotAlarmLogSearchParamStruct cleared = Record(*form);
    // The kind stays camera (1), chosen last before the clear; only the ids are gone.
    EXPECT_EQ(1, cleared.sourceKind);
    EXPECT_EQ(Ids{}, cleared.sourceIds);
}

// Each kind's caption, lists and type codes; the event page; names; and the
// time span's limits.
TEST_F(AlarmSearchSiteTest, TheRecordsOfTheFormsChoices)
{
    // The table runs on one shown form; status, level and name are set again before each kind.
    auto form = NewForm();
    form->show();
    QComboBox* kinds = Box(*form, "m_pCmbAlarmSourceType");
    QComboBox* types = Box(*form, "m_pCmbAlarmType");
    QComboBox* status = Box(*form, "m_pCmbAlarmStatus");
    QComboBox* level = Box(*form, "m_pCmbAlarmLevel");
    QLineEdit* name = Child<QLineEdit>(*form, "m_pEditAlarmName");

    // typeEntry is an index in the type list. For car parks, index 4 is 60103 (after All, 60106,
    // 60107, 60108); for cameras, index 2 gives 10111. The caption is the source label's text for
    // that kind.
    const struct {
        const char* name;
        int kind;
        int typeEntry; // -1: leave the list as it is
        const char* caption;
        bool typesEnabled;
        bool sourcesEnabled;
        Codes codes;
    } cases[] = {
        {"car parks, all", 0, 0, "Parking Lot:", true, true, {60106, 60107, 60108, 60103, 60105, 60104}},
        {"car parks, one", 0, 4, "Parking Lot:", true, true, {60103}},
        {"cameras, all", 1, 0, "Camera:", true, true, {10000, 10110, 10111, 10114}},
        {"cameras, one", 1, 2, "Camera:", true, true, {10111}},
        {"servers", 2, -1, "Server:", false, true, {50001}},
        {"alarm inputs", 3, -1, "Alarm Input:", false, true, {20000}},
        {"devices", 4, -1, "Device:", false, true, {50101}},
        {"linkage alarms", 5, -1, "Module Alarm:", false, false, {9100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 2 is "UnConfirmed" (2) and level index 3 is "Low" (3), so the record shows 2 and 3
        // except for kind 5.
        status->setCurrentIndex(2);
        level->setCurrentIndex(3);
        name->setText(QStringLiteral("gate"));
        Choose(kinds, c.kind);
        // Kinds with -1 disable the type list and send one fixed code, whatever the list shows.
        if (c.typeEntry >= 0)
            types->setCurrentIndex(c.typeEntry);
        EXPECT_EQ(QString::fromLatin1(c.caption), Caption(*form, "label_AlarmSourceName"));
        EXPECT_EQ(c.typesEnabled, types->isEnabled());
        EXPECT_EQ(c.sourcesEnabled, Sources(*form)->isEnabled());
        EXPECT_TRUE(status->isEnabled());
        const ParkingLotAlarmLogSearchParamStruct param = Record(*form);
        EXPECT_EQ(c.kind, param.sourceKind);
        EXPECT_EQ(c.codes, param.minorTypes);
        EXPECT_EQ(0, param.eventFlag);
        // Linkage alarms send status 0, level 0 and no name, whatever the form shows.
        if (c.kind == 5) {
            EXPECT_EQ(0, param.confirmStatus);
            EXPECT_EQ(0, param.alarmLevel);
            EXPECT_EQ("", param.alarmName);
        } else {
            EXPECT_EQ(2, param.confirmStatus);
            EXPECT_EQ(3, param.alarmLevel);
            EXPECT_EQ("gate", param.alarmName);
        }
    }

    // Names are sent without the blanks around them.
    Choose(kinds, 0);
    name->setText(QStringLiteral("  Parked after closing  "));
    EXPECT_EQ("Parked after closing", Record(*form).alarmName);
    name->setText(QStringLiteral("   "));
    EXPECT_EQ("", Record(*form).alarmName);
    // The name goes out as UTF-8. The expected literal is split after "\xbc" because a following
    // "b" is a hex digit and would otherwise continue the escape.
    name->setText(QStringLiteral(" Ausfahrt \u00fcberwacht "));
    EXPECT_EQ("Ausfahrt \xc3\xbc" "berwacht", Record(*form).alarmName);

    // The time span: equal passes, a second reversed fails; one calendar
    // month (clamped) and a day passes, a second more fails.
    auto* start = Child<QDateTimeEdit>(*form, "m_pAlarmStartTime");
    auto* end = Child<QDateTimeEdit>(*form, "m_pAlarmEndTime");
    // Each notice carries its text as argument 0 and the widget it is shown for as argument 1.
    QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);
    // From 31 Jan 2024, one month clamps to 29 Feb 2024 (a leap year), plus a day is 1 Mar
    // 00:00:00, which passes; 00:00:01 is refused. Equal times pass, while a start one second
    // after the end is refused.
    const struct {
        const char* name;
        QDateTime start;
        QDateTime end;
        const char* notice; // null: accepted
    } spans[] = {
        {"equal", QDateTime(QDate(2024, 5, 6), QTime(8, 0)), QDateTime(QDate(2024, 5, 6), QTime(8, 0)), nullptr},
        {"reversed", QDateTime(QDate(2024, 5, 6), QTime(8, 0, 1)), QDateTime(QDate(2024, 5, 6), QTime(8, 0)),
         "The start time should be earlier than the end time."},
        {"a month and a day", QDateTime(QDate(2024, 1, 31), QTime(0, 0)), QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
         nullptr},
        {"a second more", QDateTime(QDate(2024, 1, 31), QTime(0, 0)), QDateTime(QDate(2024, 3, 1), QTime(0, 0, 1)),
         "Search for logs within Max. one month!"},
    };
    for (const auto& span : spans) {
        SCOPED_TRACE(span.name);
        notices.clear();
        start->setDateTime(span.start);
        end->setDateTime(span.end);
        ParkingLotAlarmLogSearchParamStruct param;
        // A sentinel that shows whether GetSearchCondition wrote into the record when it refused.
        param.sourceIds = {"untouched"};
        const bool accepted = form->GetSearchCondition(param);
        EXPECT_EQ(span.notice == nullptr, accepted);
        if (span.notice) {
            // A refused span gives exactly one notice, shown for the form itself.
            ASSERT_EQ(1, notices.count());
            EXPECT_EQ(QString::fromLatin1(span.notice), notices.at(0).at(0).toString());
            EXPECT_EQ(form.get(), notices.at(0).at(1).value<QWidget*>());
            EXPECT_EQ(Ids{"untouched"}, param.sourceIds) << "a refused record is left alone";
        } else {
            EXPECT_EQ(0, notices.count());
            // An accepted span is sent to the second, as toSecsSinceEpoch gives it.
            EXPECT_EQ(span.start.toSecsSinceEpoch(), param.startTime);
            EXPECT_EQ(span.end.toSecsSinceEpoch(), param.endTime);
        }
    }
}

// The event page: its own kinds and types, confirm status 0 and level -1
// always, never an event id; switching modes searches at once.
TEST_F(AlarmSearchSiteTest, EventSearchesAndSwitchingModes)
{
    auto form = NewForm();
    // The event page's defaults are set here, since NewForm resets the alarm page only.
    form->ResetEventConditions();
    form->show();
    QStringList heard;
    // SignalChangeModel carries true for alarms and false for events; the handler records it as 1
    // or 0.
    QObject::connect(form.get(), &Form::SignalChangeModel,
                     [&heard](bool alarm) { heard << QStringLiteral("model %1").arg(alarm); });
    // Records which page is current when the search fires, to show the page switches before the
    // search.
    QObject::connect(form.get(), &Form::SignalSearchClicked, [&heard, &form] {
        heard << QStringLiteral("search on %1")
                     .arg(Child<QStackedWidget>(*form, "stackedWidget")->currentWidget()->objectName());
    });
    // One click both switches the mode and searches, in that order: "model 0" first, then a search
    // on the event page.
    Child<QRadioButton>(*form, "m_pEventCheckBox")->click();
    EXPECT_EQ((QStringList{"model 0", "search on pageEventSearch"}), heard);
    EXPECT_FALSE(form->IsAlarmMode());
    EXPECT_EQ(QStringLiteral("Parking Lot:"), Caption(*form, "label_EventSourceName"));

    // An event record always carries flag 1, status 0 and level -1, whatever the alarm page holds.
    ParkingLotAlarmLogSearchParamStruct param = Record(*form);
    EXPECT_EQ(1, param.eventFlag);
    EXPECT_EQ(0, param.confirmStatus);
    EXPECT_EQ(-1, param.alarmLevel);
    EXPECT_EQ(LotIds(), param.sourceIds);
    EXPECT_EQ((Codes{60106, 60107, 60108, 60103, 60105, 60104}), param.minorTypes);

    // Event kind camera (1); type index 4 is "Video Loss Event", which sends 10000.
    Choose(Box(*form, "m_pCmbEventSourceType"), 1);
    Box(*form, "m_pCmbEventType")->setCurrentIndex(4);
    Child<QLineEdit>(*form, "m_pEditEventName")->setText(QStringLiteral(" loss "));
    param = Record(*form);
    EXPECT_EQ(1, param.sourceKind);
    EXPECT_EQ(Codes{10000}, param.minorTypes);
    // The event name is trimmed like the alarm name.
    EXPECT_EQ("loss", param.alarmName);
    // Every camera the console knows (another test of the suite removes one).
    std::size_t known = 0;
    for (const sitesim::SiteCamera& camera : s_site.cameras) {
        std::shared_ptr<CCamera> held;
        known += CCameraManager::Instance().Find(held, unsigned(camera.id)) ? 1 : 0;
    }
    EXPECT_EQ(known, param.sourceIds.size());
    // At most one camera of the site may be missing.
    EXPECT_GE(known + 1, s_site.cameras.size());
    EXPECT_EQ(QStringLiteral("Video Loss Event"), Box(*form, "m_pCmbEventType")->currentText());
    // Compares the shown event form with the stored look "AlarmSearchConditionWidget_Event".
    lwtest::ExpectLooksRight(form.get(), QStringLiteral("AlarmSearchConditionWidget_Event"));

    // A change of the hidden page's kind list applies to that page.
    Choose(Box(*form, "m_pCmbAlarmSourceType"), 2);
    EXPECT_EQ(QStringLiteral("Server:"), Caption(*form, "label_AlarmSourceName"));
    EXPECT_EQ(QStringLiteral("Camera:"), Caption(*form, "label_EventSourceName"));
    EXPECT_EQ(20u, Sources(*form, "m_pCmbEventSource")->GetCurrentIndex().data(Datawick::RoleNodeType).toUInt());
    EXPECT_EQ(QStringLiteral("Video Loss Event"), Box(*form, "m_pCmbEventType")->currentText());

    // Back to alarms: the alarm page with its server kind, and a search.
    heard.clear();
    // Back to alarms: again the mode change comes first, then a search on the alarm page, which
    // now holds kind 2.
    Child<QRadioButton>(*form, "m_pAlarmCheckBox")->click();
    EXPECT_EQ((QStringList{"model 1", "search on pageAlarmSearch"}), heard);
    EXPECT_EQ(2, Record(*form).sourceKind);
    // Server kind sends its one fixed code 50001.
    EXPECT_EQ(Codes{50001}, Record(*form).minorTypes);

    // Reset acts on the shown page only.
    Child<QPushButton>(*form, "m_pResetBtn")->click();
    EXPECT_EQ(0, Record(*form).sourceKind);
    EXPECT_EQ(1, Box(*form, "m_pCmbEventSourceType")->currentData().toInt());
}

// A car-park alarm opened in the real-time list presets the alarm page and
// searches once; its event id rides along until the conditions change.
TEST_F(AlarmSearchSiteTest, APresetSearchCarriesItsEventUntilTheConditionsChange)
{
    auto form = NewForm();
    // The second car park, so finding it by id differs from the tree's first entry.
    const std::string lot = LotIds()[1];
    int searches = 0;
    QObject::connect(form.get(), &Form::SignalSearchClicked, [&searches] { ++searches; });

    // An unknown car park changes nothing.
    Choose(Box(*form, "m_pCmbAlarmSourceType"), 3);
    form->OnShowStopingOverResult(QStringLiteral("PL-unknown"), QStringLiteral("2024-05-06 21:15:00"), 60104,
                                  QStringLiteral("EV-9"), QStringLiteral("Parked"));
    // An unknown car park starts no search, keeps kind 3 and sets no event id.
    EXPECT_EQ(0, searches);
    EXPECT_EQ(3, Record(*form).sourceKind);
    EXPECT_TRUE(form->GetLinkedEventId().isEmpty());

    // From event mode, after clearing: one search, the car park found anew.
    form->OnClearData();
    Child<QRadioButton>(*form, "m_pEventCheckBox")->click();
    searches = 0;
    // Counts mode changes caused by the preset alone.
    QSignalSpy modes(form.get(), &Form::SignalChangeModel);
    form->OnShowStopingOverResult(QString::fromStdString(lot), QStringLiteral("2024-05-06 21:15:00"), 60104,
                                  QStringLiteral("EV-42"), QStringLiteral("Parked after closing"));
    // Exactly one search and one mode change to alarms (true).
    EXPECT_EQ(1, searches);
    ASSERT_EQ(1, modes.count());
    EXPECT_TRUE(modes.at(0).at(0).toBool());
    EXPECT_TRUE(form->IsAlarmMode());
    EXPECT_TRUE(form->HasLinkedCondition());
    // The preset's code 60104 selects its own type entry.
    EXPECT_EQ(QStringLiteral("Parking After Closing Time Alarm"), Box(*form, "m_pCmbAlarmType")->currentText());
    ParkingLotAlarmLogSearchParamStruct param = Record(*form);
    EXPECT_EQ(0, param.sourceKind);
    EXPECT_EQ(Ids{lot}, param.sourceIds);
    EXPECT_EQ(Codes{60104}, param.minorTypes);
    // The span starts at the alarm's time, 21:15, and ends at 23:59:59 of the same day.
    EXPECT_EQ(QDateTime(QDate(2024, 5, 6), QTime(21, 15)).toSecsSinceEpoch(), param.startTime);
    EXPECT_EQ(QDateTime(QDate(2024, 5, 6), QTime(23, 59, 59)).toSecsSinceEpoch(), param.endTime);
    EXPECT_EQ("Parked after closing", param.alarmName);
    EXPECT_EQ(0, param.confirmStatus);
    EXPECT_EQ(0, param.alarmLevel);
    // The preset's event id rides along in the record.
    EXPECT_EQ("EV-42", param.eventId);

    // Unchanged, the next search keeps the event id.
    form->CheckLinkedCondition(param);
    EXPECT_EQ("EV-42", param.eventId);
    EXPECT_TRUE(form->HasLinkedCondition());

    // A changed level: this search and the later ones go without it.
    Box(*form, "m_pCmbAlarmLevel")->setCurrentIndex(1);
    param = Record(*form);
    EXPECT_EQ("EV-42", param.eventId);
    form->CheckLinkedCondition(param);
    EXPECT_EQ("", param.eventId);
    EXPECT_FALSE(form->HasLinkedCondition());
    // Setting the level back does not restore the preset once it has ended.
    Box(*form, "m_pCmbAlarmLevel")->setCurrentIndex(0);
    EXPECT_EQ("", Record(*form).eventId);

    // A vehicle-list expiry preset picks its type; editing the name ends it.
    form->OnShowStopingOverResult(QString::fromStdString(lot), QStringLiteral("2024-05-07 06:00:00"), 60106,
                                  QStringLiteral("EV-43"), QStringLiteral("List expired"));
    EXPECT_EQ(QStringLiteral("Vehicle List Expired Alarm"), Box(*form, "m_pCmbAlarmType")->currentText());
    EXPECT_EQ("EV-43", Record(*form).eventId);
    // Editing the name ends the preset at once: the next record carries no event id, with no check
    // needed.
    Child<QLineEdit>(*form, "m_pEditAlarmName")->setText(QStringLiteral("List expired!"));
    EXPECT_EQ("", Record(*form).eventId);

    // Any other type leaves "All"; an event search never sends the event.
    form->OnShowStopingOverResult(QString::fromStdString(lot), QStringLiteral("2024-05-07 06:00:00"), 60105,
                                  QStringLiteral("EV-44"), QStringLiteral("Overstay"));
    EXPECT_EQ(QStringLiteral("All"), Box(*form, "m_pCmbAlarmType")->currentText());
    // An event record carries no event id, and checking it leaves the preset in place.
    Child<QRadioButton>(*form, "m_pEventCheckBox")->click();
    param = Record(*form);
    EXPECT_EQ("", param.eventId);
    form->CheckLinkedCondition(param);
    EXPECT_TRUE(form->HasLinkedCondition()) << "event searches leave the preset alone";
}

// The page's searches as the central server receives them: the car parks'
// query for kind 0, the general alarm query for the others.
TEST_F(AlarmSearchSiteTest, SearchesReachTheCentralServerAsTheLogManagerSendsThem)
{
    // The whole search page, so searches go through its search object to the central server.
    CAlarmSearchWidget page;
    page.resize(1280, 720);
    page.show();
    // Lets the shown page finish its pending events before the form is used.
    lwtest::ProcessQtEvents();
    Form* form = page.GetConditionWidget();
    // The page's search object; IsSearching tells whether a search is still under way.
    const auto* search = page.findChild<CAlarmSearchObject*>();
    ASSERT_NE(nullptr, search);
    // Runs what starts a search, waiting in the page's wait box until the
    // answer closes it.
    const auto run = [search](const std::function<void()>& start) {
        Central().ClearRequests();
        AnswerWaitsByWaiting();
        start();
        EXPECT_EQ(0, CorvelGUIToolkit::CModalScript::PendingCount()) << "the wait box was shown";
        EXPECT_FALSE(search->IsSearching());
    };

    // Car-park alarms from a preset: search type 1, confirm status All sent
    // as -1, level All as -1, the car park by its id, the preset's event id.
    const std::string lot = LotIds()[0];
    // A preset search with kind 0 takes the car-park query.
    run([form, &lot] {
        form->OnShowStopingOverResult(QString::fromStdString(lot), QStringLiteral("2024-05-06 21:15:00"), 60104,
                                      QStringLiteral("EV-7"), QStringLiteral("Parked"));
    });
    auto parking = Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage");
    ASSERT_EQ(1u, parking.size());
    // Search type 1 for alarms; status "All" (0) and level "All" (0) go out as -1.
    EXPECT_EQ(1, parking[0].searchtype());
    EXPECT_EQ(-1, parking[0].confirmstatus());
    EXPECT_EQ(-1, parking[0].alarmlevel());
    EXPECT_EQ(Ids{lot}, Ids(parking[0].sourceid().begin(), parking[0].sourceid().end()));
    EXPECT_EQ("EV-7", parking[0].eventid());
    EXPECT_EQ("Parked", parking[0].alarmname());
    EXPECT_EQ(0, parking[0].logparam().main_type());
    EXPECT_EQ(Codes{60104},
              Codes(parking[0].logparam().minor_type().begin(), parking[0].logparam().minor_type().end()));
    // Page 1, sized by the pager's current rows per page.
    EXPECT_EQ(1u, parking[0].page());
    EXPECT_EQ(unsigned(page.GetPager()->GetItemsPerPage()), parking[0].page_size());
    // Kind 0 never uses the general alarm query.
    EXPECT_TRUE(Received<pi::QueryAlarmLogByPageReq>("QueryAlarmLogByPage").empty());

    // The same search again still names the event.
    run([form] { Child<QPushButton>(*form, "m_pSearchBtn")->click(); });
    parking = Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage");
    ASSERT_EQ(1u, parking.size());
    EXPECT_EQ("EV-7", parking[0].eventid());

    // Switching to events searches at once: search type 0, status 0 sent as
    // -1, no event id, every car park of the event page.
    run([form] { Child<QRadioButton>(*form, "m_pEventCheckBox")->click(); });
    parking = Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage");
    ASSERT_EQ(1u, parking.size());
    EXPECT_EQ(0, parking[0].searchtype());
    EXPECT_EQ(-1, parking[0].confirmstatus());
    EXPECT_EQ(-1, parking[0].alarmlevel());
    EXPECT_EQ("", parking[0].eventid());
    EXPECT_EQ(LotIds(), Ids(parking[0].sourceid().begin(), parking[0].sourceid().end()));
    // The page now shows the event result; back in alarm mode it shows the alarm result again.
    EXPECT_FALSE(page.IsAlarmResultShown());

    run([form] { Child<QRadioButton>(*form, "m_pAlarmCheckBox")->click(); });
    EXPECT_TRUE(page.IsAlarmResultShown());
    // Status index 1 (Confirmed) and level index 2 (Medium) are the form values the general
    // query's expectations below start from.
    Box(*form, "m_pCmbAlarmStatus")->setCurrentIndex(1);
    Box(*form, "m_pCmbAlarmLevel")->setCurrentIndex(2);
    // The other kinds: the general query, 5 sent as 4, ids as numbers,
    // confirm status as text.
    Child<QRadioButton>(*form, "m_pAlarmCheckBox")->setChecked(true);
    // Waits for any search in flight to end before the values are set again and the kinds are run.
    ASSERT_TRUE(lwtest::WaitUntil([search] { return !search->IsSearching(); }, std::chrono::seconds(20)));
    Box(*form, "m_pCmbAlarmStatus")->setCurrentIndex(1);
    Box(*form, "m_pCmbAlarmLevel")->setCurrentIndex(2);
    // Kind 5 goes out as main type 4, with confirm "-1" and level -1. The other kinds send their
    // kind as main type, confirm "0" for the form's 1, and level 2.
    const struct {
        int kind;
        int mainType;
        std::vector<int> ids;
        Codes codes;
        const char* confirm;
        int level;
    } cases[] = {
        {1, 1, {}, {10000, 10110, 10111, 10114}, "0", 2},
        {2, 2, {}, {50001}, "0", 2},
        {3, 3, {}, {20000}, "0", 2},
        {4, 4, {}, {50101}, "0", 2},
        {5, 4, {}, {9100}, "-1", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The expected ids come from the page's own record before the click, as the query sends
        // them as numbers.
        Choose(Box(*form, "m_pCmbAlarmSourceType"), c.kind);
        ParkingLotAlarmLogSearchParamStruct expected;
        ASSERT_TRUE(page.GetSearchCondition(expected));
        run([form] { Child<QPushButton>(*form, "m_pSearchBtn")->click(); });
        const auto sent = Received<pi::QueryAlarmLogByPageReq>("QueryAlarmLogByPage");
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(c.mainType, sent[0].logparam().main_type());
        EXPECT_EQ(c.codes, Codes(sent[0].logparam().minor_type().begin(), sent[0].logparam().minor_type().end()));
        std::vector<int> ids(sent[0].sourceid().begin(), sent[0].sourceid().end());
        Ids texts;
        // Numbers are turned back into text so they compare with the record's string ids.
        for (int id : ids)
            texts.push_back(std::to_string(id));
        EXPECT_EQ(expected.sourceIds, texts);
        // Every kind but 5 names at least one source.
        if (c.kind != 5)
            EXPECT_FALSE(ids.empty());
        EXPECT_EQ(1, sent[0].searchtype());
        ASSERT_TRUE(sent[0].has_confirmstatus());
        EXPECT_EQ(c.confirm, sent[0].confirmstatus());
        EXPECT_EQ(c.level, sent[0].alarmlevel());
        // The span is still the preset's from 2024-05-06 21:15, as no reset happened since.
        EXPECT_EQ(QDateTime(QDate(2024, 5, 6), QTime(21, 15)).toSecsSinceEpoch(),
                  qint64(sent[0].logparam().start_time()))
            << "the preset's time span stays";
        // None of these kinds uses the car-park query.
        EXPECT_TRUE(Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage").empty());
    }
}

// The whole page over the site: the Search tab with its trees, as shown.
TEST_F(AlarmSearchSiteTest, TheAlarmCenterPageOverTheSite)
{
    // The alarm module page: first its own tab, then tab 1, the Search tab.
    CAlarmModuleWidget page;
    page.resize(1280, 720);
    page.show();
    lwtest::ProcessQtEvents();
    lwtest::SaveScreenshot(&page, QStringLiteral("AlarmCenter_AlarmTab"));
    page.OnTabChanged(1);
    lwtest::ProcessQtEvents();
    Form* form = page.GetAlarmSearchWidget()->GetConditionWidget();
    // Camera kind, so the search tab shows the camera tree in its look.
    Choose(Box(*form, "m_pCmbAlarmSourceType"), 1);
    lwtest::ExpectLooksRight(&page, QStringLiteral("AlarmCenter_SearchTab"));
    // The tree popup is opened to save its window, then closed again.
    Sources(*form)->showPopup();
    lwtest::SaveScreenshot(Sources(*form)->GetTreeView()->window(), QStringLiteral("AlarmCenter_SearchTab_Cameras"));
    Sources(*form)->hidePopup();
}

// The search page over today's car-park log: the first search waits in
// "Processing..." and asks page 1 with the rows per page; page 1 shows the
// newest first with the Confirm Status texts; a page turn asks that page
// without a wait; Next on a page's last row loads the next page and shows
// its first row, Previous on its first row the page before and its last.
TEST_F(AlarmSearchSiteTest, TheSearchPagePagesOnTheServerAndWalksDetailsAcrossPages)
{
    CAlarmSearchWidget page;
    page.resize(1280, 720);
    page.show();
    lwtest::ProcessQtEvents();
    CMutiPageWidget* pager = page.GetPager();
    // 20 rows per page: the 45 alarms make pages of 20, 20 and 5.
    pager->GetTreeView()->SetItemsPerPage(20);
    Form* form = page.GetConditionWidget();
    // Type 60105 keeps the two events out, so the total is 45.
    Choose(Box(*form, "m_pCmbAlarmType"), 60105);
    const auto* search = page.findChild<CAlarmSearchObject*>();
    const auto waitSearch = [search] {
        return lwtest::WaitUntil([search] { return !search->IsSearching(); }, std::chrono::seconds(20));
    };

    Central().ClearRequests();
    AnswerWaitsByWaiting();
    Child<QPushButton>(*form, "m_pSearchBtn")->click();
    ASSERT_TRUE(waitSearch());
    // The first search shows exactly one modal dialog, with the text "Processing...".
    ASSERT_EQ(1, CorvelGUIToolkit::CModalScript::Transcript().size());
    EXPECT_EQ(QStringLiteral("Processing..."), CorvelGUIToolkit::CModalScript::Transcript().at(0).text);
    auto sent = Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(1u, sent[0].page());
    EXPECT_EQ(20u, sent[0].page_size());
    // The page's total and the pager's record count both equal the server's 45.
    EXPECT_EQ(kTodaysAlarms, page.GetResultTotal());
    EXPECT_EQ(kTodaysAlarms, pager->GetRecordCount());
    ASSERT_EQ(20, pager->GetTreeView()->model()->rowCount());
    // Page 1 holds alarms 0..19 and shows them newest first, so row 0 is "Overstay 19" (status 1,
    // shown as "UnConfirmed").
    EXPECT_EQ(QStringLiteral("Overstay 19"), pager->GetData(0, 0).toString()) << "the newest of the page first";
    EXPECT_EQ(QStringLiteral("UnConfirmed"), pager->GetData(0, AlarmSearchConfirmColumn).toString());
    EXPECT_FALSE(pager->GetTreeView()->isColumnHidden(AlarmSearchVehicleListColumn));
    lwtest::LookOptions cells;
    cells.itemViews = true;
    lwtest::ExpectLooksRight(&page, QStringLiteral("AlarmSearch_Results"), cells);
    // An empty list of table problems means every column fits its texts.
    EXPECT_EQ("", lwtest::TableProblems(&page).join(QLatin1Char('\n')).toStdString()) << "columns fit their texts";

    // A page turn: no wait, exactly that page.
    Central().ClearRequests();
    // A page turn asks exactly page 2 and opens no further dialog, as the transcript stays at 1.
    pager->OnNextBtnClicked();
    ASSERT_TRUE(waitSearch());
    lwtest::ProcessQtEvents();
    EXPECT_EQ(1, CorvelGUIToolkit::CModalScript::Transcript().size()) << "no wait for a page turn";
    sent = Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(2u, sent[0].page());
    EXPECT_EQ(2, pager->GetCurrentPage());
    // The detail page counts from 0, so pager page 2 is detail page 1.
    EXPECT_EQ(1, page.GetDetailPage());

    // The last row of page 2 in the window, then Next and Previous across the border.
    int shown = 0;
    // Handler for the details window opened on page 2's last row. Index 19 is "Overstay 20", the
    // oldest of page 2.
    CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog* dialog) {
        ++shown;
        CALarmInfoWidget* window = page.GetAlarmInfoWidget();
        EXPECT_EQ(window, dialog);
        EXPECT_EQ(19, page.GetDetailRow());
        const AlarmInfoStruct last = page.RowDetails(19);
        EXPECT_EQ(QStringLiteral("Overstay 20"), last.alarmName);
        EXPECT_EQ(60105, last.alarmType);
        EXPECT_EQ(6, last.sourceKind);
        EXPECT_EQ(QStringLiteral("B-TD 1020"), last.plateNumber);
        EXPECT_EQ("http://1/pictures/today-20.jpg", last.pictureUrl);
        EXPECT_FALSE(last.confirmable);
        // Next past the last row loads page 3; details stay pending until it arrives, then row 0
        // is page 3's newest, "Overstay 44".
        emit window->SignalNext();
        EXPECT_TRUE(page.IsDetailsPending());
        EXPECT_TRUE(lwtest::WaitUntil([&] { return !page.IsDetailsPending(); }, std::chrono::seconds(20)));
        EXPECT_EQ(3, pager->GetCurrentPage());
        EXPECT_EQ(2, page.GetDetailPage());
        EXPECT_EQ(0, page.GetDetailRow());
        EXPECT_EQ(QStringLiteral("Overstay 44"), page.RowDetails(0).alarmName) << "page 3, newest first";
        // Previous from page 3's first row goes back to page 2 and its last row, 19.
        emit window->SignalPreview();
        EXPECT_TRUE(lwtest::WaitUntil([&] { return !page.IsDetailsPending(); }, std::chrono::seconds(20)));
        EXPECT_EQ(2, pager->GetCurrentPage());
        EXPECT_EQ(19, page.GetDetailRow());
        lwtest::SaveScreenshot(window, QStringLiteral("AlarmSearch_InformationWindow"));
        // Rejecting closes the window, ending the double click's handling.
        return int(QDialog::Rejected);
    });
    const QModelIndex lastRow = pager->GetTreeView()->model()->index(19, 0);
    // Emitting the view's doubleClicked signal opens the details window for row 19, as a user's
    // double click would.
    page.findChild<CFilterTreeViewEx*>()->doubleClicked(lastRow);
    EXPECT_EQ(1, shown);

    // Neither end of the whole result asks for a page beyond it.
    CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog*) {
        ++shown;
        CALarmInfoWidget* window = page.GetAlarmInfoWidget();
        Central().ClearRequests();
        emit window->SignalPreview(); // the first item of page 1
        EXPECT_EQ(0, page.GetDetailPage());
        EXPECT_EQ(0, page.GetDetailRow());
        EXPECT_FALSE(page.IsDetailsPending());
        EXPECT_TRUE(Central().Requests().empty());
        return int(QDialog::Rejected);
    });
    pager->OnHomePageClicked();
    ASSERT_TRUE(waitSearch());
    lwtest::ProcessQtEvents();
    // The handler is queued before this double click on row 0 of page 1.
    page.findChild<CFilterTreeViewEx*>()->doubleClicked(pager->GetTreeView()->model()->index(0, 0));
    // Handler for the result's last item. Page 3 holds 40..44 newest first, so row 4 is "Overstay
    // 40". Next stays on detail page 2 and asks nothing.
    CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog*) {
        ++shown;
        CALarmInfoWidget* window = page.GetAlarmInfoWidget();
        EXPECT_EQ(QStringLiteral("Overstay 40"), page.RowDetails(page.GetDetailRow()).alarmName);
        Central().ClearRequests();
        emit window->SignalNext(); // the last item of the result
        EXPECT_EQ(2, page.GetDetailPage());
        EXPECT_FALSE(page.IsDetailsPending());
        EXPECT_TRUE(Central().Requests().empty());
        return int(QDialog::Rejected);
    });
    pager->OnLastPageBtnClicked();
    ASSERT_TRUE(waitSearch());
    lwtest::ProcessQtEvents();
    // The last page holds the 5 remaining alarms.
    ASSERT_EQ(5, pager->GetTreeView()->model()->rowCount());
    page.findChild<CFilterTreeViewEx*>()->doubleClicked(pager->GetTreeView()->model()->index(4, 0));
    // Three windows were opened: page 2's last row, page 1's first, and the last page's last.
    EXPECT_EQ(3, shown);

    // An event opens with its own type and source kind.
    Central().ClearRequests();
    AnswerWaitsByWaiting();
    // The radio's own search takes the queued wait; Reset then drops anything left before the type
    // is chosen.
    Child<QRadioButton>(*form, "m_pEventCheckBox")->click(); // searches at once
    CorvelGUIToolkit::CModalScript::Reset();
    Choose(Box(*form, "m_pCmbEventType"), 60104);
    AnswerWaitsByWaiting();
    Child<QPushButton>(*form, "m_pSearchBtn")->click();
    ASSERT_TRUE(waitSearch());
    lwtest::ProcessQtEvents();
    // Type 60104 on the event page finds the two "Late" entries.
    EXPECT_EQ(2, page.GetResultTotal());
    // Events use a 7-column model.
    EXPECT_EQ(7, pager->GetTreeView()->GetModel()->columnCount()) << "the event model";
    const AlarmInfoStruct event = page.RowDetails(0);
    EXPECT_TRUE(event.isEvent);
    EXPECT_EQ(60104, event.alarmType);
    EXPECT_EQ(6, event.sourceKind);
    // The window's type name is the event type column's text, not empty.
    EXPECT_EQ(pager->GetData(0, EventSearchTypeColumn).toString(), event.alarmTypeName);
    EXPECT_FALSE(event.alarmTypeName.isEmpty());
}

// An empty result, a condition the form refuses and a refused search each
// tell the operator once; events open with their own type name.
TEST_F(AlarmSearchSiteTest, EmptyRefusedAndFailedSearches)
{
    CAlarmSearchWidget page;
    page.resize(1280, 720);
    page.show();
    lwtest::ProcessQtEvents();
    page.GetPager()->GetTreeView()->SetItemsPerPage(20);
    Form* form = page.GetConditionWidget();
    QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);
    // Clears requests and notices, queues a wait, clicks Search, then drops any handler left
    // unused, as when the form refuses and no wait opens.
    const auto searchOnce = [&] {
        Central().ClearRequests();
        notices.clear();
        AnswerWaitsByWaiting();
        Child<QPushButton>(*form, "m_pSearchBtn")->click();
        CorvelGUIToolkit::CModalScript::Reset();
    };

    // A name no log has gives an empty result, told once.
    Child<CorvelGUIToolkit::CFilterLineEdit>(*form, "m_pEditAlarmName")->setText(QStringLiteral("nothing like this"));
    searchOnce();
    ASSERT_EQ(1, notices.count());
    EXPECT_EQ(QStringLiteral("There is no available results."), notices.at(0).at(0).toString());
    EXPECT_EQ(0, page.GetPager()->GetRecordCount());
    Child<CorvelGUIToolkit::CFilterLineEdit>(*form, "m_pEditAlarmName")->clear();

    // An injected error code 10007 on the car-park query.
    sitesim::Fault refused = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    refused.errorCode = 10007;
    Central().SetFault("QueryParkingAlarmLogByPage", refused);
    searchOnce();
    // The injected error is removed at once so later searches get answers.
    Central().ClearFaults();
    ASSERT_EQ(1, notices.count());
    // The failure notice begins with "Log search failed." and goes on with the error's text.
    EXPECT_TRUE(notices.at(0).at(0).toString().startsWith(QStringLiteral("Log search failed.")));
    EXPECT_GT(notices.at(0).at(0).toString().size(), QStringLiteral("Log search failed.").size())
        << "followed by the error text";
    EXPECT_EQ(0, page.GetPager()->GetRecordCount());

    auto* start = Child<CorvelGUIToolkit::CDateTimeEdit>(*form, "m_pAlarmStartTime");
    auto* end = Child<CorvelGUIToolkit::CDateTimeEdit>(*form, "m_pAlarmEndTime");
    // Start one minute after end: the form refuses before any request.
    start->setDateTime(end->dateTime().addSecs(60));
    searchOnce();
    EXPECT_TRUE(Central().Requests().empty()) << "nothing asked";
    // The earlier empty result stays: 0 records.
    EXPECT_EQ(0, page.GetPager()->GetRecordCount());
}

// The adaptive page size searches again, once, when the pager's height
// changes, never for a width change; the source kind sets the result's
// presentation: car parks with Confirm Status texts, cameras on the model
// without that column, servers hide the Vehicle List and keep the model.
TEST_F(AlarmSearchSiteTest, AdaptivePagesAndThePresentationBySourceKind)
{
    CAlarmSearchWidget page;
    page.resize(1280, 720);
    page.show();
    lwtest::ProcessQtEvents();
    CMutiPageWidget* pager = page.GetPager();
    Form* form = page.GetConditionWidget();
    const auto* search = page.findChild<CAlarmSearchObject*>();
    // A resize searches from a timer, after `start` returns: the search's
    // end is waited for, not the idle state it starts from.
    const auto searchWith = [&](const std::function<void()>& start) {
        Central().ClearRequests();
        AnswerWaitsByWaiting();
        QSignalSpy succeeded(search, &CAlarmSearchObject::SignalLogSearchSuccess);
        QSignalSpy failed(search, &CAlarmSearchObject::SignalLogSearchFail);
        start();
        EXPECT_TRUE(lwtest::WaitUntil([&] { return succeeded.count() + failed.count() > 0; },
                                      std::chrono::seconds(20)));
        lwtest::ProcessQtEvents();
        CorvelGUIToolkit::CModalScript::Reset();
        return Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage").size() +
               Received<pi::QueryAlarmLogByPageReq>("QueryAlarmLogByPage").size();
    };
    const auto click = [form] { Child<QPushButton>(*form, "m_pSearchBtn")->click(); };

    // Away from adaptive first: that searches at once, without the wait box,
    // and a click before its end would be refused.
    QComboBox* perPage = pager->GetItemPerPageComboBox();
    const int away = perPage->findData(0) == 0 ? 1 : 0;
    // The pager must start on adaptive, or moving away would not be a change.
    ASSERT_NE(away, perPage->currentIndex());
    // Leaving adaptive searches once; its count is not checked here.
    searchWith([perPage, away] { perPage->setCurrentIndex(away); });
    ASSERT_EQ(1u, searchWith(click));
    // Returning to adaptive searches once more, and the result has records.
    ASSERT_EQ(1u, searchWith([perPage] { perPage->setCurrentIndex(perPage->findData(0)); }));
    ASSERT_GT(pager->GetRecordCount(), 0);
    // Rows per page before the page grows taller.
    const int rows = pager->GetItemsPerPage();
    // A taller page fits more rows and searches exactly once.
    EXPECT_EQ(1u, searchWith([&page] { page.resize(1280, 900); })) << "taller: one new search";
    EXPECT_GT(pager->GetItemsPerPage(), rows);
    // Wider only: no search. The pager gets its new width, then any search
    // its resize would start is given time to begin.
    Central().ClearRequests();
    QSignalSpy ended(search, &CAlarmSearchObject::SignalLogSearchSuccess);
    const int narrower = pager->width();
    page.resize(1400, 900);
    // Waits until the pager itself is wider, then gives any search a resize might start 100 ms to
    // begin.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return pager->width() > narrower; }));
    lwtest::ProcessQtEvents(100);
    EXPECT_FALSE(search->IsSearching()) << "wider only: none";
    EXPECT_EQ(0, ended.count());
    EXPECT_EQ(0u, Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage").size());
    CorvelGUIToolkit::CModalScript::Reset();

    // Car parks use the 9-column model with Confirm Status.
    EXPECT_EQ(9, pager->GetTreeView()->GetModel()->columnCount()) << "car parks: with Confirm Status";
    EXPECT_FALSE(pager->GetTreeView()->isColumnHidden(AlarmSearchVehicleListColumn));
    Choose(Box(*form, "m_pCmbAlarmSourceType"), 1);
    ASSERT_EQ(1u, searchWith(click));
    // The three camera alarms, with an 8-column model.
    EXPECT_EQ(3, page.GetResultTotal()) << "today's camera alarms";
    CorvelGUIToolkit::CTreeViewModel* cameras = pager->GetTreeView()->GetModel();
    EXPECT_EQ(8, cameras->columnCount()) << "cameras: without it";
    // Newest first: "Motion 2" leads.
    EXPECT_EQ(QStringLiteral("Motion 2"), pager->GetData(0, AlarmSearchNameColumn).toString());
    EXPECT_FALSE(pager->GetTreeView()->isColumnHidden(AlarmSearchVehicleListColumn));
    Choose(Box(*form, "m_pCmbAlarmSourceType"), 2);
    ASSERT_EQ(1u, searchWith(click));
    // Servers find the one server alarm and keep the camera model, hiding the Vehicle List column.
    EXPECT_EQ(1, page.GetResultTotal()) << "today's server alarm";
    EXPECT_EQ(cameras, pager->GetTreeView()->GetModel()) << "servers keep the model";
    EXPECT_TRUE(pager->GetTreeView()->isColumnHidden(AlarmSearchVehicleListColumn));

    // Cameras again after car parks: the camera model shows this result alone.
    Choose(Box(*form, "m_pCmbAlarmSourceType"), 0);
    ASSERT_EQ(1u, searchWith(click));
    Choose(Box(*form, "m_pCmbAlarmSourceType"), 1);
    ASSERT_EQ(1u, searchWith(click));
    // Back to cameras after car parks: the same camera model, holding only this search's 3 rows.
    EXPECT_EQ(cameras, pager->GetTreeView()->GetModel());
    EXPECT_EQ(3, cameras->rowCount());
}

// The information window says of a searched alarm what the live list says
// of it: "End" once the log holds its end, "Start" while it goes on. The car
// parks' log keeps no end: their alarms show the acknowledgement alone.
TEST_F(AlarmSearchSiteTest, TheWindowTellsActiveOrEndedAsTheLogKeepsIt)
{
    CAlarmSearchWidget page;
    page.resize(1280, 720);
    page.show();
    lwtest::ProcessQtEvents();
    CMutiPageWidget* pager = page.GetPager();
    Form* form = page.GetConditionWidget();
    const auto* search = page.findChild<CAlarmSearchObject*>();
    // Searches on the current conditions and waits until the search object is idle.
    const auto searchNow = [&] {
        AnswerWaitsByWaiting();
        Child<QPushButton>(*form, "m_pSearchBtn")->click();
        EXPECT_TRUE(lwtest::WaitUntil([search] { return !search->IsSearching(); }, std::chrono::seconds(20)));
        lwtest::ProcessQtEvents();
        CorvelGUIToolkit::CModalScript::Reset();
    };
    // The status line of the row's window, as the operator opens it.
    const auto statusOf = [&](int row, const char* label) {
        QString status;
        CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog* dialog) {
            status = Child<QLabel>(*dialog, label)->text();
            return int(QDialog::Rejected);
        });
        page.findChild<CFilterTreeViewEx*>()->doubleClicked(pager->GetTreeView()->model()->index(row, 0));
        return status;
    };

    Choose(Box(*form, "m_pCmbAlarmSourceType"), 1);
    searchNow();
    ASSERT_EQ(3, page.GetResultTotal());
    std::vector<std::string> cameras;
    for (int row = 0; row < 3; ++row)
        cameras.push_back((pager->GetData(row, AlarmSearchNameColumn).toString() + QLatin1Char('|') +
                           statusOf(row, "m_pBaseAlarmStatus"))
                              .toStdString());
    // Newest first; only "Motion 1" has an end in the log, so it reads "End" while the others read
    // "Start".
    EXPECT_EQ((std::vector<std::string>{"Motion 2|Start, Confirmed", "Motion 1|End, Confirmed",
                                        "Motion 0|Start, Confirmed"}),
              cameras);

    Choose(Box(*form, "m_pCmbAlarmSourceType"), 0);
    searchNow();
    ASSERT_GT(pager->GetTreeView()->model()->rowCount(), 1);
    // For the first two car-park rows, the window's status equals the row's Confirm Status text.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(pager->GetData(row, AlarmSearchConfirmColumn).toString().toStdString(),
                  statusOf(row, "m_pAlarmStatus").toStdString())
            << row;
}

// Export: the button only with right 80007, also after clearing and a user
// switch; nothing from an empty pager, at most 10000 items; the folder
// dialog opens at the program folder, then at the last folder, and the CSV
// lands in the chosen folder; a complete export, a stopped one, and one the
// server sent less than it counted.
TEST_F(AlarmSearchSiteTest, ExportNeedsItsRightAndAtMost10000Items)
{
    // A public controller whose right controller takes a fake user manager; rights are set on the
    // fake.
    CPublicClientController* controller = CPublicClientController::CreateInstance(nullptr);
    lwtest::FakeUserManager users;
    users.loggedIn = true;
    controller->GetRightController()->SetUserManager(&users);
    QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);
    {
        CAlarmSearchWidget page;
        page.resize(1280, 720);
        page.show();
        lwtest::ProcessQtEvents();
        page.GetPager()->GetTreeView()->SetItemsPerPage(20);
        auto* exportButton = page.GetToolBar()->findChild<QWidget*>(QStringLiteral("m_pBtnExport"));
        ASSERT_NE(nullptr, exportButton);
        // Without right 80007 the Export button is hidden.
        EXPECT_TRUE(exportButton->isHidden()) << "without right 80007";
        users.rights = {80007};
        // Clearing re-reads the rights, so the button shows once 80007 is granted.
        page.OnClearData();
        EXPECT_FALSE(exportButton->isHidden());
        users.rights = {};
        // A user switch re-reads them too, both to hide and to show.
        page.OnUpdateAfterSwitchUser();
        EXPECT_TRUE(exportButton->isHidden()) << "after a switch to a user without it";
        users.rights = {80007};
        page.OnUpdateAfterSwitchUser();
        EXPECT_FALSE(exportButton->isHidden());

        Form* form = page.GetConditionWidget();
        Choose(Box(*form, "m_pCmbAlarmType"), 60105);
        const auto* search = page.findChild<CAlarmSearchObject*>();
        // With a total, the injected response makes the page report that total, as checked after
        // 1213. With nullopt the site's real 45 come back. The injection is cleared after each
        // search.
        const auto searchFor = [&](std::optional<int> total) {
            sitesim::Fault fault = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
            fault.total = total;
            if (total)
                Central().SetFault("QueryParkingAlarmLogByPage", fault);
            AnswerWaitsByWaiting();
            Child<QPushButton>(*form, "m_pSearchBtn")->click();
            EXPECT_TRUE(lwtest::WaitUntil([search] { return !search->IsSearching(); }, std::chrono::seconds(20)));
            Central().ClearFaults();
            CorvelGUIToolkit::CModalScript::Reset();
        };
        // Emits the toolbar's export and returns the last notice, or an empty string if none came.
        const auto exportNotice = [&] {
            notices.clear();
            emit page.GetToolBar()->SignalExportRecord();
            return notices.isEmpty() ? QString() : notices.last().at(0).toString();
        };

        // An empty pager exports nothing.
        EXPECT_EQ(QStringLiteral("No log to backup."), exportNotice());
        searchFor(10001);
        EXPECT_EQ(10001, page.GetResultTotal());
        // 10001 exceeds the limit; 10000 (1218) is accepted.
        EXPECT_EQ(QStringLiteral("Backup items can't more than 10000. Please search again"), exportNotice());

        // At the limit the export starts; it fetches the whole result as one page.
        searchFor(10000);
        EXPECT_EQ(10000, page.GetResultTotal());
        QTemporaryDir first;
        QTemporaryDir second;
        QStringList startedIn;
        // Handler for the folder dialog: records where it opened, selects the path, accepts.
        const auto chooseFolder = [&startedIn](const QString& path) {
            CorvelGUIToolkit::CModalScript::PushHandler([&startedIn, path](QDialog* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                startedIn << files->directory().absolutePath();
                files->selectFile(path);
                dialog->accept();
                return dialog->result();
            });
        };
        // Queues folder, wait and progress handlers in the order those dialogs are expected to
        // open. It then exports and waits for the progress window to hide.
        const auto runExport = [&](const QString& folder, bool stop) {
            chooseFolder(folder);
            AnswerWaitsByWaiting();
            CorvelGUIToolkit::CModalScript::PushHandler([&page, stop](QDialog* progress) {
                EXPECT_EQ(page.GetProgressBar(), progress);
                // A stop from the progress window cancels the export and closes it.
                if (stop) {
                    emit page.GetProgressBar()->SignalStopBackup();
                    return int(QDialog::Rejected);
                }
                // The picture may let the export run to its end, which hides the window.
                progress->show();
                lwtest::SaveScreenshot(progress, QStringLiteral("AlarmSearch_ExportProgress"));
                // The export may finish while the picture is taken; a hidden window counts as
                // done.
                if (progress->isHidden())
                    return int(QDialog::Accepted);
                // Otherwise the window runs its own loop until the export hides it, or 20 s pass.
                QTimer::singleShot(20000, progress, [progress] { progress->done(QDialog::Rejected); });
                return progress->QDialog::exec();
            });
            Central().ClearRequests();
            notices.clear();
            emit page.GetToolBar()->SignalExportRecord();
            EXPECT_TRUE(lwtest::WaitUntil([&] { return page.GetProgressBar() && page.GetProgressBar()->isHidden(); },
                                          std::chrono::seconds(20)));
            CorvelGUIToolkit::CModalScript::Reset();
        };

        runExport(first.path(), false);
        ASSERT_EQ(1, startedIn.size());
        // The first folder dialog opens at the program folder.
        EXPECT_EQ(QDir(CorvelGUIToolkit::GetTargetPath()).absolutePath(), startedIn[0]) << "the program folder first";
        // The chosen folder is kept with one trailing separator.
        EXPECT_EQ(first.path() + QLatin1Char('/'), page.GetExportFolder());
        const auto sent = Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage");
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(1u, sent[0].page());
        // The export fetches the whole result as one page of 10000.
        EXPECT_EQ(10000u, sent[0].page_size());
        ASSERT_FALSE(notices.isEmpty());
        EXPECT_EQ(QStringLiteral("Export successful."), notices.last().at(0).toString());
        // One CSV named "Alarm Log_*.csv" lands in the chosen folder.
        const QStringList files = QDir(first.path()).entryList({QStringLiteral("Alarm Log_*.csv")}, QDir::Files);
        ASSERT_EQ(1, files.size());
        QFile csv(QDir(first.path()).filePath(files[0]));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("Alarm Name"))) << "the header";
        // It holds the header and rows from both ends of the result.
        EXPECT_TRUE(text.contains(QStringLiteral("Overstay 0"))) << "the rows of the whole result";
        EXPECT_TRUE(text.contains(QStringLiteral("Overstay 44")));
        EXPECT_TRUE(exportButton->isEnabled());

        // Stopped in the progress window: the window goes, Export comes back.
        runExport(second.path(), true);
        ASSERT_EQ(2, startedIn.size());
        // The second dialog opens at the first export's folder.
        EXPECT_EQ(QDir(first.path()).absolutePath(), startedIn[1]) << "the last folder";
        EXPECT_TRUE(page.GetProgressBar()->isHidden());
        EXPECT_TRUE(exportButton->isEnabled());

        // An export that ends incomplete says "Cancel"; a cancelled folder
        // dialog starts nothing and keeps the folder.
        notices.clear();
        // A finished signal with false reports "Cancel".
        emit CBackupAlarmSearchObject::Instance()->SignalBacupFinished(false);
        ASSERT_FALSE(notices.isEmpty());
        EXPECT_EQ(QStringLiteral("Cancel"), notices.last().at(0).toString());
        Central().ClearRequests();
        // A rejected folder dialog starts nothing and leaves the last folder in place.
        CorvelGUIToolkit::CModalScript::PushAnswer(QDialog::Rejected);
        emit page.GetToolBar()->SignalExportRecord();
        EXPECT_EQ(0, CorvelGUIToolkit::CModalScript::PendingCount());
        EXPECT_TRUE(Central().Requests().empty());
        EXPECT_EQ(second.path() + QLatin1Char('/'), page.GetExportFolder());
        CorvelGUIToolkit::CModalScript::Reset();

        // Two more alarms by the time the export fetches the page's total:
        // it writes what it asked for and says how many it did not get.
        searchFor(std::nullopt);
        EXPECT_EQ(kTodaysAlarms, page.GetResultTotal());
        // The site is copied, two copies of "TODAY-0" with new ids are added, and the copy is
        // served; the original is put back after the export.
        const sitesim::SiteDescription before = Central().Site().Index()->Site();
        sitesim::SiteDescription grown = before;
        const auto today = std::find_if(before.parkingAlarmLogs.begin(), before.parkingAlarmLogs.end(),
                                        [](const sitesim::SiteParkingAlarmLog& log) { return log.id == "TODAY-0"; });
        ASSERT_NE(today, before.parkingAlarmLogs.end());
        for (int i = 0; i < 2; ++i) {
            sitesim::SiteParkingAlarmLog log = *today;
            log.id += "-LATER-" + std::to_string(i);
            grown.parkingAlarmLogs.push_back(log);
        }
        Central().Site().Replace(grown);
        QTemporaryDir third;
        runExport(third.path(), false);
        Central().Site().Replace(before);
        ASSERT_FALSE(notices.isEmpty());
        // The export's total is 45 + 2 = 47 but it received 45, so it reports 2 missing.
        EXPECT_EQ(QStringLiteral("Export incomplete: 2 of 47 entries were not received from the server."),
                  notices.last().at(0).toString());
        const QStringList written = QDir(third.path()).entryList({QStringLiteral("Alarm Log_*.csv")}, QDir::Files);
        ASSERT_EQ(1, written.size());
        QFile partial(QDir(third.path()).filePath(written[0]));
        ASSERT_TRUE(partial.open(QIODevice::ReadOnly));
        // One CRLF line for the header plus one per row received: 1 + 45 = 46.
        EXPECT_EQ(1 + kTodaysAlarms, partial.readAll().count("\r\n")) << "the header and the rows received";
    }
    // The fake user manager is detached before it goes out of scope, then the controller is
    // deleted.
    controller->GetRightController()->SetUserManager(nullptr);
    CPublicClientController::DeleteInstance();
    // Lets the events queued by the teardown run before the next test.
    lwtest::ProcessQtEvents();
}

// The folder an export writes into keeps one trailing separator.
TEST(AlarmSearchExportFolder, KeepsOneTrailingSeparator)
{
    // A separator is added when missing, and a single one is kept when present.
    EXPECT_EQ(QStringLiteral("/tmp/exports/"), CAlarmSearchWidget::ExportFolder(QStringLiteral("/tmp/exports")));
    EXPECT_EQ(QStringLiteral("/tmp/exports/"), CAlarmSearchWidget::ExportFolder(QStringLiteral("/tmp/exports/")));
    // The root "/" stays "/", not "//".
    EXPECT_EQ(QStringLiteral("/"), CAlarmSearchWidget::ExportFolder(QStringLiteral("/")));
}

} // namespace
