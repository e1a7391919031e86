#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QPoint>

class QWidget;

namespace CorvelGUIToolkit {

// Centres the window on the available area of the screen it stands on (the
// primary screen when it stands on none); screen >= 0 names the screen.
CORVELGUI_API void MoveToScreenCenter(QWidget* window, int screen = -1);
// The point moved inside the available area of the screen that holds it
// (the primary screen's when none does).
CORVELGUI_API QPoint GetAvailablePoint(const QPoint& point);

} // namespace CorvelGUIToolkit
