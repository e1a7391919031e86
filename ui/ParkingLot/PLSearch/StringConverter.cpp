#include "ui/ParkingLot/PLSearch/StringConverter.h"

#include <QCoreApplication>

// Turns a barrier command code into its translated word. Four codes are known, and any other code,
// including unexpected ones from callers, yields an empty QString.
QString CStringConverter::BarrierCtrlTypeToString(int nCtrlType)
{
    switch (nCtrlType) {
    case -1: return QCoreApplication::translate("CStringConverter", "SwitchOn");
    case 0: return QCoreApplication::translate("CStringConverter", "SwitchOff");
    case 1: return QCoreApplication::translate("CStringConverter", "AlwaysOn");
    case 2: return QCoreApplication::translate("CStringConverter", "AlwaysOff");
    default: return QString();
    }
}
