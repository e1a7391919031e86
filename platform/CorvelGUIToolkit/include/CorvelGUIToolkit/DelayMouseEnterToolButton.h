#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QTimer>
#include <QToolButton>

namespace CorvelGUIToolkit {

// A tool button that tells of the mouse resting on it: SignalMouseEnter
// once the mouse has stayed over it for the delay (a pass across it says
// nothing), SignalMouseLeave when the mouse leaves after that.
class CORVELGUI_API CDelayMouseEnterToolButton : public QToolButton {
    Q_OBJECT

public:
    static constexpr int kDefaultDelayMs = 150;

    explicit CDelayMouseEnterToolButton(QWidget* parent = nullptr);
    ~CDelayMouseEnterToolButton() override;

    void SetDelay(int ms);
    int GetDelay() const { return m_timer.interval(); }

Q_SIGNALS:
    void SignalMouseEnter();
    void SignalMouseLeave();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QTimer m_timer;
    bool m_bEntered = false;
};

} // namespace CorvelGUIToolkit
