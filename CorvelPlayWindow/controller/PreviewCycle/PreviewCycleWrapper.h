#pragma once

#include <Livewell/PreviewStreamCycle.h>

#include <QObject>

#include <vector>

class QTimer;
class QWidget;

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

// A window's camera cycle with its clock: the live-view library's cycle
// (which switches only when told) and a timer that tells it once per period,
// with a pause that stops the clock without ending the cycle. GUI thread.
class CPreviewCycleWrapper : public QObject {
    Q_OBJECT

public:
    CPreviewCycleWrapper();
    ~CPreviewCycleWrapper() override; // ends the library's cycle

    bool SetParams(const std::vector<QWidget*>& windows, const std::vector<Livewell::StreamType>& streamTypes,
                   const std::vector<Livewell::CPreviewICamera*>& previews,
                   const std::vector<tessel::ICamera*>& cameras, unsigned cycleSeconds);
    void Clear();
    bool SetStreamTypes(const std::vector<Livewell::StreamType>& streamTypes);
    void SetCycleTime(unsigned seconds);
    unsigned GetCycleTime() const;
    bool GetICameraQue(std::vector<tessel::ICamera*>& cameras) const;
    bool IsInICameraQue(tessel::ICamera* camera) const;
    bool IsCycle() const;
    bool InsertCamera(tessel::ICamera* camera, unsigned position);
    bool RemoveCamera(tessel::ICamera* camera);
    bool TemporaryPreview(tessel::ICamera* camera, QWidget* window, Livewell::StreamType streamType);

    // The first cameras show at once; then one switch per period.
    bool StartCycle();
    void StopCycle();
    // Stops or restarts the clock (a resumed clock waits a full period);
    // false while not cycling.
    bool Pause(bool pause);
    bool IsPaused() const;
    // A manual step; while running it gives the new cameras a full period.
    bool PrevCycle();
    bool NextCycle();

    // The length of one of the cycle's seconds on the clock (1000 ms; tests
    // shorten it).
    void SetMillisecondsPerSecond(int ms);
    bool IsTimerActive() const;

private Q_SLOTS:
    void OnTimer();

private:
    int PeriodMs() const;

    QTimer* m_pTimer = nullptr;
    Livewell::CPreviewStreamCycle m_cycle;
    bool m_bPaused = false;
    int m_nMsPerSecond = 1000;
};

} // namespace CorvelPlayWindow
