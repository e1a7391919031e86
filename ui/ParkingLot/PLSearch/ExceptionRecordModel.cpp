/*
 * Sets up the column headers of the exception-record list: eight translated labels, left and
 * vertically centred header text, and the value 210 under role 164 on every column.
 */
#include "ui/ParkingLot/PLSearch/ExceptionRecordModel.h"

namespace ParkingLot {

namespace {
constexpr int kHeaderRole = 164;
constexpr int kHeaderValue = 210;
} // namespace

CExceptionRecordModel::CExceptionRecordModel(QObject* parent) : CorvelGUIToolkit::CTreeViewModel(parent)
{
    removeRows(0, rowCount());
    SetHeaderLabels({tr("Plate Number"), tr("NameOwner"), tr("Email"), tr("Country"), tr("Direction"),
                     tr("Pass Time"), tr("Release Rules"), tr("Upload Status")});
    // Only column 0 gets 2 under Qt::UserRole; the loop below writes other roles, so it leaves
    // this one in place.
    setHeaderData(0, Qt::Horizontal, 2, Qt::UserRole);
    // Covers every column the model reports once the labels are set.
    for (int column = 0; column < columnCount(); ++column) {
        setHeaderData(column, Qt::Horizontal, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter),
                      Qt::TextAlignmentRole);
        setHeaderData(column, Qt::Horizontal, kHeaderValue, kHeaderRole);
    }
}

CExceptionRecordModel::~CExceptionRecordModel() = default;

} // namespace ParkingLot
