/*
 * Finds the top-level window of a widget, or of the nearest widget among an object's parents, and
 * returns null for null input or when no ancestor is a widget.
 */
#include <CorvelGUIToolkit/ParentWindow.h>

#include <QWidget>

namespace CorvelGUIToolkit {

QWidget* GetParentWindow(QWidget* widget)
{
    return widget ? widget->window() : nullptr;
}

QWidget* GetParentWindow(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        if (o->isWidgetType())
            return static_cast<QWidget*>(o)->window();
    }
    return nullptr;
}

} // namespace CorvelGUIToolkit
