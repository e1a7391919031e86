#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>

#include <CorvelGUIToolkit/InformationDlg.h>
#include <Rewindle/PlaybackCamera.h>
#include <Rewindle/PlaybackFile.h>

#include <QWidget>

#include <string>

namespace CorvelPlayWindow {

namespace {

constexpr int kStarted = 2;
constexpr int kStopped = 5;
constexpr int kFinished = 6;
constexpr int kFailed = 7;

} // namespace

CBaseCameraPlaybackController::CBaseCameraPlaybackController(QWidget* displayWindow, QObject* parent)
    : CAbstractPlaybackController(parent),
      m_pPlayback(std::make_unique<Rewindle::CPlaybackCamera>()),
      m_pDisplayWindow(displayWindow)
{
    CPlaybackRemoteEvent::RegisterMetaType();
    connect(this, &CBaseCameraPlaybackController::SignalRemoteEventPrivate, this,
            &CBaseCameraPlaybackController::OnRemoteEvent, Qt::QueuedConnection);
    m_pPlayback->RegisterObserver(this);
}

CBaseCameraPlaybackController::~CBaseCameraPlaybackController()
{
    m_pPlayback->SyncUnregisterObserver(this);
    m_pPlayback.reset();
}

bool CBaseCameraPlaybackController::SetPlaybackParam(tessel::ICamera* camera,
                                                     const std::vector<Rewindle::CPlaybackFile*>& files)
{
    if (!camera || files.empty() || !m_pDisplayWindow)
        return false;
    // Copies: the caller's files may go while this playback runs.
    std::vector<std::unique_ptr<Rewindle::CPlaybackFile>> copies;
    std::vector<Rewindle::CPlaybackFile*> played;
    for (const Rewindle::CPlaybackFile* file : files) {
        if (!file)
            return false;
        copies.emplace_back(file->Clone());
        played.push_back(copies.back().get());
    }
    if (!m_pPlayback->SetParams(m_pDisplayWindow, camera, played))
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

int CBaseCameraPlaybackController::GetPort()
{
    return m_pPlayback->GetPort();
}

bool CBaseCameraPlaybackController::RegisterDrawFun(Mediafen::DrawFun fun, std::intptr_t user, unsigned value)
{
    return m_pPlayback->RegisterDrawFun(fun, user, value);
}

bool CBaseCameraPlaybackController::SetDisplayRegion(float left, float top, float right, float bottom)
{
    return m_pPlayback->SetDisplayRegion(left, top, right, bottom);
}

void CBaseCameraPlaybackController::OnPlaybackNotify(const Rewindle::PlaybackNotify& notify)
{
    Q_EMIT SignalRemoteEventPrivate(CPlaybackRemoteEvent(notify));
}

void CBaseCameraPlaybackController::OnRemoteEvent(const CPlaybackRemoteEvent& event)
{
    // A stop on request carries no port; other events of an earlier
    // playback are old news.
    const int kind = event.GetEventType();
    if (kind != kStopped && event.GetValueA() != m_nPort)
        return;
    Q_EMIT SignalPlaybackEvent(event);
    switch (kind) {
    case kStarted:
        m_bPlaybackStarted = true;
        return;
    case kFailed: {
        const int port = m_nPort;
        Q_EMIT SignalLPRPicPlayback();
        if (!m_bFailureNoticeSuppressed)
            CorvelGUIToolkit::CInformationDlg::ShowInformationAtScreenRightBottom(
                tr("Playback failed!") +
                    QStringLiteral(" (%1, %2)").arg(event.GetErrorModule()).arg(event.GetErrorCode()),
                m_pDisplayWindow, false);
        // A receiver may have started another playback meanwhile.
        if (port != m_nPort)
            return;
        break;
    }
    case kStopped:
    case kFinished:
        break;
    default:
        return;
    }
    if (!m_bPlaybackStarted)
        return;
    m_bPlaybackStarted = false;
    std::string path;
    m_pPlayback->GetLastSnapshotPath(path);
    Q_EMIT SignalSpecialDeal(QString::fromStdString(path));
}

} // namespace CorvelPlayWindow
