/*
 * Builds the title bar as one horizontal row from parts 1 to 6 in key order, skipping parts that
 * are absent. The logo gets stretch 1 so it fills the free width, and a fixed 10-pixel gap follows
 * parts 2, 3 and 5.
 */
#include "ui/MainWindow/LayoutManager/DefaultClientTitleAPI.h"

#include <CorvelGUIToolkit/HBoxLayout.h>
#include <CorvelGUIToolkit/WidgetItem.h>

#include <QSpacerItem>
#include <QWidget>

namespace ParkingLot {

void CDefaultClientTitleAPI::UpdateTitle(QMap<int, QWidget*>) {}

void CDefaultClientTitleAPI::LayoutTitle(QWidget* parent, QMap<int, QWidget*> parts)
{
    if (!parent)
        return;
    auto* layout = new CorvelGUIToolkit::CHBoxLayout(parent);
    layout->SetLayoutContentsMargins(20, 4, 0, 4);
    layout->SetLayoutSpacing(0);
    // Each gap is a new spacer, because a layout takes ownership of every item added to it.
    const auto gap = [] { return new QSpacerItem(10, 1, QSizePolicy::Fixed, QSizePolicy::Minimum); };
    for (int key = 1; key <= 6; ++key) {
        QWidget* part = parts.value(key, nullptr);
        if (!part)
            continue;
        if (key == 1) {
            layout->AddItem(new CorvelGUIToolkit::CWidgetItem(part, Qt::AlignLeft), 1);
            continue;
        }
        layout->addWidget(part);
        if (key == 2 || key == 3 || key == 5)
            layout->addItem(gap());
    }
}

void CDefaultClientTitleAPI::LayoutAuxiliaryTitle(QWidget*, QMap<int, QWidget*>) {}

} // namespace ParkingLot
