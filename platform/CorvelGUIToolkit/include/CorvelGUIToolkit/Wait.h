#pragma once

#include <CorvelGUIToolkit/Export.h>

namespace CorvelGUIToolkit {

// Waits ms milliseconds while the calling thread's events keep being
// handled (queued signals, timers, painting), so a waiting GUI stays alive.
// ms <= 0 handles the pending events once.
CORVELGUI_API void qWait(int ms);

} // namespace CorvelGUIToolkit

namespace CorvelGUIToolkit {

// Blocks the calling thread for ms milliseconds; no events are handled.
CORVELGUI_API void qSleep(int ms);

} // namespace CorvelGUIToolkit
