/*
 * Checks the delegates that put the event registry, the reference counter and the system manager
 * behind tessel interfaces. The event tests fill the process-wide CEventManagerBase through Entry
 * and read it back through CEventManagerDelegate. They check filters, id order, copied fields and
 * time windows, and the fixture empties the registry after each test. The other two tests check
 * which reserved calls succeed quietly and which fail and record an assertion, as counted through
 * AssertRecorder.
 */
#include "logical/Delegate/EventManagerDelegate.h"
#include "logical/Delegate/ReferenceCounterManagerDelegate.h"
#include "logical/Delegate/SystemManagerDelegate.h"
#include "logical/Event/EventManagerBase.h"
#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <vector>

namespace {

using tessel::CEventManagerBase;
using tessel::EventInfoStruct;
using tessel::EventItemStruct;

// Only id, type, source, kind, level and key vary; the fixed texts, numbers and the {1, 2} list
// give GetEventInfo known values to compare, as the text5 and values checks below show.
std::unique_ptr<EventItemStruct> Entry(int id, int type, int source, int kind, int level, int key)
{
    return std::make_unique<EventItemStruct>(id, type, source, kind, 5, "one", level, key, "two", 10, 11, "three",
                                             std::vector<std::int32_t>{1, 2}, "four", "five", 16);
}

// Keeps the list's order, so comparing the result also checks the order in which the delegate
// returns events.
std::vector<int> Ids(const std::vector<EventInfoStruct>& list)
{
    std::vector<int> ids;
    for (const EventInfoStruct& info : list)
        ids.push_back(info.eventId);
    return ids;
}

class EventManagerDelegateTest : public ::testing::Test {
protected:
    // The registry is a process-wide singleton, so without this clear the events one test adds
    // would reach the next test.
    void TearDown() override { CEventManagerBase::Instance().ClearEvents(); }
    tessel::CEventManagerDelegate m_adapter;
};

// The console adds no event: every list is empty, a single event unknown.
TEST_F(EventManagerDelegateTest, EmptyRegistryAnswersEmpty)
{
    EventInfoStruct info;
    info.text1 = "untouched";
    EXPECT_FALSE(m_adapter.GetEventInfo(info, 7));
    EXPECT_EQ(info.text1, "untouched");

    // The outputs are filled before each call, so an empty result shows each call empties its list
    // rather than only appending; the resize before each later call refills it.
    std::vector<EventInfoStruct> list(2);
    EXPECT_TRUE(m_adapter.GetEventInfosBySource(list, 1, 0));
    EXPECT_TRUE(list.empty());
    list.resize(1);
    EXPECT_TRUE(m_adapter.GetEventInfosByType(list, 1, 0));
    EXPECT_TRUE(list.empty());
    list.resize(1);
    EXPECT_TRUE(m_adapter.GetAllEventInfos(list));
    EXPECT_TRUE(list.empty());
    list.resize(1);
    EXPECT_TRUE(m_adapter.GetParkingEventInfos(list));
    EXPECT_TRUE(list.empty());
}

TEST_F(EventManagerDelegateTest, FiltersAndWindows)
{
    CEventManagerBase& registry = CEventManagerBase::Instance();
    EXPECT_FALSE(registry.AddEvent(nullptr));
    ASSERT_TRUE(registry.AddEvent(Entry(3, 100, 200, 60001, 1, 0)));
    ASSERT_TRUE(registry.AddEvent(Entry(1, 100, 201, 50000, 2, 0)));
    ASSERT_TRUE(registry.AddEvent(Entry(2, 101, 200, 60001, 1, 9)));
    ASSERT_TRUE(registry.AddEvent(Entry(3, 999, 999, 0, 0, 0))) << "an id present keeps its entry";

    std::vector<EventInfoStruct> list;
    // Event 2 also has source 200 but carries key 9 and is not returned, so the trailing 0 narrows
    // the search too; results come sorted by id, {1, 3}, although 3 was added first.
    ASSERT_TRUE(m_adapter.GetEventInfosBySource(list, 200, 0));
    EXPECT_EQ(Ids(list), (std::vector<int>{3}));
    ASSERT_TRUE(m_adapter.GetEventInfosByType(list, 100, 0));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
    // Events 2 and 3 have kind 60001 and are listed; event 1, with kind 50000, is not.
    ASSERT_TRUE(m_adapter.GetParkingEventInfos(list));
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3}));
    ASSERT_TRUE(m_adapter.GetAllEventInfos(list));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
    std::vector<EventItemStruct> entries;
    // Level 1 matches events 2 and 3, but key 9 matches only event 2.
    ASSERT_TRUE(registry.GetEventsByLevel(entries, 1, 9));
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].eventId, 2);

    EventInfoStruct info;
    ASSERT_TRUE(m_adapter.GetEventInfo(info, 3));
    EXPECT_EQ(info.typeValue, 100);
    EXPECT_EQ(info.text5, "five");
    EXPECT_EQ(info.values, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(info.windowStart, -1);
    EXPECT_EQ(info.durationHours, 0) << "no window";

    registry.SetEventWindow(3, 1000, 5);
    ASSERT_TRUE(m_adapter.GetEventInfo(info, 3));
    EXPECT_EQ(info.windowStart, 1000);
    EXPECT_EQ(info.durationHours, 5);
    EXPECT_FALSE(registry.IsEventActive(3)) << "a window in 1970";

    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    // A window opened an hour ago and lasting two hours covers the present moment, for every
    // event.
    registry.SetAllEventWindows(now - 3600, 2);
    EXPECT_TRUE(registry.IsEventActive(1));
    EXPECT_TRUE(registry.IsEventActive(3));
    registry.ResetEventWindow(1);
    EXPECT_FALSE(registry.IsEventActive(1));
    registry.ResetAllEventWindows();
    EXPECT_FALSE(registry.IsEventActive(3));

    registry.RemoveEvent(3);
    EXPECT_FALSE(m_adapter.GetEventInfo(info, 3));
}

TEST(ReferenceCounterManagerDelegateTest, CountsNothing)
{
    AssertRecorder asserts;
    // Methods 1 and 2 answer true with no assertion; each of methods 3 to 7 answers false and
    // records one assertion with the text "0", five in all.
    ParkingLot::CReferenceCounterManagerDelegate adapter;
    EXPECT_TRUE(adapter.ReferenceCounterReserved1(1, 2));
    EXPECT_TRUE(adapter.ReferenceCounterReserved2(1, 2));
    EXPECT_TRUE(asserts.Texts().empty());
    EXPECT_FALSE(adapter.ReferenceCounterReserved3(1));
    EXPECT_FALSE(adapter.ReferenceCounterReserved4(1));
    EXPECT_FALSE(adapter.ReferenceCounterReserved5(1));
    EXPECT_FALSE(adapter.ReferenceCounterReserved6(1));
    EXPECT_FALSE(adapter.ReferenceCounterReserved7(1));
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>(5, "0"));
}

TEST(SystemManagerDelegateTest, OffersTheManagersSettings)
{
    AssertRecorder asserts;
    tessel::CSystemManagerDelegate adapter;
    ParkingLot::CSystemManager& manager = ParkingLot::CSystemManager::Instance();
    // Both getters hand out the manager's own config objects, seen through the tessel interfaces;
    // each of the two reserved calls answers 0 and records one assertion.
    EXPECT_EQ(adapter.GetSystemConfig(), static_cast<tessel::ISystemConfig*>(manager.GetSystemConfig()));
    EXPECT_EQ(adapter.GetKeyboardConfig(), static_cast<tessel::IKeyboardConfig*>(manager.GetKeyboardConfig()));
    EXPECT_EQ(adapter.SystemManagerReserved2(), 0);
    EXPECT_EQ(adapter.SystemManagerReserved4(), 0);
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>(2, "0"));
}

} // namespace
