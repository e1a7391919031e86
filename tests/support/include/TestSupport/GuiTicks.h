#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace lwtest {

// A 5 ms timer on the GUI thread that keeps the longest gap between two of
// its ticks: how long the GUI thread was held up while it ran.
class CGuiTicks {
public:
    CGuiTicks()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            ++m_ticks;
        });
        m_clock.start();
        m_timer.start();
    }

    qint64 LongestGapMs() const { return std::max(m_longest, m_clock.elapsed() - m_last); }
    int Ticks() const { return m_ticks; }

    // Whether the GUI thread ran on while a peer took `peerDelayMs` to answer.
    // A thread that waited for the answer shows a gap of the whole delay; a
    // busy machine can delay ticks too, so the bound leaves it most of that
    // delay instead of a fixed small figure.
    bool RanOnThrough(qint64 peerDelayMs) const { return LongestGapMs() < peerDelayMs * 9 / 10; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_ticks = 0;
};

} // namespace lwtest
