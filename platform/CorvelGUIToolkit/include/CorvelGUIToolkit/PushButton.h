#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QPushButton>

namespace CorvelGUIToolkit {

// The toolkit's push button; the skin addresses it by class name.
class CORVELGUI_API CPushButton : public QPushButton {
    Q_OBJECT

public:
    explicit CPushButton(QWidget* parent = nullptr);
    explicit CPushButton(const QString& text, QWidget* parent = nullptr);
    ~CPushButton() override;
};

} // namespace CorvelGUIToolkit
