/*
 * Wraps a parentless QTimer whose timeout runs the stored callback through OnTimer.
 */
#include "controller/Util/Timer.h"

#include <QTimer>

namespace ParkingLot {

CTimer::CTimer(std::function<void()> callback) : m_pTimer(new QTimer), m_callback(std::move(callback))
{
    connect(m_pTimer.get(), &QTimer::timeout, this, &CTimer::OnTimer);
}

CTimer::~CTimer()
{
    // Clearing the callback first makes a timeout handled during teardown do nothing.
    m_callback = nullptr;
    m_pTimer.reset();
}

void CTimer::Start(int intervalMs) { m_pTimer->start(intervalMs); }

void CTimer::Stop() { m_pTimer->stop(); }

void CTimer::OnTimer()
{
    if (m_callback)
        m_callback();
}

} // namespace ParkingLot
