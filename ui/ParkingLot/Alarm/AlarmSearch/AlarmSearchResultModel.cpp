/*
 * Builds the three result models of the alarm and event log search and fills one tree row from one
 * alarm-log record. The models differ only in their headers: each constructor hands a column table
 * to SetSearchHeaders, which sets the translated captions, left alignment and a width under
 * HeaderWidthRole. A row gets shown texts, numbers under custom roles, and hidden columns holding
 * plain values under Qt::EditRole; the search widget later reads those back to fill the
 * information window, using the row-kind column to tell the alarm layout (0) from the event layout
 * (1). Name, time, type, plate and remark sit at the same columns in both layouts and are written
 * by SetCommonColumns.
 */
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchResultModel.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchDataConverter.h"
#include "ui/ParkingLot/Alarm/AlarmTypeName.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <Plinth/TimeUtil.h>

#include <QCoreApplication>
#include <QPixmap>

#include <iterator>

namespace ParkingLot {

namespace {

// The page's own texts on the rows.
const char kAlarmSearchPageContext[] = "ParkingLot::CAlarmSearchWidget";
// Minor types given special handling: an other-system alarm whose source becomes "Other System"
// when it has no plate, the vehicle-list expiry type and the free-space type.
constexpr int kOtherSystemAlarm = 9100;
constexpr int kVehicleListExpiredAlarm = 60106;
constexpr int kFreeSpaceAlarm = 60108;

// An untranslated caption and the initial width in pixels of one header section.
struct SearchColumn {
    const char* caption;
    int width;
};

// The order matches AlarmSearchColumn 0 to 8; the no-confirm model uses only the first eight
// entries, dropping Confirm Status.
constexpr SearchColumn kAlarmSearchColumns[] = {
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchResultModel", "Alarm Name"), 200},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchResultModel", "Alarm Source"), 200},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchResultModel", "Alarm Time"), 200},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchResultModel", "Alarm Type"), 200},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchResultModel", "Alarm Level"), 150},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchResultModel", "Description"), 200},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchResultModel", "Operation"), 100},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchResultModel", "Vehicle List"), 100},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchResultModel", "Confirm Status"), 150},
};

// The order matches EventSearchColumn 0 to 6.
constexpr SearchColumn kEventSearchColumns[] = {
    {QT_TRANSLATE_NOOP("ParkingLot::CEventSearchResultModel", "Event Name"), 250},
    {QT_TRANSLATE_NOOP("ParkingLot::CEventSearchResultModel", "Event Source"), 250},
    {QT_TRANSLATE_NOOP("ParkingLot::CEventSearchResultModel", "Event Time"), 250},
    {QT_TRANSLATE_NOOP("ParkingLot::CEventSearchResultModel", "Event Type"), 250},
    {QT_TRANSLATE_NOOP("ParkingLot::CEventSearchResultModel", "Description"), 300},
    {QT_TRANSLATE_NOOP("ParkingLot::CEventSearchResultModel", "Operation"), 100},
    {QT_TRANSLATE_NOOP("ParkingLot::CEventSearchResultModel", "Vehicle List"), 100},
};

// Headers from the table, the texts in `context`.
void SetSearchHeaders(CorvelGUIToolkit::CTreeViewModel& model, const char* context, const SearchColumn* columns,
                      int count)
{
    // Captions are translated once when the model is built, so the headers keep the language that
    // was loaded at that moment.
    QStringList captions;
    for (int i = 0; i < count; ++i)
        captions << QCoreApplication::translate(context, columns[i].caption);
    model.SetHeaderLabels(captions);
    for (int section = 0; section < count; ++section) {
        model.setHeaderData(section, Qt::Horizontal, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter),
                            Qt::TextAlignmentRole);
        model.setHeaderData(section, Qt::Horizontal, columns[section].width, CorvelGUIToolkit::HeaderWidthRole);
    }
}

// Record strings go through the toolkit's conversion; the picture URL and passage name further
// down use QString::fromStdString instead.
QString Local(const std::string& text)
{
    return CorvelGUIToolkit::ConvertToUnicode(text);
}

bool IsCarParkAlarm(int type)
{
    // The range is inclusive, so both the vehicle-list expiry type 60106 and the free-space type
    // 60108 count as car-park alarms.
    return type >= 60100 && type <= 60108;
}

// The name of the car park the record names, as this console knows it.
QString KnownCarParkName(const ParkingLotAlarmLogStruct& record)
{
    std::string name;
    // The result is empty when CParkingMgr cannot resolve the record's index code.
    if (!CParkingMgr::Instance().GetParkingLotName(name, record.m_strParkingLotIndexCode))
        return QString();
    return Local(name);
}

// Writes the columns both layouts share, which is why it works for alarm rows as well as event
// rows.
void SetCommonColumns(CorvelGUIToolkit::CTreeViewItem& item, const ParkingLotAlarmLogStruct& record)
{
    item.SetText(0, Local(record.m_strAlarmName));
    // Only free-space alarms with a known limit get a tooltip; e.g. a limit of 12 gives "Free
    // Parking Space Number: 12.", while -1 gives none.
    if (record.m_nMinorType == kFreeSpaceAlarm && record.m_nParkingLotLimit != -1)
        item.SetData(0,
                     QCoreApplication::translate(kAlarmSearchPageContext, "Free Parking Space Number: %1.")
                         .arg(record.m_nParkingLotLimit),
                     Qt::ToolTipRole);
    item.SetText(2, QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(record.m_llTriggerTime)));
    item.SetText(3, GetAlarmTypeName(record.m_nMinorType));
    // The number is stored under AlarmSearchTypeRole next to the display name so that RowDetails
    // can read the type back.
    item.SetData(3, record.m_nMinorType, AlarmSearchTypeRole);
    item.SetData(AlarmSearchPlateColumn, Local(record.m_strPlate), Qt::EditRole);
    item.SetData(AlarmSearchRemarkColumn, Local(record.m_strText), Qt::EditRole);
}

} // namespace

CAlarmSearchResultModel::CAlarmSearchResultModel(QObject* parent) : CorvelGUIToolkit::CTreeViewModel(parent)
{
    SetSearchHeaders(*this, "ParkingLot::CAlarmSearchResultModel", kAlarmSearchColumns,
                     static_cast<int>(std::size(kAlarmSearchColumns)));
}

CAlarmSearchResultModel::~CAlarmSearchResultModel() = default;

CAlarmSearchNoConfirmResultModel::CAlarmSearchNoConfirmResultModel(QObject* parent)
    : CorvelGUIToolkit::CTreeViewModel(parent)
{
    // The alarm model's columns but the last, in this model's own context.
    SetSearchHeaders(*this, "ParkingLot::CAlarmSearchNoConfirmResultModel", kAlarmSearchColumns,
                     AlarmSearchConfirmColumn);
}

CAlarmSearchNoConfirmResultModel::~CAlarmSearchNoConfirmResultModel() = default;

CEventSearchResultModel::CEventSearchResultModel(QObject* parent) : CorvelGUIToolkit::CTreeViewModel(parent)
{
    SetSearchHeaders(*this, "ParkingLot::CEventSearchResultModel", kEventSearchColumns,
                     static_cast<int>(std::size(kEventSearchColumns)));
}

CEventSearchResultModel::~CEventSearchResultModel() = default;

// The source column is chosen by type: the vehicle-list name for a list expiry, the record's
// car-park name for a free-space alarm, and otherwise the plate, or the source name when there is
// no plate.
void FillAlarmSearchRow(CorvelGUIToolkit::CTreeViewItem& item, const ParkingLotAlarmLogStruct& record,
                        bool confirmText)
{
    const int type = record.m_nMinorType;
    const QString carPark = KnownCarParkName(record);
    QString sourceName = Local(record.m_strSourceName);
    // The translated "Other System" passes through the toolkit's conversion in both directions
    // before it replaces the source name.
    if (type == kOtherSystemAlarm && record.m_strPlate.empty())
        sourceName = CorvelGUIToolkit::ConvertToUnicode(CorvelGUIToolkit::ConvertFromUnicode(
            QCoreApplication::translate(kAlarmSearchPageContext, "Other System")));

    SetCommonColumns(item, record);
    QString source;
    if (type == kVehicleListExpiredAlarm)
        source = Local(record.m_strVehicleListName);
    else if (type == kFreeSpaceAlarm)
        source = Local(record.m_strParkingLotName);
    else
        source = record.m_strPlate.empty() ? sourceName : Local(record.m_strPlate);
    item.SetText(AlarmSearchSourceColumn, source);
    item.SetText(AlarmSearchLevelColumn, CAlarmSearchDataConverter::LevelToString(record.m_nAlarmLevel));
    item.SetData(AlarmSearchLevelColumn, record.m_nAlarmLevel, AlarmSearchLevelRole);
    // For car-park types the description is the console's own name for the car park, which is
    // empty when unknown; all other types show the source name.
    item.SetText(AlarmSearchDescriptionColumn, IsCarParkAlarm(type) ? carPark : sourceName);
    item.SetText(AlarmSearchVehicleListColumn, Local(record.m_strVehicleListName));
    if (confirmText)
        item.SetText(AlarmSearchConfirmColumn,
                     CAlarmSearchDataConverter::ConfirmStatusToString(record.m_nConfirmState));
    // The confirm number is stored even when the text is left out, because the details read it
    // from the role and not from the text.
    item.SetData(AlarmSearchConfirmColumn, record.m_nConfirmState, AlarmSearchConfirmRole);
    // As the live list says it: ended once the log has its end time.
    item.SetData(AlarmSearchTimeColumn, record.m_llEndTime < 0 ? -1 : (record.m_llEndTime > 0 ? 1 : 0),
                 AlarmSearchEndRole);

    item.SetData(AlarmSearchOwnerColumn, Local(record.m_strOwnerName), Qt::EditRole);
    // For a vehicle-list expiry both hidden values are left empty. Otherwise the codes are cast to
    // unsigned: a kind of -1 becomes 0xFFFFFFFF and matches no row, so it shows as empty, while a
    // country of -1 takes the "All" path.
    const bool listExpired = type == kVehicleListExpiredAlarm;
    item.SetData(AlarmSearchVehicleListTypeColumn,
                 listExpired ? QString()
                             : CAlarmSearchDataConverter::VehicleListTypeToString(
                                   static_cast<unsigned>(record.m_nVehicleKind)),
                 Qt::EditRole);
    item.SetData(AlarmSearchCountryColumn,
                 listExpired ? QString()
                             : CAlarmSearchDataConverter::CountryToString(static_cast<unsigned>(record.m_nCountry)),
                 Qt::EditRole);
    item.SetData(AlarmSearchPictureUrlColumn, QString::fromStdString(record.m_strVehicleImageUrl), Qt::EditRole);
    item.SetData(AlarmSearchEntrancePairColumn, QString::fromStdString(record.m_strPassageName), Qt::EditRole);
    // Kind 0 tells RowDetails to read this item with the alarm column layout.
    item.SetData(AlarmSearchRowKindColumn, 0, Qt::EditRole);
}

// An event row has no level, confirm, owner, country or picture values; its description and
// vehicle-list columns sit one position lower than in the alarm layout.
void FillEventSearchRow(CorvelGUIToolkit::CTreeViewItem& item, const ParkingLotAlarmLogStruct& record)
{
    const QString sourceName = Local(record.m_strSourceName);
    SetCommonColumns(item, record);
    item.SetText(EventSearchSourceColumn, record.m_strPlate.empty() ? sourceName : Local(record.m_strPlate));
    item.SetText(EventSearchDescriptionColumn,
                 IsCarParkAlarm(record.m_nMinorType) ? KnownCarParkName(record) : sourceName);
    item.SetText(EventSearchVehicleListColumn, Local(record.m_strVehicleListName));
    // Kind 1 selects the event layout in RowDetails.
    item.SetData(AlarmSearchRowKindColumn, 1, Qt::EditRole);
}

void SetAlarmSearchDetails(CorvelGUIToolkit::CTreeViewItem& item, int column, const QPixmap& picture)
{
    // The pixmap role is what the view reports on a click, and OnTreeViewClicked opens the details
    // only for that role.
    item.SetData(column, QVariant::fromValue(picture), CorvelGUIToolkit::ItemPixmapRole);
    item.SetData(column, QCoreApplication::translate(kAlarmSearchPageContext, "Detail"),
                 CorvelGUIToolkit::ItemPixmapTextRole);
}

QPixmap AlarmSearchDetailsPicture()
{
    // The search widget loads this once and passes the same pixmap to every row.
    return CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/details_nor.png"));
}

} // namespace ParkingLot
