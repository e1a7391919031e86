#pragma once

// What the resource rows share: their icons and how an id becomes a QID.

#include <Datawick/QID.h>
#include <Datawick/ResourceEvents.h>

#include <tessel/ICamera.h>

#include <QString>
#include <QVariant>

#include <optional>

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

// A camera's record as a row hands it out: rows are read by screens and
// plug-ins, so no log-in secret goes out of them.
QVariant ShareableCameraRecord(tessel::ICamera& camera);

// The row event of a camera notice; none for a notice rows do not show.
std::optional<CCommonCameraEvent> RowEventOf(const tessel::ICameraObserver::Param& param);

// Address columns: the address and its sort key.
QString AddressSortKey(const QString& address);

} // namespace details
} // namespace Datawick
