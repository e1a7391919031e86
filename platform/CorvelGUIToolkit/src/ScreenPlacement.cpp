/*
 * Centres a window on the available area of a screen and clamps a point into the available area of
 * the screen that contains it. Both read screen geometry only through CScreenProvider, so a screen
 * list set there applies here too.
 */
#include <CorvelGUIToolkit/ScreenPlacement.h>

#include <CorvelGUIToolkit/ScreenProvider.h>

#include <QWidget>

#include <algorithm>

namespace CorvelGUIToolkit {

void MoveToScreenCenter(QWidget* window, int screen)
{
    if (!window)
        return;
    const int number = screen >= 0 ? screen : CScreenProvider::ScreenNumber(window);
    const QRect area = CScreenProvider::Screen(number).availableGeometry;
    // An invalid area, as from an empty screen list, leaves the window where it is.
    if (!area.isValid())
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

QPoint GetAvailablePoint(const QPoint& point)
{
    const QList<ScreenInfo> screens = CScreenProvider::Screens();
    QRect area;
    for (const ScreenInfo& screen : screens) {
        if (screen.geometry.contains(point)) {
            area = screen.availableGeometry;
            break;
        }
    }
    // A point outside every screen is clamped into the primary screen's area.
    if (!area.isValid())
        area = CScreenProvider::Screen(-1).availableGeometry;
    if (!area.isValid())
        return point;
    return QPoint(std::clamp(point.x(), area.left(), area.right()),
                  std::clamp(point.y(), area.top(), area.bottom()));
}

} // namespace CorvelGUIToolkit
