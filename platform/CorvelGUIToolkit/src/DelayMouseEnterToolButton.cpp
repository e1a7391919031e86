/*
 * Emits SignalMouseEnter only after the pointer has stayed on the button for the single-shot
 * timer's interval. SignalMouseLeave is sent on leaving only when that enter signal was sent, and
 * m_bEntered keeps the two signals paired.
 */
#include <CorvelGUIToolkit/DelayMouseEnterToolButton.h>

namespace CorvelGUIToolkit {

CDelayMouseEnterToolButton::CDelayMouseEnterToolButton(QWidget* parent) : QToolButton(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultDelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_bEntered = true;
        emit SignalMouseEnter();
    });
}

CDelayMouseEnterToolButton::~CDelayMouseEnterToolButton() = default;

void CDelayMouseEnterToolButton::SetDelay(int ms)
{
    // Negative delays clamp to 0.
    m_timer.setInterval(qMax(ms, 0));
}

void CDelayMouseEnterToolButton::enterEvent(QEvent* event)
{
    m_timer.start();
    QToolButton::enterEvent(event);
}

void CDelayMouseEnterToolButton::leaveEvent(QEvent* event)
{
    // Leaving before the delay ends stops the timer, so neither signal is sent.
    m_timer.stop();
    if (m_bEntered) {
        m_bEntered = false;
        emit SignalMouseLeave();
    }
    QToolButton::leaveEvent(event);
}

} // namespace CorvelGUIToolkit
