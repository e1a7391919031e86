#include "ui/MainWindow/CorvelString.h"

#include <QCoreApplication>

namespace ParkingLot {

QString CCorvelString::tr(const char* text, const char* disambiguation, int n)
{
    return QCoreApplication::translate("CCorvelString", text, disambiguation, n);
}

QString CCorvelString::GetClientTitle()
{
    return tr("Lotwarden");
}

} // namespace ParkingLot
