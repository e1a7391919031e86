/*
 * Helpers the resource rows share. They provide a camera record stripped of its log-in name and
 * password, the row event for a camera notice, skin icons loaded on demand and cached, and the
 * sort key for address columns.
 */
#include "RowSupport.h"

#include <Datawick/MetaTypes.h>

#include <CorvelGUIToolkit/NetAddress.h>

#include <QGuiApplication>
#include <QPixmap>

#include <array>

namespace Datawick {
namespace details {

QVariant ShareableCameraRecord(tessel::ICamera& camera)
{
    // The record is a local copy, so clearing the credentials leaves the camera's own record
    // untouched.
    tessel::CameraStruct record = camera.GetCameraStruct();
    record.channel.device.loginParam.userName.clear();
    record.channel.device.loginParam.password.clear();
    return QVariant::fromValue(record);
}

std::optional<CCommonCameraEvent> RowEventOf(const tessel::ICameraObserver::Param& param)
{
    const int state = StateType::FromCameraNotice(param.kind);
    // A notice kind with no StateType mapping yields no event.
    if (state < 0)
        return std::nullopt;
    return CCommonCameraEvent(state, ToQID(param.cameraId), ToQID(param.cmsId));
}

QVariant ResourceIcon(Icon icon)
{
    // QPixmap needs a GUI application, so without one an empty variant is returned.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QVariant();
    static const char* const kPaths[] = {
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/Site.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/Area.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/Camera.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/Device.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/Server.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/AlarmInput.png",
    };
    // Loaded once: every row shares the pixmap's data. Never freed, so no
    // pixmap outlives the application in a static destructor.
    static auto* cache = new std::array<QVariant, 6>;
    // The Icon enumerators index kPaths and the cache in declaration order, 0 to 5; both must stay
    // in the same order.
    QVariant& cached = (*cache)[static_cast<std::size_t>(icon)];
    // A null pixmap is loaded again on the next request, so an early miss is retried.
    if (cached.value<QPixmap>().isNull()) // until the skin is there
        cached = QPixmap(QString::fromLatin1(kPaths[static_cast<std::size_t>(icon)]));
    return cached;
}

QString AddressSortKey(const QString& address)
{
    // The sort key comes entirely from the toolkit's full-string form of the address.
    return CorvelGUIToolkit::IPToFullString(address);
}

} // namespace details
} // namespace Datawick
