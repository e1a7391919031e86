/*
 * Drives one playback camera object. SetPlaybackParam hands it cloned files and the video window,
 * and StartPlayback records the port of the new playback. The library's notifications are
 * re-emitted through a queued self-connection, so OnNotify runs in this object's thread. OnNotify
 * drops notices of other ports except stops, reports every kept notice and announces failures.
 * When a playback that had reported its start ends, fails or stops, it emits the path of its last
 * snapshot once.
 */
#include "CorvelPlayWindow/ui/Playback/BaseCameraPlaybackController.h"

#include <Datawick/InformationMgr.h>
#include <Rewindle/PlaybackCamera.h>
#include <Rewindle/PlaybackFile.h>

#include <QWidget>

#include <string>

namespace CorvelPlayWindow {

CBaseCameraPlaybackController::CBaseCameraPlaybackController(QWidget* videoWindow, QObject* parent)
    : QObject(parent), m_pPlayback(std::make_unique<Rewindle::CPlaybackCamera>()), m_pVideoWindow(videoWindow)
{
    // Needed so the queued connection below can copy the notification between threads.
    qRegisterMetaType<Rewindle::PlaybackNotify>();
    connect(this, &CBaseCameraPlaybackController::SignalNotifyPrivate, this,
            &CBaseCameraPlaybackController::OnNotify, Qt::QueuedConnection);
    m_pPlayback->RegisterObserver(this);
}

CBaseCameraPlaybackController::~CBaseCameraPlaybackController()
{
    // Unregistered before the playback object is destroyed, so no notification reaches a
    // half-destroyed controller.
    m_pPlayback->SyncUnregisterObserver(this);
    m_pPlayback.reset();
}

bool CBaseCameraPlaybackController::SetPlaybackParam(tessel::ICamera* camera,
                                                     const std::vector<Rewindle::CPlaybackFile*>& files)
{
    if (!camera || files.empty() || !m_pVideoWindow)
        return false;
    // Copies: the caller's files may go while this playback runs.
    std::vector<std::unique_ptr<Rewindle::CPlaybackFile>> copies;
    std::vector<Rewindle::CPlaybackFile*> played;
    for (const Rewindle::CPlaybackFile* file : files) {
        // A null entry fails the whole call; the clones made so far are freed and the current
        // files stay.
        if (!file)
            return false;
        copies.emplace_back(file->Clone());
        played.push_back(copies.back().get());
    }
    // On failure the earlier files, flag and port stay in place.
    if (!m_pPlayback->SetParams(m_pVideoWindow, camera, played))
        return false;
    // The earlier playback has stopped: its files can go.
    m_vecFiles = std::move(copies);
    m_bPlaybackStarted = false;
    m_nPort = -1;
    return true;
}

bool CBaseCameraPlaybackController::StartPlayback(std::int64_t start)
{
    m_bPlaybackStarted = false;
    const bool started = m_pPlayback->StartSequencePlayback(start, false);
    // Read after the start, so later notices can be matched against it.
    m_nPort = m_pPlayback->GetPort();
    return started;
}

bool CBaseCameraPlaybackController::StopPlayback()
{
    return m_pPlayback->StopPlayback(false);
}

bool CBaseCameraPlaybackController::IsPlaybacking() const
{
    return m_pPlayback->IsPlaybacking();
}

std::int64_t CBaseCameraPlaybackController::GetPlaybackTime() const
{
    return m_pPlayback->GetOSDTime();
}

Rewindle::CBasePlayback* CBaseCameraPlaybackController::GetPlayback() const
{
    return m_pPlayback.get();
}

void CBaseCameraPlaybackController::OnPlaybackNotify(const Rewindle::PlaybackNotify& notify)
{
    Q_EMIT SignalNotifyPrivate(notify);
}

void CBaseCameraPlaybackController::OnNotify(const Rewindle::PlaybackNotify& notify)
{
    // A stop on request carries no port; other notices of an earlier
    // playback are old news.
    if (notify.kind != Rewindle::kPlaybackStopped && notify.valueA != m_nPort)
        return;
    Q_EMIT SignalPlaybackNotify(notify.kind);
    switch (notify.kind) {
    case Rewindle::kPlaybackStarted:
        m_bPlaybackStarted = true;
        return;
    case Rewindle::kPlaybackFailed: {
        // Saved because receivers of the signal below may start another playback and change
        // m_nPort.
        const int port = m_nPort;
        Q_EMIT SignalLPRPicPlayback();
        if (!m_bFailureNoticeSuppressed)
            Datawick::CInformationMgr::ShowInformationAtScreenRightBottom(
                tr("Playback failed!") +
                    QStringLiteral(" (%1, %2)").arg(notify.errorModule).arg(notify.errorCode),
                m_pVideoWindow, false);
        // A receiver may have started another playback meanwhile.
        if (port != m_nPort)
            return;
        break;
    }
    case Rewindle::kPlaybackStopped:
    case Rewindle::kPlaybackFinished:
        break;
    default:
        return;
    }
    // A failure before kPlaybackStarted arrived emits no SignalSpecialDeal; a stop after it emits
    // one and clears the flag, so a second stop emits none.
    if (!m_bPlaybackStarted)
        return;
    m_bPlaybackStarted = false;
    std::string path;
    m_pPlayback->GetLastSnapshotPath(path);
    Q_EMIT SignalSpecialDeal(QString::fromStdString(path));
}

} // namespace CorvelPlayWindow
