/*
 * Builds one playback pane: a display widget above a bar holding a time label and a hidden speed
 * label, plus a playback controller that the display and the controller both point at. A timer
 * refreshes the time label every half second, but only while the controller is playing.
 * StartPlayback clears the time, stops any running or aborted playback, hands the controller
 * camera and files, starts sequence playback, and shows the start time at once when the bar is
 * visible.
 */
#include <CorvelPlayWindow/ui/Playback/PlaybackWindow.h>

#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayDisplayWnd.h>

#include <Mediafen/LibraryDrawing.h>
#include <Plinth/TimeUtil.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace CorvelPlayWindow {
namespace {

constexpr int kTimeRefreshMs = 500;

} // namespace

CPlaybackWindow::CPlaybackWindow(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("CPlaybackWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pDisplay = new CBasePlayDisplayWnd(this);
    m_pDisplay->setObjectName(QStringLiteral("m_pDisplayWnd"));
    m_pDisplay->setMinimumSize(64, 36);
    Mediafen::SetLibraryDrawing(m_pDisplay, true);
    // Stretch 1 gives the display all spare height; the time bar keeps its own height.
    layout->addWidget(m_pDisplay, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("m_pTimeBarWidget"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->setSpacing(4);
    m_pTimeBar = new QLabel(bar);
    m_pTimeBar->setObjectName(QStringLiteral("m_pTimeBar"));
    // Plain text, so the time string is never parsed as rich text.
    m_pTimeBar->setTextFormat(Qt::PlainText);
    barLayout->addWidget(m_pTimeBar);
    barLayout->addStretch();
    m_pSpeedLabel = new QLabel(bar);
    m_pSpeedLabel->setObjectName(QStringLiteral("SpeedLabel"));
    m_pSpeedLabel->setFixedSize(36, 27);
    m_pSpeedLabel->setAlignment(Qt::AlignCenter);
    m_pSpeedLabel->setText(QStringLiteral("1x"));
    // Stays hidden until SetSpeedLabelVisible(true).
    m_pSpeedLabel->hide();
    barLayout->addWidget(m_pSpeedLabel);
    layout->addWidget(bar);

    // The controller and the display hold each other, so both must exist before either is used;
    // the timer below reads the controller.
    m_pController = new CBaseCameraPlaybackController(this);
    m_pController->SetDisplayWindow(m_pDisplay);
    m_pDisplay->SetController(m_pController.data());
    m_pTimeTimer = new QTimer(this);
    m_pTimeTimer->setInterval(kTimeRefreshMs);
    connect(m_pTimeTimer, &QTimer::timeout, this, [this] {
        // The timer runs for the pane's whole life; the QPointer check and IsPlaybacking keep it
        // from touching a deleted or idle controller.
        if (m_pController && m_pController->IsPlaybacking())
            ShowTime(m_pController->GetOSDTime());
    });
    m_pTimeTimer->start();
}

CPlaybackWindow::~CPlaybackWindow()
{
    // Deleted in the destructor body, while the display it refers to still exists, before QObject
    // tears down the children. delete on a null pointer does nothing.
    delete m_pController.data();
}

void CPlaybackWindow::SetSpeedLabelVisible(bool visible)
{
    m_bSpeedLabelVisible = visible;
    m_pSpeedLabel->setVisible(visible);
}

CBaseCameraPlaybackController* CPlaybackWindow::GetPlaybackController() const
{
    return m_pController.data();
}

bool CPlaybackWindow::StartPlayback(tessel::ICamera* camera, const std::vector<Rewindle::CPlaybackFile*>& files,
                                    std::int64_t start)
{
    // Nothing changes when the call is refused here.
    if (!m_pController || files.empty())
        return false;
    ShowTime(-1);
    // An aborted playback is stopped too, so the new start never overlaps an old session.
    if (m_pController->IsPlaybacking() || m_pController->IsAbortToPlayback())
        m_pController->StopPlayback();
    if (!m_pController->SetParams(camera, files) || !m_pController->StartSequencePlayback(start))
        return false;
    // isVisibleTo(this) checks the bar relative to this pane, so a pane that is itself still
    // hidden shows the time too.
    if (m_pTimeBar->isVisibleTo(this))
        ShowTime(start);
    return true;
}

void CPlaybackWindow::ShowTime(std::int64_t seconds)
{
    // Any negative second count, such as the -1 above, blanks the label.
    m_pTimeBar->setText(seconds < 0 ? QString()
                                    : QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(seconds)));
}

} // namespace CorvelPlayWindow
