#pragma once

#include <QLabel>
#include <QString>

class QGridLayout;

namespace CorvelGUIToolkit {
class CPushButton;
}

// A message strip with an optional button over a live pane, when a
// connection or a talk fails. The pane shows it after filling it.
class CLiveViewEventTip : public QLabel {
    Q_OBJECT

public:
    CLiveViewEventTip(int margin, QWidget* parent);
    ~CLiveViewEventTip() override;

    // Plain text (peer texts, camera names): shown as typed.
    void SetTipText(const QString& text);
    void SetButtonText(const QString& text);
    void ClearTip();
    void UpdateTipGeometry();

    QString GetTipText() const { return m_strText; }
    CorvelGUIToolkit::CPushButton* GetButton() const { return m_pButton; }

signals:
    void SignalBtnClicked();

private:
    void ShowElided();

    QWidget* m_pCovered = nullptr;
    int m_nMargin = 0;
    QString m_strText;
    QGridLayout* m_pLayout = nullptr;
    CorvelGUIToolkit::CPushButton* m_pButton = nullptr;
};
