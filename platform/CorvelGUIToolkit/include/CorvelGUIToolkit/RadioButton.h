/*
 * Declares the toolkit's exported radio button, a QRadioButton subclass that takes an optional
 * parent widget.
 */
#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QRadioButton>

namespace CorvelGUIToolkit {

class CORVELGUI_API CRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit CRadioButton(QWidget* parent = nullptr);
    ~CRadioButton() override;
};

} // namespace CorvelGUIToolkit
