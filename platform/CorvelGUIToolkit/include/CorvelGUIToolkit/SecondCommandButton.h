#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QPushButton>

namespace CorvelGUIToolkit {

// The secondary command button of a form, beside a CCommandButton (the
// skin draws it apart by its class name).
class CORVELGUI_API CSecondCommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CSecondCommandButton(QWidget* parent = nullptr);
    ~CSecondCommandButton() override;
};

} // namespace CorvelGUIToolkit
