#pragma once

class QWidget;

namespace CorvelGUIToolkit {
namespace detail {

// Places window at the bottom right of the available area of the screen that
// shows reference (the primary screen without one), above the controls of
// the other windows there.
void MoveToScreenRightBottom(QWidget* window, const QWidget* reference);

} // namespace detail
} // namespace CorvelGUIToolkit
