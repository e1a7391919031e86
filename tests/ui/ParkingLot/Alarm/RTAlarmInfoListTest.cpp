// The real-time alarm lists: ids unique, copies in and out, the ranges and
// removals at their edges, and the badge count.
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterCondition.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmInfoList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ParkingLot::AlarmInfoStruct;
using ParkingLot::CRTAlarmInfoList;

// Source kind 6 is one that the default condition's whole-list rule keeps (see the Filter test).
// An empty pair id means the entry belongs to no entrance pair.
AlarmInfoStruct Alarm(const std::string& id, const std::string& parkingLot = "PL1", const std::string& pair = "")
{
    AlarmInfoStruct info;
    info.alarmId = id;
    info.sourceKind = 6;
    info.parkingLotId = parkingLot;
    info.entrancePairId = pair;
    return info;
}

// Reads ids by position until GetIdAt fails, which happens at index Size() (index 3 of 3 in the
// look-up test), so the result is in list order.
std::vector<std::string> Ids(const CRTAlarmInfoList& list)
{
    std::vector<std::string> ids;
    std::string id;
    for (int i = 0; list.GetIdAt(id, i); ++i)
        ids.push_back(id);
    return ids;
}

// "a0" ... at the front the newest, as the page fills it.
void Fill(CRTAlarmInfoList& list, int count)
{
    // Each entry goes to the front, so after Fill(list, 5) the list reads a4, a3, a2, a1, a0.
    for (int i = 0; i < count; ++i)
        list.AddFront(Alarm("a" + std::to_string(i)));
}

// A second AddFront or AddBack with a present id changes nothing. The first record's level 1 and
// car park PL1 survive the later level 3 and PL9.
TEST(RTAlarmInfoList, AnIdPresentAlreadyIsRefusedWhateverTheOtherFields)
{
    CRTAlarmInfoList list;
    AlarmInfoStruct first = Alarm("x");
    first.alarmLevel = 1;
    list.AddFront(first);
    AlarmInfoStruct again = Alarm("x", "PL9");
    again.alarmLevel = 3;
    list.AddFront(again);
    list.AddBack(again);
    ASSERT_EQ(1, list.Size());
    AlarmInfoStruct out;
    ASSERT_TRUE(list.Find(out, "x"));
    EXPECT_EQ(1, out.alarmLevel);
    EXPECT_EQ("PL1", out.parkingLotId);
}

// Find fills a copy. Neither a change to the caller's struct after adding, nor a change to the
// found copy, reaches the list. A failed Find leaves its output as it was.
TEST(RTAlarmInfoList, RecordsAreCopiedInAndOut)
{
    CRTAlarmInfoList list;
    AlarmInfoStruct info = Alarm("x");
    list.AddFront(info);
    info.remark = QStringLiteral("changed by the caller");
    AlarmInfoStruct out;
    ASSERT_TRUE(list.Find(out, "x"));
    EXPECT_TRUE(out.remark.isEmpty());
    out.alarmLevel = 3;
    AlarmInfoStruct again;
    ASSERT_TRUE(list.Find(again, "x"));
    EXPECT_EQ(1, again.alarmLevel);

    AlarmInfoStruct untouched = Alarm("kept");
    EXPECT_FALSE(list.Find(untouched, "absent"));
    EXPECT_EQ("kept", untouched.alarmId);
}

// Traced from the three lists: with 99 entries and cap 100 nothing goes; with exactly 100 all go;
// with 2001 the 100 oldest at the back (a0..a99) go, leaving 1901 with a100 last. Zero and
// negative caps remove nothing.
TEST(RTAlarmInfoList, RemoveOldestAtAndPastTheCap)
{
    CRTAlarmInfoList small;
    Fill(small, 99);
    small.RemoveOldest(100);
    EXPECT_EQ(99, small.Size());
    small.RemoveOldest(0);
    small.RemoveOldest(-5);
    EXPECT_EQ(99, small.Size());

    CRTAlarmInfoList exact;
    Fill(exact, 100);
    exact.RemoveOldest(100);
    EXPECT_EQ(0, exact.Size());

    CRTAlarmInfoList full;
    Fill(full, 2001);
    full.RemoveOldest(100);
    ASSERT_EQ(1901, full.Size());
    EXPECT_EQ(0, full.IndexOf("a2000")); // the newest stays at the front
    EXPECT_EQ(1900, full.IndexOf("a100"));
    EXPECT_EQ(-1, full.IndexOf("a99"));
}

// An empty pair id removes the whole car park. A pair id removes that pair plus the car park's
// entries without a pair. PL2 with G1 removes "other-lot" because its pair is empty. An unknown
// car park removes nothing.
TEST(RTAlarmInfoList, RemoveByGateway)
{
    struct Case {
        const char* name;
        const char* parkingLot;
        const char* pair;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"the whole car park for an empty pair id", "PL1", "", {"other-lot"}},
        {"the pair and the car park's entries of no pair", "PL1", "G1", {"PL1-G2", "other-lot"}},
        {"another car park's pair", "PL2", "G1", {"PL1-G1", "PL1-G2", "PL1-none", "PL1-G1-b"}},
        {"an unknown car park", "PL9", "", {"PL1-G1", "PL1-G2", "PL1-none", "other-lot", "PL1-G1-b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRTAlarmInfoList list;
        list.AddBack(Alarm("PL1-G1", "PL1", "G1"));
        list.AddBack(Alarm("PL1-G2", "PL1", "G2"));
        list.AddBack(Alarm("PL1-none", "PL1", ""));
        list.AddBack(Alarm("other-lot", "PL2", ""));
        list.AddBack(Alarm("PL1-G1-b", "PL1", "G1")); // a second match after a removal
        list.RemoveByGateway(c.parkingLot, c.pair);
        EXPECT_EQ(c.left, Ids(list));
    }
}

// Copies the half-open range from..to, clipped to the size: 3..10 on five entries copies a1, a0
// and returns 2. A start equal to the size copies 0 but still clears out. A negative start, or a
// start past the end, returns -1 and leaves out untouched. Otherwise out is replaced, not appended
// to.
TEST(RTAlarmInfoList, CopyRange)
{
    struct Case {
        int from;
        int to;
        int result;
        std::vector<std::string> out; // {"stale"} when out is untouched
    };
    const Case cases[] = {
        {0, 0, 0, {}},
        {0, 2, 2, {"a4", "a3"}},
        {3, 10, 2, {"a1", "a0"}},
        {5, 8, 0, {}},
        {5, 3, -1, {"stale"}},
        {-1, 2, -1, {"stale"}},
    };
    CRTAlarmInfoList list;
    Fill(list, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        CRTAlarmInfoList out;
        out.AddBack(Alarm("stale"));
        EXPECT_EQ(c.result, list.CopyRange(out, c.from, c.to));
        EXPECT_EQ(c.out, Ids(out));
    }
    // With itself as the target, the list is cut down to the copied range.
    EXPECT_EQ(3, list.CopyRange(list, 1, 4)); // into itself
    EXPECT_EQ((std::vector<std::string>{"a3", "a2", "a1"}), Ids(list));
}

TEST(RTAlarmInfoList, LookUpsByIdAndPosition)
{
    CRTAlarmInfoList list;
    list.AddBack(Alarm(""));
    list.AddBack(Alarm("b"));
    list.AddBack(Alarm("c"));
    // An empty id is never found, so an entry stored under "" cannot be reached by id.
    EXPECT_EQ(-1, list.IndexOf("")); // even with an entry of empty id
    EXPECT_EQ(1, list.IndexOf("b"));
    EXPECT_EQ(-1, list.IndexOf("z"));
    std::string id = "unchanged";
    // Out-of-range positions fail and leave the string as it was.
    EXPECT_FALSE(list.GetIdAt(id, 3));
    EXPECT_FALSE(list.GetIdAt(id, -1));
    EXPECT_EQ("unchanged", id);
    ASSERT_TRUE(list.GetIdAt(id, 2));
    EXPECT_EQ("c", id);

    list.SetConfirmed("b", 1, QStringLiteral("seen"));
    list.SetEnd("b", 1);
    // Updates for an absent id are ignored and add no entry; the size is still 3 before the
    // removal.
    list.SetConfirmed("z", 1, QStringLiteral("nobody"));
    AlarmInfoStruct out;
    ASSERT_TRUE(list.Find(out, "b"));
    EXPECT_TRUE(out.confirmed);
    EXPECT_EQ(QStringLiteral("seen"), out.remark);
    EXPECT_EQ(1, out.isEnd);
    list.SetConfirmed("b", 256, QString()); // stored as a byte: 0
    ASSERT_TRUE(list.Find(out, "b"));
    EXPECT_FALSE(out.confirmed);

    list.Remove("b");
    EXPECT_EQ(2, list.Size());
    list.Clear();
    EXPECT_EQ(0, list.Size());
}

// The count is the number of entries: neither the ended flag nor the confirmation lowers it.
TEST(RTAlarmInfoList, TheBadgeCountsOnePerEntryOpenOrEndedConfirmedOrNot)
{
    CRTAlarmInfoList list;
    EXPECT_EQ(0, list.GetBadgeCount());
    list.AddBack(Alarm("open"));
    list.AddBack(Alarm("ended"));
    list.AddBack(Alarm("confirmed"));
    list.SetEnd("ended", 1);
    list.SetConfirmed("confirmed", 1, QString());
    EXPECT_EQ(3, list.GetBadgeCount());
}

// Under the default condition, kinds 3 and 0 are dropped by the whole-list rule although they pass
// on arrival. The kept entries stay in list order, and the stale entry in out is replaced.
TEST(RTAlarmInfoList, FilterKeepsTheListOrderAndAppliesTheWholeListRule)
{
    CRTAlarmInfoList list;
    for (int kind : {6, 3, 1, 0, 10}) {
        AlarmInfoStruct info = Alarm("kind" + std::to_string(kind));
        info.sourceKind = kind;
        list.AddBack(info);
    }
    CRTAlarmInfoList out;
    out.AddBack(Alarm("stale"));
    EXPECT_TRUE(list.Filter(out, ParkingLot::RTAlarmFilterCondition()));
    EXPECT_EQ((std::vector<std::string>{"kind6", "kind1", "kind10"}), Ids(out));
}

} // namespace
