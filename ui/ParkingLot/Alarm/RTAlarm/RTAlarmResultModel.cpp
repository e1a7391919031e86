/*
 * Sets up the header of the real-time alarm list: one translated caption per entry of kColumns,
 * each aligned left and vertically centred, with its width put in the toolkit's header-width role;
 * the rows themselves come in later through the base tree model.
 */
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmResultModel.h"

#include <CorvelGUIToolkit/ItemRoles.h>

#include <iterator>

namespace ParkingLot {

namespace {

// A header column: its caption, marked for translation under the model's context and translated at
// construction, and the width handed to the toolkit.
struct Column {
    const char* caption;
    int width;
};

// Entry i becomes header section i, so this order must match the RTAlarmColumn values the rows are
// filled by; adding or moving a column means changing both.
constexpr Column kColumns[] = {
    {QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmResultModel", "Alarm Name"), 220},
    {QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmResultModel", "Alarm Source"), 200},
    {QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmResultModel", "Alarm Time"), 150},
    {QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmResultModel", "Alarm Type"), 210},
    {QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmResultModel", "Alarm Level"), 100},
    {QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmResultModel", "Parking Lot"), 200},
    {QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmResultModel", "Operation"), 50},
    {QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmResultModel", "Vehicle List"), 200},
    {QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmResultModel", "Confirm Status"), 160},
};

} // namespace

CRTAlarmResultModel::CRTAlarmResultModel(QObject* parent) : CorvelGUIToolkit::CTreeViewModel(parent)
{
    Clear();
    QStringList captions;
    for (const Column& column : kColumns)
        captions << tr(column.caption);
    SetHeaderLabels(captions);
    for (int section = 0; section < static_cast<int>(std::size(kColumns)); ++section) {
        setHeaderData(section, Qt::Horizontal, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter),
                      Qt::TextAlignmentRole);
        if (section == 0)
            setHeaderData(section, Qt::Horizontal, 2, Qt::UserRole);
        setHeaderData(section, Qt::Horizontal, kColumns[section].width,
                      CorvelGUIToolkit::HeaderWidthRole);
    }
}

CRTAlarmResultModel::~CRTAlarmResultModel() = default;

} // namespace ParkingLot
