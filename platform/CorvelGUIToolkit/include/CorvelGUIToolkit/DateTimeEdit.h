#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QDateTimeEdit>

namespace CorvelGUIToolkit {

// The toolkit's date and time field; forms switch its calendar pop-up on with
// the `calendarPopup` property. The skin addresses it by class name.
class CORVELGUI_API CDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT

public:
    explicit CDateTimeEdit(QWidget* parent = nullptr);
    ~CDateTimeEdit() override;
};

} // namespace CorvelGUIToolkit
