/*
 * A CLineEdit subclass that adds nothing of its own; it only forwards its parent.
 */
#include <CorvelGUIToolkit/ValidateLineEdit.h>

namespace CorvelGUIToolkit {

CValidateLineEdit::CValidateLineEdit(QWidget* parent) : CLineEdit(parent) {}
CValidateLineEdit::~CValidateLineEdit() = default;

} // namespace CorvelGUIToolkit
