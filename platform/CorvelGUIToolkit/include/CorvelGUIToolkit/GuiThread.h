#pragma once

#include <CorvelGUIToolkit/Export.h>

namespace CorvelGUIToolkit {

// True on the thread of the application object; otherwise reports the
// assertion and answers false.
CORVELGUI_API bool CheckGUIThread();

} // namespace CorvelGUIToolkit
