#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QRect>
#include <QRegion>

namespace CorvelGUIToolkit {

// The rectangle with its two top corners rounded by radius, as a mask for a
// frameless window.
CORVELGUI_API QRegion RoundedTopRect(const QRect& rect, int radius);

} // namespace CorvelGUIToolkit
