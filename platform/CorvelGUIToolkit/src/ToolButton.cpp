/*
 * Sets up a flat, icon-only tool button that never takes keyboard focus, so clicking it leaves
 * focus where it was.
 */
#include <CorvelGUIToolkit/ToolButton.h>

namespace CorvelGUIToolkit {

CToolButton::CToolButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::NoFocus);
}

CToolButton::~CToolButton() = default;

} // namespace CorvelGUIToolkit
