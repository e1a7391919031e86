#include <CorvelGUIToolkit/LineEdit.h>

namespace CorvelGUIToolkit {

CLineEdit::CLineEdit(QWidget* parent) : QLineEdit(parent) {}

CLineEdit::~CLineEdit() = default;

} // namespace CorvelGUIToolkit
