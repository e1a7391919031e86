#pragma once

#include <Rewindle/PlaybackObserver.h>

#include <QMetaType>
#include <QObject>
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

// The playback of one camera's recordings in one video window, on the
// playback library. The library's notifications come over to the GUI
// thread; a failure is announced (SignalLPRPicPlayback) before the notice
// "Playback failed!", and the end of a playback that had started leaves the
// path of its last picture (SignalSpecialDeal). GUI thread.
class CBaseCameraPlaybackController : public QObject, public Rewindle::CPlaybackObserver {
    Q_OBJECT

public:
    explicit CBaseCameraPlaybackController(QWidget* videoWindow, QObject* parent = nullptr);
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

    void OnPlaybackNotify(const Rewindle::PlaybackNotify& notify) override;

Q_SIGNALS:
    // A playback failed; directly connected receivers run before the notice.
    void SignalLPRPicPlayback();
    // A playback that had started stopped: the path of its last picture.
    void SignalSpecialDeal(const QString& path);
    // Any notification, on the GUI thread (the window's time bar).
    void SignalPlaybackNotify(int kind);
    void SignalNotifyPrivate(Rewindle::PlaybackNotify notify);

private:
    void OnNotify(const Rewindle::PlaybackNotify& notify);

    std::unique_ptr<Rewindle::CPlaybackCamera> m_pPlayback;
    QPointer<QWidget> m_pVideoWindow;
    std::vector<std::unique_ptr<Rewindle::CPlaybackFile>> m_vecFiles;
    int m_nPort = -1; // the running playback's; notices of earlier ones are left alone
    bool m_bFailureNoticeSuppressed = false;
    bool m_bPlaybackStarted = false;
};

} // namespace CorvelPlayWindow

Q_DECLARE_METATYPE(Rewindle::PlaybackNotify)
