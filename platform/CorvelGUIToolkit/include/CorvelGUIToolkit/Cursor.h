#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QPoint>

#include <functional>

namespace CorvelGUIToolkit {

// Where the toolkit and its users read the mouse cursor (global screen
// coordinates): Qt's cursor, unless a test installs a source of its own so
// that hover logic can be driven without a real mouse. GUI thread only.
using CursorSource = std::function<QPoint()>;

CORVELGUI_API QPoint GetCursorPos();
// Returns the source it replaces (empty for Qt's cursor); an empty source
// restores Qt's cursor.
CORVELGUI_API CursorSource SetCursorSource(CursorSource source);

} // namespace CorvelGUIToolkit
