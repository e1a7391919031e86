#pragma once

#include <CorvelGUIToolkit/Export.h>

class QWidget;

namespace CorvelGUIToolkit {

// The top-level window that holds widget (the widget itself when it is one);
// a window of class skipClass (a popup menu, say) is passed over for the
// window it belongs to. Null for a null widget or when only skipped windows
// hold it.
CORVELGUI_API QWidget* GetIndependentWindow(QWidget* widget, const char* skipClass = nullptr);

} // namespace CorvelGUIToolkit
