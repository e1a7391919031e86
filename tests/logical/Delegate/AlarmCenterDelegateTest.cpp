/*
 * Checks that CAlarmCenterDelegate registers observers with the CAlarmCenter singleton itself. The
 * centre's gate is opened so that Run dispatches, and Clear at the end resets the shared instance.
 */
#include "logical/Delegate/AlarmCenterDelegate.h"

#include "tests/logical/Alarm/AlarmTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ParkingLot::CAlarmCenter;

// An observer registered through the adapter is the alarm centre's own.
TEST(AlarmCenterDelegateTest, ObserversReachTheAlarmCentre)
{
    tessel::CAlarmCenterDelegate adapter;
    CAlarmCenter& center = CAlarmCenter::Instance();
    center.SetDispatchGate([] { return true; });
    lwtest::CAlarmRecorder observer;

    EXPECT_FALSE(adapter.AddObserver(nullptr));
    EXPECT_FALSE(adapter.RemoveObserver(nullptr));
    ASSERT_TRUE(adapter.AddObserver(&observer));
    center.AddAlarm(lwtest::NewAlarm("A", "E"));
    center.Run();
    const std::vector<lwtest::Dispatch> dispatched = observer.Take();
    ASSERT_EQ(dispatched.size(), 1U);
    EXPECT_EQ(dispatched[0].status, 0);
    EXPECT_EQ(dispatched[0].alarmId, "A");

    EXPECT_TRUE(adapter.RemoveObserver(&observer));
    // The adapter keeps no list of its own, so the second removal gets the centre's false.
    EXPECT_FALSE(adapter.RemoveObserver(&observer)) << "the alarm centre's answer";
    center.AddAlarm(lwtest::NewAlarm("B", "F"));
    center.Run();
    EXPECT_TRUE(observer.Take().empty());
    // Resets the process-wide centre for later tests.
    center.Clear();
}

} // namespace
