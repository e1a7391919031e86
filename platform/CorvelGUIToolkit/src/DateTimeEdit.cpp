#include <CorvelGUIToolkit/DateTimeEdit.h>

#include <cstdint>
#include <limits>

namespace CorvelGUIToolkit {

CDateTimeEdit::CDateTimeEdit(QWidget* parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    setCalendarPopup(true);
    // Searches send 32-bit unsigned seconds since 1970: a time outside would
    // wrap into another year. The edit shows the range in local time.
    setMinimumDateTime(MinimumDateTime());
    setMaximumDateTime(MaximumDateTime());
}

CDateTimeEdit::~CDateTimeEdit() = default;

QDateTime CDateTimeEdit::MinimumDateTime()
{
    return QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

QDateTime CDateTimeEdit::MaximumDateTime()
{
    return QDateTime::fromSecsSinceEpoch(std::numeric_limits<std::uint32_t>::max(), Qt::UTC);
}

} // namespace CorvelGUIToolkit
