#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QPushButton>

namespace CorvelGUIToolkit {

// The toolkit's main command button of a form (the skin draws it apart from
// CPushButton by its class name).
class CORVELGUI_API CCommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CCommandButton(QWidget* parent = nullptr);
    ~CCommandButton() override;
};

} // namespace CorvelGUIToolkit
