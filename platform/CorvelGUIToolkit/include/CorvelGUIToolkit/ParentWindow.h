#pragma once

#include <CorvelGUIToolkit/Export.h>

class QObject;
class QWidget;

namespace CorvelGUIToolkit {

// The top-level window of widget (widget itself when it is one); null for null.
CORVELGUI_API QWidget* GetParentWindow(QWidget* widget);
// The window of the nearest widget among object and its parents (a
// controller finds the window it works for); null when there is none.
CORVELGUI_API QWidget* GetParentWindow(QObject* object);

} // namespace CorvelGUIToolkit
