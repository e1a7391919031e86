#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QLineEdit>

namespace CorvelGUIToolkit {

class CORVELGUI_API CLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CLineEdit(QWidget* parent = nullptr);
    ~CLineEdit() override;

Q_SIGNALS:
    // The edit took the keyboard focus.
    void SignalFocusIn();
    // Editing ended (focus left the edit, or Return), with the edit's text.
    void SignalEditingFinished(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace CorvelGUIToolkit
