#pragma once

#include <CorvelGUIToolkit/FancyLineEdit.h>

#include <QPointer>

class QValidator;

namespace CorvelGUIToolkit {

// A line edit for filter texts: every change is reported with the new text
// first and the text it replaced second. Its right button clears the text.
class CORVELGUI_API CFilterLineEdit : public CFancyLineEdit {
    Q_OBJECT

public:
    explicit CFilterLineEdit(QWidget* parent = nullptr);
    ~CFilterLineEdit() override;

    // The default filter (printable text, up to 255 characters) for an edit
    // without a validator of its own; false takes the default filter away.
    // A validator the caller set stays.
    void SetDefaultRegExp(bool on);

signals:
    void SignalFilterChanged(const QString& newText, const QString& oldText);

private:
    QString m_strLast;
    QPointer<QValidator> m_pDefaultValidator;
};

} // namespace CorvelGUIToolkit
