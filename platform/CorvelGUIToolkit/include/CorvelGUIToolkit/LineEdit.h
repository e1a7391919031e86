#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QLineEdit>

namespace CorvelGUIToolkit {

class CORVELGUI_API CLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CLineEdit(QWidget* parent = nullptr);
    ~CLineEdit() override;
};

} // namespace CorvelGUIToolkit
