#pragma once

#include <CorvelPlayWindow/controller/Event/PlaybackRemoteEvent.h>
#include <CorvelPlayWindow/controller/Playback/AbstractPlaybackController.h>

#include <Rewindle/PlaybackObserver.h>

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace Rewindle {
class CBasePlayback;
class CPlaybackCamera;
class CPlaybackFile;
} // namespace Rewindle

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

// The playback of one camera's recordings into one display window, on the
// playback library. The library's notifications come to the GUI thread as
// playback events; a failure is announced (SignalLPRPicPlayback) before the
// notice "Playback failed!", and the end of a playback that had started
// leaves the path of its last picture (SignalSpecialDeal). GUI thread.
class CBaseCameraPlaybackController : public CAbstractPlaybackController, public Rewindle::CPlaybackObserver {
    Q_OBJECT

public:
    explicit CBaseCameraPlaybackController(QWidget* displayWindow, QObject* parent = nullptr);
    ~CBaseCameraPlaybackController() override;

    // The camera is used for as long as the playback runs; the files are
    // copied, so the caller may free its own at once.
    bool SetPlaybackParam(tessel::ICamera* camera, const std::vector<Rewindle::CPlaybackFile*>& files);
    bool StartPlayback(std::int64_t start);
    bool StopPlayback();
    bool IsPlaybacking() const;
    // The recording time shown; -1 when none.
    std::int64_t GetPlaybackTime() const;

    Rewindle::CBasePlayback* GetPlayback() const;

    // With true, the notice that follows SignalLPRPicPlayback is not shown;
    // the flag stays until set again.
    void SetFailureNoticeSuppressed(bool suppressed) { m_bFailureNoticeSuppressed = suppressed; }
    bool IsFailureNoticeSuppressed() const { return m_bFailureNoticeSuppressed; }
    // False: the next stop leaves no SignalSpecialDeal.
    void SetPlaybackStarted(bool started) { m_bPlaybackStarted = started; }
    bool IsPlaybackStarted() const { return m_bPlaybackStarted; }

    // CAbstractPlaybackController
    int GetPort() override;
    bool RegisterDrawFun(Mediafen::DrawFun fun, std::intptr_t user, unsigned value) override;
    bool SetDisplayRegion(float left, float top, float right, float bottom) override;

    // On the library's thread: handed to the GUI thread.
    void OnPlaybackNotify(const Rewindle::PlaybackNotify& notify) override;

Q_SIGNALS:
    // A playback failed; directly connected receivers run before the notice.
    void SignalLPRPicPlayback();
    // A playback that had started stopped: the path of its last picture.
    void SignalSpecialDeal(const QString& path);
    // Every playback event of the running playback, on the GUI thread.
    void SignalPlaybackEvent(const CorvelPlayWindow::CPlaybackRemoteEvent& event);
    void SignalRemoteEventPrivate(CorvelPlayWindow::CPlaybackRemoteEvent event);

private:
    void OnRemoteEvent(const CPlaybackRemoteEvent& event);

    std::unique_ptr<Rewindle::CPlaybackCamera> m_pPlayback;
    QPointer<QWidget> m_pDisplayWindow;
    std::vector<std::unique_ptr<Rewindle::CPlaybackFile>> m_vecFiles;
    int m_nPort = -1; // the running playback's; events of earlier ones are left alone
    bool m_bFailureNoticeSuppressed = false;
    bool m_bPlaybackStarted = false;
};

} // namespace CorvelPlayWindow
