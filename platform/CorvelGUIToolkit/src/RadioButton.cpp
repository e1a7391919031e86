/*
 * A QRadioButton whose constructor only forwards the parent.
 */
#include <CorvelGUIToolkit/RadioButton.h>

namespace CorvelGUIToolkit {

CRadioButton::CRadioButton(QWidget* parent) : QRadioButton(parent) {}

CRadioButton::~CRadioButton() = default;

} // namespace CorvelGUIToolkit
