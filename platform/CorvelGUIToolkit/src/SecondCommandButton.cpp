/*
 * Push button subclass whose constructor only forwards its parent to QPushButton.
 */
#include <CorvelGUIToolkit/SecondCommandButton.h>

namespace CorvelGUIToolkit {

CSecondCommandButton::CSecondCommandButton(QWidget* parent) : QPushButton(parent) {}

CSecondCommandButton::~CSecondCommandButton() = default;

} // namespace CorvelGUIToolkit
