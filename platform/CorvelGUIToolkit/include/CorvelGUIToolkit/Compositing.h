#pragma once

#include <CorvelGUIToolkit/Export.h>

namespace CorvelGUIToolkit {

// Whether a compositing manager blends the windows of the desktop, so that a
// top-level window may be translucent. On X it is the owner of the screen's
// _NET_WM_CM_S<n> selection; without one (kiosks, remote and light desktops)
// a translucent window shows black where it leaves its background out. The
// offscreen platform has none either. GUI thread.
CORVELGUI_API bool IsCompositingManagerRunning();

} // namespace CorvelGUIToolkit
