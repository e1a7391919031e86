// The record search's tables and rows: the headers with and without the
// country column, the times, durations and charges of passages, the
// entrance pair and lane camera of a passage, the roles of both kinds of
// record, and the export's copy of a checked row with its file names.
#include "PLSearchPageSite.h"

#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogStruct.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/PLSearch/PLRecordRole.h"
#include "ui/ParkingLot/PLSearch/PLSearchResultModel.h"
#include "ui/ParkingLot/PLSearch/PLSearchRows.h"
#include "ui/ParkingLot/PLSearch/ParkingDurationSearchResultModel.h"
#include "ui/ParkingLot/PLSearch/PlateRecgnitionSearchResultModel.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/TreeViewItem.h>

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ParkingLot;
using CorvelGUIToolkit::CTreeViewItem;
namespace Role = PLRecordRole;

std::vector<std::string> Captions(const QAbstractItemModel& model)
{
    std::vector<std::string> captions;
    for (int column = 0; column < model.columnCount(); ++column)
        captions.push_back(model.headerData(column, Qt::Horizontal).toString().toStdString());
    return captions;
}

std::vector<int> Widths(const QAbstractItemModel& model)
{
    std::vector<int> widths;
    for (int column = 0; column < model.columnCount(); ++column)
        widths.push_back(model.headerData(column, Qt::Horizontal, CorvelGUIToolkit::HeaderWidthRole).toInt());
    return widths;
}

// Turns "yyyy-MM-dd hh:mm:ss" text into epoch seconds read in local time. The rows print times in
// local time too, so the tests can expect the same text back.
std::int64_t Local(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss")).toSecsSinceEpoch();
}

// Builds a passage record (source kind 0) for a given direction and gateway GUID. The pass time of
// 10:00:00 and the stay of 3725 seconds give, for direction 1, an enter time of 08:57:55 and a
// duration of 01:02:05, which later tests expect.
PLLogStruct Passage(int direction, const std::string& gateway)
{
    PLLogStruct record;
    record.nSourceKind = 0;
    record.strGuid = "PR-1";
    record.strParkingLotGUID = "lot-x";
    record.strGatewayGUID = gateway;
    record.strPlateNo = "AB123";
    record.strVehicleListName = "Staff";
    record.strPlateImageUrl = "http://1/pictures/plate/PR-1.jpg";
    record.strVehicleImageUrl = "http://1/pictures/vehicle/PR-1.jpg";
    record.struOwnerInfo.strOwnerName = "Ana";
    record.struOwnerInfo.strContact = "+49 30 1";
    record.struOwnerInfo.nGender = 1;
    record.struOwnerInfo.strDepartment = "Facilities";
    record.struPassInfo.nVehicleColor = 3;
    record.struPassInfo.nCountry = 3;
    record.struPassInfo.nPassageType = direction;
    record.struPassInfo.nVehicleType = 1;
    record.struPassInfo.nReleaseRule = 1;
    record.struPassInfo.tmPassTime = Local("2024-05-01 10:00:00");
    record.struPassInfo.strCharge = "12.5";
    record.struPassInfo.tmStayTime = 3725;
    return record;
}

// Builds a recognition record (source kind 1) with camera 12, no plate picture, no owner and no
// gateway, so the tests can check which roles stay empty for this kind.
PLLogStruct Recognition()
{
    PLLogStruct record;
    record.nSourceKind = 1;
    record.strGuid = "RC-1";
    record.strPlateNo = "CD456";
    record.nCameraId = 12;
    record.strCameraName = "Gate camera";
    record.strVehicleListName = "Visitors";
    record.strVehicleImageUrl = "http://1/pictures/vehicle/RC-1.jpg";
    record.struRecogInfo.nRecogVehicleColor = 2;
    record.struRecogInfo.nRecogVehicleType = 1;
    record.struRecogInfo.nVehicleLogo = 3;
    record.struRecogInfo.nPlateColor = 1;
    record.struRecogInfo.tmTriggerTime = Local("2024-05-02 07:08:09");
    return record;
}

// Car park "lot-x" ("West") with the pair "pair-x" ("Gate X"): an entry lane
// of camera 7 and no exit lane.
void AddPairWithoutExit()
{
    // Only the entry lane is built. Passing nullptr as the second lane leaves the pair without an
    // exit, which a direction 1 passage later reports as a notice.
    EntranceData entry;
    entry.strGatewayId = "pair-x";
    entry.strGatewayName = "Gate X";
    entry.strParkingLotId = "lot-x";
    entry.nCameraId = 7;
    auto pair = std::make_shared<CPairEntrace>(std::make_shared<CEntrance>(entry), nullptr);
    ParkingLotData lot;
    lot.strId = "lot-x";
    lot.strName = "West";
    // Registers the car park in the manager singleton under "lot-x", the lot GUID that Passage()
    // sets, so rows for gateway "pair-x" find both the lot name and the pair.
    CParkingMgr::Instance().Add("lot-x", std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{},
                                                                   std::vector<std::shared_ptr<CPairEntrace>>{pair}));
}

class PLSearchRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page site must exist before any model or row is built, and ASSERT in SetUp stops the
        // test when it is missing.
        ASSERT_NE(lwtest::CPLSearchPageSite::Get(), nullptr);
        // Some tests turn the country column on. Resetting it here and in TearDown keeps shifted
        // column positions from leaking into the next test.
        lwtest::CPLSearchPageSite::SetDisplayCountry(false);
        AddPairWithoutExit();
    }
    void TearDown() override { lwtest::CPLSearchPageSite::SetDisplayCountry(false); }

    // Wraps BuildRow's raw pointer so each row is freed at the end of its test. entranceExit true
    // gives the entrance/exit layout and false the parking duration layout, as the duration test's
    // cells show.
    std::unique_ptr<CTreeViewItem> Row(const PLLogStruct& record, bool entranceExit = true)
    {
        return std::unique_ptr<CTreeViewItem>(PLSearchRows::BuildRow(record, entranceExit, nullptr));
    }
};

TEST_F(PLSearchRowsTest, HeadersWithAndWithoutTheCountryColumn)
{
    {
        // Without the country column the passage table has nine columns: a blank checkbox column,
        // then eight captioned ones.
        CPLSearchResultModel passages;
        EXPECT_EQ(Captions(passages),
                  (std::vector<std::string>{"", "Plate Picture", "Plate Number", "Owner", "Parking Type",
                                            "Parking Lot -- Entrance/Exit", "Vehicle List", "Pass Rule", "Passing Time"}));
        EXPECT_EQ(Widths(passages), (std::vector<int>{50, 150, 120, 120, 90, 160, 80, 80, 144}));
        // MapColumn turns a logical column into its view index. With the country column hidden,
        // parking type sits at 4 and passing time at 8.
        EXPECT_EQ(passages.MapColumn(CPLSearchResultModel::ParkingTypeColumn), 4);
        EXPECT_EQ(passages.MapColumn(CPLSearchResultModel::PassingTimeColumn), 8);
        EXPECT_EQ(passages.MapColumn(CPLSearchResultModel::OwnerColumn), 3);
        EXPECT_EQ(passages.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_TRUE(passages.headerData(0, Qt::Horizontal, CorvelGUIToolkit::HeaderCheckBoxRole).toBool());
        EXPECT_EQ(passages.headerData(1, Qt::Horizontal, Qt::UserRole).toInt(), 2) << "the picture column";
        // Every header of the passage table is left aligned and vertically centred.
        for (int column = 0; column < passages.columnCount(); ++column)
            EXPECT_EQ(passages.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                      static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
        // The duration table swaps the joined lot and entrance column for a plain lot column and
        // adds enter, exit and duration columns, eleven in all.
        CParkingDurationSearchResultModel stays;
        EXPECT_EQ(Captions(stays),
                  (std::vector<std::string>{"", "Plate Picture", "Plate Number", "Owner", "Parking Type", "Parking Lot",
                                            "Vehicle List", "Pass Rule", "Enter Time", "Exit Time",
                                            "Parking Duration"}));
        EXPECT_EQ(stays.MapColumn(CParkingDurationSearchResultModel::ExitTimeColumn), 9);
    }
    // With the country column shown, "Country" (width 100) goes in after "Owner" and each later
    // column moves right by one. Passing time moves from 8 to 9, the duration table grows from 11
    // to 12 columns, and its exit time moves from 9 to 10.
    lwtest::CPLSearchPageSite::SetDisplayCountry(true);
    {
        CPLSearchResultModel passages;
        EXPECT_EQ(Captions(passages),
                  (std::vector<std::string>{"", "Plate Picture", "Plate Number", "Owner", "Country", "Parking Type",
                                            "Parking Lot -- Entrance/Exit", "Vehicle List", "Pass Rule",
                                            "Passing Time"}));
        EXPECT_EQ(Widths(passages), (std::vector<int>{50, 150, 120, 120, 100, 90, 160, 80, 80, 144}));
        EXPECT_EQ(passages.MapColumn(CPLSearchResultModel::PassingTimeColumn), 9);
        CParkingDurationSearchResultModel stays;
        EXPECT_EQ(stays.columnCount(), 12);
        EXPECT_EQ(stays.MapColumn(CParkingDurationSearchResultModel::ExitTimeColumn), 10);
    }
    // This model is built while the country flag is still on, yet its captions have no country
    // column, so the recognition header does not follow the flag.
    CPlateRecgnitionSearchResultModel recognitions;
    EXPECT_EQ(Captions(recognitions),
              (std::vector<std::string>{"", "Plate Number", "Vehicle Color", "Vehicle Type", "Vehicle Brand", "Camera",
                                        "Vehicle List", "Enter/Exit Time"}));
    EXPECT_EQ(Widths(recognitions), (std::vector<int>{50, 120, 140, 144, 140, 140, 140, 140}));
}

TEST_F(PLSearchRowsTest, EnterExitAndDurationByDirection)
{
    const struct {
        int direction;
        const char* pass;
        std::int64_t stay;
        const char *enter, *exit, *passing, *duration;
    } cases[] = {
        {1, "2024-05-01 10:00:00", 3725, "2024-05-01 08:57:55", "2024-05-01 10:00:00", "2024-05-01 10:00:00",
         "01:02:05"},
        {0, "2024-05-01 10:00:00", 3725, "2024-05-01 10:00:00", "", "2024-05-01 10:00:00", "01:02:05"},
        {1, "2024-05-03 02:00:00", 90000, "2024-05-02 01:00:00", "2024-05-03 02:00:00", "2024-05-03 02:00:00",
         "25:00:00"},
        {0, "2024-05-01 10:00:00", 360000, "2024-05-01 10:00:00", "", "2024-05-01 10:00:00", "100:00:00"},
        {2, "2024-05-01 10:00:00", 60, "", "", "", "00:01:00"},
        {1, "2024-05-01 10:00:00", -5, "", "2024-05-01 10:00:00", "2024-05-01 10:00:00", ""},
    };
    // Direction 1 takes the pass time as exit and subtracts the stay for enter (10:00:00 − 3725 s
    // = 08:57:55). Direction 0 takes the pass time as enter and leaves exit empty, and direction 2
    // leaves all three texts empty. Hours do not wrap at 24 (90000 s = 25:00:00, 360000 s =
    // 100:00:00). A negative stay gives an empty duration and an empty enter time.
    for (const auto& c : cases) {
        // Names the failing case by direction, pass text and stay, since several cases share a
        // pass time.
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.pass << " " << c.stay);
        const PLSearchRows::PassTimes times = PLSearchRows::PassageTimes(c.direction, Local(c.pass), c.stay);
        EXPECT_EQ(times.enter.toStdString(), c.enter);
        EXPECT_EQ(times.exit.toStdString(), c.exit);
        EXPECT_EQ(times.passing.toStdString(), c.passing);
        EXPECT_EQ(PLSearchRows::DurationText(c.stay).toStdString(), c.duration);
    }
    // Negative times and times too large to show give empty text instead of a date.
    EXPECT_EQ(PLSearchRows::TimeText(-1).toStdString(), "");
    EXPECT_EQ(PLSearchRows::TimeText(INT64_MAX).toStdString(), "");
    // A pass time and stay whose difference would overflow 64 bits must still give an empty enter
    // text.
    EXPECT_EQ(PLSearchRows::PassageTimes(1, INT64_MIN, INT64_MAX).enter.toStdString(), "");
}

TEST_F(PLSearchRowsTest, ChargesWithTwoDecimals)
{
    // ChargeText reads the charge as a number and prints two decimals. Empty, non-numeric,
    // infinite and NaN text, and text with a decimal comma, all show as 0.00.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"12.5", "12.50"}, {"", "0.00"}, {"5", "5.00"}, {"2.50", "2.50"},
                 {"abc", "0.00"}, {"inf", "0.00"}, {"nan", "0.00"}, {"12,5", "0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(PLSearchRows::ChargeText(c.text).toStdString(), c.shown) << c.text;
}

TEST_F(PLSearchRowsTest, TheEntrancePairAndTheCameraOfItsLane)
{
    // Records the notices raised while it lives, in its two lists corner and events, so each step
    // can check that none or exactly one was raised.
    lwtest::CPageNotices notices;
    // Unknown gateway: no names, no camera, no notice.
    auto unknown = Row(Passage(1, "nope"));
    // A gateway the manager does not know leaves the entrance name, lot name and entrance id roles
    // empty.
    EXPECT_EQ(unknown->Data(0, Role::EntranceName).toString(), QString());
    EXPECT_EQ(unknown->Data(0, Role::ParkingLotName).toString(), QString());
    EXPECT_EQ(unknown->Data(0, Role::EntranceId).toString(), QString());
    // When no lane camera is found, the camera role holds 4294967295, the largest 32-bit unsigned
    // value.
    EXPECT_EQ(unknown->Data(0, Role::CameraId).toUInt(), 4294967295u);
    // Column 5 is "Parking Lot -- Entrance/Exit" in the layout without a country column, and it
    // stays empty for an unknown gateway.
    EXPECT_EQ(unknown->Data(5, Qt::DisplayRole).toString(), QString());
    // An unknown gateway raises no notice; only a known pair missing the lane it needs does.
    EXPECT_TRUE(notices.corner.isEmpty()) << notices.Text();

    // The entry lane's camera.
    auto entry = Row(Passage(0, "pair-x"));
    // Direction 0 is an entry, so the camera comes from the pair's entry lane, camera 7 from
    // AddPairWithoutExit.
    EXPECT_EQ(entry->Data(0, Role::CameraId).toUInt(), 7u);
    EXPECT_EQ(entry->Data(0, Role::EntranceName).toString(), QStringLiteral("Gate X"));
    EXPECT_EQ(entry->Data(0, Role::ParkingLotName).toString(), QStringLiteral("West"));
    EXPECT_EQ(entry->Data(0, Role::EntranceId).toString(), QStringLiteral("pair-x"));
    // The joined cell puts the lot name and the pair name together with "--".
    EXPECT_EQ(entry->Data(5, Qt::DisplayRole).toString(), QStringLiteral("West--Gate X"));
    EXPECT_TRUE(notices.corner.isEmpty()) << notices.Text();

    // No exit lane: the notice, no camera, the row all the same.
    auto exit = Row(Passage(1, "pair-x"));
    // Direction 1 needs the exit lane, which the pair lacks. Exactly one notice goes to each list,
    // and the row is still built, with names but no camera.
    EXPECT_EQ(notices.corner, QStringList{QStringLiteral("Incorrect parameter.")});
    EXPECT_EQ(notices.events, QStringList{QStringLiteral("Incorrect parameter.")});
    EXPECT_EQ(exit->Data(0, Role::CameraId).toUInt(), 4294967295u);
    EXPECT_EQ(exit->Data(0, Role::EntranceName).toString(), QStringLiteral("Gate X"));
    EXPECT_EQ(exit->Data(2, Qt::DisplayRole).toString(), QStringLiteral("AB123"));
}

TEST_F(PLSearchRowsTest, TheRolesOfBothKinds)
{
    auto passage = Row(Passage(1, "nope"));
    auto recognition = Row(Recognition());
    // An empty QString inside a QVariant is not equal to an invalid QVariant. The table can
    // therefore tell roles set to empty text (none) from roles never set (QVariant()).
    const QString none;
    const struct {
        int role;
        QVariant passage;
        QVariant recognition;
    } roles[] = {
        {Role::RecordId, QStringLiteral("PR-1"), QStringLiteral("RC-1")},
        {Role::OwnerName, QStringLiteral("Ana"), none},
        {Role::OwnerContact, QStringLiteral("+49 30 1"), none},
        {Role::OwnerGender, CPLDataConverter::GenderToString(1), CPLDataConverter::GenderToString(2)},
        {Role::OwnerDepartment, QStringLiteral("Facilities"), none},
        {Role::VehicleColor, CPLDataConverter::VehicleColorToString(3), QVariant()},
        {Role::Country, CPLDataConverter::CountryToString(3), none},
        {Role::Direction, 1, QVariant()},
        {Role::VehicleListType, CPLDataConverter::VehicleListTypeToString(1), QVariant()},
        {Role::ReleaseType, CPLDataConverter::ReleaseTypeToString(1), QVariant()},
        {Role::PassTime, QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("2024-05-02 07:08:09")},
        {Role::Charge, QStringLiteral("12.50"), QVariant()},
        {Role::PlatePictureUrl, QStringLiteral("http://1/pictures/plate/PR-1.jpg"), none},
        {Role::VehiclePictureUrl, QStringLiteral("http://1/pictures/vehicle/PR-1.jpg"),
         QStringLiteral("http://1/pictures/vehicle/RC-1.jpg")},
        {Role::CameraId, 4294967295u, 12u},
        {Role::PlatePictureName, QVariant(), QVariant()},
        {Role::Plate, QStringLiteral("AB123"), QStringLiteral("CD456")},
        {Role::ParkingLotId, QStringLiteral("lot-x"), QVariant()},
        {Role::RecogVehicleColor, QVariant(), CPLDataConverter::VehicleColorToString(2)},
        {Role::RecogVehicleType, QVariant(), CPLDataConverter::VehicleTypeToString(1)},
        {Role::RecogVehicleBrand, QVariant(), CPLDataConverter::VehicleBrandToString(3)},
        {Role::RecogPlateColor, QVariant(), CPLDataConverter::PlateColorToString(1)},
        {Role::CameraName, QVariant(), QStringLiteral("Gate camera")},
        {Role::RecordKind, 0, 1},
        {Role::VehicleListName, QStringLiteral("Staff"), QStringLiteral("Visitors")},
        {Role::EnterTime, QStringLiteral("2024-05-01 08:57:55"), QVariant()},
        {Role::ExitTime, QStringLiteral("2024-05-01 10:00:00"), QVariant()},
        {Role::ParkingDuration, QStringLiteral("01:02:05"), QVariant()},
    };
    // Roles are read on column 0. The recognition row's gender is the converter's text for 2
    // although Recognition() sets no gender. Its direction, charge and time-split roles are never
    // set.
    for (const auto& r : roles) {
        SCOPED_TRACE(r.role);
        EXPECT_EQ(passage->Data(0, r.role), r.passage);
        EXPECT_EQ(recognition->Data(0, r.role), r.recognition);
    }
    // New rows start unchecked, so the export test has to check them before BuildExportRow returns
    // a copy.
    for (const auto* row : {passage.get(), recognition.get()})
        EXPECT_EQ(row->Data(0, Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // The cells: entrance and exit table without countries, recognition table.
    const std::vector<QVariant> passageCells = {QVariant(), QVariant(), QStringLiteral("AB123"), QStringLiteral("Ana"),
                                                CPLDataConverter::VehicleListTypeToString(1), QString(),
                                                QStringLiteral("Staff"), CPLDataConverter::ReleaseTypeToString(1),
                                                QStringLiteral("2024-05-01 10:00:00")};
    // In the layout without a country column, columns 0 and 1 (checkbox and picture) carry no
    // display text. Column 4 shows the vehicle list type text under "Parking Type", and column 5
    // is empty because the gateway is unknown.
    for (int column = 0; column < static_cast<int>(passageCells.size()); ++column)
        EXPECT_EQ(passage->Data(column, Qt::DisplayRole), passageCells[static_cast<size_t>(column)]) << column;
    // The picture column holds a placeholder pixmap before any thumbnail arrives, so a fresh row's
    // pixmap is not null.
    EXPECT_FALSE(passage->Data(1, CorvelGUIToolkit::ItemPixmapRole).value<QPixmap>().isNull())
        << "the waiting picture until the thumbnail comes";
    // In the recognition layout, the checkbox is followed by plate, recognised colour, type,
    // brand, camera, list name and trigger time, in header order.
    const std::vector<QVariant> recognitionCells = {
        QVariant(), QStringLiteral("CD456"), CPLDataConverter::VehicleColorToString(2),
        CPLDataConverter::VehicleTypeToString(1), CPLDataConverter::VehicleBrandToString(3),
        QStringLiteral("Gate camera"), QStringLiteral("Visitors"), QStringLiteral("2024-05-02 07:08:09")};
    for (int column = 0; column < static_cast<int>(recognitionCells.size()); ++column)
        EXPECT_EQ(recognition->Data(column, Qt::DisplayRole), recognitionCells[static_cast<size_t>(column)])
            << column;
    // The plate cells read as links.
    for (const auto& cell : {std::make_pair(passage.get(), 2), std::make_pair(recognition.get(), 1)}) {
        // The plate cell (column 2 for passages, 1 for recognitions) is drawn in this colour and
        // underlined, so it reads as a link.
        EXPECT_EQ(cell.first->Data(cell.second, Qt::ForegroundRole).value<QColor>(), QColor(218, 66, 54));
        EXPECT_TRUE(cell.first->Data(cell.second, Qt::FontRole).value<QFont>().underline());
    }
}

TEST_F(PLSearchRowsTest, TheParkingDurationTableAndTheCountryColumn)
{
    // With the country column shown, the duration layout has twelve columns: the country text sits
    // at 4 and the lot name alone at 6, with no pair name joined to it.
    lwtest::CPLSearchPageSite::SetDisplayCountry(true);
    // Passing false selects the duration layout. Direction 1 with the 3725 s stay yields enter
    // 08:57:55, exit 10:00:00 and duration 01:02:05.
    auto stay = Row(Passage(1, "pair-x"), false);
    const std::vector<QVariant> cells = {
        QVariant(), QVariant(), QStringLiteral("AB123"), QStringLiteral("Ana"), CPLDataConverter::CountryToString(3),
        CPLDataConverter::VehicleListTypeToString(1), QStringLiteral("West"), QStringLiteral("Staff"),
        CPLDataConverter::ReleaseTypeToString(1), QStringLiteral("2024-05-01 08:57:55"),
        QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("01:02:05")};
    for (int column = 0; column < static_cast<int>(cells.size()); ++column)
        EXPECT_EQ(stay->Data(column, Qt::DisplayRole), cells[static_cast<size_t>(column)]) << column;
}

TEST_F(PLSearchRowsTest, TheExportCopyOfACheckedRowAndItsFileNames)
{
    auto passage = Row(Passage(1, "nope"));
    auto recognition = Row(Recognition());
    // BuildExportRow returns nullptr for a row whose checkbox is not set, so only checked rows are
    // copied for export.
    EXPECT_EQ(PLSearchRows::BuildExportRow(*passage), nullptr) << "not checked";

    passage->SetData(0, static_cast<int>(Qt::Checked), Qt::CheckStateRole);
    recognition->SetData(0, static_cast<int>(Qt::Checked), Qt::CheckStateRole);
    std::unique_ptr<CTreeViewItem> copy(PLSearchRows::BuildExportRow(*passage));
    ASSERT_TRUE(copy);
    // File names join the plate, the direction text and the pass time with its separators removed:
    // "AB123" + exit text + "20240501100000". "_plate.jpeg" or "_Vehicle.jpeg" follows, and the
    // clip name is the same base with no suffix.
    const QString exitText = CPLDataConverter::DirectionToString(1);
    EXPECT_EQ(copy->Data(0, Role::PlatePictureName).toString(), QStringLiteral("AB123") + exitText + "20240501100000_plate.jpeg");
    EXPECT_EQ(copy->Data(0, Role::VehiclePictureName).toString(),
              QStringLiteral("AB123") + exitText + "20240501100000_Vehicle.jpeg");
    EXPECT_EQ(copy->Data(0, Role::ClipName).toString(), QStringLiteral("AB123") + exitText + "20240501100000");
    // The copy keeps the derived enter time and the record kind.
    EXPECT_EQ(copy->Data(0, Role::EnterTime).toString(), QStringLiteral("2024-05-01 08:57:55"));
    EXPECT_EQ(copy->Data(0, Role::RecordKind).toInt(), 0);
    // Roles outside the export's set, such as contact and charge, are left unset on the copy.
    EXPECT_FALSE(copy->Data(0, Role::OwnerContact).isValid()) << "the export takes only its roles";
    EXPECT_FALSE(copy->Data(0, Role::Charge).isValid());

    std::unique_ptr<CTreeViewItem> recognized(PLSearchRows::BuildExportRow(*recognition));
    ASSERT_TRUE(recognized);
    // A recognition has no plate picture URL, so its plate picture name is empty.
    EXPECT_EQ(recognized->Data(0, Role::PlatePictureName).toString(), QString()) << "no plate picture";
    // A recognition has no direction, so its base name is only plate and trigger time: "CD456" +
    // "20240502070809".
    EXPECT_EQ(recognized->Data(0, Role::VehiclePictureName).toString(), QStringLiteral("CD45620240502070809_Vehicle.jpeg"));
    EXPECT_EQ(recognized->Data(0, Role::CameraName).toString(), QStringLiteral("Gate camera"));
    EXPECT_EQ(recognized->Data(0, Role::RecordKind).toInt(), 1);
    // ExportBaseName drops the dashes, space and colons from the time text, so "2024-05-01
    // 10:00:00" becomes "20240501100000".
    EXPECT_EQ(PLSearchRows::ExportBaseName(QStringLiteral("AB123"), exitText, QStringLiteral("2024-05-01 10:00:00")),
              QStringLiteral("AB123") + exitText + "20240501100000");
}

} // namespace
