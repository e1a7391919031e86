/*
 * Wraps QPushButton with no behaviour beyond construction and destruction.
 */
#include <CorvelGUIToolkit/CommandButton.h>

namespace CorvelGUIToolkit {

CCommandButton::CCommandButton(QWidget* parent) : QPushButton(parent) {}

CCommandButton::~CCommandButton() = default;

} // namespace CorvelGUIToolkit
