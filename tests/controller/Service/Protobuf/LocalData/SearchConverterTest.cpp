// Passage and recognition records, alarm and operation logs.

#include "ConverterFixture.h"

#include "vuzi_interface.pb.h"

#include <iterator>
#include <tuple>

namespace {

namespace vi = QUILLON_VUZI_INTERFACE;
namespace vm = QUILLON_VUZI_MESSAGE;
using namespace rpc_protobuf;
using ParkingLot::ParkingLotAlarmLogStruct;

// Five rows cover gender and country both sent and unsent. Only row 0 is filled in fully, so the
// other rows show what the converter does with fields that were not set.
TEST_F(ConverterTest, PassageRecordsMapGenderAndCountry)
{
    struct Case {
        bool bGenderSent;
        vm::GenderType gender;
        bool bCountrySent;
        vm::CountryType country;
        int nGender;
        int nCountry;
    };
    // Gender maps male to 0 and female to 1. Temporary and an unsent gender both give 2.
    // COUNTRY_NA, COUNTRY_NONSUPPORT and an unsent country all give 0 instead of the protocol
    // value less one.
    const Case cases[] = {
        // The country becomes a 0-based index: the protocol's value less one.
        {true, vm::male, true, vm::DEU, 0, vm::DEU - 1},
        {true, vm::female, true, vm::COUNTRY_NA, 1, 0},
        {true, vm::male, true, vm::COUNTRY_NONSUPPORT, 0, 0},
        {true, vm::temporary, false, vm::COUNTRY_NA, 2, 0},
        {false, vm::male, false, vm::COUNTRY_NA, 2, 0},
    };
    vi::GetVehicleRecordsByPageRsp reply;
    reply.mutable_response_info()->set_error_code(vi::CMS_SUCCESSED);
    // The total comes from response_info, not from the row count, so 412 is expected even though
    // only five rows are sent.
    reply.mutable_response_info()->set_total(412);
    for (const Case& c : cases) {
        vm::ParkingVehicleRecord* record = reply.add_info_array();
        // When the flag is false the setter is skipped, so the field stays unset in the message
        // rather than set to its default.
        if (c.bGenderSent)
            record->set_gender(c.gender);
        if (c.bCountrySent)
            record->set_country(c.country);
    }
    // Row 0 was created in the loop above. Filling it afterwards keeps its gender and country case
    // while adding every other field.
    vm::ParkingVehicleRecord* full = reply.mutable_info_array(0);
    full->set_id("rec-1");
    full->set_parkinglotid("lot-A");
    full->set_gatewayid("gw-1");
    full->set_passageid("p-1");
    full->set_charge("12.50");
    full->set_contact("0711 123");
    full->set_department("Einkauf");
    full->set_owner_name("Müller");
    // The enum fields are expected back as plain integers further down: WhiteVehicle as 0, PT_OUT
    // as 1, ManualAllowed as 2 and silver as 2.
    full->set_vehicle_type(vm::WhiteVehicle);
    full->set_passtime(1700000000);
    full->set_passagetype(vm::PT_OUT);
    full->set_platelicense("S-AB 123");
    full->set_platelicenseimageurl("http://ss/plate.jpg");
    full->set_releaserule(vm::ManualAllowed);
    full->set_color(vm::silver);
    full->set_vehicleimageurl("http://ss/car.jpg");
    full->set_stay_time(3600);
    full->set_vehiclelistname("Mitarbeiter");

    ParkingLot::VehicleRecordList records;
    Convert(reply, records);

    EXPECT_EQ(412, records.m_nTotal);
    // CMS_SUCCESSED in the response info becomes error code 0 on the local list.
    EXPECT_EQ(0, records.m_nErrorCode);
    // Each protocol row gives exactly one local row, in the same order, so row i lines up with
    // cases[i].
    ASSERT_EQ(std::size(cases), records.m_vecData.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].nGender, records.m_vecData[i].m_nGender);
        EXPECT_EQ(cases[i].nCountry, records.m_vecData[i].m_nCountry);
    }
    const ParkingLot::VehicleRecordData& data = records.m_vecData[0];
    EXPECT_EQ("rec-1", data.m_strRecordId);
    EXPECT_EQ("lot-A", data.m_strParkingLotId);
    EXPECT_EQ("gw-1", data.m_strGatewayId);
    EXPECT_EQ("12.50", data.m_strCharge);
    EXPECT_EQ("0711 123", data.m_strContact);
    EXPECT_EQ("Einkauf", data.m_strDepartment);
    EXPECT_EQ("Müller", data.m_strOwnerName);
    EXPECT_EQ(0, data.m_nVehicleType);
    EXPECT_EQ(1700000000, data.m_llPassTime);
    // PT_OUT is expected as passage type 1. The alarm log test below expects PT_IN as pass type 0.
    EXPECT_EQ(1, data.m_nPassageType);
    EXPECT_EQ("S-AB 123", data.m_strPlate);
    EXPECT_EQ("http://ss/plate.jpg", data.m_strPlateImageUrl);
    EXPECT_EQ(2, data.m_nReleaseRule);
    EXPECT_EQ(2, data.m_nColor);
    EXPECT_EQ("http://ss/car.jpg", data.m_strVehicleImageUrl);
    EXPECT_EQ(3600, data.m_llStayTime);
    EXPECT_EQ("Mitarbeiter", data.m_strVehicleListName);
    // Row 1 sets no color, and the local color reads 0, the same value the test expects for silver
    // in row 0.
    EXPECT_EQ(0, records.m_vecData[1].m_nColor);
}

// The first row fills every mapped field. The second sets only its vehicle type, so it shows the
// default values.
TEST_F(ConverterTest, RecognitionRowsKeepDefaultsForWhatWasNotSent)
{
    vi::QueryVehicleRecognitionDataRsp reply;
    // No error code is set here; only the total is checked.
    reply.mutable_response_info()->set_total(2);
    vm::QueryVehicleLogDTO* row = reply.add_vehiclelog_array();
    row->set_vehicle_string_id("v-1");
    row->set_platelicense("M-XY 9");
    row->set_vehicletype(3);
    row->set_vehiclecolor(4);
    row->set_vehiclelogo(1);
    row->set_platecolor(2);
    row->set_vehicleimageurl("http://ss/v1.jpg");
    row->set_imagesaveresult(1);
    row->set_triggertime(1700000100);
    row->set_cameraname("Einfahrt");
    row->set_cameraid(5);
    row->set_vehiclelistname("Gäste");
    vm::QueryVehicleLogDTO* bare = reply.add_vehiclelog_array();
    // Setting a field just creates a second row. Its vehicle type of -2 is never checked; the row
    // serves to show the defaults below.
    bare->set_vehicletype(-2);

    SPMPageList<ParkingLot::VehicleRecognitionData> rows;
    Convert(reply, rows);

    EXPECT_EQ(2, rows.m_nTotal);
    ASSERT_EQ(2u, rows.m_vecData.size());
    const ParkingLot::VehicleRecognitionData& data = rows.m_vecData[0];
    EXPECT_EQ("v-1", data.m_strVehicleId);
    EXPECT_EQ("M-XY 9", data.m_strPlate);
    EXPECT_EQ(3, data.m_nVehicleType);
    EXPECT_EQ(4, data.m_nVehicleColor);
    EXPECT_EQ(1, data.m_nVehicleLogo);
    EXPECT_EQ(2, data.m_nPlateColor);
    EXPECT_EQ("http://ss/v1.jpg", data.m_strVehicleImageUrl);
    EXPECT_EQ(1700000100, data.m_llTriggerTime);
    EXPECT_EQ("Einfahrt", data.m_strCameraName);
    EXPECT_EQ(5, data.m_nCameraId);
    EXPECT_EQ("Gäste", data.m_strVehicleListName);
    EXPECT_EQ("", rows.m_vecData[1].m_strVehicleId);
    // A plate color that was not sent reads -1, while an unsent vehicle id reads as an empty
    // string.
    EXPECT_EQ(-1, rows.m_vecData[1].m_nPlateColor);
}

// Confirm status text is parsed into a three-valued state. "1" and " 1 " give 2, so whitespace
// around the digit is accepted. "2" gives 3. "0", "", "x" and "1a" give 1, so trailing text makes
// the value count as 1. An unsent status gives 2, the same as "1".
TEST_F(ConverterTest, AlarmLogConfirmStateFromItsText)
{
    struct Case {
        const char* szConfirm; // nullptr: not sent
        int nState;
    };
    const Case cases[] = {{"1", 2}, {"0", 1}, {"", 1}, {"x", 1}, {" 1 ", 2}, {"2", 3}, {"1a", 1}, {nullptr, 2}};
    vi::QueryAlarmLogByPageRsp reply;
    // CMS_SELECT_NONE is sent here, yet the expected error code is 0 and all eight rows are still
    // converted.
    reply.mutable_response_info()->set_error_code(vi::CMS_SELECT_NONE);
    reply.mutable_response_info()->set_total(8);
    for (const Case& c : cases) {
        vm::AlarmLogInfo* info = reply.add_logs_info_array();
        // An empty string is still set on the message, so it is tested apart from the nullptr
        // case, which leaves the field unset.
        if (c.szConfirm)
            info->set_confirmstatus(c.szConfirm);
    }
    vm::AlarmLogInfo* full = reply.mutable_logs_info_array(0);
    full->set_alarm_log_id("al-1");
    full->set_event_id(101);
    full->set_main_type(3);
    full->set_minor_type(9100);
    full->set_trigger_time(1700000200);
    full->set_alarm_name("Bewegung");
    full->set_process_level(0);
    full->set_log_remark("Hinweis");
    full->set_alarm_level(1);
    full->set_plate_number("B-CD 5");
    full->set_vehicle_image_url("http://ss/a.jpg");
    full->mutable_resource_info()->set_name("Kamera 5");
    full->set_color("rot");
    full->set_vehiclelist_info_name("Sperrliste");
    // Row 1 gets process level 2 and no alarm level. It is expected to read processed 0 and alarm
    // level 3, while row 0's process level 0 reads processed 1.
    reply.mutable_logs_info_array(1)->set_process_level(2);

    SPMPageList<ParkingLotAlarmLogStruct> logs;
    // The page number is set before the conversion and is expected unchanged afterwards, because
    // the reply carries no page.
    logs.m_nPage = 3;
    Convert(reply, logs);

    EXPECT_EQ(0, logs.m_nErrorCode);
    EXPECT_EQ(8, logs.m_nTotal);
    EXPECT_EQ(3, logs.m_nPage);
    ASSERT_EQ(std::size(cases), logs.m_vecData.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].nState, logs.m_vecData[i].m_nConfirmState);
    }
    const ParkingLotAlarmLogStruct& alarm = logs.m_vecData[0];
    EXPECT_EQ(1, alarm.m_nProcessed);
    EXPECT_EQ("al-1", alarm.m_strAlarmId);
    // The numeric event id 101 becomes the string "101".
    EXPECT_EQ("101", alarm.m_strEventId);
    EXPECT_EQ(3, alarm.m_nMainType);
    EXPECT_EQ(9100, alarm.m_nMinorType);
    EXPECT_EQ(1700000200, alarm.m_llTriggerTime);
    EXPECT_EQ("Bewegung", alarm.m_strAlarmName);
    // The log remark fills m_strText and the resource info's name fills m_strSourceName.
    EXPECT_EQ("Hinweis", alarm.m_strText);
    EXPECT_EQ(1, alarm.m_nAlarmLevel);
    EXPECT_EQ("B-CD 5", alarm.m_strPlate);
    EXPECT_EQ("http://ss/a.jpg", alarm.m_strVehicleImageUrl);
    EXPECT_EQ("Kamera 5", alarm.m_strSourceName);
    EXPECT_EQ("rot", alarm.m_strColor);
    EXPECT_EQ("Sperrliste", alarm.m_strVehicleListName);
    EXPECT_EQ(0, logs.m_vecData[1].m_nProcessed);
    EXPECT_EQ(3, logs.m_vecData[1].m_nAlarmLevel);
}

TEST_F(ConverterTest, ParkingAlarmLogLooksUpThePassageName)
{
    // Each lookup's lot, passage and entry flag is recorded, so the test can check the order of
    // calls and what was passed.
    std::vector<std::tuple<std::string, std::string, bool>> lookups;
    CProtoBuf2Local::LookupHooks hooks;
    hooks.findPassageName = [&lookups](std::string& strName, const std::string& strLot, const std::string& strPassage,
                                       bool bEntry) {
        lookups.emplace_back(strLot, strPassage, bEntry);
        // A failed lookup for "unknown" should leave the alarm's passage name empty rather than
        // filled with a fallback.
        if (strPassage == "unknown")
            return false;
        // Example: lot "lot-A", passage "p-in" with the entry flag true gives "Einfahrt p-in".
        strName = (bEntry ? "Einfahrt " : "Ausfahrt ") + strPassage;
        return true;
    };
    // The hooks are installed before Convert because the converter calls them while it builds each
    // row.
    Converter().SetLookupHooks(hooks);

    vi::QueryParkingAlarmLogByPageRsp reply;
    reply.mutable_response_info()->set_error_code(vi::CMS_SUCCESSED);
    reply.mutable_response_info()->set_total(3);
    vm::ParkingLotAlarmLogInfo* in = reply.add_logs_info_array();
    in->set_id("pa-1");
    in->set_confirmstatus(1);
    in->set_parkinglot_index_code("lot-A");
    in->set_passageid("p-in");
    in->set_pass_type(vm::PT_IN);
    in->set_plate_license("S-AB 123");
    in->set_owner_name("Müller");
    in->set_country_type(vm::DEU);
    in->set_parkingtype(vm::ParkingLotAlarmLogInfo::BlackVehicle);
    in->set_eventid("ev-9");
    in->set_triggertime(1700000300);
    in->set_main_type(5);
    in->set_minor_type(60106);
    in->set_parking_lot_name("Parkhaus A");
    in->set_alarmname("Schwarze Liste");
    in->set_process_level(0);
    in->set_plate_image_url("http://ss/p.jpg");
    in->set_vehicle_image_url("http://ss/v.jpg");
    in->set_text("Gesperrt");
    in->set_alarmlevel(1);
    in->set_color("blau");
    in->set_limite_parking_lot(4);
    in->set_vehiclelist_info_name("Sperrliste");
    // No field checked below holds the source id, so this value is expected to have no effect on
    // the local row.
    in->set_sourceid("dropped");
    vm::ParkingLotAlarmLogInfo* out = reply.add_logs_info_array();
    out->set_parkinglot_index_code("lot-A");
    out->set_passageid("p-out");
    out->set_pass_type(vm::PT_OUT);
    out->set_confirmstatus(0);
    out->set_country_type(vm::COUNTRY_NA);
    vm::ParkingLotAlarmLogInfo* lost = reply.add_logs_info_array();
    lost->set_passageid("unknown");
    // This message carries the confirm status as an integer: 1 gives state 2, 0 gives 1, and 7
    // gives 3.
    lost->set_confirmstatus(7);

    SPMPageList<ParkingLotAlarmLogStruct> logs;
    Convert(reply, logs);

    ASSERT_EQ(3u, logs.m_vecData.size());
    const std::vector<std::tuple<std::string, std::string, bool>> expected{
        {"lot-A", "p-in", true}, {"lot-A", "p-out", false}, {"", "unknown", false}};
    EXPECT_EQ(expected, lookups);

    const ParkingLotAlarmLogStruct& alarm = logs.m_vecData[0];
    EXPECT_EQ("Einfahrt p-in", alarm.m_strPassageName);
    EXPECT_EQ(1, alarm.m_nProcessed);
    EXPECT_EQ("pa-1", alarm.m_strAlarmId);
    EXPECT_EQ("ev-9", alarm.m_strEventId);
    // DEU becomes DEU - 1 as in the passage records. Row 1's COUNTRY_NA gives -2 here, while the
    // passage record converter gives 0 for it.
    EXPECT_EQ(vm::DEU - 1, alarm.m_nCountry);
    EXPECT_EQ(5, alarm.m_nMainType);
    EXPECT_EQ(60106, alarm.m_nMinorType);
    EXPECT_EQ("Müller", alarm.m_strOwnerName);
    // BlackVehicle becomes vehicle kind 1 and PT_IN becomes pass type 0.
    EXPECT_EQ(1, alarm.m_nVehicleKind);
    EXPECT_EQ(0, alarm.m_nPassType);
    EXPECT_EQ("Gesperrt", alarm.m_strText);
    EXPECT_EQ(1700000300, alarm.m_llTriggerTime);
    EXPECT_EQ("Schwarze Liste", alarm.m_strAlarmName);
    EXPECT_EQ(2, alarm.m_nConfirmState);
    EXPECT_EQ(1, alarm.m_nAlarmLevel);
    EXPECT_EQ("lot-A", alarm.m_strParkingLotIndexCode);
    EXPECT_EQ("S-AB 123", alarm.m_strPlate);
    EXPECT_EQ("http://ss/p.jpg", alarm.m_strPlateImageUrl);
    EXPECT_EQ("http://ss/v.jpg", alarm.m_strVehicleImageUrl);
    // The parking lot name fills both the source name and the parking lot name.
    EXPECT_EQ("Parkhaus A", alarm.m_strSourceName);
    EXPECT_EQ("blau", alarm.m_strColor);
    EXPECT_EQ(4, alarm.m_nParkingLotLimit);
    EXPECT_EQ("Sperrliste", alarm.m_strVehicleListName);
    EXPECT_EQ("Parkhaus A", alarm.m_strParkingLotName);

    EXPECT_EQ("Ausfahrt p-out", logs.m_vecData[1].m_strPassageName);
    EXPECT_EQ(1, logs.m_vecData[1].m_nConfirmState);
    EXPECT_EQ(-2, logs.m_vecData[1].m_nCountry);
    // A parking lot limit that was not sent reads -1.
    EXPECT_EQ(-1, logs.m_vecData[1].m_nParkingLotLimit);
    EXPECT_EQ("", logs.m_vecData[2].m_strPassageName);
    EXPECT_EQ(3, logs.m_vecData[2].m_nConfirmState);
}

TEST_F(ConverterTest, OperationLogNamesOnlyKnownUsers)
{
    CProtoBuf2Local::LookupHooks hooks;
    // The hook knows only user 1. For any other id it returns false, and the row's user name is
    // expected to stay empty.
    hooks.findUserName = [](int nUserId, std::string& strName) {
        if (nUserId != 1)
            return false;
        strName = "Bediener Süd";
        return true;
    };
    Converter().SetLookupHooks(hooks);

    vi::QueryOperationLogByPageRsp reply;
    reply.mutable_response_info()->set_error_code(vi::CMS_SUCCESSED);
    reply.mutable_response_info()->set_total(57);
    // Both rows are the same except for the user id, so any difference in the results comes from
    // the name lookup or the IP set below.
    for (int nUser : {1, 2}) {
        vm::OperationLogInfo* info = reply.add_logs_info_array();
        info->set_operation_log_id("op-" + std::to_string(nUser));
        info->set_user_id(nUser);
        info->set_main_type(3200);
        info->set_minor_type(12);
        info->set_log_txt("Schranke geöffnet");
        info->set_trigger_time(1700000400);
        vm::ElementInfoQueryLogInfo* element = info->mutable_element_info();
        element->set_id("cam-5");
        element->set_type(0);
        element->set_name("Kamera 5");
    }
    // Only row 0 sends an operation IP, which becomes the local address. Row 1's address stays
    // empty.
    reply.mutable_logs_info_array(0)->set_operation_ip("10.0.0.77");

    SPMPageList<tessel::ParkingLotOperationStruct> logs;
    Convert(reply, logs);

    EXPECT_EQ(57, logs.m_nTotal);
    ASSERT_EQ(2u, logs.m_vecData.size());
    const tessel::ParkingLotOperationStruct& entry = logs.m_vecData[0];
    EXPECT_EQ("op-1", entry.logId);
    EXPECT_EQ("cam-5", entry.elementId);
    EXPECT_EQ("Kamera 5", entry.elementName);
    EXPECT_EQ(0, entry.elementType);
    EXPECT_EQ(3200, entry.logKind);
    EXPECT_EQ(12, entry.minorType);
    EXPECT_EQ("Schranke geöffnet", entry.text);
    EXPECT_EQ(1700000400, entry.time);
    EXPECT_EQ(1, entry.userId);
    EXPECT_EQ("Bediener Süd", entry.userName);
    // The display element name is expected to match the element name when no other name is
    // provided.
    EXPECT_EQ("Kamera 5", entry.displayElementName);
    EXPECT_EQ("10.0.0.77", entry.address);
    EXPECT_EQ("", logs.m_vecData[1].userName);
    EXPECT_EQ("", logs.m_vecData[1].address);
}

} // namespace
