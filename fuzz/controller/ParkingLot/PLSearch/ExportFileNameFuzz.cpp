// Picture and clip names of the passage export come from server data: any
// name must give a path directly inside the export folder, or none.
#include "controller/ParkingLot/PLSearch/BackupVehicleInfoObject.h"

#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString folder = QStringLiteral("/tmp/export/Entrance Exit Data_20250615150640/Picture/");
    const QString path = ParkingLot::CBackupVehicleInfoObject::PathInside(folder, name);
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    const QString file = info.fileName();
    if (info.path() != QStringLiteral("/tmp/export/Entrance Exit Data_20250615150640/Picture") ||
        file.isEmpty() || file == QStringLiteral(".") || file.contains(QLatin1String("..")) ||
        file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')))
        std::abort();
    for (const QChar c : file) {
        if (c.unicode() < 0x20)
            std::abort();
    }
    return 0;
}
