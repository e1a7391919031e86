#include "logical/ParkingLot/PLInfoIcon.h"

#include <QFile>

namespace ParkingLot {

namespace {

QIcon SkinIcon(const QString& path)
{
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

CPLInfoIcon::~CPLInfoIcon() = default;

QIcon CPLInfoIcon::GetParkingLotIcon() const
{
    return SkinIcon(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_tree_pl.png"));
}

QIcon CPLInfoIcon::GetEntranceIcon() const
{
    return SkinIcon(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_tree_entrance.png"));
}

} // namespace ParkingLot
