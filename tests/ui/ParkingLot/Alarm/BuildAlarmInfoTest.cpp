// The real-time alarm list's record built from real alarms of the alarm
// centre: every field, the module alarm, a list-expiry alarm, a missing
// parking event and vehicle list, a UTF-8 owner name and a time past 2038.
#include "logical/Alarm/ParkingLotAlarm.h"
#include "logical/LogicalResource/EventManager.h"
#include "ui/ParkingLot/Alarm/RTAlarm/BuildAlarmInfo.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

using ParkingLot::AlarmInfoStruct;
using ParkingLot::CParkingLotAlarm;
using ParkingLot::ParkingLotAlarmData;

// 4102444800 is greater than 2147483647, so the alarm text and seconds come out right only if the
// build keeps the time in 64 bits.
constexpr std::int64_t k2100 = 4102444800; // 2100-01-01 00:00:00 UTC

class BuildAlarmInfoTest : public ::testing::Test {
protected:
    // Registers a parking event under the key the alarm's strEventId names, so BuildAlarmInfo can
    // find it. Its source id and name match the alarm's vehicle fields.
    void SetUp() override
    {
        ParkingLot::ParkEventStruct event;
        event.eventKey = "ev-60107";
        event.eventType = 60107;
        event.sourceId = "PL0001";
        event.sourceName = "Car park north"; // no such car park here: the name stays
        ParkingLot::CEventManager::Instance().Add(event.eventKey, std::make_shared<ParkingLot::CParkEvent>(event));
    }

    // The event manager is one shared instance; clearing it keeps one test's event out of the next
    // test.
    void TearDown() override { ParkingLot::CEventManager::Instance().Clear(); }

    // A car-park alarm of type 60107 with every field set. Each test copies it and changes only
    // what its case needs.
    static ParkingLotAlarmData ParkingLotAlarm()
    {
        ParkingLotAlarmData data;
        data.nSourceKind = 6;
        ParkingLot::AlarmDataBase& base = data.struBase;
        base.strAlarmId = "guid-1";
        base.nAlarmType = 60107;
        base.tmStartTime = k2100;
        base.strEventName = "Blacklisted vehicle";
        base.strEventId = "ev-60107";
        base.nLevel = 3;
        base.struPlate.byFlag = 1;
        base.struPlate.strText1 = "seen";
        base.nExtraNumber1 = 11;
        base.nExtraNumber2 = 22;
        base.strVehicleListId = "VL-none";
        base.strExtraText = "record-9";
        ParkingLot::AlarmVehicleStruct& vehicle = data.struVehicle;
        vehicle.strSourceId = "PL0001";
        vehicle.strSourceName = "Car park north";
        vehicle.strPlateNo = "AB-123";
        vehicle.strVehicleText1 = "GW0001-01";
        vehicle.strVehicleText2 = "http://5/pictures/vehicle/record-9.jpg";
        vehicle.strVehicleText3 = "Zo\xC3\xAB \xC3\x86r\xC3\xB8"; // Zoë Ærø
        vehicle.nVehicleCode1 = 1;
        // Codes 1 and 3 appear in the record as list type "Reserve" and country "Germany", the
        // texts the converter gives for those codes.
        vehicle.nVehicleCode2 = 3;
        vehicle.nVehicleCode3 = 0;
        return data;
    }

    // The record is taken by value, so a preset record can go in and the test can see which fields
    // the build overwrites and which it leaves alone.
    static AlarmInfoStruct Build(const ParkingLotAlarmData& data, int status, AlarmInfoStruct out = AlarmInfoStruct())
    {
        ParkingLot::BuildAlarmInfo(out, std::make_shared<CParkingLotAlarm>(data), status);
        return out;
    }
};

TEST_F(BuildAlarmInfoTest, EveryFieldOfACarParkAlarm)
{
    // These fields are preset to show that the build leaves them as they are.
    AlarmInfoStruct preset;
    preset.remark = QStringLiteral("typed");
    preset.picturePath = "/tmp/picture.jpg";
    preset.confirmable = false;
    const AlarmInfoStruct info = Build(ParkingLotAlarm(), 0, preset);

    EXPECT_EQ(6, info.sourceKind);
    EXPECT_EQ("guid-1", info.alarmId);
    EXPECT_EQ(QStringLiteral("VL-none"), info.vehicleListId);
    EXPECT_EQ(QStringLiteral("record-9"), info.highlightRecordId);
    EXPECT_EQ("PL0001", info.sourceId);
    EXPECT_EQ(QStringLiteral("Car park north"), info.sourceName);
    EXPECT_EQ("ev-60107", info.eventId);
    EXPECT_EQ(QStringLiteral("Blacklisted vehicle"), info.alarmName);
    EXPECT_EQ(QStringLiteral("2100-01-01 00:00:00"), info.alarmTime); // TZ=UTC
    EXPECT_EQ(k2100, info.alarmTimeSeconds);
    EXPECT_EQ(60107, info.alarmType);
    EXPECT_EQ(QStringLiteral("Vehicle List Alarm"), info.alarmTypeName);
    EXPECT_EQ("PL0001", info.parkingLotId);
    EXPECT_EQ(QStringLiteral("Car park north"), info.parkingLotName);
    EXPECT_EQ("GW0001-01", info.entrancePairId);
    EXPECT_EQ("http://5/pictures/vehicle/record-9.jpg", info.pictureUrl);
    EXPECT_EQ(0, info.isEnd);
    EXPECT_TRUE(info.confirmed);
    EXPECT_EQ(3, info.alarmLevel);
    EXPECT_EQ(QStringLiteral("AB-123"), info.plateNumber);
    EXPECT_EQ(QStringLiteral("Zo\u00EB \u00C6r\u00F8"), info.ownerName);
    EXPECT_EQ(QStringLiteral("Reserve"), info.vehicleListType);
    EXPECT_EQ(QStringLiteral("Germany"), info.country);
    EXPECT_EQ(11, info.confirmArg1);
    EXPECT_EQ(22, info.confirmArg2);
    EXPECT_EQ(0, info.freeSpaces);
    // What the page fills itself stays.
    EXPECT_EQ(QStringLiteral("typed"), info.remark);
    EXPECT_EQ("/tmp/picture.jpg", info.picturePath);
    EXPECT_FALSE(info.confirmable);
    // No current central server: the vehicle list's colour and name stay.
    EXPECT_EQ(QStringLiteral("--"), info.vehicleListColor);
    EXPECT_EQ(QStringLiteral("--"), info.vehicleListName);

    // Status 1 marks the record as ended.
    EXPECT_EQ(1, Build(ParkingLotAlarm(), 1).isEnd);
}

TEST_F(BuildAlarmInfoTest, AModuleAlarmNamesTheOtherSystemAndNoSourceId)
{
    ParkingLotAlarmData data = ParkingLotAlarm();
    // With source kind 10 and type 9100, sourceName becomes "Other System" and sourceId is
    // emptied, even though the parking event has an id.
    data.nSourceKind = 10;
    data.struBase.nAlarmType = 9100;
    const AlarmInfoStruct info = Build(data, 0);
    EXPECT_EQ(QStringLiteral("Other System"), info.sourceName);
    EXPECT_EQ("", info.sourceId);
    EXPECT_EQ(QStringLiteral("Function Module Alarm"), info.alarmTypeName);
}

TEST_F(BuildAlarmInfoTest, AListExpiryAlarmHasNoListTypeOrCountry)
{
    ParkingLotAlarmData data = ParkingLotAlarm();
    // For type 60106 the list type and country stay empty, while the plate is still copied.
    data.struBase.nAlarmType = 60106;
    const AlarmInfoStruct info = Build(data, 0);
    EXPECT_EQ(QString(), info.vehicleListType);
    EXPECT_EQ(QString(), info.country);
    EXPECT_EQ(QStringLiteral("AB-123"), info.plateNumber);
}

TEST_F(BuildAlarmInfoTest, AMissingParkingEventLeavesTheSourceAsItWas)
{
    ParkingLotAlarmData data = ParkingLotAlarm();
    // No event is registered under this id. sourceId keeps its preset value and sourceName shows
    // "--", while eventId still takes the alarm's id.
    data.struBase.strEventId = "ev-gone";
    AlarmInfoStruct preset;
    preset.sourceId = "earlier";
    const AlarmInfoStruct info = Build(data, 0, preset);
    EXPECT_EQ("earlier", info.sourceId);
    EXPECT_EQ(QStringLiteral("--"), info.sourceName);
    EXPECT_EQ("ev-gone", info.eventId);
}

TEST_F(BuildAlarmInfoTest, UnsetVehicleCodesAndTimeGiveEmptyTextsAndNoSpaces)
{
    ParkingLotAlarmData data = ParkingLotAlarm();
    // An unset time of -1 passes through to the seconds unchanged.
    data.struBase.tmStartTime = -1;
    data.struVehicle = ParkingLot::AlarmVehicleStruct();
    const AlarmInfoStruct info = Build(data, 0);
    EXPECT_EQ(-1, info.alarmTimeSeconds);
    EXPECT_EQ(QString(), info.vehicleListType); // -1 is no list type, not "All"
    EXPECT_EQ(QStringLiteral("UnKnow"), info.country);
    // Cast to unsigned, -1 would be 0xFFFFFFFF, which the country table names "All". The empty
    // result shows the build handles -1 itself before reaching the table.
    data.struVehicle.nVehicleCode2 = -1;
    EXPECT_EQ(QString(), Build(data, 0).country);
    // These checks read info, which was built before nVehicleCode2 was changed.
    EXPECT_EQ(-1, info.freeSpaces);
    EXPECT_EQ(QString(), info.ownerName);
}

TEST_F(BuildAlarmInfoTest, ANullAlarmLeavesTheRecordUnchanged)
{
    AlarmInfoStruct out;
    out.alarmId = "kept";
    // A null alarm writes nothing, so isEnd keeps its default of 0 even with status 1.
    ParkingLot::BuildAlarmInfo(out, nullptr, 1);
    EXPECT_EQ("kept", out.alarmId);
    EXPECT_EQ(0, out.isEnd);
}

class CPageTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Only this context and text are translated. The empty return for everything else makes Qt
        // fall back to the source text.
        if (qstrcmp(context, "ParkingLot::CRTAlarmWidget") == 0 && qstrcmp(source, "Other System") == 0)
            return QStringLiteral("Fremdsystem");
        return QString();
    }
};

TEST_F(BuildAlarmInfoTest, OtherSystemIsThePagesText)
{
    CPageTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    ParkingLotAlarmData data = ParkingLotAlarm();
    data.struBase.nAlarmType = 9100;
    // Shows the build asks for "Other System" in the page's context, ParkingLot::CRTAlarmWidget,
    // rather than the converter's context.
    EXPECT_EQ(QStringLiteral("Fremdsystem"), Build(data, 0).sourceName);
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
