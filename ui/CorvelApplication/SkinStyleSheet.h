#pragma once

#include <QString>
#include <QStringList>

namespace ParkingLot {

// The application style sheet that the loaded skin's resources make up. Apart
// from the start-up steps so the widget tests apply exactly what the console
// applies.
class CSkinStyleSheet {
public:
    // The toolkit sheets in the order that decides between their rules.
    static QStringList ToolkitSheets();
    // The toolkit sheets, then "ParkingLot.qss", "Calendar.qss" and the plate
    // plug-in's "Platescope.qss"; empty without a skin.
    static QString Compose();
};

} // namespace ParkingLot
