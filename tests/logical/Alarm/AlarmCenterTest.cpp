// The alarm centre's rounds, run directly with a clock the test moves.
#include "logical/Alarm/AlarmCenter.h"

#include "tests/logical/Alarm/AlarmTestSupport.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;
using lwtest::Dispatch;
using lwtest::NewAlarm;

// The fixture calls Run directly, so each round happens only when a test asks for it. The tests'
// codes are 0 for a dispatched alarm, 1 for an alarm ended by an end notice, and 2 for an alarm
// ended after 20 seconds of silence.
class AlarmCenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_center.SetClock(m_clock.Clock());
        // The gate is read when alarms are dispatched. When it answers false, new alarms are
        // neither dispatched nor kept.
        m_center.SetDispatchGate([this] { return m_pageOpen.load(); });
        ASSERT_TRUE(m_center.AddObserver(&m_recorder));
    }

    // Runs one round `seconds` after the last and answers what it dispatched.
    std::vector<Dispatch> RoundAfter(std::int64_t seconds)
    {
        // Only the clock that Advance moves counts towards the 20-second silence. A test that
        // changes m_wall alone starts or ends nothing.
        m_clock.Advance(seconds);
        m_center.Run();
        // The tests expect each call to answer only this round's dispatches: an empty answer after
        // an earlier busy round means this round sent nothing.
        return m_recorder.Take();
    }

    lwtest::CFakeAlarmClock m_clock;
    std::atomic<bool> m_pageOpen{true};
    lwtest::CAlarmRecorder m_recorder;
    CAlarmCenter m_center;
};

// Keeps the dispatches with one status, in the order they came, so a test can compare ids of one
// kind.
std::vector<std::string> Ids(const std::vector<Dispatch>& dispatched, int status)
{
    std::vector<std::string> ids;
    for (const Dispatch& d : dispatched)
        if (d.status == status)
            ids.push_back(d.alarmId);
    return ids;
}

TEST_F(AlarmCenterTest, ASecondAlarmOfTheEventKeepsBothAlive)
{
    m_center.AddAlarm(NewAlarm("A", "E"));
    EXPECT_EQ(Ids(RoundAfter(0), 0), std::vector<std::string>{"A"});
    m_center.AddAlarm(NewAlarm("B", "E"));
    // The new alarm B of event E also refreshes A. Both then time out together 20 seconds after B,
    // at t+35, not at t+20.
    EXPECT_EQ(Ids(RoundAfter(15), 0), std::vector<std::string>{"B"});

    EXPECT_TRUE(RoundAfter(19).empty()) << "t+34: A was refreshed at t+15";
    const std::vector<Dispatch> ended = RoundAfter(1);
    EXPECT_EQ(Ids(ended, 2), (std::vector<std::string>{"A", "B"})) << "t+35";
    EXPECT_EQ(m_center.ActiveCount(), 0u);
}

TEST_F(AlarmCenterTest, AnAlarmIdWithItsPlateFlagIsDispatchedOnce)
{
    m_center.AddAlarm(NewAlarm("A", "E", 0));
    m_center.AddAlarm(NewAlarm("A", "E", 0));
    EXPECT_EQ(Ids(RoundAfter(0), 0), std::vector<std::string>{"A"}) << "twice in one round";
    m_center.AddAlarm(NewAlarm("A", "E", 0));
    EXPECT_TRUE(RoundAfter(1).empty()) << "again a round later";
    m_center.AddAlarm(NewAlarm("A", "E", 1));
    // An alarm is identified by its id together with its plate flag. The same id repeated within a
    // round, or in a later round, is dispatched only once.
    EXPECT_EQ(Ids(RoundAfter(1), 0), std::vector<std::string>{"A"}) << "another plate flag is another alarm";
    EXPECT_EQ(m_center.ActiveCount(), 2u);
}

TEST_F(AlarmCenterTest, AnEndNoticeEndsEveryAlarmOfItsEvent)
{
    m_center.AddAlarm(NewAlarm("A", "E"));
    m_center.AddAlarm(NewAlarm("B", "E"));
    m_center.AddAlarm(NewAlarm("C", "F"));
    RoundAfter(0);

    AlarmEndNotice notice;
    notice.strAlarmId = "whatever";
    notice.strEventId = "E";
    notice.tmFirstTime = 1;
    notice.tmSecondTime = 1767615000;
    m_center.AddEndNotice(notice);
    AlarmEndNotice unknown = notice;
    unknown.strEventId = "nobody";
    m_center.AddEndNotice(unknown);

    // Only the two alarms of event E end, and each takes the notice's second time as its end time.
    // The notice for an unknown event ends nothing, and its own alarm id is not used for matching.
    const std::vector<Dispatch> ended = RoundAfter(1);
    ASSERT_EQ(ended.size(), 2u);
    for (const Dispatch& d : ended) {
        SCOPED_TRACE(d.alarmId);
        EXPECT_EQ(d.status, 1);
        EXPECT_EQ(d.endTime, 1767615000) << "the notice's end time";
    }
    EXPECT_EQ(m_center.ActiveCount(), 1u) << "C of another event stays";
}

TEST_F(AlarmCenterTest, ASilentAlarmEndsAbnormallyAtTwentySeconds)
{
    // No central server is current here: the difference is 0, and that is
    // a normal state, not a fault to assert once per alarm.
    AssertRecorder asserts;
    for (int i = 0; i < 3; ++i)
        m_center.AddAlarm(NewAlarm("A" + std::to_string(i), "E" + std::to_string(i)));
    RoundAfter(0);
    const std::int64_t wallAtStart = m_clock.m_wall;
    EXPECT_TRUE(RoundAfter(19).empty());
    const std::vector<Dispatch> ended = RoundAfter(1);
    ASSERT_EQ(ended.size(), 3u);
    for (const Dispatch& d : ended) {
        SCOPED_TRACE(d.alarmId);
        EXPECT_EQ(d.status, 2);
        // The end time is the wall time at the first round plus the 20 seconds the test advanced.
        // The next round sends nothing, so each alarm ends only once.
        EXPECT_EQ(d.endTime, wallAtStart + 20);
    }
    EXPECT_TRUE(asserts.Texts().empty());
    EXPECT_TRUE(RoundAfter(30).empty()) << "ended once";
}

TEST_F(AlarmCenterTest, ATurnOfTheWallClockDoesNotEndAlarms)
{
    m_center.AddAlarm(NewAlarm("A", "E"));
    RoundAfter(0);
    m_clock.m_wall += 3600;
    EXPECT_TRUE(RoundAfter(1).empty());
    m_clock.m_wall -= 7200;
    // The wall clock jumped forward by an hour and then back by two hours, but the advanced clock
    // reached 20 seconds only here (0 + 1 + 19).
    EXPECT_EQ(Ids(RoundAfter(19), 2), std::vector<std::string>{"A"}) << "still 20 s of silence";
}

TEST_F(AlarmCenterTest, NewAlarmsAreDroppedAboveThreeThousandActive)
{
    // The cap holds for each alarm of a round, not once a round.
    struct Row {
        const char* name;
        int active;
        int fresh;
        std::size_t dispatched; // admitted while no more than 3000 are active
    };
    for (const Row& row : {Row{"2999 active, three new", 2999, 3, 2}, Row{"3001 active", 3001, 1, 0}}) {
        SCOPED_TRACE(row.name);
        m_center.Clear();
        for (int i = 0; i < row.active; ++i)
            m_center.AddAlarm(NewAlarm("fill-" + std::to_string(i), "E" + std::to_string(i)));
        EXPECT_EQ(RoundAfter(0).size(), static_cast<std::size_t>(row.active));
        for (int i = 0; i < row.fresh; ++i)
            m_center.AddAlarm(NewAlarm("new-" + std::to_string(i), "N" + std::to_string(i)));
        EXPECT_EQ(Ids(RoundAfter(1), 0).size(), row.dispatched);
        // Worked case: with 2999 active, the first new alarm makes 3000 and the second makes 3001;
        // the third is refused. With 3001 already active, every new alarm is refused. Clear
        // empties the centre between rows.
        EXPECT_EQ(m_center.ActiveCount(), std::min<std::size_t>(row.active + row.dispatched, CAlarmCenter::kMaxActive + 1));
    }
}

TEST_F(AlarmCenterTest, WithThePageClosedAlarmsAreNeitherDispatchedNorKept)
{
    m_pageOpen = false;
    const int pausesBefore = m_clock.m_pauses;
    m_center.AddAlarm(NewAlarm("A", "E"));
    EXPECT_TRUE(RoundAfter(0).empty());
    EXPECT_EQ(m_center.ActiveCount(), 0u);
    // The fake clock counts one pause for each alarm added while the gate is closed.
    EXPECT_EQ(m_clock.m_pauses, pausesBefore + 1) << "the pause follows every new alarm";

    m_pageOpen = true;
    EXPECT_TRUE(RoundAfter(30).empty()) << "nothing remembered";
    m_center.AddAlarm(NewAlarm("A", "E"));
    EXPECT_EQ(Ids(RoundAfter(0), 0), std::vector<std::string>{"A"});
}

TEST_F(AlarmCenterTest, AnEndNoticeInTheTimeOutsRoundEndsAbnormally)
{
    m_center.AddAlarm(NewAlarm("A", "E"));
    RoundAfter(0);
    AlarmEndNotice notice;
    notice.strEventId = "E";
    notice.tmSecondTime = 5;
    m_center.AddEndNotice(notice);
    const std::vector<Dispatch> ended = RoundAfter(20);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].status, 2);
    // When an end notice and the timeout fall in the same round, the timeout wins: status 2, and
    // the notice's time is not used.
    EXPECT_NE(ended[0].endTime, 5);
}

TEST_F(AlarmCenterTest, StopDropsObserversAndActiveAlarms)
{
    m_center.Start();
    EXPECT_TRUE(m_center.IsThreadRunning());
    m_center.Stop();
    EXPECT_FALSE(m_center.IsThreadRunning());
    EXPECT_FALSE(m_center.RemoveObserver(&m_recorder)) << "Stop dropped it";

    m_center.AddAlarm(NewAlarm("A", "E"));
    // After Stop the alarm is still kept as active, but it is not dispatched because no observer
    // is registered. Only Clear removes it.
    EXPECT_TRUE(RoundAfter(0).empty()) << "nobody listens";
    EXPECT_EQ(m_center.ActiveCount(), 1u);
    m_center.Clear();
    EXPECT_EQ(m_center.ActiveCount(), 0u);
}

} // namespace
