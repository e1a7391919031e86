#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <functional>

namespace CorvelGUIToolkit {

// Waits ms milliseconds while the calling thread's events keep being
// handled (queued signals, timers, painting), so a waiting GUI stays alive.
// ms <= 0 handles the pending events once.
CORVELGUI_API void qWait(int ms);

// Waits like qWait, at most ms milliseconds, but returns as soon as done()
// answers true. done() is asked first, then each time the thread's event
// loop has handled what was pending, so the wait ends right after the event
// that settled it (a queued signal, a reply, a timer). A condition another
// thread settles without an event should post one to the waiting thread (an
// empty queued call will do). Answers done().
CORVELGUI_API bool qWaitFor(const std::function<bool()>& done, int ms);

} // namespace CorvelGUIToolkit

namespace CorvelGUIToolkit {

// Blocks the calling thread for ms milliseconds; no events are handled.
CORVELGUI_API void qSleep(int ms);

} // namespace CorvelGUIToolkit
