/*
 * Holds the drop-down's rows in one column whose header shows "All" with its own check box.
 * SetItems replaces every row with a checked, read-only check-box item, then checks the header box
 * to match.
 */
#include "ui/ParkingLot/Public/FilterComboBox/ComboBoxModel.h"

#include "ui/ParkingLot/Public/ItemDataRole.h"

#include <CorvelGUIToolkit/ItemRoles.h>

namespace ParkingLot {

CComboBoxModel::CComboBoxModel(QObject* parent) : CStandardItemModel(parent)
{
    setColumnCount(1);
    setHeaderData(0, Qt::Horizontal, tr("All"), Qt::DisplayRole);
    setHeaderData(0, Qt::Horizontal, true, CorvelGUIToolkit::HeaderCheckBoxRole);
    setHeaderData(0, Qt::Horizontal, static_cast<int>(Qt::Unchecked), Qt::CheckStateRole);
    setHeaderData(0, Qt::Horizontal, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
}

CComboBoxModel::~CComboBoxModel() = default;

void CComboBoxModel::SetItems(const std::vector<QString>& items)
{
    removeRows(0, rowCount());
    for (const QString& text : items) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        item->setCheckable(true);
        item->setCheckState(Qt::Checked);
        // Example: "Sedan*Car" shows "Sedan" tagged "All|Car". With more "*" the first part is the
        // text and the last the type. A lone "*" gives an untagged row showing "*".
        const QStringList parts = text.split(QLatin1Char('*'), Qt::SkipEmptyParts);
        if (parts.isEmpty()) {
            // An empty string shows as "(Blank)", which CComboBoxEx turns back into an empty
            // entry.
            item->setText(text.isEmpty() ? tr("(Blank)") : text);
        } else {
            item->setText(parts.front());
            // The "All|" prefix means a filter naming "All" as a type matches every tagged row.
            item->setData(QStringLiteral("All|") + parts.back(), FilterTagRole);
        }
        appendRow(item);
    }
    setHeaderData(0, Qt::Horizontal, static_cast<int>(Qt::Checked), Qt::CheckStateRole);
}

} // namespace ParkingLot
