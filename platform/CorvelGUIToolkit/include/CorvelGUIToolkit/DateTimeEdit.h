#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QDateTimeEdit>

namespace CorvelGUIToolkit {

// The toolkit's date and time field: "yyyy-MM-dd hh:mm:ss" with a calendar
// pop-up (forms may still switch it with the `calendarPopup` property). The
// skin addresses it by class name. It holds only times from 1970-01-01
// 00:00:00 to 2106-02-07 06:28:15 UTC (shown in local time): what a 32-bit
// unsigned count of seconds since 1970 can carry.
class CORVELGUI_API CDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT

public:
    explicit CDateTimeEdit(QWidget* parent = nullptr);
    ~CDateTimeEdit() override;

    // The range every edit starts with, in UTC.
    static QDateTime MinimumDateTime();
    static QDateTime MaximumDateTime();
};

} // namespace CorvelGUIToolkit
