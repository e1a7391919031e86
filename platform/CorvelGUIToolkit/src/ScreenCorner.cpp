#include "ScreenCorner.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QWidget>

namespace CorvelGUIToolkit {
namespace detail {

namespace {

// What an operator clicks: a notice over one would take the click.
bool TakesClicks(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractSlider*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTabBar*>(widget);
}

// The screen areas of the shown controls of the other windows on screen.
QList<QRect> ControlsOnScreen(const QWidget* notice, const QScreen* screen)
{
    QList<QRect> controls;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == notice || !window->isVisible() || window->isMinimized() || window->screen() != screen
            || window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup)
            continue;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->isVisible() && TakesClicks(widget))
                controls << QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        }
    }
    return controls;
}

} // namespace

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
    QRect place(QPoint(area.right() - size.width() - kMargin + 1, area.bottom() - size.height() - kMargin + 1), size);
    // Lifted over the tool-bar buttons of the windows beneath, so that the
    // next click still reaches them; each lift clears one row of controls.
    const QList<QRect> controls = ControlsOnScreen(window, screen);
    for (bool moved = true; moved && place.top() > area.top();) {
        moved = false;
        for (const QRect& control : controls)
            if (control.intersects(place)) {
                place.moveBottom(control.top() - kMargin);
                moved = true;
            }
    }
    if (place.top() < area.top())
        place.moveBottom(area.bottom() - kMargin);
    window->move(place.topLeft());
}

} // namespace detail
} // namespace CorvelGUIToolkit
