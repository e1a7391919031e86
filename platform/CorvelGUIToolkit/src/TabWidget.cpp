/*
 * A QTabWidget whose SetCornerWidget places a widget in a corner and then shows it; a null widget
 * is placed but not shown.
 */
#include <CorvelGUIToolkit/TabWidget.h>

namespace CorvelGUIToolkit {

CTabWidget::CTabWidget(QWidget* parent) : QTabWidget(parent) {}

CTabWidget::~CTabWidget() = default;

void CTabWidget::SetCornerWidget(QWidget* widget, Qt::Corner corner)
{
    setCornerWidget(widget, corner);
    if (widget)
        widget->show();
}

} // namespace CorvelGUIToolkit
