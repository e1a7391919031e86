// The network library's event-server half against the simulated event
// server: registration, unregistering under a running callback, reopening,
// and the plate module: subscriptions, plates only where subscribed and on
// the module's own connection, bounded frames.
#include "LogCapture.h"

#include <Linkmoor/AlarmCommListener.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Linkmoor/LPRCommListener.h>
#include <Linkmoor/PESCommListener.h>
#include <LinkmoorWire/eventserver.pb.h>
#include <sitesim/es/EventServer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using linkmoor::EventServerCommWrapper;
using linkmoor::kModuleAlarm;
using linkmoor::kModuleLPR;

// The CMS id under which every module and listener is opened, and the user id that the simulated
// server accepts together with the session "live".
constexpr unsigned kCms = 3;
constexpr unsigned kUser = 9;

// The wrapper is a process-wide singleton, so every test shares one instance; SetUp's Init and
// TearDown's Uninit bracket its use in each test.
EventServerCommWrapper& Wrapper()
{
    return Plinth::CSingleton<EventServerCommWrapper>::Instance();
}

// Counts alarms; holds the library's thread inside OnAlarm while told to.
class CHoldingListener : public linkmoor::AlarmCommListener {
public:
    // Runs on the library's delivery thread: it counts the alarm, marks itself inside and wakes
    // any waiter, then blocks while m_hold is set, so a test can keep a callback running for as
    // long as it needs.
    void OnAlarm(const linkmoor::EsNonManualAlarmMsg&) override
    {
        std::unique_lock<std::mutex> guard(m_lock);
        ++m_alarms;
        m_inside = true;
        m_changed.notify_all();
        m_changed.wait(guard, [this] { return !m_hold; });
        m_inside = false;
    }
    // Notifies as well as sets, so an OnAlarm blocked in its wait rechecks m_hold and returns once
    // the hold is cleared.
    void Hold(bool hold)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_hold = hold;
        m_changed.notify_all();
    }
    // True once an OnAlarm call has entered, false after ten seconds without one; m_inside goes
    // back to false only when the callback leaves.
    bool WaitInside()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [this] { return m_inside; });
    }
    bool WaitAlarms(int count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_alarms >= count; });
    }
    int Alarms()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_alarms;
    }
    bool Inside()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_inside;
    }

private:
    // All three fields are read and written under m_lock, and m_changed is notified on every
    // change, so the Wait methods wake and recheck their predicates.
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_hold = false;
    bool m_inside = false;
    int m_alarms = 0;
};

// Keeps the plates and pictures it hears.
class CPlateListener : public linkmoor::LPRCommListener {
public:
    // Both callbacks append under the lock and notify, so WaitPlates and WaitPictures can block on
    // counts from the test thread; Plates and Pictures hand back copies taken under the lock.
    void OnLPRData(const linkmoor::EsLPRDataMsg& data) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_plates.push_back(data);
        m_changed.notify_all();
    }
    void OnLPRImage(const linkmoor::EsLPRImageMsg& image) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_pictures.push_back(image);
        m_changed.notify_all();
    }
    bool WaitPlates(std::size_t count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_plates.size() >= count; });
    }
    bool WaitPictures(std::size_t count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_pictures.size() >= count; });
    }
    std::vector<linkmoor::EsLPRDataMsg> Plates()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_plates;
    }
    std::vector<linkmoor::EsLPRImageMsg> Pictures()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_pictures;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<linkmoor::EsLPRDataMsg> m_plates;
    std::vector<linkmoor::EsLPRImageMsg> m_pictures;
};

// Builds a plate push with fixed vehicle fields, so a test can check that each field arrives
// unchanged in the listener's message.
linkmoor::wire::LprPlatePush Plate(int cameraId, const std::string& plateNo, const std::string& recordId)
{
    linkmoor::wire::LprPlatePush plate;
    plate.set_camera_id(cameraId);
    plate.set_vehicle_type(1);
    plate.set_vehicle_color(2);
    plate.set_vehicle_logo(3);
    plate.set_plate_color(1);
    plate.set_capture_time(1700000000);
    plate.set_plate_no(plateNo);
    plate.set_record_id(recordId);
    return plate;
}

// Each test gets a fresh simulated server and two listeners; TearDown unregisters both listeners
// before they are destroyed.
class EventServerCommWrapperTest : public ::testing::Test {
protected:
    // The simulated server is started first, so Init runs with a server to reach; Init must
    // succeed and leave error at 0.
    void SetUp() override
    {
        ASSERT_TRUE(m_es.Start());
        int error = -1;
        ASSERT_TRUE(Wrapper().Init(error));
        EXPECT_EQ(0, error);
    }
    // Releasing the hold first lets any callback still blocked in OnAlarm return, so the
    // unregistrations below are not held up. Both listeners are unregistered before Uninit whether
    // or not the test registered them.
    void TearDown() override
    {
        m_listener.Hold(false);
        Wrapper().UnRegisterCommListener(kCms, kModuleAlarm, &m_listener);
        Wrapper().UnRegisterCommListener(kCms, kModuleLPR, &m_plates);
        Wrapper().Uninit();
    }

    // Opens one module of the given type for kCms against the local simulated server; the server
    // built below accepts only the session "live".
    bool Open(const std::string& session = "live", linkmoor::ModuleType type = kModuleAlarm)
    {
        int error = -1;
        return Wrapper().InitCommModule(kCms, type, "127.0.0.1", m_es.Port(), kUser, session, error);
    }

    // The server's session check accepts exactly kUser with "live"; any other user or session
    // makes it refuse the open.
    sitesim::CEventServer m_es{[](unsigned userId, const std::string& session) {
        return userId == kUser && session == "live";
    }};
    CHoldingListener m_listener;
    CPlateListener m_plates;
};

TEST_F(EventServerCommWrapperTest, RegistrationRefusesWhatCouldNeverBeCalled)
{
    linkmoor::PESCommListener other;
    // Registration refuses a null listener and a listener of another module's kind. A second
    // registration of the same listener still succeeds, and after one unregistration a second one
    // fails, so the listener was stored once.
    EXPECT_FALSE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, nullptr));
    EXPECT_FALSE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &other)); // another module's kind
    EXPECT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &m_listener));
    EXPECT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &m_listener)); // kept once
    EXPECT_TRUE(Wrapper().UnRegisterCommListener(kCms, kModuleAlarm, &m_listener));
    EXPECT_FALSE(Wrapper().UnRegisterCommListener(kCms, kModuleAlarm, &m_listener));
    Wrapper().Uninit();
    // After Uninit the wrapper accepts no registration.
    EXPECT_FALSE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &m_listener)); // not initialised
}

TEST_F(EventServerCommWrapperTest, OpeningReportsTheServersAnswer)
{
    int error = -1;
    // Each refusal reports its own error: a stale session, a server that refuses opening, and an
    // empty address with port 0, which counts as a parameter error.
    EXPECT_FALSE(Wrapper().InitCommModule(kCms, kModuleAlarm, "127.0.0.1", m_es.Port(), kUser, "stale", error));
    EXPECT_EQ(linkmoor::kEsErrorSession, error);
    m_es.SetRefuseOpen(true);
    EXPECT_FALSE(Wrapper().InitCommModule(kCms, kModuleAlarm, "127.0.0.1", m_es.Port(), kUser, "live", error));
    EXPECT_EQ(linkmoor::kEsErrorRefused, error);
    EXPECT_FALSE(Wrapper().InitCommModule(kCms, kModuleAlarm, "", 0, kUser, "live", error));
    EXPECT_EQ(linkmoor::kEsErrorParameter, error);
    m_es.SetRefuseOpen(false);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Wrapper().IsCommModuleValid(kCms, kModuleAlarm));

    // Dropped, and known to be: reopened as it was opened, on a new connection.
    m_es.DropConnections();
    // The wrapper notices the drop by itself; this loop polls for up to ten seconds until the
    // module reads as invalid.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Wrapper().IsCommModuleValid(kCms, kModuleAlarm) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_FALSE(Wrapper().IsCommModuleValid(kCms, kModuleAlarm));
    // Reopening uses the address, user and session of the earlier open; a CMS with nothing opened,
    // such as kCms + 1 below, cannot be reopened.
    ASSERT_TRUE(Wrapper().ReInitCommModule(kCms));
    EXPECT_TRUE(Wrapper().IsCommModuleValid(kCms, kModuleAlarm));
    // The server forgets the dropped connection in its own time.
    while (m_es.Modules().size() != 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Only the new connection remains once the server has let go of the dropped one.
    EXPECT_EQ(1u, m_es.Modules().size());
    EXPECT_FALSE(Wrapper().ReInitCommModule(kCms + 1));
}

TEST_F(EventServerCommWrapperTest, UnregisteringWaitsForARunningCallback)
{
    ASSERT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &m_listener));
    ASSERT_TRUE(Open());
    m_listener.Hold(true);
    // PushAlarm returns how many modules the alarm went to: here the one alarm module opened
    // above.
    ASSERT_EQ(1, m_es.PushAlarm(kCms, linkmoor::wire::EsAlarmPush()));
    ASSERT_TRUE(m_listener.WaitInside());

    // Unregistering runs on another thread because it is expected to block while OnAlarm is held
    // on the library's thread; 200 ms later it still has not returned.
    auto unregistered = std::async(std::launch::async, [this] {
        return Wrapper().UnRegisterCommListener(kCms, kModuleAlarm, &m_listener);
    });
    EXPECT_EQ(std::future_status::timeout, unregistered.wait_for(std::chrono::milliseconds(200)));
    EXPECT_TRUE(m_listener.Inside());
    // Releasing the callback lets the unregistration finish, and by then the listener is no longer
    // inside.
    m_listener.Hold(false);
    ASSERT_EQ(std::future_status::ready, unregistered.wait_for(std::chrono::seconds(10)));
    EXPECT_TRUE(unregistered.get());
    EXPECT_FALSE(m_listener.Inside());

    // Not called again: a listener still registered hears the next alarm alone.
    CHoldingListener witness;
    // The unregistered listener's count stays at 1 while the newly registered one receives the
    // next alarm, so it is no longer called.
    ASSERT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &witness));
    EXPECT_EQ(1, m_es.PushAlarm(kCms, linkmoor::wire::EsAlarmPush()));
    EXPECT_TRUE(witness.WaitAlarms(1));
    EXPECT_EQ(1, m_listener.Alarms());
    Wrapper().UnRegisterCommListener(kCms, kModuleAlarm, &witness);
}

} // namespace

TEST_F(EventServerCommWrapperTest, PlatesComeForTheSubscribedCamerasOnly)
{
    // The plate module accepts only plate listeners; the holding alarm listener is refused for it.
    ASSERT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleLPR, &m_plates));
    EXPECT_FALSE(Wrapper().RegisterCommListener(kCms, kModuleLPR, &m_listener)) << "an alarm listener";
    // failed starts non-empty to show that SubscribeLPR replaces its contents: with no plate
    // module open, every key asked for comes back failed.
    std::vector<std::string> failed{"left over"};
    EXPECT_FALSE(Wrapper().SubscribeLPR(kCms, {"cam-1"}, true, failed)) << "no plate module yet";
    EXPECT_EQ(failed, std::vector<std::string>{"cam-1"});
    ASSERT_TRUE(Open("live", kModuleLPR));
    ASSERT_TRUE(Wrapper().IsCommModuleValid(kCms, kModuleLPR));
    EXPECT_FALSE(Wrapper().IsCommModuleValid(kCms, kModuleAlarm));
    ASSERT_EQ(1u, m_es.Modules().size());
    EXPECT_EQ(sitesim::CEventServer::kPlateModule, m_es.Modules()[0].moduleType);
    EXPECT_EQ(kUser, m_es.Modules()[0].userId);

    // An empty key list returns false with no failures and sends no request to the server, as the
    // count at the end confirms.
    EXPECT_FALSE(Wrapper().SubscribeLPR(kCms, {}, true, failed)) << "nothing to ask";
    EXPECT_TRUE(failed.empty());

    // Refused keys come back; the others are taken.
    m_es.SetRefusedKeys({"cam-9"});
    // With one key refused, the call returns false, failed holds only that key, and the server
    // still keeps the accepted one.
    EXPECT_FALSE(Wrapper().SubscribeLPR(kCms, {"cam-1", "cam-9"}, true, failed));
    EXPECT_EQ(failed, std::vector<std::string>{"cam-9"});
    EXPECT_EQ(m_es.Subscriptions(), std::set<std::string>{"cam-1"});
    EXPECT_TRUE(Wrapper().SubscribeLPR(kCms, {"cam-1"}, true, failed));
    EXPECT_TRUE(failed.empty());

    // PushPlate returns how many connections the plate went to: 0 for a key with no subscription,
    // 1 for the subscribed one.
    EXPECT_EQ(0, m_es.PushPlate("cam-2", Plate(12, "OTHER-2", "r-0")));
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate(11, "AB-123-C", "r-1")));
    ASSERT_EQ(1, m_es.PushPicture("cam-1", "r-1", "http://4/plates/r-1.jpg"));
    // The plate is pushed before the picture, so once the picture has arrived the test reads the
    // plate without a wait of its own.
    ASSERT_TRUE(m_plates.WaitPictures(1));
    ASSERT_EQ(1u, m_plates.Plates().size());
    const linkmoor::EsLPRDataMsg plate = m_plates.Plates()[0];
    EXPECT_EQ(11, plate.nCameraId);
    EXPECT_EQ(1, plate.nVehicleType);
    EXPECT_EQ(2, plate.nVehicleColor);
    EXPECT_EQ(3, plate.nVehicleLogo);
    EXPECT_EQ(1, plate.nPlateColor);
    EXPECT_EQ(1700000000, plate.tmCaptureTime);
    EXPECT_EQ("AB-123-C", plate.strPlateNo);
    EXPECT_EQ("r-1", plate.strRecordId);
    EXPECT_EQ("r-1", m_plates.Pictures()[0].strRecordId);
    EXPECT_EQ("http://4/plates/r-1.jpg", m_plates.Pictures()[0].strPictureUrl);

    // Unsubscribed: the camera's plates stop.
    EXPECT_TRUE(Wrapper().SubscribeLPR(kCms, {"cam-1"}, false, failed));
    // The server takes the unsubscription, so later plates for that camera go to no connection.
    EXPECT_TRUE(m_es.Subscriptions().empty());
    EXPECT_EQ(0, m_es.PushPlate("cam-1", Plate(11, "AB-124-C", "r-2")));

    // Unregistered: nothing reaches the listener, though the server sends.
    EXPECT_TRUE(Wrapper().SubscribeLPR(kCms, {"cam-1"}, true, failed));
    // Between unregistering m_plates and registering witness, the next plate reaches only witness,
    // and m_plates keeps its single earlier plate.
    ASSERT_TRUE(Wrapper().UnRegisterCommListener(kCms, kModuleLPR, &m_plates));
    CPlateListener witness;
    ASSERT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleLPR, &witness));
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate(11, "AB-125-C", "r-3")));
    EXPECT_TRUE(witness.WaitPlates(1));
    EXPECT_EQ(1u, m_plates.Plates().size());
    Wrapper().UnRegisterCommListener(kCms, kModuleLPR, &witness);

    // Four subscriptions went out; the empty list did not.
    const auto requests = m_es.Requests();
    // The four subscription requests are the call with a refused key, the repeat, the unsubscribe
    // and the resubscribe; the empty list and the call made before the module was open sent none.
    EXPECT_EQ(4, std::count_if(requests.begin(), requests.end(),
                               [](const sitesim::CEventServer::Request& r) { return r.kind == "lpr_subscribe"; }));
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ("lpr_subscribe", requests.back().kind);
    EXPECT_TRUE(requests.back().on);
    EXPECT_EQ(requests.back().keys, std::vector<std::string>{"cam-1"});
}

TEST_F(EventServerCommWrapperTest, PlatesAreTakenOnlyOnThePlateModulesOwnConnection)
{
    // Captures log output, so the test can check the messages about pushes on the wrong connection
    // and about the oversized frame.
    lwtest::CRootLogCapture log;
    ASSERT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleLPR, &m_plates));
    ASSERT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &m_listener));
    ASSERT_TRUE(Open("live", kModuleAlarm));
    ASSERT_TRUE(Open("live", kModuleLPR));
    std::vector<std::string> failed;
    ASSERT_TRUE(Wrapper().SubscribeLPR(kCms, {"cam-1"}, true, failed));

    // Each connection gets a frame of the other kind: a plate on the alarm connection and an alarm
    // on the plate connection. Both must be ignored with a log line, and neither listener may
    // count them.
    linkmoor::wire::EsFrame plate;
    *plate.mutable_lpr_plate() = Plate(11, "ON-ALARM-1", "r-a");
    ASSERT_EQ(1, m_es.PushOnModule(kCms, sitesim::CEventServer::kAlarmModule, plate));
    linkmoor::wire::EsFrame alarm;
    alarm.mutable_alarm()->set_alarm_id("on-plates");
    ASSERT_EQ(1, m_es.PushOnModule(kCms, sitesim::CEventServer::kPlateModule, alarm));
    // Bytes that are no frame of the conversation: passed over, the module stays.
    ASSERT_EQ(1, m_es.PushCorruptFrame(kCms, sitesim::CEventServer::kPlateModule));
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate(11, "AB-123-C", "r-1")));
    ASSERT_TRUE(m_plates.WaitPlates(1));
    // The genuine plate and alarm that arrive after the stray frames show both connections kept
    // working, and the counts of 1 show the stray frames were not delivered.
    ASSERT_EQ(1, m_es.PushAlarm(kCms, linkmoor::wire::EsAlarmPush()));
    ASSERT_TRUE(m_listener.WaitAlarms(1));
    EXPECT_EQ(1u, m_plates.Plates().size());
    EXPECT_EQ("AB-123-C", m_plates.Plates()[0].strPlateNo);
    EXPECT_EQ(1, m_listener.Alarms());
    EXPECT_TRUE(log.Contains("A push for another module came on module 1 of 3; ignored."));
    EXPECT_TRUE(log.Contains("A push for another module came on module 2 of 3; ignored."));
    EXPECT_TRUE(Wrapper().IsCommModuleValid(kCms, kModuleLPR));

    // A frame over the plate module's bound is refused: the module closes,
    // with a log line, and the alarm module goes on.
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate(11, std::string(EventServerCommWrapper::kMaxPlateFrameSize, 'X'), "r-2")));
    // The plate number alone is kMaxPlateFrameSize characters, which puts the frame over the
    // bound. The close happens on the library's thread, so the test polls the log for up to ten
    // seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!log.Contains("a frame over its size limit; refused.") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(log.Contains("a frame over its size limit; refused."));
    // Only the plate module closes; the alarm module on its own connection stays valid.
    EXPECT_FALSE(Wrapper().IsCommModuleValid(kCms, kModuleLPR));
    EXPECT_EQ(1u, m_plates.Plates().size());
    EXPECT_TRUE(Wrapper().IsCommModuleValid(kCms, kModuleAlarm));
}

TEST_F(EventServerCommWrapperTest, ThePlateModuleCanBeRefusedAloneAndAnswersMayComeLate)
{
    lwtest::CRootLogCapture log;
    // The server refuses only the plate module, so the refusal reports kEsErrorRefused and the
    // alarm open still succeeds.
    m_es.SetRefuseModule(sitesim::CEventServer::kPlateModule, true);
    int error = -1;
    EXPECT_FALSE(Wrapper().InitCommModule(kCms, kModuleLPR, "127.0.0.1", m_es.Port(), kUser, "live-secret", error));
    EXPECT_EQ(linkmoor::kEsErrorRefused, error);
    EXPECT_TRUE(Open("live", kModuleAlarm));
    m_es.SetRefuseModule(sitesim::CEventServer::kPlateModule, false);
    // From here on every answer is delayed by this amount; the plate open and the subscription
    // still succeed, so the wrapper waits at least that long for a reply.
    m_es.SetAnswerDelay(300);
    // A session other than "live" is refused, and this call also passes "live-secret" through the
    // wrapper, so the log check below has something to look for.
    EXPECT_FALSE(Open("live-secret", kModuleLPR)) << "not the session of the user";
    EXPECT_TRUE(Open("live", kModuleLPR));
    // Every captured message is checked for "live", which both session strings contain, so neither
    // session string may appear in any log line.
    std::vector<std::string> failed;
    EXPECT_TRUE(Wrapper().SubscribeLPR(kCms, {"cam-1"}, true, failed)) << "late, yet in time";
    // The log-in identifier is a credential.
    for (const std::string& message : log.Messages())
        EXPECT_EQ(message.find("live"), std::string::npos) << message;
}
