/*
 * Stacks parts 1, 2 and 3 of the main frame top to bottom in a vertical layout with no spacing;
 * missing parts are skipped, and updating does nothing.
 */
#include "ui/MainWindow/LayoutManager/DefaultClientMainWindowAPI.h"

#include <QVBoxLayout>
#include <QWidget>

namespace ParkingLot {

void CDefaultClientMainWindowAPI::LayoutMainWindow(QWidget* parent, QMap<int, QWidget*> parts)
{
    if (!parent)
        return;
    auto* layout = new QVBoxLayout(parent);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 0, 1, 1);
    for (int key : {1, 2, 3}) {
        if (QWidget* part = parts.value(key, nullptr))
            layout->addWidget(part);
    }
}

void CDefaultClientMainWindowAPI::UpdateMainWindowLayout(QWidget*, QMap<int, QWidget*>) {}

} // namespace ParkingLot
