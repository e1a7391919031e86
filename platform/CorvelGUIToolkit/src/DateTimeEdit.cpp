#include <CorvelGUIToolkit/DateTimeEdit.h>

namespace CorvelGUIToolkit {

CDateTimeEdit::CDateTimeEdit(QWidget* parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    setCalendarPopup(true);
}

CDateTimeEdit::~CDateTimeEdit() = default;

} // namespace CorvelGUIToolkit
