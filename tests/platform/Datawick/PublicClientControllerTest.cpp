// The UI data library's client controller as screens reach it: there only
// while it lives, and relaying alarm highlights to its listeners.
#include <Datawick/ClientAlarmEventPool.h>
#include <Datawick/LogicModels.h>
#include <TestSupport/EventLoops.h>

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// The controller is a process-wide singleton: it is absent before CreateInstance and returned by
// Instance while it lives. A second CreateInstance with another parent hands back the same object,
// until DeleteInstance clears it.
TEST(DatawickPublicClientController, RelaysHighlightsWhileItLives)
{
    EXPECT_EQ(Datawick::CPublicClientController::Instance(), nullptr);
    QObject parent;
    Datawick::CPublicClientController* controller = Datawick::CPublicClientController::CreateInstance(&parent);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Datawick::CPublicClientController::Instance(), controller);
    QObject other;
    EXPECT_EQ(Datawick::CPublicClientController::CreateInstance(&other), controller) << "one per process";

    QStringList received;
    // Both highlight signals carry a QStringList by reference, and the lambdas live on the same
    // thread, so Qt calls them directly and the list can be read straight after emit, with no
    // event loop.
    QObject::connect(controller, &Datawick::CPublicClientController::SignalNotifyParkingLotAlarm,
                     [&](QStringList& list) { received = list; });
    QStringList notice{QStringLiteral("PR1"), QStringLiteral("Blocked"), QStringLiteral("#FF0000")};
    emit controller->SignalNotifyParkingLotAlarm(notice);
    EXPECT_EQ(received, notice);
    QStringList plates;
    QObject::connect(controller, &Datawick::CPublicClientController::SignalNotifyLPRAlarm,
                     [&](QStringList& list) { plates = list; });
    QStringList plate{QStringLiteral("LPR-3-1"), QStringLiteral("Wanted"), QStringLiteral("#00FF00")};
    emit controller->SignalNotifyLPRAlarm(plate);
    EXPECT_EQ(plates, plate);

    Datawick::CPublicClientController::DeleteInstance();
    EXPECT_EQ(Datawick::CPublicClientController::Instance(), nullptr);
}

// The host's alarm listening: its changes become the controller's signals,
// and an alarm event announced on any thread is emitted on the GUI thread
// while the host listens.
TEST(DatawickPublicClientController, RelaysTheHostsAlarmListening)
{
    using Client = Datawick::CPublicClientController;
    using Event = std::tuple<unsigned, unsigned, int, bool, bool, std::string>;
    // Announcing listening before any controller exists is remembered, so IsAlarmListening is
    // already true once the controller is created.
    Client::AnnounceListenStarted(); // before the controller: kept
    QObject parent;
    Client* controller = Client::CreateInstance(&parent);
    EXPECT_TRUE(Client::IsAlarmListening());
    int started = 0;
    int stopped = 0;
    QObject::connect(controller, &Client::SignalListenStarted, [&] { ++started; });
    QObject::connect(controller, &Client::SignalListenStopped, [&] { ++stopped; });
    std::vector<Event> events;
    bool onGuiThread = true;
    QObject::connect(controller, &Client::SignalClientAlarmEvent, [&](QObject* object) {
        onGuiThread = onGuiThread && QThread::currentThread() == controller->thread();
        const auto* e = qobject_cast<Datawick::CClientAlarmEventPool*>(object);
        if (e)
            events.emplace_back(e->GetCameraID(), e->GetLinkCameraID(), e->GetAlarmType(), e->IsAlarmPulse(),
                                e->IsAlarmStart(), e->GetAlarmName().toStdString());
    });
    // A second start while already listening is no change, so SignalListenStarted is not emitted.
    Client::AnnounceListenStarted();
    EXPECT_EQ(started, 0) << "no change";

    Datawick::CClientAlarmEventPool::Param param;
    param.cameraId = 4;
    param.linkCameraId = 5;
    param.alarmType = static_cast<tessel::Alarm::AlarmType>(20000);
    param.pulse = true;
    param.start = false;
    param.name = QStringLiteral("Door");
    // The event is announced from a short-lived worker thread that is joined at once. The handler
    // runs later on the controller's thread, so the test spins the event loop until the event
    // arrives, and the handler itself records whether it ran on that thread.
    std::thread([&] { Client::AnnounceClientAlarmEvent(param); }).join();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<Event>{Event{4, 5, 20000, true, false, "Door"}}));
    EXPECT_TRUE(onGuiThread);

    // Listening ended before the event got there: dropped.
    Client::AnnounceClientAlarmEvent(param);
    // The event announced just above is queued, but listening stops before the loop runs.
    // Processing events afterwards shows it is dropped, and the repeated stop emits
    // SignalListenStopped only once.
    Client::AnnounceListenStopped();
    Client::AnnounceListenStopped();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(Client::IsAlarmListening());
    lwtest::ProcessQtEvents();
    EXPECT_EQ(events.size(), 1u);
    Client::DeleteInstance();
}

} // namespace
