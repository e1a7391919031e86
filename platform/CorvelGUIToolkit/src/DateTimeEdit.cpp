#include <CorvelGUIToolkit/DateTimeEdit.h>

namespace CorvelGUIToolkit {

CDateTimeEdit::CDateTimeEdit(QWidget* parent) : QDateTimeEdit(parent) {}

CDateTimeEdit::~CDateTimeEdit() = default;

} // namespace CorvelGUIToolkit
