#include <CorvelPlayWindow/ui/Playback/PlaybackWindow.h>

#include <CorvelPlayWindow/Common/ClientServices.h>
#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <CorvelPlayWindow/ui/Playback/BasePlaybackDisplayWnd.h>
#include <CorvelPlayWindow/ui/Playback/ParsePlaybackFile.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>

#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/PlayWndToolBar.h>
#include <CorvelGUIToolkit/TimeSlider.h>
#include <CorvelGUIToolkit/ToolButton.h>
#include <Rewindle/PlaybackFile.h>
#include <tessel/ICamera.h>

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>

namespace CorvelPlayWindow {
namespace {

const QList<int> kPlaybackWindowControls = {MenuReversePlay, MenuPause, MenuPlay, MenuStop,       MenuSlow,
                                            MenuFast,        MenuReverseFrame, MenuSingleFrame, MenuZoom};
const QList<int> kPlaybackWindowExtras = {MenuTagControl, MenuPrecisePosition, MenuSnapshot,
                                          MenuPrintSnapshot, MenuRecord, MenuSound};

// Cameras of this device kind and variant cannot play in reverse.
bool IsForwardOnlyDevice(const tessel::CameraStruct& camera)
{
    return camera.channel.device.deviceFamily == 999 && camera.channel.device.deviceVariant == 2;
}

} // namespace

CPlaybackWindow::CPlaybackWindow(QWidget* parent) : CBaseStreamPlayWnd(parent), m_nWithToolBar(1)
{
    Build();
}

CPlaybackWindow::CPlaybackWindow(int withToolBar, QWidget* parent)
    : CBaseStreamPlayWnd(parent), m_nWithToolBar(withToolBar)
{
    Build();
    if (withToolBar == 0)
        disconnect(this, &CBaseStreamPlayWnd::SignalUpdatePosition, nullptr, nullptr);
}

void CPlaybackWindow::Build()
{
    setObjectName(QStringLiteral("CPlaybackWindow"));
    qRegisterMetaType<time_t>("time_t");
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);

    m_pSpeedLabel = new QLabel(this);
    m_pSpeedLabel->setObjectName(QStringLiteral("SpeedLabel"));
    m_pSpeedLabel->setFixedSize(36, 27);
    m_pSpeedLabel->setAlignment(Qt::AlignCenter);
    m_pSpeedLabel->hide();
    m_pCloseButton = new QPushButton(this);
    m_pCloseButton->setObjectName(QStringLiteral("m_pCloseButton"));
    m_pCloseButton->setMinimumSize(16, 16);
    m_pCloseButton->setMaximumSize(16, 16);
    m_pCloseButton->setStyleSheet(QStringLiteral(
        "QPushButton{ border-image:url(:/Tessel/MainView/Images/MainView/CloseView.png); }"
        "QPushButton:hover{ border-image:url(:/Tessel/MainView/Images/MainView/CloseViewHover.png); }"));
    m_pCloseButton->hide();
    connect(this, &CBaseStreamPlayWnd::SignalMoveOrLeave, this, &CPlaybackWindow::OnShowTopRightWidget);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CPlaybackWindow::SignalCloseBtnClicked);

    auto* display = new CBasePlaybackDisplayWnd(this);
    display->setObjectName(QStringLiteral("m_pDisplayWnd"));
    auto* menu = new CPlaybackMenuManager(display);
    display->SetPlaybackMenu(menu);
    menu->CreateActions(kPlaybackWindowControls);
    menu->CreateActions(kPlaybackWindowExtras);

    if (m_nWithToolBar == 1) {
        auto* toolBar = new CorvelGUIToolkit::CPlayWndToolBar(display);
        toolBar->setFixedHeight(26);
        toolBar->SetToolBarContentsMargins(9, 0, 0, 9);
        display->SetToolBar(toolBar);
        const auto buttonsFor = [&](const QList<int>& types) {
            QList<QWidget*> buttons;
            for (int type : types) {
                auto* action = qobject_cast<CorvelGUIToolkit::CAction*>(menu->FindAction(type));
                if (!action)
                    continue;
                auto* button = new CorvelGUIToolkit::CToolButton(toolBar);
                button->setFixedSize(28, 26);
                action->SetLinkButton(button);
                buttons.append(button);
            }
            return buttons;
        };
        QList<int> left = kPlaybackWindowControls;
        left.removeAll(MenuZoom);
        QList<QWidget*> leftButtons = buttonsFor(left);
        toolBar->AddWidgets(CorvelGUIToolkit::CPlayWndToolBar::Left, leftButtons);
        QList<QWidget*> rightButtons = buttonsFor({MenuSnapshot, MenuRecord});
        toolBar->AddWidgets(CorvelGUIToolkit::CPlayWndToolBar::Right, rightButtons);
    }

    m_pTimeSlider = new CorvelGUIToolkit::CMultiTimeSlider(display);
    m_pTimeSlider->setObjectName(QStringLiteral("m_pTimeSlider"));
    m_pTimeSlider->SetShowSimplifyMode();
    m_pTimeSlider->SetSpanType(CorvelGUIToolkit::CTimeSlider::kWholeRangeSpan);
    m_pTimeSlider->setFixedHeight(m_pTimeSlider->GetHintHeight());
    m_pTimeSlider->CloseSynTime();
    m_pTimeSlider->hide();
    connect(m_pTimeSlider, &CorvelGUIToolkit::CTimeSlider::SignalMouseClick, this,
            &CPlaybackWindow::OnTimeSliderClicked);
    display->SetStateBar(m_pTimeSlider);

    SetDisplayWnd(display);

    m_pController = new CBaseCameraPlaybackController(this);
    if (auto* playbackDisplay = qobject_cast<CBasePlaybackDisplayWnd*>(GetDisplayWidget())) {
        playbackDisplay->SetController(m_pController.data());
        CBaseCameraPlaybackController* controller = m_pController.data();
        connect(controller, &CBaseCameraPlaybackController::SignalInitPlayState, this,
                &CPlaybackWindow::OnInitPlayState);
        connect(controller, &CBaseCameraPlaybackController::SignalReadyPlayState, this,
                &CPlaybackWindow::OnReadyPlayState);
        connect(controller, &CBaseCameraPlaybackController::SignalUpdateOSDTime, this,
                &CPlaybackWindow::OnUpdateOSDTime);
        connect(controller, &CBaseCameraPlaybackController::SignalPlaySpeedChanged, this,
                &CPlaybackWindow::OnPlaySpeedChanged);
        connect(controller, &CBaseCameraPlaybackController::SignalPlaySpeedChanged, this,
                &CPlaybackWindow::SignalPlaySpeedChanged);
        connect(controller, &CBaseCameraPlaybackController::SignalPlaybackStarted, this,
                &CPlaybackWindow::SignalPlaybackStarted);
        connect(controller, &CBaseCameraPlaybackController::SignalPlaybackStopped, this,
                &CPlaybackWindow::SignalPlaybackStopped);
        connect(controller, &CBaseCameraPlaybackController::SignalPictureSizeChanged, this,
                &CPlaybackWindow::OnDisplayScaleChanged);
    }
    OnShowTopRightWidget(false);
    CClientServices::ConnectScaleTypeChanged(this, [this] { OnDisplayScaleChanged(); });
    CClientServices::ConnectEnablePlayWindowToolBarChanged(this, [this](bool enabled) { OnOpenPlayToolBar(enabled); });
}

CPlaybackWindow::~CPlaybackWindow()
{
    ResetPlayback();
    // The controller goes before the display window it renders into.
    delete m_pController.data();
}

bool CPlaybackWindow::StartPlayback(tessel::ICamera* camera, const std::vector<Rewindle::CPlaybackFile*>& files,
                                    std::time_t start)
{
    if (!m_pController || files.empty())
        return false;
    m_pTimeSlider->Reset();
    m_pController->ClearPlayback();

    PlaybackAbility ability;
    bool reverse = files.front() && files.front()->GetFileType() != 3;
    if (reverse && camera && IsForwardOnlyDevice(camera->GetCameraStruct()))
        reverse = false;
    ability.SetSupportReversePlay(reverse);
    m_pController->SetPlaybackAbility(ability);

    if (!m_pController->SetParams(camera, files) || !m_pController->StartSequencePlayback(start))
        return false;
    if (!m_bUpdateTimeSlider)
        return true;
    FillTimeSlider(files);
    m_pTimeSlider->SetCurrentTime(QDateTime::fromSecsSinceEpoch(start));
    return true;
}

void CPlaybackWindow::FillTimeSlider(const std::vector<Rewindle::CPlaybackFile*>& files)
{
    QDate first;
    QDate last;
    QList<CorvelGUIToolkit::struTimeSliderData::TimeSegmentParam> segments;
    for (const Rewindle::CPlaybackFile* file : files) {
        if (!file)
            continue;
        const QDateTime begin = QDateTime::fromSecsSinceEpoch(file->GetFileBegTime());
        const QDateTime end = QDateTime::fromSecsSinceEpoch(file->GetFileEndTime());
        if (first.isNull() || first > begin.date())
            first = begin.date();
        if (last.isNull() || last < end.date())
            last = end.date();
        CorvelGUIToolkit::struTimeSliderData::TimeSegmentParam segment;
        segment.begin = begin;
        segment.end = end;
        CParsePlaybackFile::GetFileSegment(file, segment);
        segments.append(segment);
    }
    m_pTimeSlider->SetTimeRange(first, last);
    m_pTimeSlider->AddTime(segments, 0);
}

bool CPlaybackWindow::StopPlayback()
{
    if (m_pController && m_pController->IsPlaybacking())
        m_pController->StopPlayback();
    return true;
}

void CPlaybackWindow::ResetPlayback()
{
    if (!m_pController || !m_pController->IsEnable())
        return;
    m_pController->StopPlayback();
    m_pTimeSlider->Reset();
    m_pController->ClearPlayback();
    m_pCloseButton->hide();
    m_pSpeedLabel->hide();
}

bool CPlaybackWindow::IsPlaying()
{
    return m_pController && m_pController->IsPlaybacking();
}

std::time_t CPlaybackWindow::GetOSDTime()
{
    return m_pController ? m_pController->GetOSDTime() : -1;
}

void CPlaybackWindow::SetPlaybackTime(std::time_t time)
{
    if (m_pController)
        m_pController->SetPlaybackTime(time);
}

void CPlaybackWindow::SetCloseButtonVisible(bool visible)
{
    m_bCloseShown = visible;
    m_pCloseButton->setVisible(visible);
    PlaceTopRightWidgets();
}

void CPlaybackWindow::SetSpeedLabelVisible(bool visible)
{
    m_bSpeedShown = visible;
    m_pSpeedLabel->setVisible(visible);
    PlaceTopRightWidgets();
}

void CPlaybackWindow::SetUpdateTimeSlider(bool update)
{
    m_bUpdateTimeSlider = update;
}

void CPlaybackWindow::AddMenuAction(QAction* action)
{
    CBasePlaybackDisplayWnd* display = GetPlaybackDisplayWnd();
    if (action && display && display->GetPlaybackMenu())
        display->GetPlaybackMenu()->addAction(action);
}

void CPlaybackWindow::AddToolBarWidget(int side, QWidget* widget)
{
    CBasePlaybackDisplayWnd* display = GetPlaybackDisplayWnd();
    CorvelGUIToolkit::CPlayWndToolBar* toolBar = display ? display->GetToolBar() : nullptr;
    if (!widget || !toolBar)
        return;
    widget->setParent(toolBar);
    widget->setFixedSize(28, 26);
    toolBar->AddExtraWidgets(side, widget);
}

void CPlaybackWindow::AddDataMapping(uint key, const QByteArray& property, QObject* target)
{
    if (m_pController)
        m_pController->BindObject(static_cast<int>(key), target, property);
}

CBaseCameraPlaybackController* CPlaybackWindow::GetPlaybackController() const
{
    return m_pController.data();
}

CBasePlaybackDisplayWnd* CPlaybackWindow::GetPlaybackDisplayWnd() const
{
    return qobject_cast<CBasePlaybackDisplayWnd*>(GetDisplayWidget());
}

QString CPlaybackWindow::SpeedText(int speed)
{
    switch (speed) {
    case -3:
        return QStringLiteral("1/8x");
    case -2:
        return QStringLiteral("1/4x");
    case -1:
        return QStringLiteral("1/2x");
    case 0:
        return QStringLiteral("1x");
    case 1:
        return QStringLiteral("2x");
    case 2:
        return QStringLiteral("4x");
    case 3:
        return QStringLiteral("8x");
    default:
        return QString();
    }
}

void CPlaybackWindow::OnInitPlayState()
{
    m_pCloseButton->hide();
    m_pSpeedLabel->hide();
}

void CPlaybackWindow::OnReadyPlayState()
{
    SetToolBarEnabled(CClientServices::IsShowPlayWindowToolbar());
}

void CPlaybackWindow::OnUpdateOSDTime(time_t time)
{
    if (m_bUpdateTimeSlider)
        m_pTimeSlider->SetPlayTime(0, time, false);
}

void CPlaybackWindow::OnTimeSliderClicked(time_t time)
{
    if (m_pController)
        m_pController->SetPlaybackTime(time);
}

void CPlaybackWindow::OnPlaySpeedChanged(int speed)
{
    m_pSpeedLabel->setText(SpeedText(speed));
}

void CPlaybackWindow::OnShowTopRightWidget(bool show)
{
    bool playing = false;
    if (show) {
        if (!IsToolBarEnabled() || !m_pController)
            return;
        playing = m_pController->IsPlaybacking();
    }
    m_pCloseButton->setVisible(m_bCloseShown && playing);
    m_pSpeedLabel->setVisible(m_bSpeedShown && playing);
    if (m_pCloseButton->isVisibleTo(this) || m_pSpeedLabel->isVisibleTo(this)) {
        m_pCloseButton->raise();
        m_pSpeedLabel->raise();
    }
}

void CPlaybackWindow::OnDisplayScaleChanged()
{
    switch (CClientServices::GetPlayWindowScaleType()) {
    case 1:
        SetDisplayRatio(4, 3);
        break;
    case 2:
        SetDisplayRatio(16, 9);
        break;
    case 3: {
        unsigned width = 0;
        unsigned height = 0;
        if (m_pController && m_pController->GetPictureSize(width, height))
            SetDisplayRatio(static_cast<int>(width), static_cast<int>(height));
        break;
    }
    default:
        SetDisplayRatio(-1, -1);
        break;
    }
}

void CPlaybackWindow::resizeEvent(QResizeEvent* event)
{
    CBaseStreamPlayWnd::resizeEvent(event);
    PlaceTopRightWidgets();
}

void CPlaybackWindow::PlaceTopRightWidgets()
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    GetMargins(left, top, right, bottom);
    if (m_bCloseShown) {
        m_pCloseButton->move(width() - right - m_pCloseButton->width(), top);
        m_pSpeedLabel->move(width() - right - m_pSpeedLabel->width() - m_pCloseButton->width(), top);
    } else {
        m_pSpeedLabel->move(width() - right - m_pSpeedLabel->width(), top);
    }
}

} // namespace CorvelPlayWindow
