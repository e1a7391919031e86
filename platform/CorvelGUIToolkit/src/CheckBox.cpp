/*
 * Wraps QCheckBox with no behaviour beyond construction and destruction.
 */
#include <CorvelGUIToolkit/CheckBox.h>

namespace CorvelGUIToolkit {

CCheckBox::CCheckBox(QWidget* parent) : QCheckBox(parent) {}

CCheckBox::~CCheckBox() = default;

} // namespace CorvelGUIToolkit
