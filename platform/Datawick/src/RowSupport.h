#pragma once

// What the resource rows share: their icons and how an id becomes a QID.

#include <Datawick/QID.h>

#include <QString>
#include <QVariant>

namespace Datawick {
namespace details {

inline QID ToQID(int id)
{
    return static_cast<QID>(id);
}

// The resource icons of the skin as QPixmap variants, loaded once (GUI
// thread); empty without a GUI application.
enum class Icon { Site, Area, Camera, Device, Server, AlarmInput };
QVariant ResourceIcon(Icon icon);

// Address columns: the address and its sort key.
QString AddressSortKey(const QString& address);

} // namespace details
} // namespace Datawick
