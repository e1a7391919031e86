// The process's alarm listener on the client controller's alarm and
// listening announcements: what it stores, what it tells the panes, and what
// survives listening being stopped and started again.
#include <CorvelPlayWindow/controller/AlarmListener/StreamPlayWindowAlarmListener.h>

#include <Datawick/ClientAlarmEventPool.h>
#include <Datawick/LogicModels.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/tessel/SiteTessel.h>
#include <tessel/ICamera.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using CorvelPlayWindow::CStreamPlayWindowAlarmListener;
using Pool = Datawick::CClientAlarmEventPool;

// All bits set. It is passed as the camera or the linked camera to mean "none".
constexpr unsigned kNone = static_cast<unsigned>(-1);

class AlarmListenerTest : public ::testing::Test {
protected:
    // Creates the client controller and subscribes the process-wide listener to it. It clears
    // alarms an earlier test may have left, then starts listening, because pushes are only taken
    // while listening.
    void SetUp() override
    {
        client = Datawick::CPublicClientController::CreateInstance(nullptr);
        Listener().FollowClientController();
        EndKeptAlarms();
        Q_EMIT client->SignalListenStarted();
    }
    void TearDown() override
    {
        // The listener is the process's: a later pane must not show these.
        EndKeptAlarms();
        Datawick::CPublicClientController::DeleteInstance();
    }
    // Stops listening and ends the alarms of the types that survive a stop.
    void EndKeptAlarms()
    {
        // A stop and a start drop the alarms that do not survive a stop. The survivors are then
        // ended one by one while listening, and a final stop leaves the listener idle.
        Q_EMIT client->SignalListenStopped();
        Q_EMIT client->SignalListenStarted();
        // Each end goes to camera 1, the camera the tests raise their surviving types (10024
        // upward) on.
        for (int type = 10024; type <= 10031; ++type)
            Push(1, type, false);
        Q_EMIT client->SignalListenStopped();
    }
    static CStreamPlayWindowAlarmListener& Listener() { return CStreamPlayWindowAlarmListener::Instance(); }
    // Emits the event synchronously: it lives on this stack only during the emit, and the tests
    // read spies and stored alarms right after the call. A default linked of kNone means no linked
    // camera.
    void Push(unsigned camera, int type, bool start, const QString& name = QString(), bool pulse = false,
              unsigned linked = kNone)
    {
        Pool::Param param;
        param.cameraId = camera;
        param.alarmType = static_cast<tessel::Alarm::AlarmType>(type);
        param.start = start;
        param.name = name;
        param.pulse = pulse;
        param.linkCameraId = linked;
        Pool event(param);
        Q_EMIT client->SignalClientAlarmEvent(&event);
    }
    // Looks up the site camera by id and flattens the listener's stored alarms to (type, name)
    // pairs, keeping the listener's order.
    std::vector<std::pair<int, QString>> AlarmsOf(int cameraId)
    {
        QList<CStreamPlayWindowAlarmListener::AlarmInfo> alarms;
        Listener().GetCameraAlarms(site.Camera(cameraId), alarms);
        std::vector<std::pair<int, QString>> out;
        for (const auto& alarm : alarms)
            out.emplace_back(alarm.alarmType, alarm.alarmName);
        return out;
    }

    Datawick::CPublicClientController* client = nullptr;
    // Four cameras and nothing else. The generator's ids are replaced with 1 to 4 so that ids in
    // the tables match.
    static sitesim::SiteDescription SmallSite()
    {
        sitesim::SiteSize size;
        size.cameras = 4;
        size.records = 0;
        size.logs = 0;
        sitesim::SiteDescription site = sitesim::GenerateSite(size);
        // Ids 1 to 4, as the alarms below name them.
        for (std::size_t i = 0; i < site.cameras.size(); ++i)
            site.cameras[i].id = static_cast<int>(i) + 1;
        return site;
    }
    sitesim::CSiteTessel site{SmallSite()};
};

TEST_F(AlarmListenerTest, StoresAndReportsByTheRightCamera)
{
    // key is the camera id the update signal is expected to name. It differs from camera when an
    // alarm input is carried over to its linked camera.
    struct Case {
        const char* name;
        unsigned camera;
        int type;
        bool start;
        bool pulse;
        unsigned linked;
        bool reported;
        unsigned key;
    };
    // Rows in order: video loss on camera 1 is reported and stored. Alarm input 20000 from camera
    // 9 is reported and stored under linked camera 2, but dropped without a link. A pulse, the
    // unlistened type 9100 and a camera of kNone are neither reported nor stored. An end with
    // nothing stored is still reported, with start false, for camera 3.
    const Case cases[] = {
        {"video loss", 1, 10000, true, false, kNone, true, 1},
        {"alarm input on its linked camera", 9, 20000, true, false, 2, true, 2},
        {"alarm input without linked camera", 9, 20000, true, false, kNone, false, 0},
        {"pulse", 1, 10001, true, true, kNone, false, 0},
        {"type not listened", 1, 9100, true, false, kNone, false, 0},
        {"no camera", kNone, 10000, true, false, kNone, false, 0},
        {"end without entry", 3, 10002, false, false, kNone, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh spy per row, so each count covers one push only.
        QSignalSpy spy(&Listener(), &CStreamPlayWindowAlarmListener::SignalUpdateAlarmState);
        Push(c.camera, c.type, c.start, QStringLiteral("A"), c.pulse, c.linked);
        ASSERT_EQ(spy.count(), c.reported ? 1 : 0);
        if (c.reported) {
            // Argument 0 of the update is the camera key and argument 2 is the start flag.
            EXPECT_EQ(spy.at(0).at(0).toUInt(), c.key);
            EXPECT_EQ(spy.at(0).at(2).toBool(), c.start);
        }
    }
    // Across the rows, camera 1 keeps only the video loss, camera 2 the carried-over input, and
    // camera 3 nothing.
    EXPECT_EQ(AlarmsOf(1), (std::vector<std::pair<int, QString>>{{10000, QStringLiteral("A")}}));
    EXPECT_EQ(AlarmsOf(2), (std::vector<std::pair<int, QString>>{{20000, QStringLiteral("A")}}));
    EXPECT_TRUE(AlarmsOf(3).empty());
}

TEST_F(AlarmListenerTest, KeepsOneAlarmPerTypeInTypeOrderAndSomeSurviveAStop)
{
    Push(1, 10024, true, QStringLiteral("kept"));
    Push(1, 10000, true, QStringLiteral("first"));
    Push(1, 10000, true, QStringLiteral("later"));
    Push(1, 10002, true, QStringLiteral("loss"));
    // A second 10000 replaces the first ("later" stays). The order is neither arrival nor numeric:
    // 10002 comes before 10000, which comes before 10024.
    EXPECT_EQ(AlarmsOf(1), (std::vector<std::pair<int, QString>>{{10002, QStringLiteral("loss")},
                                                                   {10000, QStringLiteral("later")},
                                                                   {10024, QStringLiteral("kept")}}));
    // Ending 10002 removes its entry and leaves 10000 and 10024.
    Push(1, 10002, false);
    EXPECT_EQ(AlarmsOf(1).size(), 2u);

    // Not listening: nothing asked, nothing taken.
    Q_EMIT client->SignalListenStopped();
    // While stopped, no stored alarm is returned, not even one that survives the stop.
    EXPECT_TRUE(AlarmsOf(1).empty());
    QSignalSpy spy(&Listener(), &CStreamPlayWindowAlarmListener::SignalUpdateAlarmState);
    // An alarm pushed while stopped is not reported, and, as the check after the restart shows, it
    // is not stored either.
    Push(1, 10001, true);
    EXPECT_EQ(spy.count(), 0);
    Q_EMIT client->SignalListenStarted();
    // After the restart only 10024 comes back; 10000 was dropped by the stop.
    EXPECT_EQ(AlarmsOf(1), (std::vector<std::pair<int, QString>>{{10024, QStringLiteral("kept")}}));
    EXPECT_TRUE(Listener().IsIgnoredAlarmType(9100));
    EXPECT_TRUE(Listener().IsListenedAlarm({static_cast<tessel::Alarm::AlarmType>(90000), QString()}));
    QList<CStreamPlayWindowAlarmListener::AlarmInfo> none;
    // A null camera yields an empty list instead of a lookup.
    Listener().GetCameraAlarms(nullptr, none);
    EXPECT_TRUE(none.empty());
}

} // namespace
