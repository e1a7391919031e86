#pragma once

#include <CorvelGUIToolkit/LineEdit.h>

namespace CorvelGUIToolkit {

// A masked line edit for passwords: its text cannot be copied or dragged out,
// and it offers no context menu.
class CORVELGUI_API CPasswordLineEdit : public CLineEdit {
    Q_OBJECT

public:
    explicit CPasswordLineEdit(QWidget* parent = nullptr);
    ~CPasswordLineEdit() override;
};

} // namespace CorvelGUIToolkit
