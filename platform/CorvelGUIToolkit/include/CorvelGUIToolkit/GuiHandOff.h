#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <functional>

namespace CorvelGUIToolkit {

// The one road from other threads to the GUI thread for results of work
// done elsewhere: the calls run on the application's thread, in the order
// they were handed over, while the application lives. False (the call is
// dropped, nothing of it runs) once the hand-off is closed.
CORVELGUI_API bool PostToGuiThread(std::function<void()> call);

// Runs at once, on the GUI thread, every call handed over so far and those
// they hand over in turn (a quit takes the results of the drained work loops
// before the layers those touch go).
CORVELGUI_API void RunGuiHandOffs();

// Closes the hand-off for good: calls still waiting are dropped (logged) and
// later ones refused. GUI thread, before the application object goes; the
// application's own end closes it too.
CORVELGUI_API void CloseGuiHandOff();

} // namespace CorvelGUIToolkit
