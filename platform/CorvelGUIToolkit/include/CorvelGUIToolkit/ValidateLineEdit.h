#pragma once

#include <CorvelGUIToolkit/LineEdit.h>

namespace CorvelGUIToolkit {

// A line edit whose text a validator checks as it is typed (forms give it
// one of the toolkit's validators).
class CORVELGUI_API CValidateLineEdit : public CLineEdit {
    Q_OBJECT

public:
    explicit CValidateLineEdit(QWidget* parent = nullptr);
    ~CValidateLineEdit() override;
};

} // namespace CorvelGUIToolkit
