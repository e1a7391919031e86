// The alarm factory's production, run synchronously against a fake event
// registry; what it produces is read from the alarm centre.
#include "logical/Alarm/AlarmFactory.h"

#include "logical/Alarm/AlarmCenter.h"
#include "logical/AlarmWorkThread.h"
#include "logical/LogicalResource/ParkEventStruct.h"
#include "tests/logical/Alarm/AlarmTestSupport.h"
#include "tests/logical/Common/AssertRecorder.h"
#include "tests/logical/PhysicalResource/LogCapture.h"

#include <Linkmoor/AlarmMsg.h>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;
using lwtest::Dispatch;

// Each text is built from the key, e.g. key "E1" gives name "Event E1" and source id "src-E1", so
// an expectation shows which event filled a field.
ParkEventStruct Event(const std::string& key, int type, int kind)
{
    ParkEventStruct event;
    event.eventKey = key;
    event.eventName = "Event " + key;
    event.eventType = type;
    event.sourceKind = kind;
    event.level = 2;
    event.sourceId = "src-" + key;
    event.sourceName = "Source " + key;
    event.soundText = "sound " + key;
    event.noImagePopup = true;
    return event;
}

// nKind 0 fills the park-event-server part of the message. Status defaults to 1; tests pass 0 to
// send the message that ends the alarms of an event.
linkmoor::VUZIAlarmMsg PesAlarm(const std::string& guid, const std::string& eventId, std::int64_t time,
                                int status = 1)
{
    linkmoor::VUZIAlarmMsg msg;
    msg.nKind = 0;
    linkmoor::PESAlarmMsg& m = msg.struPESAlarm;
    m.strAlarmGuid = guid;
    m.strEventId = eventId;
    m.nAlarmStatus = status;
    m.strPlateNo = "AB-123";
    m.strVehicleText1 = "vt1";
    m.nVehicleCode1 = 11;
    m.strExtraText = "extra";
    m.nVehicleNumber = 4;
    m.nVehicleCode2 = 22;
    m.strVehicleText2 = "vt2";
    m.strVehicleText3 = "vt3";
    m.tmHappenTime = time;
    // The end time is set 60 s after the happen time, e.g. 1767614400 gives 1767614460, unless
    // adding 60 would overflow int64. In that case it stays equal to the happen time.
    m.tmEndTime = time < std::numeric_limits<std::int64_t>::max() - 60 ? time + 60 : time;
    m.bPlateFlag = true;
    m.strPlateText1 = "pt1";
    m.strPlateText2 = "pt2";
    m.nPlateNumber = 7;
    m.nVehicleCode3 = 33;
    m.strVehicleListId = "list-1";
    return msg;
}

// nKind 1 fills the event-server part. The number goes into nExtraNumber2, which the source-kind
// test shows appended to the alarm id for some kinds.
linkmoor::VUZIAlarmMsg EsAlarm(unsigned eventId, int number, int status = 1)
{
    linkmoor::VUZIAlarmMsg msg;
    msg.nKind = 1;
    linkmoor::EsNonManualAlarmMsg& m = msg.struEsAlarm;
    m.nEventId = eventId;
    m.nAlarmStatus = status;
    m.tmTriggerTime = 1767614400;
    m.tmEndTime = 1767614460;
    m.nExtraNumber1 = 5;
    m.nExtraNumber2 = number;
    m.nPlateNumber = 9;
    m.bPlateFlag = true;
    m.nPlateValue = 99;
    m.strAlarmId = "ES-A";
    // The explicit length of 12 keeps the bytes after the embedded zero byte; built from the
    // literal alone, the string would stop at that zero.
    m.strPictureData = std::string("\xff\xd8jpeg\0bytes", 12);
    m.strVehiclePlateNo = "CD-456";
    m.strVehicleListId = "list-9";
    m.strExtraText = "es-extra";
    return msg;
}

// The alarm centre is a process-wide singleton, so SetUp and TearDown reset it around every test
// rather than relying on a fresh one.
class AlarmFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake clock and a gate that always answers true are installed before Run, so that
        // flush and every later one use the test's time.
        CAlarmCenter& center = CAlarmCenter::Instance();
        center.SetClock(m_clock.Clock());
        center.SetDispatchGate([] { return true; });
        center.Run(); // whatever an earlier test left
        center.Clear();
        // ASSERT stops the test if registration fails, instead of letting it read an always-empty
        // recorder.
        ASSERT_TRUE(center.AddObserver(&m_recorder));
        // Event ids are looked up in m_events, and an id missing from the map answers false.
        // AnUnknownEventIsLoggedAndDropped depends on that false answer.
        CAlarmFactory::SetEventLookup([this](const std::string& id, ParkEventStruct& event) {
            const auto it = m_events.find(id);
            if (it == m_events.end())
                return false;
            event = it->second;
            return true;
        });
        // Event-server alarms look up their numeric event id as text, hence keys "7" to "10". The
        // third argument is the source kind that decides how each message is handled below.
        m_events["E1"] = Event("E1", 60105, 6);
        m_events["closing"] = Event("closing", 60104, 6);
        m_events["cam"] = Event("cam", 10000, 1);
        m_events["7"] = Event("7", 10000, 1);
        m_events["8"] = Event("8", 50101, 7);
        m_events["10"] = Event("10", 9100, 10);
        m_events["9"] = Event("9", 1, 9);
        m_events["3"] = Event("3", 1, 3);
    }
    // The observer and the lookup both point into this fixture, so both are detached before it is
    // destroyed.
    void TearDown() override
    {
        CAlarmCenter::Instance().RemoveObserver(&m_recorder);
        CAlarmCenter::Instance().Clear();
        CAlarmFactory::SetEventLookup(nullptr);
    }

    // The alarms a message produced, new ones only.
    std::vector<Dispatch> Produce(const linkmoor::VUZIAlarmMsg& msg)
    {
        // Production runs synchronously. Run then delivers the result to the recorder, and Take
        // empties the recorder, so each call sees only the dispatches of its own message. The
        // clock moves one second per call.
        m_factory.ProduceEITAlarm(msg);
        m_clock.Advance(1);
        CAlarmCenter::Instance().Run();
        return m_recorder.Take();
    }

    lwtest::CFakeAlarmClock m_clock;
    lwtest::CAlarmRecorder m_recorder;
    std::map<std::string, ParkEventStruct> m_events;
    CAlarmFactory m_factory;
};

TEST_F(AlarmFactoryTest, ParkEventServerAlarmRecord)
{
    const std::vector<Dispatch> produced = Produce(PesAlarm("G-1", "E1", 1767614400));
    ASSERT_EQ(produced.size(), 1u);
    const ParkingLotAlarmData& d = *produced[0].alarm->GetAlarmData();
    EXPECT_EQ(d.struBase.strAlarmId, "G-1");
    EXPECT_EQ(d.struBase.nAlarmType, 60105);
    EXPECT_EQ(d.struBase.tmStartTime, 1767614400);
    // A new alarm has no end time yet, although the message carries one. The end time arrives with
    // the end message, as EndMessagesEndTheAlarmsOfTheirEvent checks.
    EXPECT_EQ(d.struBase.tmEndTime, -1);
    EXPECT_EQ(d.struBase.strEventName, "Event E1");
    EXPECT_EQ(d.struBase.strEventId, "E1");
    EXPECT_EQ(d.struBase.strSoundText, "sound E1");
    EXPECT_EQ(d.struBase.nLevel, 2);
    EXPECT_EQ(d.struBase.byPopup, 1);
    EXPECT_EQ(d.struBase.struPlate.nNumber, 7);
    EXPECT_EQ(d.struBase.struPlate.strText1, "pt1");
    EXPECT_EQ(d.struBase.struPlate.strText2, "pt2");
    EXPECT_EQ(d.struBase.struPlate.byFlag, 1);
    // The plate value, extra numbers and picture come only from event-server messages, so a
    // park-event-server alarm leaves them at 0 or empty.
    EXPECT_EQ(d.struBase.struPlate.nValue, 0);
    EXPECT_EQ(d.struBase.nExtraNumber1, 0);
    EXPECT_EQ(d.struBase.nExtraNumber2, 0);
    EXPECT_TRUE(d.struBase.strPictureData.empty());
    EXPECT_EQ(d.struBase.strVehicleListId, "list-1");
    EXPECT_EQ(d.struBase.strExtraText, "extra");
    EXPECT_EQ(d.nSourceKind, 6);
    EXPECT_EQ(d.struVehicle.strSourceId, "src-E1");
    EXPECT_EQ(d.struVehicle.strSourceName, "Source E1");
    EXPECT_EQ(d.struVehicle.strPlateNo, "AB-123");
    EXPECT_EQ(d.struVehicle.strVehicleText1, "vt1");
    EXPECT_EQ(d.struVehicle.nVehicleNumber, 4);
    EXPECT_EQ(d.struVehicle.strVehicleText2, "vt2");
    EXPECT_EQ(d.struVehicle.strVehicleText3, "vt3");
    EXPECT_EQ(d.struVehicle.nVehicleCode1, 11);
    EXPECT_EQ(d.struVehicle.nVehicleCode2, 22);
    EXPECT_EQ(d.struVehicle.nVehicleCode3, 33);
}

TEST_F(AlarmFactoryTest, AfterClosingAlarmsRepeatWithinTenSeconds)
{
    constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
    struct Row {
        const char* name;
        std::vector<std::int64_t> times;
        std::vector<bool> produced;
        std::int64_t stored;
    };
    // Each row gives the happen times sent in order, whether each one produced an alarm, and the
    // time stored afterwards. An alarm is produced only when its time is more than 10 s after the
    // stored time, and the stored time becomes the last message's time even when that message was
    // a repeat. For example, with 100, 105, 120: 105 is 5 s after 100 and is dropped but stored,
    // and 120 is 15 s after 105 and is produced.
    const std::vector<Row> rows = {
        {"inside the window, then outside it", {100, 105, 120}, {true, false, true}, 120},
        {"exactly ten seconds apart", {100, 110}, {true, false}, 110},
        {"eleven seconds apart", {100, 111}, {true, true}, 111},
        {"an older time is a repeat and goes back", {100, 95}, {true, false}, 95},
        // Peers send any 64-bit time; the difference does not fit in one.
        {"the latest time, then a far older one", {kLatest, -10}, {true, false}, -10},
        {"an early time, then the latest", {-10, kLatest}, {true, true}, kLatest},
        {"the earliest time, then the latest", {kEarliest, kLatest}, {true, true}, kLatest},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the stored time left by the previous row, so each row starts unconstrained.
        m_factory.Clear();
        for (std::size_t i = 0; i < row.times.size(); ++i) {
            SCOPED_TRACE("alarm " + std::to_string(i));
            // A distinct guid per message keeps each produced alarm separate.
            const auto produced = Produce(PesAlarm("C-" + std::to_string(i), "closing", row.times[i]));
            ASSERT_EQ(produced.size(), row.produced[i] ? 1u : 0u);
            if (!produced.empty()) {
                // For this event type the plate and vehicle text 3 are not copied. Vehicle code 1
                // keeps its default -1 and code 2 its default 0, while vehicle text 1 is still
                // taken from the message.
                const AlarmVehicleStruct& v = produced[0].alarm->GetAlarmData()->struVehicle;
                EXPECT_TRUE(v.strPlateNo.empty()) << "no plate for this type";
                EXPECT_TRUE(v.strVehicleText3.empty());
                EXPECT_EQ(v.nVehicleCode1, -1);
                EXPECT_EQ(v.nVehicleCode2, 0);
                EXPECT_EQ(v.strVehicleText1, "vt1");
            }
        }
        std::int64_t stored = 0;
        // GetEventTime answers true only once a time has been stored for the event.
        ASSERT_TRUE(m_factory.GetEventTime(stored, "closing"));
        EXPECT_EQ(stored, row.stored);
    }
    {
        // Time 5 is only 5 s after the stored 0, yet an alarm is produced, so a stored 0 counts as
        // no previous alarm.
        SCOPED_TRACE("a stored time of 0 lets the next one through");
        m_factory.Clear();
        m_factory.SetEventTime("closing", 0);
        EXPECT_EQ(Produce(PesAlarm("Z", "closing", 5)).size(), 1u);
    }
}

TEST_F(AlarmFactoryTest, ParkEventServerAlarmOfACameraEventIsOnlyReported)
{
    AssertRecorder asserts;
    // A park-event-server message for a kind-1 event produces nothing and raises exactly one
    // assertion, whose text is "0".
    EXPECT_TRUE(Produce(PesAlarm("G-2", "cam", 1767614400)).empty());
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
}

TEST_F(AlarmFactoryTest, EndMessagesEndTheAlarmsOfTheirEvent)
{
    ASSERT_EQ(Produce(PesAlarm("G-3", "E1", 1767614400)).size(), 1u);
    // The end message carries a different guid than the alarm, and it still ends that alarm:
    // ending goes by event id. No clock advance is needed before this Run.
    m_factory.ProduceEITAlarm(PesAlarm("G-other", "E1", 1767614400, 0));
    CAlarmCenter::Instance().Run();
    std::vector<Dispatch> ended = m_recorder.Take();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].status, 1);
    EXPECT_EQ(ended[0].endTime, 1767614460) << "the message's end time";

    // Event 8 keeps the id "ES-A" with number 0, so the end message sent next refers to the same
    // alarm.
    ASSERT_EQ(Produce(EsAlarm(8, 0)).size(), 1u);
    m_factory.ProduceEITAlarm(EsAlarm(8, 0, 0));
    CAlarmCenter::Instance().Run();
    ended = m_recorder.Take();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].status, 1);
    EXPECT_EQ(ended[0].endTime, 1767614460);
}

TEST_F(AlarmFactoryTest, AnUnknownEventIsLoggedAndDropped)
{
    lwtest::CRootLogCapture log;
    // An end message for an unknown event is dropped and logged as well. The log text is matched
    // exactly as the code writes it.
    EXPECT_TRUE(Produce(PesAlarm("G-4", "nobody", 1767614400, 0)).empty());
    EXPECT_TRUE(log.Contains("find the event faild, the event id is nobody."));
    EXPECT_TRUE(Produce(EsAlarm(4242, 1)).empty());
    EXPECT_TRUE(log.Contains("find the base event faild, the base event id is 4242."));
}

TEST_F(AlarmFactoryTest, EventServerAlarmsBySourceKind)
{
    {
        SCOPED_TRACE("a camera alarm of event 7 with number 3");
        // Kind 1 appends the number to the alarm id ("ES-A" + "3") and keeps the picture and
        // plate. The rest of the vehicle part stays empty.
        const auto produced = Produce(EsAlarm(7, 3));
        ASSERT_EQ(produced.size(), 1u);
        const ParkingLotAlarmData& d = *produced[0].alarm->GetAlarmData();
        EXPECT_EQ(d.struBase.strAlarmId, "ES-A3");
        EXPECT_EQ(d.struBase.strEventId, "7");
        EXPECT_EQ(d.struBase.tmStartTime, 1767614400);
        EXPECT_EQ(d.struBase.tmEndTime, 1767614460);
        EXPECT_EQ(d.struBase.nExtraNumber1, 5);
        EXPECT_EQ(d.struBase.nExtraNumber2, 3);
        EXPECT_EQ(d.struBase.struPlate.nValue, 99);
        EXPECT_EQ(d.struBase.strPictureData, std::string("\xff\xd8jpeg\0bytes", 12));
        EXPECT_EQ(d.struBase.strVehicleListId, "list-9");
        EXPECT_EQ(d.struBase.strExtraText, "es-extra");
        EXPECT_EQ(d.struVehicle.strPlateNo, "CD-456");
        EXPECT_TRUE(d.struVehicle.strSourceName.empty()) << "the vehicle part is otherwise empty";
    }
    {
        SCOPED_TRACE("a device alarm keeps its id and has no picture");
        // Kind 7 keeps the id as sent, drops the picture and the plate, and keeps the vehicle list
        // id.
        const auto produced = Produce(EsAlarm(8, 3));
        ASSERT_EQ(produced.size(), 1u);
        const ParkingLotAlarmData& d = *produced[0].alarm->GetAlarmData();
        EXPECT_EQ(d.struBase.strAlarmId, "ES-A");
        EXPECT_TRUE(d.struBase.strPictureData.empty());
        EXPECT_EQ(d.struBase.strVehicleListId, "list-9");
        EXPECT_TRUE(d.struVehicle.strPlateNo.empty());
    }
    {
        SCOPED_TRACE("a function-module alarm");
        // Kind 10 appends the number, and drops the picture, the vehicle list id and the extra
        // text.
        const auto produced = Produce(EsAlarm(10, 2));
        ASSERT_EQ(produced.size(), 1u);
        const ParkingLotAlarmData& d = *produced[0].alarm->GetAlarmData();
        EXPECT_EQ(d.struBase.strAlarmId, "ES-A2");
        EXPECT_TRUE(d.struBase.strPictureData.empty());
        EXPECT_TRUE(d.struBase.strVehicleListId.empty());
        EXPECT_TRUE(d.struBase.strExtraText.empty());
    }
    {
        SCOPED_TRACE("kind 9 is dropped silently, kind 3 with the assertion");
        AssertRecorder asserts;
        // One recorder covers both calls, so the single "0" after the second call comes from kind
        // 3 alone.
        EXPECT_TRUE(Produce(EsAlarm(9, 1)).empty());
        EXPECT_TRUE(asserts.Texts().empty());
        EXPECT_TRUE(Produce(EsAlarm(3, 1)).empty());
        EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
    }
}

TEST_F(AlarmFactoryTest, ProduceAlarmPostsToTheAlarmThread)
{
    // ProduceAlarm only posts a task, so the test waits for the work thread to go idle before Run
    // can dispatch the result.
    CAlarmWorkThread::Instance().Start();
    m_factory.ProduceAlarm(PesAlarm("P-1", "E1", 1767614400));
    ASSERT_TRUE(CAlarmWorkThread::Instance().WaitForIdle());
    CAlarmCenter::Instance().Run();
    const auto produced = m_recorder.Take();
    ASSERT_EQ(produced.size(), 1u);
    EXPECT_EQ(produced[0].alarmId, "P-1");

    {
        // A task that outlives its factory does nothing.
        CAlarmFactory gone;
        // The factory is destroyed as soon as the task is posted. The test only waits for the task
        // to finish and for Run to complete.
        gone.ProduceAlarm(PesAlarm("P-2", "E1", 1767614400));
    }
    ASSERT_TRUE(CAlarmWorkThread::Instance().WaitForIdle());
    CAlarmCenter::Instance().Run();
    // The work thread is a singleton, so it is stopped here to keep it from running into other
    // tests.
    CAlarmWorkThread::Instance().Stop();
}

TEST_F(AlarmFactoryTest, ClearEmptiesTheRepeatStateAndTheActiveAlarms)
{
    ASSERT_EQ(Produce(PesAlarm("C-1", "closing", 100)).size(), 1u);
    ASSERT_EQ(CAlarmCenter::Instance().ActiveCount(), 1u);
    // Clear ends the factory's active alarms in the centre as well as forgetting stored times. As
    // a result, time 101, one second after 100, produces an alarm again.
    m_factory.Clear();
    EXPECT_EQ(CAlarmCenter::Instance().ActiveCount(), 0u);
    std::int64_t stored = 0;
    EXPECT_FALSE(m_factory.GetEventTime(stored, "closing"));
    EXPECT_EQ(Produce(PesAlarm("C-2", "closing", 101)).size(), 1u);
}

} // namespace
