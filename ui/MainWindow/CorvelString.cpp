#include "ui/MainWindow/CorvelString.h"

#include <QCoreApplication>

namespace ParkingLot {

QString CCorvelString::tr(const char* text, const char* disambiguation, int n)
{
    return QCoreApplication::translate("CCorvelString", text, disambiguation, n);
}

QString CCorvelString::GetClientTitle()
{
    // Named whole, so that lupdate files the title under this context too.
    return QCoreApplication::translate("CCorvelString", "Lotwarden");
}

} // namespace ParkingLot
