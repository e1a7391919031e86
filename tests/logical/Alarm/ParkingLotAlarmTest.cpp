// The alarm record behind the shared alarm interface.
#include "logical/Alarm/ParkingLotAlarm.h"

#include "tests/logical/Common/AssertRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;

// Only the fields the getters below read are set; the rest keep their defaults.
ParkingLotAlarmData Record(int sourceKind)
{
    ParkingLotAlarmData data;
    data.nSourceKind = sourceKind;
    data.struBase.strAlarmId = "A-1";
    data.struBase.nLevel = 3;
    data.struBase.strVehicleListId = "list-2";
    data.struVehicle.strSourceName = "Car park 1";
    return data;
}

TEST(ParkingLotAlarmTest, UnsupportedSlotsReportAndAnswerTheirNeutralValue)
{
    CParkingLotAlarm alarm(Record(6));
    // Calls go through the interface reference, except slot 30, which is called on the concrete
    // class.
    tessel::IAlarm& i = alarm;
    struct Row {
        int slot;
        std::function<std::string()> call; // the answer as text
        std::string expected;
    };
    // Numbers become text, so every row can compare one string type. Slot 6 answers -1 and slot 14
    // answers 20032, while the other numeric slots answer 0.
    auto n = [](auto v) { return std::to_string(v); };
    const std::vector<Row> rows = {
        {3, [&] { return n(i.AlarmReserved3()); }, "0"},
        {5, [&] { return n(i.AlarmReserved5()); }, "0"},
        {6, [&] { return n(i.AlarmReserved6()); }, "-1"},
        {7, [&] { return n(i.AlarmReserved7()); }, "0"},
        {8, [&] { return n(i.AlarmReserved8()); }, "0"},
        {10, [&] { return i.AlarmReserved10(); }, ""},
        {11, [&] { return i.AlarmReserved11(); }, ""},
        {12, [&] { return n(i.AlarmReserved12()); }, "0"},
        {13, [&] { return i.AlarmReserved13(); }, ""},
        {14, [&] { return n(i.AlarmReserved14()); }, "20032"},
        {15, [&] { return n(i.AlarmReserved15()); }, "0"},
        {16, [&] { i.AlarmReserved16(nullptr); return std::string(); }, ""},
        {17, [&] { return i.AlarmReserved17(); }, ""},
        {18, [&] { return i.AlarmReserved18(); }, ""},
        {19, [&] { return i.AlarmReserved19(); }, ""},
        {20, [&] { return n(i.AlarmReserved20()); }, "0"},
        {21, [&] { return n(i.AlarmReserved21()); }, "0"},
        {22, [&] { return n(i.AlarmReserved22()); }, "0"},
        {23, [&] { return n(i.AlarmReserved23()); }, "0"},
        {24, [&] { return n(i.AlarmReserved24()); }, "0"},
        {25, [&] { return n(i.AlarmReserved25()); }, "0"},
        {26, [&] { return n(i.AlarmReserved26()); }, "0"},
        {27, [&] { return n(i.AlarmReserved27()); }, "0"},
        {28, [&] { return n(i.AlarmReserved28()); }, "0"},
        {29, [&] { return n(i.AlarmReserved29()); }, "0"},
        {30, [&] { return n(alarm.AlarmReserved30()); }, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        // A fresh recorder per row makes each row prove exactly one assertion with text "0".
        AssertRecorder asserts;
        EXPECT_EQ(row.call(), row.expected);
        EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
    }
}

TEST(ParkingLotAlarmTest, ImplementedSlotsReadTheRecord)
{
    AssertRecorder asserts;
    CParkingLotAlarm alarm(Record(6));
    EXPECT_EQ(alarm.GetSourceType(), 6);
    EXPECT_EQ(alarm.GetSourceName(), "Car park 1");
    EXPECT_EQ(alarm.GetAlarmLevel(), 3);
    EXPECT_EQ(alarm.GetAlarmId(), "A-1");
    alarm.SetEndTime(1767614500);
    EXPECT_EQ(alarm.GetAlarmData()->struBase.tmEndTime, 1767614500);
    // Clone returns a new object that the unique_ptr owns. The end time set before cloning must
    // show up in the clone's separate data.
    const std::unique_ptr<CParkingLotAlarm> clone(alarm.Clone());
    EXPECT_NE(clone->GetAlarmData(), alarm.GetAlarmData()) << "its own copy";
    EXPECT_EQ(clone->GetAlarmData()->struBase.tmEndTime, 1767614500);
    // None of the implemented getters, SetEndTime or Clone may raise an assertion.
    EXPECT_TRUE(asserts.Texts().empty());
}

TEST(ParkingLotAlarmTest, CategoryBySourceKind)
{
    struct Row {
        int kind;
        int category;
    };
    // Kinds 1, 2 and 8 fall in category 0, and kinds 6, 7 and 10 in category 1.
    for (const Row& row : {Row{1, 0}, Row{2, 0}, Row{8, 0}, Row{6, 1}, Row{7, 1}, Row{10, 1}}) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        CParkingLotAlarm alarm(Record(row.kind));
        EXPECT_EQ(alarm.GetAlarmCategory(), row.category);
    }
}

TEST(ParkingLotAlarmTest, RecordPartsStartNotSet)
{
    // A default record uses -1 for numbers that are not set, except the plate flag and vehicle
    // code 2, which start at 0.
    const ParkingLotAlarmData data;
    EXPECT_EQ(data.struBase.struPlate.nNumber, -1);
    EXPECT_EQ(data.struBase.struPlate.byFlag, 0);
    EXPECT_EQ(data.struVehicle.nVehicleNumber, -1);
    EXPECT_EQ(data.struVehicle.nVehicleCode1, -1);
    EXPECT_EQ(data.struVehicle.nVehicleCode2, 0);
    EXPECT_EQ(data.struVehicle.nVehicleCode3, -1);
    const AlarmEndNotice notice;
    EXPECT_EQ(notice.tmFirstTime, -1);
    EXPECT_EQ(notice.tmSecondTime, -1);
}

TEST(ParkingLotAlarmTest, VehicleListsWithoutACurrentServer)
{
    CParkingLotAlarm alarm(Record(6));
    std::string text = "untouched";
    // Both lookups answer false and must leave the output string as it was.
    EXPECT_FALSE(alarm.GetVehicleListName(text));
    EXPECT_FALSE(alarm.GetVehicleListColor(text));
    EXPECT_EQ(text, "untouched");
}

} // namespace
