/*
 * Builds the application's style sheet text by joining the skin's resource sheets in a fixed
 * order: the toolkit sheets from the toolkit folder first, then the console's own two sheets and
 * the plate sheet last. A later rule of equal specificity overrides an earlier one, so both the
 * list order and the order of the sums decide which rule wins.
 */
#include "ui/CorvelApplication/SkinStyleSheet.h"

#include <CorvelGUIToolkit/File.h>

namespace ParkingLot {

QStringList CSkinStyleSheet::ToolkitSheets()
{
    // Fixed here: a resource listing has no order a file could promise.
    return {
        QStringLiteral("ComboBox.qss"), QStringLiteral("CheckBox.qss"), QStringLiteral("Dialog.qss"),
        QStringLiteral("VolumeWidget.qss"), QStringLiteral("Bar.qss"), QStringLiteral("Tree.qss"),
        QStringLiteral("ToolBox.qss"), QStringLiteral("Tab.qss"), QStringLiteral("TimeSlider.qss"),
        QStringLiteral("Slider.qss"), QStringLiteral("Radio.qss"), QStringLiteral("Edit.qss"),
        QStringLiteral("Button.qss"), QStringLiteral("ScheduleWidget.qss"), QStringLiteral("Menu.qss"),
        QStringLiteral("Widget.qss"),
    };
}

QString CSkinStyleSheet::Compose()
{
    return CorvelGUIToolkit::CFile::ReadAll(ToolkitSheets(), QStringLiteral(":/ParkingLot/Qss/CorvelGUIToolkit/"))
        + CorvelGUIToolkit::CFile::ReadAll(QStringLiteral(":/ParkingLot/Qss/ParkingLot/ParkingLot.qss"))
        + CorvelGUIToolkit::CFile::ReadAll(QStringLiteral(":/ParkingLot/Qss/ParkingLot/Calendar.qss"))
        + CorvelGUIToolkit::CFile::ReadAll(QStringLiteral(":/ParkingLot/Qss/Platescope/Platescope.qss"));
}

} // namespace ParkingLot
