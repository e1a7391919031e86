#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QDateTimeEdit>

namespace CorvelGUIToolkit {

// The toolkit's date and time field: "yyyy-MM-dd hh:mm:ss" with a calendar
// pop-up (forms may still switch it with the `calendarPopup` property). The
// skin addresses it by class name.
class CORVELGUI_API CDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT

public:
    explicit CDateTimeEdit(QWidget* parent = nullptr);
    ~CDateTimeEdit() override;
};

} // namespace CorvelGUIToolkit
