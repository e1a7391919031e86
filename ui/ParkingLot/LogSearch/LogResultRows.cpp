/*
 * Builds the header and rows shared by the operation-log and system-log tables of the log search
 * page. SetHeader gives all five columns the same alignment and their own widths, and CreateRow
 * fills one five-column tree item from a server log entry.
 */
#include "ui/ParkingLot/LogSearch/LogResultRows.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <CorvelGUIToolkit/TreeViewModel.h>
#include <tessel/Types.h>

#include <QDateTime>

#include <cstdint>

namespace ParkingLot {
namespace LogResultRows {

void SetHeader(CorvelGUIToolkit::CTreeViewModel& model, const QStringList& captions,
               const std::array<int, kColumns>& widths)
{
    model.SetHeaderLabels(captions);
    const int alignment = static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < kColumns; ++column) {
        model.setHeaderData(column, Qt::Horizontal, alignment, Qt::TextAlignmentRole);
        // widths[i] is the width of column i; the kColumns-sized array keeps captions, widths and
        // row columns in step.
        model.setHeaderData(column, Qt::Horizontal, widths[static_cast<std::size_t>(column)],
                             CorvelGUIToolkit::HeaderWidthRole);
    }
    model.setHeaderData(0, Qt::Horizontal, 2, Qt::UserRole);
}

CorvelGUIToolkit::CTreeViewItem* CreateRow(const tessel::ParkingLotOperationStruct& log, const QString& type,
                                           const QString& description, int descriptionRole)
{
    using CorvelGUIToolkit::ConvertToUnicode;
    auto* row = new CorvelGUIToolkit::CTreeViewItem;
    // The server's time is read as 32-bit seconds since 1970.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(static_cast<std::uint32_t>(log.time));
    row->SetData(0, time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    row->SetData(1, ConvertToUnicode(log.userName));
    row->SetData(2, type);
    // Only the description takes a caller-chosen role; the operation model passes Qt::EditRole.
    row->SetData(3, description, descriptionRole);
    row->SetData(4, ConvertToUnicode(log.address));
    return row;
}

} // namespace LogResultRows
} // namespace ParkingLot
