#pragma once

#include <CorvelGUIToolkit/BaseDialogWithBottom.h>

class QLabel;
class QLineEdit;

namespace CorvelGUIToolkit {

// Names a tag of a recording: the tag's time (read-only) and its name. OK
// hands both on (SignalSaveInput) and accepts; an empty name cannot be
// saved. Modal runs go through CModalScript.
class CORVELGUI_API CTagEditDialog : public CBaseDialogWithBottom {
    Q_OBJECT

public:
    explicit CTagEditDialog(QWidget* parent = nullptr);
    // editing: an existing tag is renamed (title "Edit Tag"), else one is added.
    CTagEditDialog(bool editing, QWidget* parent);
    ~CTagEditDialog() override;

    void SetTagTime(const QString& time);
    QString GetTagTime() const;
    void SetInputText(const QString& text);
    QString GetInputText() const;

Q_SIGNALS:
    // The tag's time text and the name entered.
    void SignalSaveInput(const QString& time, const QString& name);

private:
    void OnConfirm();
    void OnTextChanged(const QString& text);

    QLabel* m_pTimeLabel = nullptr;
    QLineEdit* m_pNameEdit = nullptr;
};

// A size in bytes as text: in `unit` ("B", "KB", "MB", "GB", "TB"), or in the
// largest unit that keeps the number at 1 or more when unit is empty; with
// `precision` decimals (bytes show none).
CORVELGUI_API QString GetFileSize(quint64 size, const QString& unit = QString(), int precision = 2);

} // namespace CorvelGUIToolkit
