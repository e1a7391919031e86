#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace CorvelGUIToolkit {
class CTreeViewItem;
class CTreeViewModel;
} // namespace CorvelGUIToolkit

namespace tessel {
struct ParkingLotOperationStruct;
}

namespace ParkingLot {

// What the operation-log and system-log tables share: five columns of the
// same kinds, and rows that differ only in the type text and description.
namespace LogResultRows {

constexpr int kColumns = 5;

// Captions (display role), left and vertically centred text, 2 in the first
// user role of column 0, and each column's width.
void SetHeader(CorvelGUIToolkit::CTreeViewModel& model, const QStringList& captions,
               const std::array<int, kColumns>& widths);

// Time, user, `type`, `description` under `descriptionRole`, client IP.
CorvelGUIToolkit::CTreeViewItem* CreateRow(const tessel::ParkingLotOperationStruct& log, const QString& type,
                                           const QString& description, int descriptionRole);

} // namespace LogResultRows

} // namespace ParkingLot
