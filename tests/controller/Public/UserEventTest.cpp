// Custom events: one event type per payload, posted from any thread to the
// client-wide controller and caught by filters on it; the payload lives and
// dies with its event.

#include "controller/Public/AlarmDataStruct.h"
#include "controller/Public/ParkAlarmEventStruct.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/ShowHelpDocEvent.h"
#include "controller/Public/ShowParkingLotAlarmEvent.h"
#include "controller/Public/UpdateAfterSwitchUserEvent.h"
#include "controller/Public/UserEvent.h"

#include <TestSupport/EventLoops.h>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace ParkingLot;

// A payload that counts its destructions.
struct CountedPayload {
    // Shared by every instance on every thread, so each test sets it to zero before it counts.
    static std::atomic<int> destroyed;
    int value = 0;
    CountedPayload() = default;
    explicit CountedPayload(int v) : value(v) {}
    CountedPayload(const CountedPayload&) = default;
    // Each destruction adds one, whether of the heap payload or of a copy, so the count also
    // reveals copies.
    ~CountedPayload() { ++destroyed; }
};
std::atomic<int> CountedPayload::destroyed{0};

// Used by no other test, so the first EventType call for this type happens inside the threaded
// test.
struct RacedPayload {};

// Catches the events of one type, as the widgets do.
template <class T>
class Catcher : public QObject {
public:
    // Only the CUserEvent<T> number is stopped here by returning true. Every other event goes on
    // to the base filter. For a caught event it records the thread the filter ran on and the
    // payload's value.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != CUserEvent<T>::EventType())
            return QObject::eventFilter(watched, event);
        ++caught;
        thread = QThread::currentThread();
        // The cast is checked, so an event carrying this number but of another class is still
        // counted while lastValue stays as it was.
        if (auto* userEvent = dynamic_cast<CUserEvent<T>*>(event))
            lastValue = userEvent->GetData().value;
        return true;
    }
    // Atomic because the test's polling loop reads it while the filter updates it.
    std::atomic<int> caught{0};
    QThread* thread = nullptr;
    int lastValue = -1;
};

// Sees what passes the catchers.
class Witness : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Any number at or above QEvent::User counts, so a custom event of any payload type that
        // gets past the catcher is seen.
        if (event->type() >= QEvent::User)
            ++seen;
        return QObject::eventFilter(watched, event);
    }
    int seen = 0;
};

// EventType must give at least QEvent::User, a different number for each payload type and the same
// number on every call, and an event built for a payload reports that number as its Qt type.
TEST(UserEvent, EachPayloadTypeHasItsOwnStableNumber)
{
    const int a = CUserEvent<CShowParkingLotAlarmEvent>::EventType();
    const int b = CUserEvent<AlarmDataStruct>::EventType();
    const int c = CUserEvent<ParkAlarmEventStruct>::EventType();
    EXPECT_GE(a, QEvent::User);
    EXPECT_GE(b, QEvent::User);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(CUserEvent<AlarmDataStruct>::EventType(), b);
    EXPECT_NE(CUserEvent<CShowHelpDocEvent>::EventType(), CUserEvent<CUpdateAfterSwitchUserEvent>::EventType());
    CUserEvent<AlarmDataStruct> event(new AlarmDataStruct{3});
    EXPECT_EQ(event.type(), b);
}

// Eight threads ask for RacedPayload's number at once, each writing only its own slot. All answers
// must match the first, and a later call must return that same number.
TEST(UserEvent, TwoFirstCallsOnTwoThreadsAgree)
{
    std::vector<int> seen(8, 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = CUserEvent<RacedPayload>::EventType(); });
    for (std::thread& t : threads)
        t.join();
    for (int type : seen)
        EXPECT_EQ(type, seen[0]);
    EXPECT_EQ(CUserEvent<RacedPayload>::EventType(), seen[0]);
}

// GetData gives back the payload's fields. With a null payload it throws the payload type's typeid
// name as a const char*.
TEST(UserEvent, GetDataCopiesThePayloadAndThrowsWithoutOne)
{
    CUserEvent<AlarmDataStruct> counted(new AlarmDataStruct{12});
    EXPECT_EQ(counted.GetData().alarmNum, 12);

    CUserEvent<ParkAlarmEventStruct> alarm(new ParkAlarmEventStruct{ParkAlarmEventStruct::AlarmEndedAbnormally, {}});
    // The enumerator AlarmEndedAbnormally is checked by its number, 2.
    EXPECT_EQ(alarm.GetData().kind, 2);

    CUserEvent<AlarmDataStruct> empty(nullptr);
    try {
        empty.GetData();
        FAIL() << "no throw";
    } catch (const char* name) {
        EXPECT_STREQ(name, typeid(AlarmDataStruct).name());
    }
}

// Leaving the scope deletes the event, and with it the one heap payload, so the count goes from 0
// to exactly 1.
TEST(UserEvent, PayloadDiesWithTheEvent)
{
    CountedPayload::destroyed = 0;
    { CUserEvent<CountedPayload> event(new CountedPayload(1)); }
    EXPECT_EQ(CountedPayload::destroyed, 1);
}

// An event posted from a plain std::thread is only queued. The catcher sees it only when this
// thread processes events inside WaitUntil.
TEST(UserEvent, PostedFromAWorkerReachesTheFilterOnTheGuiThread)
{
    CPublicClientController* controller = CPublicClientController::CreateInstance(nullptr);
    Witness witness;
    Catcher<CountedPayload> catcher;
    // Filters run in the reverse order of installation: the catcher first.
    controller->installEventFilter(&witness);
    controller->installEventFilter(&catcher);

    CountedPayload::destroyed = 0;
    // The event and its payload are handed to PostEvent. The worker keeps no pointer to them.
    std::thread worker([] { CPublicClientController::PostEvent(new CUserEvent<CountedPayload>(new CountedPayload(7))); });
    worker.join();
    EXPECT_EQ(catcher.caught, 0) << "delivered before the GUI thread ran its events";

    ASSERT_TRUE(lwtest::WaitUntil([&] { return catcher.caught == 1; }));
    EXPECT_EQ(catcher.thread, QCoreApplication::instance()->thread());
    EXPECT_EQ(catcher.lastValue, 7);
    // The catcher was installed last, so it runs first, and its true return keeps the event from
    // the witness.
    EXPECT_EQ(witness.seen, 0) << "a caught event goes no further";
    // Qt deleted the event after delivery, and the payload with it (the
    // copy GetData made is destroyed too).
    EXPECT_EQ(CountedPayload::destroyed, 2);

    // Deleting the controller lets the next test assert that no instance exists.
    CPublicClientController::DeleteInstance();
}

// With no controller, PostEvent deletes the event at once. A null event is accepted. Events still
// queued are freed when the controller is deleted.
TEST(UserEvent, WithoutAControllerNothingIsDeliveredAndThePayloadIsFreed)
{
    ASSERT_EQ(CPublicClientController::Instance(), nullptr);
    CountedPayload::destroyed = 0;
    CPublicClientController::PostEvent(new CUserEvent<CountedPayload>(new CountedPayload(1)));
    // The count is 1 right after the call, with no event loop run, so the drop is immediate.
    EXPECT_EQ(CountedPayload::destroyed, 1);
    CPublicClientController::PostEvent(nullptr);

    // Events still queued when the controller goes are freed with it.
    Catcher<CountedPayload> catcher;
    CPublicClientController::CreateInstance(nullptr)->installEventFilter(&catcher);
    CPublicClientController::PostEvent(new CUserEvent<CountedPayload>(new CountedPayload(2)));
    CPublicClientController::DeleteInstance();
    // The count reaches 2 before any events are processed, so the deletion freed the queued event.
    EXPECT_EQ(CountedPayload::destroyed, 2);
    // Running the loop afterwards delivers nothing, because the event went away with its receiver.
    lwtest::ProcessQtEvents(20);
    EXPECT_EQ(catcher.caught, 0);

    // After the controller is gone, posting drops the event again.
    CPublicClientController::PostEvent(new CUserEvent<CountedPayload>(new CountedPayload(3)));
    EXPECT_EQ(CountedPayload::destroyed, 3);
    // Kept on the stack with a null payload. SendEvent reports false when there is no controller.
    CUserEvent<CShowHelpDocEvent> help(nullptr);
    EXPECT_FALSE(CPublicClientController::SendEvent(&help));
}

} // namespace
