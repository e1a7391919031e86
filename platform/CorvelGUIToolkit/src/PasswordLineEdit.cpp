/*
 * A line edit whose text is masked as a password, with its context menu and text dragging turned
 * off.
 */
#include <CorvelGUIToolkit/PasswordLineEdit.h>

namespace CorvelGUIToolkit {

CPasswordLineEdit::CPasswordLineEdit(QWidget* parent) : CLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
}

CPasswordLineEdit::~CPasswordLineEdit() = default;

} // namespace CorvelGUIToolkit
