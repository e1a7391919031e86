#include "ui/ParkingLot/Public/ParkingLotIcon.h"

#include <QString>

namespace ParkingLot {

namespace {

QString Stem(CParkingLotIcon::Page page)
{
    switch (page) {
    case CParkingLotIcon::LicensePlate:
        return QStringLiteral("PR");
    case CParkingLotIcon::VehicleTracking:
        return QStringLiteral("VT");
    case CParkingLotIcon::VehicleSearch:
        return QStringLiteral("VQ");
    case CParkingLotIcon::Alarm:
        return QStringLiteral("alarm");
    case CParkingLotIcon::Health:
        return QStringLiteral("health");
    case CParkingLotIcon::System:
        return QStringLiteral("system");
    }
    return QString();
}

QIcon Icon(CParkingLotIcon::Page page, const char* state)
{
    return QIcon(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_nav_%1_%2.png")
                     .arg(Stem(page), QLatin1String(state)));
}

} // namespace

QIcon CParkingLotIcon::GetSelectedIcon(Page page)
{
    return Icon(page, "sel");
}

QIcon CParkingLotIcon::GetNormalIcon(Page page)
{
    return Icon(page, "nor");
}

} // namespace ParkingLot
