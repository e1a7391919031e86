/*
 * Returns the top-level window that holds a widget, or null for null. Windows whose class inherits
 * skipClass are passed over, moving on to the window of their parent widget.
 */
#include <CorvelGUIToolkit/IndependentWindow.h>

#include <QWidget>

namespace CorvelGUIToolkit {

QWidget* GetIndependentWindow(QWidget* widget, const char* skipClass)
{
    QWidget* window = widget ? widget->window() : nullptr;
    while (window && skipClass && window->inherits(skipClass)) {
        QWidget* owner = window->parentWidget();
        window = owner ? owner->window() : nullptr;
    }
    return window;
}

} // namespace CorvelGUIToolkit
