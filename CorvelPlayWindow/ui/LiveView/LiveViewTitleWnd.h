#pragma once

#include <CorvelGUIToolkit/FancyTitle.h>

class QLabel;
class QToolButton;

namespace CorvelGUIToolkit {
class CHBoxLayout;
}

namespace CorvelPlayWindow {

// The strip across the top of a live pane: camera icon, title, a button
// switching between video and plate picture, and a close button.
class CLiveViewTitleWnd : public CorvelGUIToolkit::CFancyTitle {
    Q_OBJECT

public:
    explicit CLiveViewTitleWnd(QWidget* parent = nullptr);
    ~CLiveViewTitleWnd() override;

    void SetTitleText(const QString& text);
    // true: the plate picture is shown, the button switches to live view.
    void SetSwitchState(bool pictureShown);

    QLabel* GetTitleLabel() const { return m_pTitleLabel; }
    QToolButton* GetSwitchButton() const { return m_pSwitchButton; }
    QToolButton* GetCloseButton() const { return m_pCloseButton; }

signals:
    void SignalCloseBtnClicked();
    void SignalSwitchBtnClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_strTitle;
    QLabel* m_pTitleLabel = nullptr;
    QLabel* m_pIconLabel = nullptr;
    QToolButton* m_pSwitchButton = nullptr;
    QToolButton* m_pCloseButton = nullptr;
    CorvelGUIToolkit::CHBoxLayout* m_pLayout = nullptr;
};

} // namespace CorvelPlayWindow
