#pragma once

#include <CorvelGUIToolkit/FancyLineEdit.h>

namespace CorvelGUIToolkit {

// A line edit for filter texts: every change is reported with the new text
// first and the text it replaced second. Its right button clears the text.
class CORVELGUI_API CFilterLineEdit : public CFancyLineEdit {
    Q_OBJECT

public:
    explicit CFilterLineEdit(QWidget* parent = nullptr);
    ~CFilterLineEdit() override;

signals:
    void SignalFilterChanged(const QString& newText, const QString& oldText);

private:
    QString m_strLast;
};

} // namespace CorvelGUIToolkit
