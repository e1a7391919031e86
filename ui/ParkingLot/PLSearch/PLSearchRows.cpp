/*
 * Turns the records of a record search into toolkit tree rows. Cell 0 of each row carries the
 * PLRecordRole values that the detail panel and the export read, and the other cells carry the
 * display texts of the table the record's kind appears in. Passages look up their entrance pair
 * and lane camera through the parking manager and place their cells through
 * PLSearchColumns::ViewColumn, so their columns follow the country setting of the moment.
 * Recognitions use fixed columns. BuildExportRow later copies the roles of a checked row and adds
 * the file names the export writes.
 */
#include "ui/ParkingLot/PLSearch/PLSearchRows.h"

#include "controller/Public/InformationMgr.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogStruct.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/PLSearch/PLRecordRole.h"
#include "ui/ParkingLot/PLSearch/ParkingDurationSearchResultModel.h"
#include "ui/ParkingLot/PLSearch/PLSearchResultModel.h"
#include "ui/ParkingLot/PLSearch/PlateRecgnitionSearchResultModel.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <Plinth/Log.h>

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QFont>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace ParkingLot {

namespace PLSearchRows {

namespace {

const char kPageContext[] = "ParkingLot::CPLSearchWidget";
const char kLogger[] = "VehicleMonitoring";
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// 9999-12-31 23:59:59 UTC: later times no longer fit the four-digit year.
constexpr std::int64_t kLastTime = 253402300799LL;
// Matches the CameraId role's value for no camera. A row keeps it when no entrance pair or no lane
// is found.
constexpr unsigned kNoCamera = 4294967295u;
const QColor kPlateColor(218, 66, 54);

// Record strings arrive in the local 8-bit encoding, and each one goes through this conversion
// before it becomes a role or a cell.
QString Text(const std::string& local)
{
    return CorvelGUIToolkit::ConvertToUnicode(local);
}

// The plate cell: red and underlined, so it reads as the link to the details.
void SetPlateCell(CorvelGUIToolkit::CTreeViewItem& row, int column, const QString& plate)
{
    // The font is built on the first call and shared by every plate cell.
    static const QFont underlined = [] {
        QFont font;
        font.setUnderline(true);
        return font;
    }();
    row.SetData(column, plate, Qt::DisplayRole);
    row.SetData(column, kPlateColor, Qt::ForegroundRole);
    row.SetData(column, underlined, Qt::FontRole);
}

// Sets the roles that both kinds carry in cell 0. The kind goes into RecordKind, which
// BuildExportRow and the search widget read to tell the tables apart.
void SetCommonRoles(CorvelGUIToolkit::CTreeViewItem& row, const PLLogStruct& record, int kind)
{
    row.SetData(0, Text(record.strGuid), PLRecordRole::RecordId);
    row.SetData(0, Text(record.struOwnerInfo.strOwnerName), PLRecordRole::OwnerName);
    row.SetData(0, Text(record.struOwnerInfo.strContact), PLRecordRole::OwnerContact);
    row.SetData(0, CPLDataConverter::GenderToString(record.struOwnerInfo.nGender), PLRecordRole::OwnerGender);
    row.SetData(0, Text(record.struOwnerInfo.strDepartment), PLRecordRole::OwnerDepartment);
    row.SetData(0, Text(record.strPlateNo), PLRecordRole::Plate);
    row.SetData(0, kind, PLRecordRole::RecordKind);
}

// What FindEntrance reports. Every text stays empty and the camera stays kNoCamera when no pair is
// found.
struct Entrance {
    QString parkingLotName;
    QString name;
    QString id;
    QString lotAndEntrance;
    unsigned cameraId = kNoCamera;
};

// The entrance pair of the passage and the camera of its lane.
Entrance FindEntrance(const std::string& gatewayId, int direction, QWidget* noticeParent)
{
    Entrance found;
    std::shared_ptr<CPairEntrace> pair;
    // An unknown gateway, or a lookup that yields no pair, returns the empty Entrance without a
    // notice or a log entry.
    if (!CParkingMgr::Instance().FindPairEntrace(pair, gatewayId) || !pair)
        return found;
    std::string lotName;
    CParkingMgr::Instance().GetParkingLotName(lotName, pair->GetParkingLotId());
    found.parkingLotName = Text(lotName);
    found.name = Text(pair->GetName());
    found.id = Text(pair->GetId());
    // For example, lot "North" and pair "Gate 2" give "North", then the translated "--", then
    // "Gate 2".
    found.lotAndEntrance = found.parkingLotName + QCoreApplication::translate(kPageContext, "--") + found.name;
    std::shared_ptr<CEntrance> lane;
    // Direction 0 reads the pair's entrance lane and 1 its exit lane. Any other direction leaves
    // lane null, so it also ends in the notice branch below.
    if (direction == 0)
        lane = pair->GetEntrance();
    else if (direction == 1)
        lane = pair->GetExit();
    if (lane) {
        found.cameraId = static_cast<unsigned>(lane->GetEntranceData().nCameraId);
    } else {
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(
            QCoreApplication::translate(kPageContext, "Incorrect parameter."), noticeParent);
        PLINTH_LOG_INFO(kLogger, "[%s], nInOutOritation = [%d]", __PRETTY_FUNCTION__, direction);
    }
    return found;
}

// The caller owns the new row. Roles are written first and cells after. entranceExit chooses the
// columns after the shared first ones, and both tables' column enums go through the same
// ViewColumn mapping.
CorvelGUIToolkit::CTreeViewItem* BuildPassageRow(const PLLogStruct& record, bool entranceExit, QWidget* noticeParent)
{
    const PLLogPassInfo& pass = record.struPassInfo;
    const int direction = pass.nPassageType;
    // Computed once because the EnterTime and ExitTime roles and the visible time cells all use
    // it.
    const PassTimes times = PassageTimes(direction, pass.tmPassTime, pass.tmStayTime);
    const QString countryText = CPLDataConverter::CountryToString(pass.nCountry);
    const QString listType = CPLDataConverter::VehicleListTypeToString(pass.nVehicleType);
    const QString releaseType = CPLDataConverter::ReleaseTypeToString(pass.nReleaseRule);
    const QString listName = Text(record.strVehicleListName);

    auto* row = new CorvelGUIToolkit::CTreeViewItem;
    SetCommonRoles(*row, record, 0);
    row->SetData(0, CPLDataConverter::VehicleColorToString(pass.nVehicleColor), PLRecordRole::VehicleColor);
    row->SetData(0, countryText, PLRecordRole::Country);
    row->SetData(0, listType, PLRecordRole::VehicleListType);
    row->SetData(0, releaseType, PLRecordRole::ReleaseType);
    row->SetData(0, TimeText(pass.tmPassTime), PLRecordRole::PassTime);
    row->SetData(0, ChargeText(pass.strCharge), PLRecordRole::Charge);
    row->SetData(0, Text(record.strPlateImageUrl), PLRecordRole::PlatePictureUrl);
    row->SetData(0, Text(record.strVehicleImageUrl), PLRecordRole::VehiclePictureUrl);
    row->SetData(0, Text(record.strParkingLotGUID), PLRecordRole::ParkingLotId);
    row->SetData(0, times.enter, PLRecordRole::EnterTime);
    row->SetData(0, times.exit, PLRecordRole::ExitTime);
    row->SetData(0, DurationText(pass.tmStayTime), PLRecordRole::ParkingDuration);
    row->SetData(0, direction, PLRecordRole::Direction);

    const Entrance entrance = FindEntrance(record.strGatewayGUID, direction, noticeParent);
    row->SetData(0, entrance.cameraId, PLRecordRole::CameraId);
    row->SetData(0, entrance.name, PLRecordRole::EntranceName);
    row->SetData(0, entrance.parkingLotName, PLRecordRole::ParkingLotName);
    row->SetData(0, entrance.id, PLRecordRole::EntranceId);
    row->SetData(0, listName, PLRecordRole::VehicleListName);

    // Both parking-lot tables share their first columns.
    const bool country = PLSearchColumns::IsDisplayCountry();
    auto column = [country](int logical) { return PLSearchColumns::ViewColumn(logical, country); };
    // The refresh icon stays in the picture cell until the thumbnail download replaces it. It is
    // loaded once and shared by all rows.
    static const QPixmap waiting = CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/Icon/Images/Public/Icon/Refresh.png"));
    // The check state in cell 0 makes the row selectable for export. The search widget's click
    // handler also uses it to tell record rows apart.
    row->SetData(0, static_cast<int>(Qt::Unchecked), Qt::CheckStateRole);
    row->SetData(column(CPLSearchResultModel::PlatePictureColumn), waiting, CorvelGUIToolkit::ItemPixmapRole);
    SetPlateCell(*row, column(CPLSearchResultModel::PlateColumn), Text(record.strPlateNo));
    row->SetData(column(CPLSearchResultModel::OwnerColumn), Text(record.struOwnerInfo.strOwnerName));
    if (country) // without the country column, logical 4 is no column at all
        row->SetData(column(CPLSearchResultModel::CountryColumn), countryText);
    row->SetData(column(CPLSearchResultModel::ParkingTypeColumn), listType);
    if (entranceExit) {
        row->SetData(column(CPLSearchResultModel::LotAndEntranceColumn), entrance.lotAndEntrance);
        row->SetData(column(CPLSearchResultModel::VehicleListColumn), listName);
        row->SetData(column(CPLSearchResultModel::PassRuleColumn), releaseType);
        row->SetData(column(CPLSearchResultModel::PassingTimeColumn), times.passing);
    } else {
        row->SetData(column(CParkingDurationSearchResultModel::ParkingLotColumn), entrance.parkingLotName);
        row->SetData(column(CParkingDurationSearchResultModel::VehicleListColumn), listName);
        row->SetData(column(CParkingDurationSearchResultModel::PassRuleColumn), releaseType);
        row->SetData(column(CParkingDurationSearchResultModel::EnterTimeColumn), times.enter);
        row->SetData(column(CParkingDurationSearchResultModel::ExitTimeColumn), times.exit);
        row->SetData(column(CParkingDurationSearchResultModel::DurationColumn), DurationText(pass.tmStayTime));
    }
    return row;
}

// Recognition rows use the recognition table's columns as they stand: no country mapping and no
// picture cell.
CorvelGUIToolkit::CTreeViewItem* BuildRecognitionRow(const PLLogStruct& record)
{
    const PLLogRecogInfo& recog = record.struRecogInfo;
    const QString vehicleColor = CPLDataConverter::VehicleColorToString(recog.nRecogVehicleColor);
    const QString vehicleType = CPLDataConverter::VehicleTypeToString(recog.nRecogVehicleType);
    const QString brand = CPLDataConverter::VehicleBrandToString(recog.nVehicleLogo);
    const QString cameraName = Text(record.strCameraName);
    const QString listName = Text(record.strVehicleListName);
    const QString time = TimeText(recog.tmTriggerTime);

    auto* row = new CorvelGUIToolkit::CTreeViewItem;
    SetCommonRoles(*row, record, 1);
    row->SetData(0, CPLDataConverter::PlateColorToString(recog.nPlateColor), PLRecordRole::RecogPlateColor);
    row->SetData(0, vehicleColor, PLRecordRole::RecogVehicleColor);
    row->SetData(0, vehicleType, PLRecordRole::RecogVehicleType);
    row->SetData(0, brand, PLRecordRole::RecogVehicleBrand);
    row->SetData(0, static_cast<unsigned>(record.nCameraId), PLRecordRole::CameraId);
    // A recognition carries no country of its own.
    row->SetData(0, QString(), PLRecordRole::Country);
    row->SetData(0, time, PLRecordRole::PassTime);
    row->SetData(0, Text(record.strPlateImageUrl), PLRecordRole::PlatePictureUrl);
    row->SetData(0, Text(record.strVehicleImageUrl), PLRecordRole::VehiclePictureUrl);
    row->SetData(0, cameraName, PLRecordRole::CameraName);
    row->SetData(0, listName, PLRecordRole::VehicleListName);
    row->SetData(0, static_cast<int>(Qt::Unchecked), Qt::CheckStateRole);

    SetPlateCell(*row, CPlateRecgnitionSearchResultModel::PlateColumn, Text(record.strPlateNo));
    row->SetData(CPlateRecgnitionSearchResultModel::VehicleColorColumn, vehicleColor);
    row->SetData(CPlateRecgnitionSearchResultModel::VehicleTypeColumn, vehicleType);
    row->SetData(CPlateRecgnitionSearchResultModel::VehicleBrandColumn, brand);
    row->SetData(CPlateRecgnitionSearchResultModel::CameraColumn, cameraName);
    row->SetData(CPlateRecgnitionSearchResultModel::VehicleListColumn, listName);
    row->SetData(CPlateRecgnitionSearchResultModel::TimeColumn, time);
    return row;
}

// "yyyyMMddhhmmss" from "yyyy-MM-dd hh:mm:ss".
QString TimeDigits(const QString& time)
{
    // A shorter text, such as the empty TimeText of an out-of-range time, gives no digits.
    // Example: "2023-11-07 08:05:09" keeps positions 0-3, 5-6, 8-9, 11-12, 14-15 and 17-18, giving
    // "20231107080509".
    if (time.size() < 19)
        return QString();
    return time.mid(0, 4) + time.mid(5, 2) + time.mid(8, 2) + time.mid(11, 2) + time.mid(14, 2) + time.mid(17, 2);
}

} // namespace

QString TimeText(std::int64_t seconds)
{
    // The range check runs before any conversion, so 0 still formats, as the epoch in local time.
    if (seconds < 0 || seconds > kLastTime)
        return QString();
    // fromSecsSinceEpoch gives local time, so the same record reads differently under different
    // time zones.
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QLatin1String(kTimeFormat));
}

QString DurationText(std::int64_t seconds)
{
    if (seconds < 0)
        return QString();
    // Each part is padded to two digits but never cut. For 3725 s: 3725/3600 = 1, 3725/60%60 = 2
    // and 3725%60 = 5, giving "01:02:05".
    const auto part = [](std::int64_t value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
    return part(seconds / 3600) + QLatin1Char(':') + part(seconds / 60 % 60) + QLatin1Char(':') + part(seconds % 60);
}

QString ChargeText(const std::string& charge)
{
    bool number = false;
    double value = QString::fromStdString(charge).toDouble(&number);
    if (!number || !std::isfinite(value))
        value = 0;
    return QString::number(value, 'f', 2);
}

PassTimes PassageTimes(int direction, std::int64_t passTime, std::int64_t stayTime)
{
    PassTimes times;
    if (direction == 0) {
        times.enter = TimeText(passTime);
    } else if (direction == 1) {
        times.exit = TimeText(passTime);
        std::int64_t enter = 0;
        // Example: pass time 1000000 and stay 3600 give enter = TimeText(996400). A negative stay,
        // or a subtraction that would overflow int64, leaves enter empty. A result before 1970
        // comes back empty from TimeText.
        if (stayTime >= 0 && !__builtin_sub_overflow(passTime, stayTime, &enter))
            times.enter = TimeText(enter);
    }
    // passing feeds the time column of the entrance and exit table: the enter text for an entry,
    // the exit text for an exit.
    if (direction == 0)
        times.passing = times.enter;
    else if (direction == 1)
        times.passing = times.exit;
    else
        times.passing = times.exit.isEmpty() ? times.enter : times.exit;
    return times;
}

CorvelGUIToolkit::CTreeViewItem* BuildRow(const PLLogStruct& record, bool entranceExit, QWidget* noticeParent)
{
    // Only kind 1 is a recognition; every other value of nSourceKind builds a passage row.
    return record.nSourceKind == 1 ? BuildRecognitionRow(record) : BuildPassageRow(record, entranceExit, noticeParent);
}

QString ExportBaseName(const QString& plate, const QString& directionText, const QString& timeText)
{
    // Example: plate "XY9", an empty direction text (a recognition) and "2023-11-07 08:05:09" give
    // "XY920231107080509". An empty time text adds no digits and leaves just plate and direction.
    return plate + directionText + TimeDigits(timeText);
}

CorvelGUIToolkit::CTreeViewItem* BuildExportRow(const CorvelGUIToolkit::CTreeViewItem& row)
{
    // Only fully checked rows are exported; unchecked and partially checked rows give null. The
    // caller owns a returned copy.
    if (row.Data(0, Qt::CheckStateRole).toInt() != Qt::Checked)
        return nullptr;
    const bool recognition = row.Data(0, PLRecordRole::RecordKind).toInt() == 1;
    // These two lists decide which cell-0 values reach the export. A role missing from its list is
    // empty in the export even when the row has it.
    static const std::initializer_list<int> recognitionRoles = {
        PLRecordRole::RecordId,          PLRecordRole::OwnerName,         PLRecordRole::Country,
        PLRecordRole::PassTime,          PLRecordRole::PlatePictureUrl,   PLRecordRole::VehiclePictureUrl,
        PLRecordRole::CameraId,          PLRecordRole::Plate,             PLRecordRole::RecogVehicleColor,
        PLRecordRole::RecogVehicleType,  PLRecordRole::RecogVehicleBrand, PLRecordRole::RecogPlateColor,
        PLRecordRole::CameraName,        PLRecordRole::VehicleListName};
    static const std::initializer_list<int> passageRoles = {
        PLRecordRole::RecordId,        PLRecordRole::OwnerName,       PLRecordRole::VehicleColor,
        PLRecordRole::Country,         PLRecordRole::Direction,       PLRecordRole::VehicleListType,
        PLRecordRole::ReleaseType,     PLRecordRole::PassTime,        PLRecordRole::PlatePictureUrl,
        PLRecordRole::VehiclePictureUrl, PLRecordRole::CameraId,      PLRecordRole::Plate,
        PLRecordRole::EntranceName,    PLRecordRole::ParkingLotName,  PLRecordRole::VehicleListName,
        PLRecordRole::EnterTime,       PLRecordRole::ExitTime,        PLRecordRole::ParkingDuration};

    auto* copy = new CorvelGUIToolkit::CTreeViewItem;
    for (int role : recognition ? recognitionRoles : passageRoles)
        copy->SetData(0, row.Data(0, role), role);
    // Written as exactly 0 or 1, so the export sees only those two kinds.
    copy->SetData(0, recognition ? 1 : 0, PLRecordRole::RecordKind);

    const QString plate = row.Data(0, PLRecordRole::Plate).toString();
    const QString direction =
        recognition ? QString() : CPLDataConverter::DirectionToString(row.Data(0, PLRecordRole::Direction).toInt());
    const QString time = row.Data(0, PLRecordRole::PassTime).toString();
    const QString base = ExportBaseName(plate, direction, time);
    const bool timed = !time.isEmpty();
    const bool platePicture = !row.Data(0, PLRecordRole::PlatePictureUrl).toString().isEmpty();
    const bool vehiclePicture = !row.Data(0, PLRecordRole::VehiclePictureUrl).toString().isEmpty();
    // Without a time, the base is just plate and direction, and both picture names stay empty. The
    // clip name is set either way.
    copy->SetData(0, platePicture && timed ? base + QStringLiteral("_plate.jpeg") : QString(),
                  PLRecordRole::PlatePictureName);
    copy->SetData(0, vehiclePicture && timed ? base + QStringLiteral("_Vehicle.jpeg") : QString(),
                  PLRecordRole::VehiclePictureName);
    copy->SetData(0, base, PLRecordRole::ClipName);
    return copy;
}

} // namespace PLSearchRows

} // namespace ParkingLot
