// The local operation log: an operator action written through the
// client-wide controller arrives at the test central server as an operation
// or system log; the generic records reach the interface's generic slot.
#include "LogTestSite.h"

#include "FakeUserManager.h"

#include "controller/LocalLogController/LocalLogController.h"
#include "controller/Public/PublicClientController.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/Delegate/LogManagerDelegate.h"

#include <Plinth/Assert.h>
#include <tessel/ILogManager.h>
#include <tessel/Types.h>

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ParkingLot::CLocalLogController;
using ParkingLot::CPublicClientController;

// Stands in for the log manager. It copies each record it receives into one vector per entry
// point, so tests can inspect what the controller sent. Each add reports success, while the
// reserved call answers false.
class CFakeLogManager : public tessel::ILogManager {
public:
    bool AddLog(const tessel::OperationLogStruct* log) override
    {
        generic.push_back(*log);
        return true;
    }
    bool AddBriefLog(const tessel::OperationLogBriefStruct* log) override
    {
        brief.push_back(*log);
        return true;
    }
    bool LogManagerReserved3() override { return false; }
    bool AddOperationLog(const tessel::ParkingLotOperationStruct& log) override
    {
        saved.push_back(log);
        return true;
    }

    std::vector<tessel::OperationLogStruct> generic;
    std::vector<tessel::OperationLogBriefStruct> brief;
    std::vector<tessel::ParkingLotOperationStruct> saved;
};

// Installs an assert report hook for its lifetime and collects the expression text of each report.
// It puts the previous hook back on destruction. The mutex guards the list between the hook and
// Texts.
class CAsserts {
public:
    CAsserts()
    {
        // The hook captures this. Restoring the previous hook in the destructor stops it from
        // being called once the object is gone.
        m_previous = Plinth::AssertEx::SetReportHook([this](const char* expr, const char*, int) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_texts.push_back(expr);
        });
    }
    ~CAsserts() { Plinth::AssertEx::SetReportHook(m_previous); }
    // Returns a copy taken under the lock, so the caller can inspect it while the hook keeps
    // adding.
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_texts;
    }

private:
    Plinth::AssertEx::ReportHook m_previous;
    std::mutex m_lock;
    std::vector<std::string> m_texts;
};

// Fills every camera field the controller copies into a record: camera name, area, device name and
// device category. Each of them can then be checked at its destination.
tessel::CameraStruct Camera(int id)
{
    tessel::CameraStruct camera;
    camera.cameraId = id;
    camera.cameraName = "Exit camera";
    camera.area.name = "North gate";
    camera.channel.device.deviceName = "Encoder 1";
    camera.channel.device.deviceCategory = 10001;
    return camera;
}

class LocalLogControllerTest : public ::testing::Test {
protected:
    // One logged-in site serves the whole suite. The interface set is initialised after log-in and
    // torn down before the site is deleted.
    static void SetUpTestSuite()
    {
        s_site = new lwtest::CLogTestSite;
        ASSERT_TRUE(s_site->LogIn());
        ParkingLot::CInterfaceSet::Instance().Init();
    }
    static void TearDownTestSuite()
    {
        ParkingLot::CInterfaceSet::Instance().Uninit();
        delete s_site;
        s_site = nullptr;
    }
    // A test may create the client-wide controller and shift the server clock, and both are undone
    // here for the next test. SPM() is checked because it can be null.
    void TearDown() override
    {
        CPublicClientController::DeleteInstance();
        if (s_site->SPM())
            s_site->SPM()->SetTimeDifference(0);
    }

    // The operation logs the server has saved since the call of Mark.
    static std::vector<sitesim::SiteOperationLog> SavedSinceMark()
    {
        // Settles first so that logs still on their way are stored. It then slices from the count
        // Mark recorded: with 12 logs at Mark and 13 now, only the 13th is returned.
        lwtest::CLogNotifications::Settle();
        const auto all = s_site->Server().Site().OperationLogs();
        return std::vector<sitesim::SiteOperationLog>(all.begin() + static_cast<long>(s_mark), all.end());
    }
    static void Mark() { s_mark = s_site->Server().Site().OperationLogs().size(); }

    static lwtest::CLogTestSite* s_site;
    static std::size_t s_mark;
};

lwtest::CLogTestSite* LocalLogControllerTest::s_site = nullptr;
std::size_t LocalLogControllerTest::s_mark = 0;

TEST_F(LocalLogControllerTest, OperatorActionsArriveAsOperationAndSystemLogs)
{
    QObject application;
    // The local log controller is parented to the object passed in, so it lives as long as that
    // object does.
    CPublicClientController* controller = CPublicClientController::CreateInstance(&application);
    ASSERT_NE(nullptr, controller->GetLocalLogController());
    EXPECT_EQ(&application, controller->GetLocalLogController()->parent());
    ASSERT_TRUE(controller->Init());
    // The server clock runs an hour ahead. The trigger time follows the server, which is why the
    // bounds below add 3600 to the local clock.
    s_site->SPM()->SetTimeDifference(3600);

    // Each row holds a local log type and the main and element types it must arrive with. The log
    // type itself arrives as the minor type.
    const struct {
        const char* name;
        int logType;
        int mainType; // on the wire
        int elementType;
    } rows[] = {
        {"lock", 10002, 4200, -1},
        {"unlock", 10003, 4200, -1},
        {"plate corrected", 19, 3200, 35},
        {"plate corrected again", 2300, 3200, 35},
        {"charge corrected", 20, 3200, 35},
        {"passages exported", 18, 3200, 31},
        {"alarm logs exported", 78, 3200, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Mark();
        // Reading the clock before and after the write brackets the trigger time, since its exact
        // second cannot be predicted.
        const std::int64_t before = QDateTime::currentDateTimeUtc().toSecsSinceEpoch() + 3600;
        CPublicClientController::WriteOperateLog(row.logType, "L-9", "elem-3", "Lane 3", "AB123 AB128");
        const std::int64_t after = QDateTime::currentDateTimeUtc().toSecsSinceEpoch() + 3600;
        const auto saved = SavedSinceMark();
        ASSERT_EQ(1u, saved.size());
        EXPECT_EQ(row.mainType, saved[0].mainType);
        EXPECT_EQ(row.elementType, saved[0].elementType);
        EXPECT_EQ(row.logType, saved[0].minorType);
        EXPECT_EQ("L-9", saved[0].id);
        EXPECT_EQ("elem-3", saved[0].elementId);
        EXPECT_EQ("Lane 3", saved[0].elementName);
        EXPECT_EQ("AB123 AB128", saved[0].text);
        // User id and address are not arguments of the write, so they come from the logged-in
        // session.
        EXPECT_EQ(1, saved[0].userId);
        EXPECT_EQ("127.0.0.1", saved[0].address);
        EXPECT_GE(saved[0].triggerTime, before);
        EXPECT_LE(saved[0].triggerTime, after);
    }
}

TEST_F(LocalLogControllerTest, NothingIsWrittenWithoutAUserOrACurrentServer)
{
    CFakeLogManager logs;
    lwtest::FakeUserManager users;
    CLocalLogController controller;
    // Before SetInterfaces there is nowhere to write, so this call must simply be dropped.
    controller.WriteOperateLog(19, "", "", "", "");
    controller.SetInterfaces(&logs, &users);

    // Nobody logged in.
    controller.WriteOperateLog(19, "", "", "", "");
    // With no one logged in, both the operation log and the live-view record are dropped.
    controller.WriteLiveViewLog(200, Camera(5));
    EXPECT_TRUE(logs.saved.empty());
    EXPECT_TRUE(logs.generic.empty());

    // Logging the fake user in is enough for the next write to reach the fake manager.
    users.loggedIn = true;
    controller.WriteOperateLog(19, "", "", "", "");
    EXPECT_EQ(1u, logs.saved.size());

    // No current central server.
    s_site->DropServer();
    controller.WriteOperateLog(19, "", "", "", "");
    EXPECT_EQ(1u, logs.saved.size());
    ASSERT_TRUE(s_site->LogIn());
}

TEST_F(LocalLogControllerTest, GenericRecordsCarryTheCameraAndTheUser)
{
    CFakeLogManager logs;
    lwtest::FakeUserManager users;
    users.loggedIn = true;
    CLocalLogController controller;
    controller.SetInterfaces(&logs, &users);
    // The record time comes from the local clock, so only a lower bound can be checked.
    const std::int64_t before = std::time(nullptr);

    controller.WriteLiveViewLog(200, Camera(5));
    // Live view with camera id -1 still records that id and the camera's texts. Playback with id
    // -1 leaves out every camera text.
    controller.WriteLiveViewLog(201, Camera(-1));
    controller.WritePlaybackLog(803, Camera(-1));
    ASSERT_EQ(3u, logs.generic.size());

    // Device name goes to text1, area to text2, camera name to text4, device category to category
    // and camera id to resourceId. User id and name come from the fake user manager.
    const tessel::OperationLogStruct& live = logs.generic[0];
    EXPECT_EQ(200, live.logType);
    EXPECT_EQ("Encoder 1", live.text1);
    EXPECT_EQ(10001, live.category);
    EXPECT_EQ("North gate", live.text2);
    EXPECT_EQ("Exit camera", live.text4);
    EXPECT_EQ(0, live.resourceKind);
    EXPECT_EQ(5, live.resourceId);
    EXPECT_EQ(7, live.userId);
    EXPECT_EQ("operator", live.userName);
    EXPECT_EQ(-1, live.recordId);
    EXPECT_GE(live.time, before);
    EXPECT_EQ(-1, logs.generic[1].resourceId) << "live view records whatever the id";
    EXPECT_EQ("Exit camera", logs.generic[1].text4);

    // Playback without a camera: category 10001 and nothing of the camera.
    const tessel::OperationLogStruct& playback = logs.generic[2];
    EXPECT_EQ(803, playback.logType);
    EXPECT_EQ(10001, playback.category);
    EXPECT_EQ(0, playback.resourceKind);
    EXPECT_EQ(-1, playback.resourceId);
    EXPECT_TRUE(playback.text1.empty());
    EXPECT_TRUE(playback.text4.empty());

}

// One record per snapshot and per recording start and end, with the camera,
// the file and, for a recording, the time it was given.
TEST_F(LocalLogControllerTest, SnapshotsAndRecordingsWriteOneRecordEach)
{
    CFakeLogManager logs;
    lwtest::FakeUserManager users;
    users.loggedIn = true;
    CLocalLogController controller;
    controller.SetInterfaces(&logs, &users);
    // Installed before the writes so that any assert they raise is caught; the list must stay
    // empty.
    CAsserts asserts;
    const std::int64_t before = std::time(nullptr);

    controller.WriteSnapshotLog(206, Camera(5), "/pictures/a.jpg");
    controller.WriteSnapshotLog(806, Camera(5), "/pictures/b.jpg");
    // The second argument becomes the record's time. Snapshot calls take no such argument, so
    // their time is read from the local clock.
    controller.WriteVideoLog(207, 1767614400, Camera(5), "/videos/c.mp4", "/pictures/c.jpg", 1767614400, 1767614460);
    controller.WriteVideoLog(808, 1767614460, Camera(5), "/videos/d.mp4", "", 1767614400, 1767614460);
    EXPECT_TRUE(asserts.Texts().empty());
    ASSERT_EQ(4u, logs.generic.size());
    const struct {
        int type;
        const char* file;
        std::int64_t time; // 0: the local clock at the call
    } rows[] = {
        {206, "/pictures/a.jpg", 0},
        {806, "/pictures/b.jpg", 0},
        {207, "/videos/c.mp4", 1767614400},
        {808, "/videos/d.mp4", 1767614460},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].type);
        const tessel::OperationLogStruct& log = logs.generic[i];
        EXPECT_EQ(rows[i].type, log.logType);
        EXPECT_EQ(rows[i].file, log.text3);
        EXPECT_EQ("Encoder 1", log.text1);
        EXPECT_EQ("North gate", log.text2);
        EXPECT_EQ("Exit camera", log.text4);
        EXPECT_EQ(0, log.resourceKind);
        EXPECT_EQ(5, log.resourceId);
        EXPECT_EQ(7, log.userId);
        // A zero time marks the rows that are checked against the clock instead.
        if (rows[i].time)
            EXPECT_EQ(rows[i].time, log.time);
        else
            EXPECT_GE(log.time, before);
    }

    // Nothing without a logged-in user.
    users.loggedIn = false;
    // With the user logged out, neither snapshots nor videos write anything, and the count stays
    // at 4.
    controller.WriteSnapshotLog(206, Camera(5), "/pictures/e.jpg");
    controller.WriteVideoLog(208, 0, Camera(5), "/videos/e.mp4", "", 0, 0);
    EXPECT_EQ(4u, logs.generic.size());
}

TEST_F(LocalLogControllerTest, TheLogAdapterDropsGenericRecords)
{
    // AddLog runs before the hook is installed, so only the brief and reserved calls appear in the
    // list. Each of them fails and raises an assert reported as "0".
    ParkingLot::CLogManagerDelegate adapter;
    tessel::OperationLogStruct log;
    EXPECT_TRUE(adapter.AddLog(&log));
    CAsserts asserts;
    tessel::OperationLogBriefStruct brief;
    EXPECT_FALSE(adapter.AddBriefLog(&brief));
    EXPECT_FALSE(adapter.LogManagerReserved3());
    EXPECT_EQ((std::vector<std::string>{"0", "0"}), asserts.Texts());
}

} // namespace
