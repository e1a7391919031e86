/*
 * Reports screen geometries from the running Qt application, or from a list given to SetScreens,
 * which replaces the real screens for every query until ResetScreens. That list lives in one
 * function-local static guarded by a mutex. Screens and PrimaryIndex check it first and fall back
 * to QGuiApplication. ScreenNumberAt, ScreenNumber and Screen build on those two, so the indexes
 * they return refer to whichever list is active.
 */
#include <CorvelGUIToolkit/ScreenProvider.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <mutex>
#include <optional>

namespace CorvelGUIToolkit {

namespace {

// primary is read only while screens holds a value.
struct Override {
    std::mutex mutex;
    std::optional<QList<ScreenInfo>> screens;
    int primary = 0;
};

Override& TheOverride()
{
    static Override o;
    return o;
}

} // namespace

QList<ScreenInfo> CScreenProvider::Screens()
{
    {
        Override& o = TheOverride();
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.screens)
            return *o.screens;
    }
    QList<ScreenInfo> out;
    for (QScreen* screen : QGuiApplication::screens())
        out.append(ScreenInfo{screen->geometry(), screen->availableGeometry()});
    return out;
}

int CScreenProvider::PrimaryIndex()
{
    {
        Override& o = TheOverride();
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.screens)
            return o.primary;
    }
    const int index = QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen());
    // indexOf gives -1 when there is no primary screen, and that is mapped to 0.
    return index < 0 ? 0 : index;
}

int CScreenProvider::ScreenNumberAt(const QPoint& point)
{
    const QList<ScreenInfo> screens = Screens();
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i).geometry.contains(point))
            return i;
    }
    return PrimaryIndex();
}

int CScreenProvider::ScreenNumber(const QWidget* widget)
{
    if (!widget)
        return PrimaryIndex();
    const QWidget* window = widget->window();
    return ScreenNumberAt(window->frameGeometry().center());
}

ScreenInfo CScreenProvider::Screen(int number)
{
    const QList<ScreenInfo> screens = Screens();
    if (screens.isEmpty())
        return ScreenInfo{};
    // An out-of-range number, e.g. -1 or 3 with two screens, falls back to the primary. If the
    // overridden primary is itself out of range, index 0 is used.
    if (number < 0 || number >= screens.size())
        number = PrimaryIndex();
    if (number < 0 || number >= screens.size())
        number = 0;
    return screens.at(number);
}

void CScreenProvider::SetScreens(const QList<ScreenInfo>& screens, int primary)
{
    Override& o = TheOverride();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.screens = screens;
    o.primary = primary;
}

void CScreenProvider::ResetScreens()
{
    Override& o = TheOverride();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.screens.reset();
    o.primary = 0;
}

} // namespace CorvelGUIToolkit
