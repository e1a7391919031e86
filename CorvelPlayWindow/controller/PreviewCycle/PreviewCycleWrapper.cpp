/*
 * Pairs the live-view library's camera cycle with a repeating Qt timer that drives it. Most calls
 * go straight through to the library cycle. StartCycle, Pause, PrevCycle, NextCycle and
 * SetMillisecondsPerSecond also start or stop the timer, whose period is the cycle time multiplied
 * by the milliseconds per second. Each timeout moves the cycle one step through OnTimer. The
 * shared m_bPaused flag decides whether a manual step restarts the clock; while paused, the clock
 * stays off.
 */
#include <CorvelPlayWindow/controller/PreviewCycle/PreviewCycleWrapper.h>

#include <QTimer>

#include <limits>

namespace CorvelPlayWindow {

// The timer is a child of this object, so Qt deletes it; it keeps firing until it is stopped.
CPreviewCycleWrapper::CPreviewCycleWrapper() : m_pTimer(new QTimer(this))
{
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &CPreviewCycleWrapper::OnTimer);
}

CPreviewCycleWrapper::~CPreviewCycleWrapper()
{
    // The timer is stopped first, so no timeout can call NextCycle on a cycle that is already
    // stopped.
    m_pTimer->stop();
    m_cycle.StopCycle();
}

bool CPreviewCycleWrapper::SetParams(const std::vector<QWidget*>& windows,
                                     const std::vector<Livewell::StreamType>& streamTypes,
                                     const std::vector<Livewell::CPreviewICamera*>& previews,
                                     const std::vector<tessel::ICamera*>& cameras, unsigned cycleSeconds)
{
    return m_cycle.SetParams(windows, streamTypes, previews, cameras, cycleSeconds);
}

void CPreviewCycleWrapper::Clear()
{
    m_cycle.Clear();
}

bool CPreviewCycleWrapper::SetStreamTypes(const std::vector<Livewell::StreamType>& streamTypes)
{
    return m_cycle.SetStreamTypes(streamTypes);
}

void CPreviewCycleWrapper::SetCycleTime(unsigned seconds)
{
    // The running timer keeps its old period. The new length applies only at its next start:
    // StartCycle, resuming from Pause, PrevCycle, NextCycle or SetMillisecondsPerSecond.
    m_cycle.SetCycleTime(seconds);
}

unsigned CPreviewCycleWrapper::GetCycleTime() const
{
    return m_cycle.GetCycleTime();
}

bool CPreviewCycleWrapper::GetICameraQue(std::vector<tessel::ICamera*>& cameras) const
{
    return m_cycle.GetICameraQue(cameras);
}

bool CPreviewCycleWrapper::IsInICameraQue(tessel::ICamera* camera) const
{
    return m_cycle.IsInICameraQue(camera);
}

bool CPreviewCycleWrapper::IsCycle() const
{
    return m_cycle.IsCycle();
}

bool CPreviewCycleWrapper::InsertCamera(tessel::ICamera* camera, unsigned position)
{
    return m_cycle.InsertCamera(camera, position);
}

bool CPreviewCycleWrapper::RemoveCamera(tessel::ICamera* camera)
{
    return m_cycle.RemoveCamera(camera);
}

bool CPreviewCycleWrapper::TemporaryPreview(tessel::ICamera* camera, QWidget* window,
                                            Livewell::StreamType streamType)
{
    return m_cycle.TemporaryPreview(camera, window, streamType);
}

bool CPreviewCycleWrapper::StartCycle()
{
    // The clock starts only when the library accepted the start. The start also clears any earlier
    // pause.
    if (!m_cycle.StartCycle())
        return false;
    m_pTimer->start(PeriodMs());
    m_bPaused = false;
    OnTimer();
    return true;
}

void CPreviewCycleWrapper::StopCycle()
{
    m_cycle.StopCycle();
    m_pTimer->stop();
}

bool CPreviewCycleWrapper::Pause(bool pause)
{
    if (!m_cycle.IsCycle())
        return false;
    // Asking for the state already in force changes nothing and still reports success.
    if (pause == m_bPaused)
        return true;
    m_bPaused = pause;
    if (pause)
        m_pTimer->stop();
    else
        m_pTimer->start(PeriodMs());
    return true;
}

bool CPreviewCycleWrapper::IsPaused() const
{
    return m_bPaused;
}

bool CPreviewCycleWrapper::PrevCycle()
{
    // Starting an active timer again resets its countdown, so the new cameras get a whole period.
    // While paused, the clock stays stopped.
    if (!m_cycle.PrevCycle())
        return false;
    if (!m_bPaused)
        m_pTimer->start(PeriodMs());
    return true;
}

bool CPreviewCycleWrapper::NextCycle()
{
    if (!m_cycle.NextCycle())
        return false;
    if (!m_bPaused)
        m_pTimer->start(PeriodMs());
    return true;
}

void CPreviewCycleWrapper::SetMillisecondsPerSecond(int ms)
{
    // A zero or negative value falls back to 1000. Only a running clock is restarted, so a paused
    // one stays paused. Example: 10 ms with a 5-second cycle gives a 50 ms period.
    m_nMsPerSecond = ms > 0 ? ms : 1000;
    if (m_pTimer->isActive())
        m_pTimer->start(PeriodMs());
}

bool CPreviewCycleWrapper::IsTimerActive() const
{
    return m_pTimer->isActive();
}

// A failed step is ignored, and the clock keeps running.
void CPreviewCycleWrapper::OnTimer()
{
    (void)m_cycle.NextCycle();
}

int CPreviewCycleWrapper::PeriodMs() const
{
    // A period beyond what a timer holds is the longest one.
    const long long ms = static_cast<long long>(m_cycle.GetCycleTime()) * m_nMsPerSecond;
    // Example: 30 s × 1000 gives 30000 ms. 4,000,000 s × 1000 is 4e9, which is clamped to
    // 2147483647.
    return static_cast<int>(std::min<long long>(ms, std::numeric_limits<int>::max()));
}

} // namespace CorvelPlayWindow
