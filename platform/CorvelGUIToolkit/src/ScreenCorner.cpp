#include "ScreenCorner.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace CorvelGUIToolkit {
namespace detail {

void MoveToScreenRightBottom(QWidget* window, const QWidget* reference)
{
    QScreen* screen = reference ? reference->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    constexpr int kMargin = 8;
    window->adjustSize();
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.right() - size.width() - kMargin + 1, area.bottom() - size.height() - kMargin + 1);
}

} // namespace detail
} // namespace CorvelGUIToolkit
