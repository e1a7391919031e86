/*
 * Shows one camera in a grid pane: live video in a label the live-view controller renders into, a
 * plate picture in its place, or, with instant playback on, a playback view. The constructor
 * builds the child widgets (state bar, event tip, title strip, picture-in-picture window, live
 * label, plate picture) and wires the live-view controller, the on-screen PTZ controller, both
 * menus and the alarm listener to this pane's slots. The host starts work through StartPreview,
 * StartCycle or StartInstantPlayback. The controller's events arrive queued at
 * OnUpdateLiveViewState, which updates the tip, background and state bar and then re-emits each
 * event to the host. m_pCurrentDisplay records which display is showing, and IsPlaybackMode is
 * derived from it. Relayout fits the video rectangle to the scale type, while mouse input either
 * drives the on-screen controller or starts a drag whose drop swaps pane indices.
 */
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>

#include <CorvelPlayWindow/Common/CameraRecord.h>
#include <CorvelPlayWindow/Common/ClientServices.h>
#include <CorvelPlayWindow/controller/AlarmListener/StreamPlayWindowAlarmListener.h>
#include <CorvelPlayWindow/controller/LiveView/LiveViewControllerPlugin.h>
#include <CorvelPlayWindow/controller/PTZ/OnScreenPtzController.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewEventTip.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewTitleWnd.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayStateBar.h>
#include <CorvelPlayWindow/ui/PTZ/PTZControlWnd.h>
#include <CorvelPlayWindow/ui/PlayPic/SingleLPRPicEx.h>
#include <CorvelPlayWindow/controller/CameraPreview/CameraPreviewControllor.h>
#include <CorvelPlayWindow/ui/PlayWnd/PIPDisplayWnd.h>
#include <CorvelPlayWindow/ui/PlayWnd/PIPMessageDisplayWnd.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>

#include <CorvelGUIToolkit/Cursor.h>
#include <CorvelGUIToolkit/MenuScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/Wait.h>
#include <Datawick/DeviceLoginWaitManager.h>
#include <Datawick/LogicModels.h>
#include <Datawick/MultiCmsManager.h>
#include <Mediafen/LibraryDrawing.h>
#include <Plinth/Log.h>
#include <Platescope/logical/LPRDataStruct.h>
#include <Platescope/logical/VehicleImage.h>
#include <tessel/IBaseDevice.h>
#include <tessel/ICamera.h>
#include <tessel/IPTZState.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

#include <cstdio>

using CorvelPlayWindow::CLiveViewEvent;
using CorvelPlayWindow::CStreamPlayStateBar;
using PtzType = CorvelPlayWindow::CBasePTZControlWnd::PtzControlType;
namespace CameraRecord = CorvelPlayWindow::CameraRecord;
using PaneServices = CorvelPlayWindow::CClientServices;

namespace {

// Logger name for the error line that SetConnectStopppedState writes.
const char kStreamPlayWindowLogger[] = "CStreamPlayWindow";
// The mime data property of a pane dragged onto another: its window index.
const char kDragFromProperty[] = "CStreamPlayWindowDragFrom";
// The process the drag came from, so an index never crosses processes.
const char kDragProcessProperty[] = "CStreamPlayWindowDragProcess";
// Dynamic property on the live menu's fish-eye linkage action. OnConnecting sets it to true when
// the camera has a linked camera or the picture-in-picture window is previewing.
const char kFishEyeLinkageProperty[] = "__fisheyelinkage__";

// Right code passed to CheckCameraOperRight before a bound or linked camera is previewed; the next
// constant is used before each PTZ command.
constexpr int kPanePreviewRight = 10001;
constexpr int kPanePTZRight = 10003;
// Last argument of CheckCameraOperRight. SendPtzCommand passes 0 instead of this for silent stop
// commands.
constexpr int kPaneShowRefusal = 1;

// Live-view event kinds the pane reacts to.
enum PaneEventKind {
    // Kinds 8, 9 and 16 have no entry, so OnUpdateLiveViewState only forwards them to the host.
    kEvPreviewStarted = 0,
    kEvPreviewStopped = 1,
    // The four talk kinds must stay consecutive from kEvTalkNoAnswer: OnUpdateLiveViewState
    // indexes its text table by kind minus kEvTalkNoAnswer.
    kEvTalkNoAnswer = 2,
    kEvTalkConnectFailed = 3,
    kEvTalkRefused = 4,
    kEvTalkStopped = 5,
    kEvRecordStarted = 6,
    kEvRecordStopped = 7,
    kEvReconnected = 10,
    kEvReconnecting = 11,
    kEvConnectionStopped = 12,
    kEvPictureShown = 13,
    kEvSoundOpened = 14,
    kEvSoundClosed = 15,
    kEvPictureSize = 17,
};

// Builds a style sheet with a solid colour and the given picture centred once. SetBackground is
// the only caller.
QString BackgroundSheet(const char* colour, const char* picture)
{
    return QStringLiteral("background-color: %1;\n background-image: url(%2);\nbackground-repeat:no-repeat;\n"
                          "background-position:center;")
        .arg(QLatin1String(colour), QLatin1String(picture));
}

// A null camera gives an empty name, so titles and messages can take the result without a check.
QString CameraName(tessel::ICamera* camera)
{
    return camera ? CorvelGUIToolkit::ConvertToUnicode(camera->GetCameraName()) : QString();
}

// Fit an aspect a:b into w x h (integer arithmetic); no aspect fills.
QSize FitAspect(int a, int b, int w, int h)
{
    // A zero or negative part of the aspect means "fill", so the scale types without an aspect get
    // the whole area.
    if (a <= 0 || b <= 0)
        return QSize(w, h);
    // Uses the full height when the aspect is narrower than the area, otherwise the full width,
    // truncating. For example 4:3 in 400x200 gives 4*200/3=266 < 400, so 266x200, and 16:9 in
    // 400x300 gives 533 ≥ 400, so 400x9*400/16 = 400x225.
    if (a * h / b < w)
        return QSize(a * h / b, h);
    return QSize(w, b * w / a);
}

// The process id goes into the drag data and is compared on drop, so a window index is only
// trusted inside the process that wrote it.
qint64 ProcessMark()
{
    return QCoreApplication::applicationPid();
}

} // namespace

CStreamPlayWindow::CStreamPlayWindow(const QList<int>& liveMenuActions, const QList<int>& playbackMenuActions,
                                     CLiveViewControllerPlugin* cameraSource, ITimeRangeSource* timeRange,
                                     QWidget* parent, bool instantPlayback)
    : QFrame(parent), m_pCameraSource(cameraSource), m_pTimeRange(timeRange)
{
    // The event type is registered before the queued connection below carries CLiveViewEvent
    // values.
    CLiveViewEvent::RegisterMetaType();
    qRegisterMetaType<LPRDataStruct>("LPRDataStruct");
    qRegisterMetaType<VehicleImage>("VehicleImage");
    // Starts with the unselected name, so the ApplyStyle(0) further down finds the name unchanged
    // and skips the repolish.
    setObjectName(QStringLiteral("m_pStreamPlayWindow_NotSelected"));

    m_pPlayPicWindow = new CorvelPlayWindow::CSingleLPRPicEx(this);
    // With this filter, moving into the state bar suspends on-screen mouse control (see
    // eventFilter). Mouse tracking lets hover moves reach the pane without a held button.
    m_pStateBar = new CStreamPlayStateBar(2, this, 2);
    m_pStateBar->installEventFilter(this);
    m_pStateBar->setMouseTracking(true);
    m_pPIPWnd = new CorvelPlayWindow::CPIPDisplayWnd(this);
    m_pPIPWnd->setMouseTracking(true);
    m_pPIPWnd->hide();
    m_pEventTip = new CLiveViewEventTip(2, this);
    connect(m_pEventTip, &CLiveViewEventTip::SignalBtnClicked, this, &CStreamPlayWindow::OnRetryBtnClicked);
    m_pTitleWnd = new CorvelPlayWindow::CLiveViewTitleWnd(this);
    m_pTitleWnd->setObjectName(QStringLiteral("m_pTitleWnd"));
    m_pTitleWnd->installEventFilter(this);
    m_pTitleWnd->hide();
    // The live label is the surface handed to CLiveViewController below; Relayout gives it the
    // video rectangle.
    m_pLiveViewWindow = new QLabel(this);
    m_pLiveViewWindow->setObjectName(QStringLiteral("m_pLiveViewWindow"));
    SetDisplaySetup(m_pLiveViewWindow);
    m_pLiveViewWindow->raise();
    m_pLiveViewWindow->setUpdatesEnabled(true);
    // The live label is current from the start, so IsPlaybackMode is false until a playback view
    // replaces it.
    m_pCurrentDisplay = m_pLiveViewWindow;
    m_pLiveViewWindow->show();

    // IsPlaybackMode also requires this flag, so a pane built without it never counts as playing
    // back.
    m_bInstantPlayback = instantPlayback;
    m_pLiveMenu = new CLiveViewMenuMgr(this);
    m_pLiveMenu->BuildMenu(liveMenuActions);
    m_pPlaybackMenu = new CorvelPlayWindow::CPlaybackMenuManager(this);
    m_pPlaybackMenu->CreateActions(playbackMenuActions);

    m_pPlayPicWindow->setObjectName(QStringLiteral("m_pPlayPicWindow"));
    SetDisplaySetup(m_pPlayPicWindow);
    m_pPlayPicWindow->hide();

    // The instant-playback window (with instant playback on) and the bottom bar.
    CreatePlaybackParts();

    // Each raise puts its widget on top, so the stacking order ends as event tip, state bar,
    // title, picture-in-picture, all above the displays.
    m_pEventTip->raise();
    m_pStateBar->raise();
    m_pTitleWnd->raise();
    m_pPIPWnd->raise();

    // Mode 0 means mouse presses start drags rather than on-screen control (see mousePressEvent).
    m_pOnScreen = new COnScreenPtzController(this, m_pLiveMenu);
    m_pOnScreen->SetCtrlMode(0, true);
    // The controller needs the live label and the live menu, so it is created after both.
    m_pController = new CLiveViewController(this, m_pLiveViewWindow, m_pLiveMenu, cameraSource);

    setMouseTracking(true);
    ApplyStyle(0);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAcceptDrops(true);

    connect(this, &QWidget::customContextMenuRequested, this, &CStreamPlayWindow::OnShowMenu);
    connect(m_pLiveMenu, &CLiveViewMenuMgr::SignalLiveViewActionTriggered, this,
            &CStreamPlayWindow::OnLiveViewActionTriggered);
    connect(m_pPlaybackMenu, &CorvelPlayWindow::CPlaybackMenuManager::SignalPlaybackMenuTriggered, this,
            &CStreamPlayWindow::OnPlaybackMenu);
    qRegisterMetaType<QVector<Mediafen::Sharp>>("QVector<Mediafen::Sharp>");
    connect(m_pOnScreen, &COnScreenPtzController::SignalDrawDigitalZoom, m_pController,
            &CLiveViewController::OnDrawDigitalZoom);
    connect(m_pTitleWnd, &CorvelPlayWindow::CLiveViewTitleWnd::SignalCloseBtnClicked, this,
            &CStreamPlayWindow::OnCloseBtnClicked);
    connect(m_pTitleWnd, &CorvelPlayWindow::CLiveViewTitleWnd::SignalSwitchBtnClicked, this,
            &CStreamPlayWindow::OnSwitchBtnClicked);
    // Queued, so live-view events are handled from the event loop rather than inside the
    // controller's emission.
    connect(m_pController, &CLiveViewController::SignalUpdateLiveViewState, this,
            &CStreamPlayWindow::OnUpdateLiveViewState, Qt::QueuedConnection);
    connect(m_pController, &CLiveViewController::SignalCloseLiveView, this, &CStreamPlayWindow::OnCloseBtnClicked);
    connect(m_pController, &CLiveViewController::SignalUpdateCycleState, this,
            &CStreamPlayWindow::SignalUpdateSingalCycleState, Qt::QueuedConnection);
    connect(m_pOnScreen, &COnScreenPtzController::SignalOnScreenPtzCtrl, this, &CStreamPlayWindow::OnPtzControl);
    connect(m_pOnScreen, &COnScreenPtzController::SignalEZoomCtrl, this, &CStreamPlayWindow::OnEZoomControl);
    // The same e-zoom change both sets the controller's display region and reaches the host
    // unchanged.
    connect(m_pOnScreen, &COnScreenPtzController::SignalEZoomCtrl, this, &CStreamPlayWindow::SignalEZoomAreaChanged);
    connect(m_pOnScreen, &COnScreenPtzController::Signal3DPosition, this, &CStreamPlayWindow::On3DPositionControl);
    connect(m_pOnScreen, &COnScreenPtzController::SignalRestoreMouseCursor, this,
            &CStreamPlayWindow::OnRestoreMouseCursor);
    connect(m_pPIPWnd, &CorvelPlayWindow::CPIPDisplayWnd::SignalCallFishEyeLinkage, this,
            &CStreamPlayWindow::OnCallFishEyeLinkage);
    // The alarm listener is a process-wide instance, so every pane hears every alarm and
    // OnUpdateAlarmState filters by camera.
    connect(&CorvelPlayWindow::CStreamPlayWindowAlarmListener::Instance(),
            &CorvelPlayWindow::CStreamPlayWindowAlarmListener::SignalUpdateAlarmState, this,
            &CStreamPlayWindow::OnUpdateAlarmState);
}

CStreamPlayWindow::~CStreamPlayWindow()
{
    // The library calls the draw callback no more once it is replaced.
    if (m_bDrawRegistered && m_pController)
        m_pController->RegisterDrawFun(nullptr, 0);
    // The flag is cleared even when no controller exists, so no later path tries to unregister
    // again.
    m_bDrawRegistered = false;
    // The preview ends while its window and the on-screen controller still exist.
    delete m_pController;
    m_pController = nullptr;
    // Turns library drawing off for the live label once its controller is gone.
    Mediafen::SetLibraryDrawing(m_pLiveViewWindow, false);
}

void CStreamPlayWindow::SetDisplaySetup(QWidget* display)
{
    // Each display sits at (1,1), inside the pane's one-pixel border that Relayout also keeps.
    display->move(1, 1);
    // The filter and mouse tracking let hover and presses over a display reach the pane. The
    // Ignored size policy lets Relayout's setGeometry size the display whatever its content hint
    // is.
    display->installEventFilter(this);
    display->setMouseTracking(true);
    display->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

// ---- Host operations ---------------------------------------------------------

void CStreamPlayWindow::SetOwnerView(QWidget* view)
{
    // Kept as a QPointer, so a destroyed owner reads as null. IsAcceptableSource compares owners
    // when a pane is dropped onto another.
    m_pOwnerView = view;
}

QWidget* CStreamPlayWindow::GetOwnerView() const
{
    return m_pOwnerView.data();
}

void CStreamPlayWindow::SetScaleType(int scaleType)
{
    // Relayout reads the scale type: 1 gives 4:3, 2 gives 16:9, 3 the picture's own size, and any
    // other value fills the area.
    m_nScaleType = scaleType;
    Relayout(true, true);
}

void CStreamPlayWindow::SetSelectedState(bool selected)
{
    // Unselected always shows look 0. Selected asks for focus and shows look 1 if focus arrived,
    // otherwise look 2; focusInEvent and focusOutEvent keep that current afterwards.
    m_bSelected = selected;
    if (!selected) {
        ApplyStyle(0);
        return;
    }
    emit SignalPlayWindowSelected();
    setFocus(Qt::OtherFocusReason);
    ApplyStyle(hasFocus() ? 1 : 2);
}

void CStreamPlayWindow::SetDragSourceList(const QList<QWidget*>& sources)
{
    // Stored as QPointers, so a destroyed source simply stops matching in IsAcceptableSource.
    m_dragSources.clear();
    for (QWidget* source : sources)
        m_dragSources.append(source);
}

void CStreamPlayWindow::SetExtraAction(QAction* action)
{
    // One action is shared by both menus, so it appears in whichever menu is shown.
    m_pExtraAction = action;
    m_pLiveMenu->SetSharedAction(action);
    m_pPlaybackMenu->SetExtraAction(action);
}

QAction* CStreamPlayWindow::GetExtraAction() const
{
    return m_pExtraAction.data();
}

tessel::ICamera* CStreamPlayWindow::FindCamera(int cameraId, int cmsId) const
{
    return m_pCameraSource ? m_pCameraSource->GetCamera(cameraId, cmsId) : nullptr;
}

void CStreamPlayWindow::LoginDeviceOf(const tessel::CameraStruct& record)
{
    // Finds the device from the record's device id and category and logs in only when it is not
    // logged in yet; an unknown device is skipped silently.
    tessel::IBaseDevice* device = Datawick::CPublicClientController::GetIDeviceByID(
        static_cast<unsigned>(CameraRecord::DeviceId(record)),
        static_cast<tessel::Device::DeviceCategory>(CameraRecord::DeviceCategory(record)));
    if (device && !device->IsLogin())
        device->Login();
}

bool CStreamPlayWindow::StartPreview(const tessel::CameraStruct& record, int streamType, bool keepMode)
{
    // Logs in first, remembers the record for OnRetryBtnClicked, stops any picture-in-picture
    // preview and sets the default background before the controller starts. The cycle index passes
    // through unchanged.
    LoginDeviceOf(record);
    m_previewRecord = record;
    m_pPIPWnd->StopPreview();
    m_pPIPWnd->hide();
    m_pOnScreen->SetKeepEZoom(keepMode);
    SetBackground(4);
    return m_pController->StartPreview(record, streamType, static_cast<unsigned>(m_nCycleIndex));
}

void CStreamPlayWindow::ResetPlayState()
{
    m_pEventTip->ClearTip();
    // Forgotten first: returning to live would preview it again only to stop it.
    m_pBindCamera = nullptr;
    // Stops instant playback. With the bound camera already null, returning to live starts no new
    // preview.
    SwitchToLive(true);
    m_pPIPWnd->StopPreview();
    m_pPIPWnd->hide();
    // Passing the current mode with false turns that on-screen control mode off.
    if (m_pOnScreen->GetCtrlMode() != 0)
        m_pOnScreen->SetCtrlMode(m_pOnScreen->GetCtrlMode(), false);
    m_pOnScreen->SetKeepEZoom(false);
    m_pController->StopPreview();
    if (m_pPTZPanel)
        m_pPTZPanel->SetCamera(nullptr);
    m_bShowPicture = false;
    m_pTitleWnd->SetSwitchState(false);
    // Hides the overlay widget if one is set; it stays parented here for the next ShowOverlay.
    ShowOverlay(false);
}

bool CStreamPlayWindow::StartRecord()
{
    return m_pController->StartRecord();
}

bool CStreamPlayWindow::IsRecording()
{
    return m_pController->IsRecording();
}

bool CStreamPlayWindow::SwitchStreamType(int streamType)
{
    return m_pController->SetStreamType(streamType);
}

void CStreamPlayWindow::SetOverlayWidget(QWidget* widget)
{
    // An overlay is only taken while the live label is current; otherwise the call is ignored. The
    // widget is reparented so its geometry is in pane coordinates, and it stays hidden until
    // ShowOverlay.
    if (m_pCurrentDisplay != m_pLiveViewWindow || !widget)
        return;
    m_pOverlayWidget = widget;
    if (widget->parentWidget() != this)
        widget->setParent(this);
    widget->hide();
}

QWidget* CStreamPlayWindow::GetOverlayWidget() const
{
    return m_pOverlayWidget.data();
}

void CStreamPlayWindow::ShowOverlay(bool show)
{
    if (!m_pOverlayWidget)
        return;
    m_pOverlayWidget->setVisible(show);
    // Positioned before raising, so it appears above the displays at its new place.
    if (show) {
        LayoutOverlay();
        m_pOverlayWidget->raise();
    }
}

int CStreamPlayWindow::UsableWidth() const
{
    // In mode 1 a visible overlay occupies a right-hand column, so for example an 800-wide pane
    // with a 200-wide overlay leaves 600 for the video, title and bar.
    if (m_nOverlayMode == 1 && m_pOverlayWidget && m_pOverlayWidget->isVisible())
        return width() - m_pOverlayWidget->width();
    return width();
}

void CStreamPlayWindow::LayoutOverlay()
{
    if (!m_pOverlayWidget)
        return;
    const int overlayWidth = m_pOverlayWidget->width();
    // Mode 1 places the overlay down the right edge inside the border; any other mode gives a
    // strip 48 high at the top left. The title then follows the usable width.
    if (m_nOverlayMode == 1)
        m_pOverlayWidget->setGeometry(width() - overlayWidth - 1, 1, overlayWidth, height() - 2);
    else
        m_pOverlayWidget->setGeometry(1, 1, overlayWidth, 48);
    m_pTitleWnd->setGeometry(1, 1, qMax(UsableWidth() - 2, 0), m_pTitleWnd->height());
    LayoutToolBar();
}

void CStreamPlayWindow::LayoutToolBar()
{
    OnChangedToolBarHeight(BarToolBarHeight());
}

bool CStreamPlayWindow::StartInstantPlayback(tessel::ICamera* camera, int seconds)
{
    if (!camera)
        return false;
    // The bound camera lets playback run without a preview. A negative offset counts back from
    // now, so 30 seconds gives an offset of -30.
    m_pBindCamera = camera;
    m_nInstantOffset = -seconds;
    return StartInstantPlaybackNow();
}

void CStreamPlayWindow::SetPTZControlWnd(CorvelPlayWindow::CBasePTZControlWnd* panel)
{
    m_pPTZPanel = panel;
    m_pOnScreen->SetPTZControlWnd(panel);
}

CorvelPlayWindow::CBasePTZControlWnd* CStreamPlayWindow::GetPTZControlWnd() const
{
    return m_pPTZPanel.data();
}

tessel::ICamera* CStreamPlayWindow::GetPreviewCamera()
{
    // Null whenever nothing is previewing, even if the controller still holds a camera.
    return m_pController->IsPreview() ? m_pController->GetPreviewCamera() : nullptr;
}

bool CStreamPlayWindow::IsPreview()
{
    return m_pController->IsPreview();
}

bool CStreamPlayWindow::IsPlainPreview()
{
    // Previewing but not reconnecting; the live menu is only offered in this state.
    return m_pController->IsPreview() && !m_pController->IsReconnecting();
}

bool CStreamPlayWindow::IsPlaybackMode() const
{
    // True whenever a display other than the live label is current and instant playback is
    // enabled.
    return m_pCurrentDisplay != m_pLiveViewWindow && m_bInstantPlayback;
}

bool CStreamPlayWindow::IsOpenSound()
{
    // Each sound call below goes to the instant playback in playback mode and to the live
    // controller otherwise.
    return IsPlaybackMode() ? InstantIsOpenSound() : m_pController->IsOpenSound();
}

bool CStreamPlayWindow::OpenSound()
{
    return IsPlaybackMode() ? InstantOpenSound() : m_pController->OpenSound();
}

bool CStreamPlayWindow::CloseSound()
{
    if (IsPlaybackMode()) {
        InstantCloseSound();
        return true;
    }
    // In live mode this returns true at once if sound is already closed; otherwise it returns what
    // the controller's close returns.
    return !m_pController->IsOpenSound() || m_pController->CloseSound();
}

unsigned short CStreamPlayWindow::GetVolume()
{
    return IsPlaybackMode() ? InstantGetVolume() : m_pController->GetVolume();
}

bool CStreamPlayWindow::SetVolume(unsigned short volume)
{
    return IsPlaybackMode() ? InstantSetVolume(volume) : m_pController->SetVolume(volume);
}

void CStreamPlayWindow::GetZoomArea(float& left, float& top, float& right, float& bottom)
{
    // The e-zoom region is cached in m_zoomArea in the order left, top, right, bottom before being
    // copied out.
    const EZoomRegion region = m_pOnScreen->GetEZoomRegion();
    m_zoomArea[0] = region.fLeft;
    m_zoomArea[1] = region.fTop;
    m_zoomArea[2] = region.fRight;
    m_zoomArea[3] = region.fBottom;
    left = m_zoomArea[0];
    top = m_zoomArea[1];
    right = m_zoomArea[2];
    bottom = m_zoomArea[3];
}

void CStreamPlayWindow::SetZoomArea(float left, float top, float right, float bottom)
{
    m_pOnScreen->SetEZoomRegion(EZoomRegion(left, top, right, bottom));
}

tessel::ICamera* CStreamPlayWindow::GetPictureInPictureCamera() const
{
    return m_pPIPWnd->IsPreview() ? m_pPIPWnd->GetPreviewCamera() : nullptr;
}

tessel::CameraStruct CStreamPlayWindow::GetPictureInPictureRecord() const
{
    // A default-constructed record comes back when the picture-in-picture window is not
    // previewing.
    tessel::CameraStruct record;
    if (m_pPIPWnd->IsPreview())
        m_pPIPWnd->GetCameraStruct(record);
    return record;
}

bool CStreamPlayWindow::StartCycle(const std::vector<tessel::CameraStruct>& cameras, int streamType,
                                   unsigned cycleSeconds, int value1, int value2)
{
    // The two values pass to the controller unchanged; GetCycleCameras returns them again.
    return m_pController->StartCycle(cameras, streamType, cycleSeconds, value1, value2);
}

void CStreamPlayWindow::StopCycle()
{
    // Instant playback stops before the cycle does, and live updates are turned back on
    // afterwards.
    InstantStop();
    m_pController->StopCycle();
    SetLiveWindowUpdates(true);
}

void CStreamPlayWindow::GetCycleCameras(QList<tessel::ICamera*>& cameras, int& value1, int& value2)
{
    m_pController->GetCycleInfo(cameras, value1, value2);
}

void CStreamPlayWindow::ShowStreamConfig()
{
    if (tessel::ICamera* camera = GetPreviewCamera())
        emit SignalShowStreamConfig(static_cast<tessel::ID>(camera->GetCameraId()));
}

void CStreamPlayWindow::SetDisplayUpdatesEnabled(bool enabled)
{
    SetLiveWindowUpdates(enabled);
}

void CStreamPlayWindow::SetLiveWindowUpdates(bool enabled)
{
    // The stand-in's library drawing is the window's updates switched off.
    Mediafen::SetLibraryDrawing(m_pLiveViewWindow, !enabled);
    // Library drawing is on while widget updates are off. Event handling turns updates off once a
    // picture or reconnection arrives and back on for stops and failures, so the background style
    // can paint.
    m_pLiveViewWindow->update();
}

QRect CStreamPlayWindow::GetVideoRect() const
{
    // In pane coordinates, as Relayout last computed it.
    return QRect(m_nVideoX, m_nVideoY, m_nVideoWidth, m_nVideoHeight);
}

// ---- Menus and modes -----------------------------------------------------------

void CStreamPlayWindow::RefreshLiveMenu()
{
    tessel::ICamera* camera = GetPreviewCamera();
    // Runs only while previewing. Arm control is visible only when the camera's CMS is the current
    // one, and the stream-type entries follow the record's ability and the controller's current
    // type.
    if (!camera || !m_pLiveMenu)
        return;
    m_pLiveMenu->SetActionVisible(CLiveViewMenuMgr::LiveFishEyeExpansion, true);
    const tessel::CameraStruct record = camera->GetCameraStruct();
    m_pLiveMenu->SetActionVisible(CLiveViewMenuMgr::LiveArmControl,
                                  static_cast<unsigned>(CameraRecord::CmsId(record)) ==
                                      Datawick::CMultiCmsManager::GetCurrentCmsID());
    m_pLiveMenu->SetLiveViewStreamType(CameraRecord::StreamAbility(record),
                                       static_cast<tessel::Stream::StreamType>(m_pController->GetStreamType()));
}

void CStreamPlayWindow::OnShowMenu(const QPoint& pos)
{
    const QPoint global = mapToGlobal(pos);
    // Playback mode gets the playback menu. The live menu appears only during plain preview, and
    // no menu appears otherwise.
    if (IsPlaybackMode()) {
        CorvelGUIToolkit::CMenuScript::Exec(m_pPlaybackMenu, global);
        return;
    }
    if (!IsPlainPreview())
        return;
    RefreshLiveMenu();
    m_pLiveMenu->PopupMenu(global);
}

void CStreamPlayWindow::OnToolBarButtonPressed()
{
    // A tool-bar press selects the pane and updates the menu its buttons mirror.
    SetSelectedState(true);
    RefreshLiveMenu();
}

void CStreamPlayWindow::OnPlaybackMenu(CorvelPlayWindow::PlaybackMenuParam param)
{
    // Only a type the playback menu holds, and only type 23, returns to live with playback
    // stopped.
    if (m_pPlaybackMenu->FindAction(param.type) && param.type == 23)
        SwitchToLive(true);
}

void CStreamPlayWindow::OnLiveViewActionTriggered(CLiveViewMenuMgr::LiveViewActionType type, int value,
                                                  tessel::Stream::StreamType streamType)
{
    // Only what the live menu holds (the plate picture comes from the tool bar).
    if (type != 10 && !m_pLiveMenu->GetAction(type))
        return;
    tessel::ICamera* camera = GetPreviewCamera();
    // Cases 5 and 6 toggle on-screen control modes: asking for the mode already on passes false,
    // which turns it off. Case 8 turns the value into a negative offset, so 30 plays from 30
    // seconds before now when there is no time range.
    switch (static_cast<int>(type)) {
    case 1:
        ResetPlayState();
        break;
    case 2:
        m_pController->Snapshot();
        break;
    case 3:
        m_pController->PrintSnapshot();
        break;
    case 4:
        if (m_pController->IsRecording())
            m_pController->StopRecord();
        else
            m_pController->StartRecord();
        break;
    case 5:
        m_pOnScreen->SetCtrlMode(1, m_pOnScreen->GetCtrlMode() != 1);
        break;
    case 6:
        m_pOnScreen->SetCtrlMode(2, m_pOnScreen->GetCtrlMode() != 2);
        break;
    case 7:
        emit SignalShowPOSTransaction();
        break;
    case 8:
        m_nInstantOffset = -value;
        StartInstantPlaybackNow();
        break;
    case 9:
        if (value >= 0)
            emit SignalSwitchPOS(value);
        break;
    case 10:
        // Case 10 does what the title's switch button does and keeps the button's state in step
        // with m_bShowPicture.
        if (m_bShowPicture)
            SwitchToLive(true);
        else
            ShowPlatePicture();
        m_pTitleWnd->SetSwitchState(m_bShowPicture);
        break;
    case 11:
        m_pController->StartVoiceTalk(true);
        break;
    case 12:
        m_pController->StartVoiceTalk(false);
        break;
    case 13:
        if (m_pController->IsOpenSound())
            m_pController->CloseSound();
        else
            m_pController->OpenSound();
        break;
    case 14:
        if (camera)
            Datawick::CPublicClientController::ShowCameraStatus(static_cast<unsigned>(camera->GetCameraId()));
        break;
    case 15:
        if (camera)
            Datawick::CPublicClientController::CheckCameraTime(camera, this);
        break;
    case 16:
        if (camera) {
            const tessel::CameraStruct record = camera->GetCameraStruct();
            emit SignalShowFishEyeWnd(static_cast<tessel::ID>(CameraRecord::CameraId(record)),
                                      static_cast<tessel::ID>(CameraRecord::CmsId(record)));
        }
        break;
    case 17:
        ToggleFishEyeLinkage();
        break;
    case 18:
        if (camera)
            Datawick::CPublicClientController::ShowSingleObjArmCtrlWindow(
                static_cast<tessel::IAlarm::ObjectType>(1), static_cast<unsigned>(camera->GetCameraId()), this);
        break;
    case 20:
        SwitchStreamTypeByMenu(streamType);
        break;
    default:
        break;
    }
}

void CStreamPlayWindow::SwitchStreamTypeByMenu(tessel::Stream::StreamType streamType)
{
    const int asked = static_cast<int>(streamType);
    // Only 1, 2 and 3 are kept; any other value is asked as 0, so for example 5 becomes 0.
    const int type = (asked == 1 || asked == 2 || asked == 3) ? asked : 0;
    if (m_pController->SetStreamType(type)) {
        m_pLiveMenu->SetStreamTypeIcon(static_cast<tessel::Stream::StreamType>(type));
        return;
    }
    // On failure the pane falls back to the camera's own type (0 without a camera), resets the
    // icon to match and reports the failure.
    tessel::ICamera* camera = GetPreviewCamera();
    const int own = camera ? camera->GetStreamType() : 0;
    m_pController->SetStreamType(own);
    m_pLiveMenu->SetStreamTypeIcon(static_cast<tessel::Stream::StreamType>(own));
    PaneServices::ShowInformationAtScreenRightBottom(tr("Convert stream type failed."), this, false);
}

void CStreamPlayWindow::OnCloseBtnClicked()
{
    // The pane stays selected after closing, so keyboard focus and the border stay on it.
    ResetPlayState();
    SetSelectedState(true);
}

void CStreamPlayWindow::OnSwitchBtnClicked()
{
    if (m_bShowPicture)
        SwitchToLive(true);
    else
        ShowPlatePicture();
    m_pTitleWnd->SetSwitchState(m_bShowPicture);
}

void CStreamPlayWindow::ShowPlatePicture()
{
    // Only the displays swap; the preview keeps running behind the plate picture.
    m_pLiveViewWindow->hide();
    m_pPlayPicWindow->show();
    m_pCurrentDisplay = m_pPlayPicWindow;
    SetBackground(3);
    m_bShowPicture = true;
}

void CStreamPlayWindow::OnPlateSet(std::string url)
{
    // Ignored unless the plate picture is showing. The picture gets empty plate data with the URL.
    if (m_bShowPicture)
        m_pPlayPicWindow->SetLPRInfo(LPRDataStruct(), url);
}

bool CStreamPlayWindow::StartInstantPlaybackNow()
{
    std::time_t begin = 0;
    std::time_t end = 0;
    std::time_t playFrom = 0;
    // With a time range, playback starts 30 seconds before the range begins and runs to its end.
    // Without one, it covers the last 24 hours and starts at now plus the offset: for now=1000000
    // and offset -30, begin is 913600 and playback starts at 999970.
    if (m_pTimeRange) {
        begin = static_cast<std::time_t>(m_pTimeRange->GetBeginTime()) - 30;
        playFrom = begin;
        end = static_cast<std::time_t>(m_pTimeRange->GetEndTime());
    } else {
        end = static_cast<std::time_t>(QDateTime::currentSecsSinceEpoch());
        begin = end - 24 * 3600;
        playFrom = end + m_nInstantOffset;
    }
    // The previewed camera comes first, then the bound one; with neither, the call fails.
    tessel::ICamera* camera = GetPreviewCamera();
    if (!camera)
        camera = m_pBindCamera;
    if (!camera)
        return false;
    LoginDeviceOf(camera->GetCameraStruct());
    if (!m_pInstantWnd)
        return false;
    if (!InstantStart(camera, begin, end, playFrom))
        return false;
    // The bar's date range is set only after playback starts.
    BarSetDateRange(begin, end);
    return true;
}

void CStreamPlayWindow::OnPlaybackStarted()
{
    // Live rendering is paused rather than stopped, so SwitchToLive can show it again without
    // reconnecting.
    m_pController->Display(false);
    m_pPIPWnd->HideVideo();
    // A tip with text is hidden but kept; SwitchToLive shows it again.
    if (!m_pEventTip->GetTipText().isEmpty())
        m_pEventTip->hide();
    m_pLiveViewWindow->hide();
    if (m_pInstantWnd) {
        m_pInstantView->show();
        m_pCurrentDisplay = m_pInstantView;
    }
    SetBarPlayMode(true, InstantReverse());
    // Scheduled recording is live state, so it is removed while playback state is shown.
    m_pStateBar->RemoveState(CStreamPlayStateBar::ScheduleRecord);
    m_pStateBar->AddState(CStreamPlayStateBar::PlaybackState);
    m_pStateBar->SetPlaySpeed(InstantSpeed());
    setCursor(Qt::ArrowCursor);
    emit SignalPlayTypeChanged(true);
}

void CStreamPlayWindow::SwitchToLive(bool stopPlayback)
{
    if (stopPlayback)
        InstantStop();
    tessel::ICamera* previewed = GetPreviewCamera();
    // A bound camera that is not being previewed is started again when the pane returns to live,
    // after a rights check that can show a refusal.
    if (m_pBindCamera && previewed != m_pBindCamera && !IsPreview()) {
        tessel::ICamera* bound = m_pBindCamera;
        if (PaneServices::CheckCameraOperRight(kPanePreviewRight, static_cast<unsigned>(bound->GetCameraId()),
                                               bound->GetCameraName(), this, kPaneShowRefusal)) {
            const tessel::CameraStruct record = bound->GetCameraStruct();
            LoginDeviceOf(record);
            StartPreview(record, 1, false);
        }
    }
    m_pController->Display(true);
    if (m_pPIPWnd->IsPreview())
        m_pPIPWnd->ShowVideo();
    if (!m_pEventTip->GetTipText().isEmpty())
        m_pEventTip->show();
    if (m_pInstantView)
        m_pInstantView->hide();
    // The plate picture is closed here only when the picture window is enabled.
    if (m_bPictureWindowEnabled) {
        m_pPlayPicWindow->hide();
        m_bShowPicture = false;
    }
    m_pLiveViewWindow->show();
    m_pCurrentDisplay = m_pLiveViewWindow;
    SetBarPlayMode(false, false);
    UpdateRecordState();
    m_pStateBar->RemoveState(CStreamPlayStateBar::PlaybackState);
    // The cursor is the on-screen controller's choice at the current cursor position inside the
    // live label.
    QCursor cursor;
    m_pOnScreen->UpdateCursor(CursorInLiveWindow(), &cursor);
    setCursor(cursor);
    emit SignalPlayTypeChanged(false);
}

void CStreamPlayWindow::OnPlaybackStopped() {}

void CStreamPlayWindow::OnPlaybackFailed()
{
    // Failed playback returns to live and stops playback.
    SwitchToLive(true);
}

void CStreamPlayWindow::OnPlaybackSoundOpened(bool open)
{
    if (open)
        m_pStateBar->AddState(CStreamPlayStateBar::VoiceState);
    else
        m_pStateBar->RemoveState(CStreamPlayStateBar::VoiceState);
    emit SignalUpdatePlaybackSoundState();
}

void CStreamPlayWindow::OnPlaybackSoundValueChanged(uint)
{
    emit SignalUpdatePlaybackSoundState();
}

void CStreamPlayWindow::OnPlaybackRecord(bool)
{
    UpdateRecordState();
}

void CStreamPlayWindow::OnPlaybackSpeedChanged(int)
{
    // The argument is ignored; the speed is read again from the instant playback, and only in
    // playback mode.
    if (IsPlaybackMode())
        m_pStateBar->SetPlaySpeed(InstantSpeed());
}

void CStreamPlayWindow::OnPlaybackResolutionChanged()
{
    // A resolution change lays out only the playback view, since the live rectangle is unaffected.
    Relayout(false, true);
}

// ---- Layout --------------------------------------------------------------------

void CStreamPlayWindow::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The child strips go first, then the title, and Relayout runs last so the video rectangle
    // uses the new title and usable width.
    m_pStateBar->UpdatePosition();
    m_pEventTip->UpdateTipGeometry();
    const int w = width();
    const int h = height();
    // The picture-in-picture window fills the bottom-right quarter: an 800x600 pane gives 399x299
    // at (400,300).
    m_pPIPWnd->setGeometry(0, 0, w / 2 - 1, h / 2 - 1);
    m_pPIPWnd->move(w / 2, h / 2);
    OnChangedToolBarHeight(BarToolBarHeight());
    m_pTitleWnd->setGeometry(1, 1, qMax(UsableWidth() - 2, 0), m_pTitleWnd->height());
    Relayout(true, true);
}

void CStreamPlayWindow::OnChangedToolBarHeight(int height)
{
    QWidget* bar = m_pBarView;
    if (!bar)
        return;
    // The bar is kept at least 20 pixels short of the pane height, so a 60-high pane asking for 50
    // gets 40. Its bottom sits one pixel above the pane's bottom edge.
    const int barHeight = qMin(height, this->height() - 20);
    const int barWidth = (m_nOverlayMode == 1 && m_pOverlayWidget && m_pOverlayWidget->isVisible())
                             ? UsableWidth()
                             : width() - 2;
    bar->setGeometry(1, this->height() - barHeight - 1, qMax(barWidth, 0), qMax(barHeight, 0));
    // A resize while the cursor is inside and something is playing shows the bar and title again.
    if ((IsPreview() || InstantIsPlaying()) && IsCursorInside()) {
        ShowToolBar(true);
        m_pTitleWnd->show();
    }
}

void CStreamPlayWindow::Relayout(bool live, bool playback)
{
    // The title strip runs above the picture, never over it: cameras draw
    // their own name at the picture's top left.
    const int top = m_pTitleWnd->height();
    // Example: an 802x602 pane with a 20-high title gives W=800 and H=580. Scale 2 fits 800x450 at
    // x=1, y=(580-450)/2+1+20=86.
    const int W = qMax(UsableWidth() - 2, 0);
    const int H = qMax(height() - 2 - top, 0);
    int liveA = 0, liveB = 0, playA = 0, playB = 0;
    if (m_nScaleType == 1) {
        liveA = playA = 4;
        liveB = playB = 3;
    } else if (m_nScaleType == 2) {
        liveA = playA = 16;
        liveB = playB = 9;
    } else if (m_nScaleType == 3) {
        // For scale 3 only the mode in use gets the picture's aspect; the other, or a failed size
        // query, keeps 0 and fills.
        unsigned w = 0, h = 0;
        if (IsPlaybackMode()) {
            if (InstantPictureSize(w, h)) {
                playA = static_cast<int>(w);
                playB = static_cast<int>(h);
            }
        } else if (m_pController->GetPictureSize(w, h)) {
            liveA = static_cast<int>(w);
            liveB = static_cast<int>(h);
        }
    }
    if (live) {
        const QSize size = FitAspect(liveA, liveB, W, H);
        m_nVideoWidth = size.width();
        m_nVideoHeight = size.height();
        m_nVideoX = (W - m_nVideoWidth) / 2 + 1;
        m_nVideoY = (H - m_nVideoHeight) / 2 + 1 + top;
        if (m_pOverlayWidget && m_pOverlayWidget->isVisible())
            LayoutOverlay();
        const QRect video = GetVideoRect();
        m_pLiveViewWindow->setGeometry(video);
        m_pPlayPicWindow->setGeometry(video);
        // Both in live-window coordinates.
        m_pOnScreen->SetDisplayRect(QRect(0, 0, m_nVideoWidth, m_nVideoHeight));
        m_pOnScreen->SetAcceptRect(ControlArea());
    }
    if (playback && m_pInstantView) {
        const QSize size = FitAspect(playA, playB, W, H);
        m_pInstantView->setGeometry((W - size.width()) / 2 + 1, (H - size.height()) / 2 + 1 + top, size.width(),
                                    size.height());
    }
}

QRect CStreamPlayWindow::ControlArea() const
{
    // Example: a 602-high pane, 40-high bar and video at y=21 with height 580 gives 602-40-21=541
    // < 580, so the area ends at 541 when the tool-bar setting is on.
    int areaHeight = m_nVideoHeight;
    const int barHeight = m_pBarView ? m_pBarView->height() : 0;
    // Down to the bar's top where the bar reaches into the picture.
    const int aboveBar = height() - barHeight - m_nVideoY;
    if (PaneServices::IsShowPlayWindowToolbar() && aboveBar < m_nVideoHeight)
        areaHeight = aboveBar;
    return QRect(0, 0, m_nVideoWidth, qMax(areaHeight, 0));
}

void CStreamPlayWindow::paintEvent(QPaintEvent* event)
{
    // Nothing is painted, not even the frame, unless a preview exists. In live mode the controller
    // refreshes its picture first.
    if (!m_pController->IsPreview())
        return;
    if (!IsPlaybackMode())
        m_pController->RefreshPlay();
    QFrame::paintEvent(event);
}

// ---- Styles and backgrounds ----------------------------------------------------

void CStreamPlayWindow::ApplyStyle(int look)
{
    static const char* const kNames[] = {"m_pStreamPlayWindow_NotSelected", "m_pStreamPlayWindow_Selected",
                                         "m_pStreamPlayWindow_SelectedAndNoFocused"};
    // A look outside 0 to 2, or selection borders turned off, falls back to look 0.
    if (!m_bSelectionBorder || look < 0 || look > 2)
        look = 0;
    const QString name = QString::fromLatin1(kNames[look]);
    // An unchanged name returns early and skips the repolish.
    if (objectName() == name)
        return;
    setObjectName(name);
    // The skin's rules follow the object name.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void CStreamPlayWindow::SetBackground(int kind)
{
    // Kinds 1 and 3 style the plate picture, kinds 2 and 4 the live label, and 0 clears both.
    // m_bBackgroundShown lets event() show the title over a background when no preview runs.
    switch (kind) {
    case 0:
        m_pPlayPicWindow->setStyleSheet(QString());
        m_pLiveViewWindow->setStyleSheet(QString());
        m_bBackgroundShown = false;
        break;
    case 1:
        m_pPlayPicWindow->setStyleSheet(
            BackgroundSheet("rgb(0, 0, 0)", ":/ParkingLot/Images/ParkingLot/img_pic_nosignal.png"));
        m_bBackgroundShown = true;
        break;
    case 2:
        m_pLiveViewWindow->setStyleSheet(
            BackgroundSheet("rgb(0, 0, 0)", ":/ParkingLot/Images/ParkingLot/img_video_nosignal.png"));
        m_bBackgroundShown = true;
        break;
    case 3:
        m_pPlayPicWindow->setStyleSheet(
            BackgroundSheet("rgb(159, 162, 166)", ":/ParkingLot/Images/ParkingLot/img_video_default.png"));
        m_bBackgroundShown = true;
        break;
    case 4:
        m_pLiveViewWindow->setStyleSheet(
            BackgroundSheet("rgb(159, 162, 166)", ":/ParkingLot/Images/ParkingLot/img_video_default.png"));
        m_bBackgroundShown = true;
        break;
    default:
        m_bBackgroundShown = false;
        break;
    }
}

// ---- Live-view events ----------------------------------------------------------

void CStreamPlayWindow::OnUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event)
{
    // Without a camera source nothing is handled or forwarded.
    if (!m_pCameraSource)
        return;
    tessel::ICamera* camera = FindCamera(event.GetCameraID(), event.GetCmsID());
    if (!camera) {
        // A camera the source no longer knows: the host hears of a stop.
        OnStopped(nullptr);
        emit SignalUpdateLiveViewState(CLiveViewEvent(kEvPreviewStopped, -1, -1, std::string(), 0, 0));
        return;
    }
    const int kind = event.GetEventType();
    switch (kind) {
    case kEvPreviewStarted:
        OnConnecting(camera);
        break;
    case kEvPreviewStopped:
        OnStopped(camera);
        SetBackground(0);
        break;
    case kEvTalkNoAnswer:
    case kEvTalkConnectFailed:
    case kEvTalkRefused:
    case kEvTalkStopped: {
        // The texts are marked for translation here and translated when used.
        static const char* const kTalkTexts[] = {
            QT_TR_NOOP("no answer from mobile phone."), QT_TR_NOOP("connect failed for network exception reason."),
            QT_TR_NOOP("refused by mobile phone."), QT_TR_NOOP("stopped by mobile phone.")};
        ResetPlayState();
        m_pEventTip->ClearTip();
        // Shown when the tip is next shown.
        m_pEventTip->SetTipText(tr(kTalkTexts[kind - kEvTalkNoAnswer]));
        m_pEventTip->SetButtonText(tr("retry"));
        break;
    }
    case kEvRecordStarted:
    case kEvRecordStopped:
        UpdateRecordState();
        break;
    case kEvReconnected:
        SetLiveWindowUpdates(false);
        m_pEventTip->ClearTip();
        SetBackground(0);
        break;
    case kEvReconnecting:
        // One module and code pair resets the pane instead of showing the reconnect tip; the
        // no-signal background is set either way.
        if (event.GetErrorModule() == 1 && event.GetErrorCode() == 47)
            ResetPlayState();
        else
            SetReconnectState(camera, event.GetErrorModule(), event.GetErrorCode());
        SetBackground(2);
        break;
    case kEvConnectionStopped:
        SetConnectStopppedState(camera, event.GetErrorModule(), event.GetErrorCode());
        SetBackground(2);
        break;
    case kEvPictureShown:
        SetLiveWindowUpdates(false);
        m_pEventTip->ClearTip();
        SetBackground(4);
        break;
    case kEvSoundOpened:
        m_pStateBar->AddState(CStreamPlayStateBar::VoiceState);
        break;
    case kEvSoundClosed:
        m_pStateBar->RemoveState(CStreamPlayStateBar::VoiceState);
        break;
    case kEvPictureSize:
        Relayout(true, false);
        m_pOnScreen->RestoreEZoom();
        break;
    default:
        break;
    }
    // Each event that reaches this point is re-emitted to the host unchanged after the pane has
    // reacted.
    emit SignalUpdateLiveViewState(event);
}

void CStreamPlayWindow::OnConnecting(tessel::ICamera* camera)
{
    // The pane leaves playback without stopping it when a live connection starts.
    if (IsPlaybackMode())
        SwitchToLive(false);
    m_pEventTip->ClearTip();
    if (IsCursorInside())
        ShowToolBar(true);
    m_pTitleWnd->SetTitleText(CameraName(camera));
    m_pTitleWnd->show();
    m_pEventTip->ClearTip();
    m_pEventTip->SetTipText(tr("connecting, please wait..."));
    m_pEventTip->show();
    // Alarms already active for the camera are applied at once, because later alarms only arrive
    // as changes.
    if (camera->GetCameraId() != -1) {
        auto& listener = CorvelPlayWindow::CStreamPlayWindowAlarmListener::Instance();
        QList<CorvelPlayWindow::CStreamPlayWindowAlarmListener::AlarmInfo> alarms;
        listener.GetCameraAlarms(camera, alarms);
        for (const auto& alarm : alarms)
            ApplyAlarm(alarm.alarmType, alarm.alarmName, true);
    }
    UpdateRecordState();
    // The linkage action's property is true when a linked camera exists or a linked picture is
    // already showing.
    const bool linked = camera->GetLinkedCameraId() != -1;
    const bool showing = m_pPIPWnd->IsPreview();
    m_pLiveMenu->SetFishEyeLinkageState(showing);
    if (QAction* linkage = m_pLiveMenu->GetAction(CLiveViewMenuMgr::LiveFishEyeLinkage))
        linkage->setProperty(kFishEyeLinkageProperty, linked || showing);
    SetBarPlayMode(false, false);
}

void CStreamPlayWindow::OnStopped(tessel::ICamera*)
{
    // Nothing happens without a preview object or on-screen controller.
    if (!m_pController->GetPreviewObject() || !m_pOnScreen)
        return;
    ShowToolBar(false);
    m_pTitleWnd->hide();
    m_pTitleWnd->SetTitleText(QString());
    m_pStateBar->ResetState();
    m_pEventTip->ClearTip();
    // Live updates come back on only when the controller has no preview camera left.
    if (!m_pController->GetPreviewCamera())
        SetLiveWindowUpdates(true);
    if (IsPlaybackMode()) {
        SetBarPlayMode(false, false);
        SwitchToLive(true);
    }
    update();
    // The same current-mode-with-false call used in ResetPlayState turns control off.
    if (m_pOnScreen->GetCtrlMode() != 0)
        m_pOnScreen->SetCtrlMode(m_pOnScreen->GetCtrlMode(), false);
}

void CStreamPlayWindow::ShowTip(const QString& text, const QString& button)
{
    // Empty text is ignored. In playback mode the text is stored but not shown until SwitchToLive
    // shows it.
    if (text.isEmpty())
        return;
    m_pEventTip->ClearTip();
    m_pEventTip->SetTipText(text);
    m_pEventTip->SetButtonText(button);
    if (!IsPlaybackMode())
        m_pEventTip->show();
}

void CStreamPlayWindow::SetReconnectState(tessel::ICamera* camera, int module, int code)
{
    const QString name = camera ? CameraName(camera) + QLatin1Char(' ') : QString();
    const QString error = PaneServices::GetErrorInfoByCode(module, code);
    const QString message = tr("Preview failed. %1 Reconnecting.").arg(error, 0, QLatin1Char(' '));
    // Without a camera, the event information passed on is an empty string while the tip still
    // shows the message.
    const QString information = camera ? name + message : QString();
    update();
    const QString button =
        camera && camera->GetDeviceKind() == 3 ? tr("Retry") : QString();
    ShowTip(message, button);
    PaneServices::ShowEventInformation(information);
    SetLiveWindowUpdates(true);
}

void CStreamPlayWindow::SetConnectStopppedState(tessel::ICamera* camera, int module, int code)
{
    const QString message = tr("connecting to device.");
    const QString name = camera ? CameraName(camera) + QLatin1Char(' ') : QString();
    const QString information = camera ? name + message : QString();
    const QString button = camera && camera->GetDeviceKind() == 3 ? tr("Retry") : QString();
    ShowTip(message, button);
    // The module and code appear only in the log; snprintf truncates the line to fit the buffer.
    char line[1024];
    std::snprintf(line, sizeof(line), "connnect stopped, error code [%d][%d]", module, code);
    PLINTH_LOG_ERROR(kStreamPlayWindowLogger, "%s", line);
    PaneServices::ShowEventInformation(information);
    SetLiveWindowUpdates(true);
}

void CStreamPlayWindow::OnRetryBtnClicked()
{
    // Looks the remembered record's camera up again and retries only if it still exists, using the
    // controller's current stream type.
    tessel::ICamera* camera = Datawick::CPublicClientController::GetICameraByCmsIDAndCameraID(
        static_cast<unsigned>(CameraRecord::CameraId(m_previewRecord)),
        static_cast<unsigned>(CameraRecord::CmsId(m_previewRecord)));
    if (camera)
        StartPreview(m_previewRecord, m_pController->GetStreamType(), false);
}

void CStreamPlayWindow::UpdateRecordState()
{
    // Without a preview only scheduled recording is removed.
    if (!IsPreview()) {
        m_pStateBar->RemoveState(CStreamPlayStateBar::ScheduleRecord);
        return;
    }
    // In playback mode manual recording is only added here; no recording state is removed.
    if (IsPlaybackMode()) {
        if (InstantIsRecording())
            m_pStateBar->AddState(CStreamPlayStateBar::ManualRecord);
        return;
    }
    // Record state -1 removes scheduled recording. Each value not listed adds it.
    switch (m_pController->GetRecordState()) {
    case 1:
        m_pStateBar->AddState(CStreamPlayStateBar::MotionRecord);
        break;
    case 2:
        m_pStateBar->AddState(CStreamPlayStateBar::AlarmRecord);
        break;
    case 3:
        m_pStateBar->AddState(CStreamPlayStateBar::AlarmOrMotionRecord);
        break;
    case 6:
        m_pStateBar->AddState(CStreamPlayStateBar::ManualRecord);
        break;
    case -1:
        m_pStateBar->RemoveState(CStreamPlayStateBar::ScheduleRecord);
        break;
    default:
        m_pStateBar->AddState(CStreamPlayStateBar::ScheduleRecord);
        break;
    }
}

// ---- Alarms, fish-eye linkage, PTZ ---------------------------------------------

void CStreamPlayWindow::OnUpdateAlarmState(tessel::ID cameraId, tessel::Alarm::AlarmType type, bool on, QString text)
{
    // Only alarms for the previewed camera change the state bar.
    if (!IsPreview() || cameraId == static_cast<tessel::ID>(-1))
        return;
    tessel::ICamera* camera = GetPreviewCamera();
    if (!camera || camera->GetCameraId() == -1)
        return;
    if (static_cast<tessel::ID>(camera->GetCameraId()) == cameraId)
        ApplyAlarm(type, text, on);
}

void CStreamPlayWindow::ApplyAlarm(tessel::Alarm::AlarmType type, const QString& text, bool on)
{
    CorvelPlayWindow::CStreamPlayWindowAlarmListener::AlarmInfo alarm;
    alarm.alarmType = type;
    alarm.alarmName = text;
    // Alarms the listener does not watch are dropped. State-bar entries are keyed by alarm type,
    // so a second alarm of the same type replaces the first.
    if (!CorvelPlayWindow::CStreamPlayWindowAlarmListener::Instance().IsListenedAlarm(alarm))
        return;
    if (on)
        m_pStateBar->SetAlarmInfo(static_cast<int>(type), text);
    else
        m_pStateBar->RemoveAlarmInfo(static_cast<int>(type));
}

void CStreamPlayWindow::ToggleFishEyeLinkage()
{
    QAction* action = m_pLiveMenu->GetAction(CLiveViewMenuMgr::LiveFishEyeLinkage);
    // Action data true means the linked camera is in the main view. The pane then returns to the
    // fish-eye camera shown in the picture-in-picture window, keeping the stream type.
    if (action && action->data().toBool()) {
        tessel::ICamera* pipCamera = GetPictureInPictureCamera();
        if (!pipCamera)
            return;
        const tessel::CameraStruct record = pipCamera->GetCameraStruct();
        const int streamType = m_pController->GetStreamType();
        ResetPlayState();
        StartPreview(record, streamType, false);
        m_pLiveMenu->SetFishEyeLinkageState(false);
        return;
    }
    tessel::ICamera* camera = GetPreviewCamera();
    if (!camera)
        return;
    const tessel::CameraStruct fishEye = camera->GetCameraStruct();
    const unsigned linkedId = static_cast<unsigned>(camera->GetLinkedCameraId());
    const unsigned cmsId = static_cast<unsigned>(camera->GetCmsId());
    tessel::ICamera* linked = Datawick::CPublicClientController::GetICameraByCmsIDAndCameraID(linkedId, cmsId);
    // Without a linked camera id or a known linked camera, linkage is not started.
    if (camera->GetLinkedCameraId() == -1 || !linked)
        return;
    if (!PaneServices::CheckCameraOperRight(kPanePreviewRight, static_cast<unsigned>(linked->GetCameraId()),
                                            linked->GetCameraName(), this, kPaneShowRefusal))
        return;
    if (linked->GetLoginMode() == 1 && linked->GetLoginHandle() == -1) {
        // The wait runs the event loop: the camera is looked up again after it.
        Datawick::CDeviceLoginWaitManager waiter(this);
        const int result = waiter.WaitLogin(
            static_cast<unsigned>(linked->GetDeviceId()), linked->GetDeviceType(), &waiter,
            &Datawick::CDeviceLoginWaitManager::EmptyWaiteFunction, this,
            QStringLiteral(":/Tessel/Dialog/Images/Public/Control/Dialog/Loading.gif"), tr("Processing..."));
        linked = Datawick::CPublicClientController::GetICameraByCmsIDAndCameraID(linkedId, cmsId);
        if (!linked)
            return;
        // After the wait, one failed result abandons linkage when the camera also has no SMS id.
        if (result == -1 && linked->GetSMSId() == -1)
            return;
    }
    // The linked camera takes the main view and the fish-eye camera moves into the
    // picture-in-picture window.
    StartPreview(linked->GetCameraStruct(), m_pController->GetStreamType(), false);
    ShowLinkedPicture(fishEye);
    m_pLiveMenu->SetFishEyeLinkageState(true);
}

void CStreamPlayWindow::ShowLinkedPicture(const tessel::CameraStruct& record)
{
    tessel::ICamera* camera = Datawick::CPublicClientController::GetICameraByCmsIDAndCameraID(
        static_cast<unsigned>(CameraRecord::CameraId(record)), static_cast<unsigned>(CameraRecord::CmsId(record)));
    if (!camera || !m_pPIPWnd)
        return;
    m_pPIPWnd->show();
    m_pPIPWnd->raise();
    m_pPIPWnd->StartPreview(camera);
}

void CStreamPlayWindow::OnCallFishEyeLinkage(float x, float y)
{
    // Only a full PTZ panel can track manually; other panel types ignore the point.
    if (auto* panel = qobject_cast<CorvelPlayWindow::CPTZControlWnd*>(m_pPTZPanel.data()))
        panel->ManualTrack(x, y);
}

void CStreamPlayWindow::SendPtzCommand(PtzType type, bool stop, int param, int speed)
{
    if (!IsPreview() || IsPlaybackMode())
        return;
    tessel::ICamera* camera = GetPreviewCamera();
    if (!camera)
        return;
    const int command = static_cast<int>(type);
    // No refusal message on the stop half of continuous commands.
    const bool silent = stop && ((command >= 1 && command <= 6) || (command >= 10 && command <= 17));
    if (!PaneServices::CheckCameraOperRight(kPanePTZRight, static_cast<unsigned>(camera->GetCameraId()),
                                            camera->GetCameraName(), this, silent ? 0 : kPaneShowRefusal))
        return;
    // Without a panel the command is dropped after the rights check.
    if (m_pPTZPanel)
        m_pPTZPanel->PTZControl(type, stop, param, speed);
}

void CStreamPlayWindow::OnPtzControl(PtzType type, bool stop)
{
    // For auto pan the stop flag becomes whether auto pan is already on, so each request toggles
    // it.
    if (type == CorvelPlayWindow::CBasePTZControlWnd::PtzAutoPan) {
        tessel::ICamera* camera = GetPreviewCamera();
        if (!camera || camera->GetCameraId() == -1)
            return;
        tessel::IPTZStateHolder* holder = camera->GetPTZStateHolder();
        tessel::IPTZState* state = holder ? holder->GetPTZState() : nullptr;
        if (!state)
            return;
        // A camera without a PTZ state holder or state sends nothing.
        SendPtzCommand(type, state->IsAutoPanOn(), -1, -1);
        return;
    }
    SendPtzCommand(type, stop, -1, -1);
}

void CStreamPlayWindow::OnEZoomControl(float left, float top, float right, float bottom)
{
    m_pController->SetDisplayRegion(left, top, right, bottom);
}

void CStreamPlayWindow::On3DPositionControl(int xStart, int yStart, int xEnd, int yEnd)
{
    if (m_pPTZPanel)
        m_pPTZPanel->Position3D(xStart, yStart, xEnd, yEnd);
}

void CStreamPlayWindow::OnRestoreMouseCursor()
{
    setCursor(Qt::ArrowCursor);
}

void CStreamPlayWindow::DrawCallback(long, QPainter* painter, std::intptr_t user)
{
    // Library thread: only the on-screen controller's own locked drawing.
    auto* controller = reinterpret_cast<COnScreenPtzController*>(user);
    // The user value is the on-screen controller registered in mousePressEvent.
    if (controller && painter)
        controller->DrawSelection(painter);
}

// ---- Mouse, wheel, hover, focus ------------------------------------------------

bool CStreamPlayWindow::IsCursorInside() const
{
    // Uses the global cursor position, so it works outside mouse events too.
    return rect().contains(mapFromGlobal(CorvelGUIToolkit::GetCursorPos()));
}

QPoint CStreamPlayWindow::CursorInLiveWindow() const
{
    return m_pLiveViewWindow->mapFromGlobal(CorvelGUIToolkit::GetCursorPos());
}

void CStreamPlayWindow::ShowToolBar(bool show)
{
    // Showing needs both the pane's permission and the global tool-bar setting. Hiding always goes
    // through.
    if (show && (!m_bToolBarAllowed || !PaneServices::IsShowPlayWindowToolbar()))
        return;
    BarShowToolBar(show);
}

void CStreamPlayWindow::mousePressEvent(QMouseEvent* event)
{
    SetSelectedState(true);
    // In mode 0, with no preview, or in playback mode, the press only records a drag start.
    // Otherwise a left press goes to the on-screen controller in live-label coordinates.
    if (m_pOnScreen->GetCtrlMode() == 0 || !IsPreview() || IsPlaybackMode()) {
        m_dragStartPoint = event->pos();
    } else if (event->button() == Qt::LeftButton) {
        QCursor cursor;
        if (m_pOnScreen->MousePress(m_pLiveViewWindow->mapFrom(this, event->pos()), &cursor))
            setCursor(cursor);
        const int mode = m_pOnScreen->GetCtrlMode();
        // Modes 2 and 3 draw their selection through the library callback, registered once per
        // press and removed on release.
        if ((mode == 2 || mode == 3) && !m_bDrawRegistered) {
            m_bDrawRegistered =
                m_pController->RegisterDrawFun(&CStreamPlayWindow::DrawCallback,
                                               reinterpret_cast<std::intptr_t>(m_pOnScreen));
        }
    }
    QFrame::mousePressEvent(event);
}

void CStreamPlayWindow::mouseMoveEvent(QMouseEvent* event)
{
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    const int mode = m_pOnScreen->GetCtrlMode();
    // The controller gets every move in a control mode, and hover moves in mode 0, but only during
    // live preview.
    if (mode != 0 || !leftHeld) {
        if (IsPreview() && !IsPlaybackMode()) {
            QCursor cursor;
            if (m_pOnScreen->MouseMove(m_pLiveViewWindow->mapFrom(this, event->pos()), &cursor, leftHeld))
                setCursor(cursor);
        }
    }
    // A drag starts in mode 0 after the cursor moves startDragDistance from the press with the
    // left button held. Clearing the start point stops a second drag. A press at (0,0) gives a
    // null point, so no drag starts from there.
    if (mode == 0 && leftHeld && IsPreview() && !m_dragStartPoint.isNull() && m_bDragEnabled &&
        (event->pos() - m_dragStartPoint).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragStartPoint = QPoint();
        StartDrag();
    }
    QFrame::mouseMoveEvent(event);
}

QMimeData* CStreamPlayWindow::CreateDragData() const
{
    // Both values are dynamic properties of the mime data; the caller owns the returned object.
    auto* data = new QMimeData;
    data->setProperty(kDragFromProperty, m_nWindowIndex);
    data->setProperty(kDragProcessProperty, ProcessMark());
    return data;
}

void CStreamPlayWindow::StartDrag()
{
    QMimeData* data = CreateDragData();
    // A test answers the signal and drops the data itself.
    if (isSignalConnected(QMetaMethod::fromSignal(&CStreamPlayWindow::SignalDragStarted))) {
        emit SignalDragStarted(data);
        delete data;
        return;
    }
    // The QDrag takes ownership of the mime data, and exec blocks until the drop ends.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(
        CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/Tree/Images/Public/Control/Tree/Camera.png")));
    drag->exec(Qt::MoveAction);
}

void CStreamPlayWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const int mode = m_pOnScreen->GetCtrlMode();
    // In mode 0 or playback mode a release only forgets the drag start.
    if (mode == 0 || IsPlaybackMode()) {
        m_dragStartPoint = QPoint();
    } else if (event->button() == Qt::LeftButton) {
        m_pOnScreen->MouseRelease(m_pLiveViewWindow->mapFrom(this, event->pos()));
        if ((mode == 2 || mode == 3) && m_bDrawRegistered) {
            m_pController->RegisterDrawFun(nullptr, 0);
            m_bDrawRegistered = false;
        }
    }
    QFrame::mouseReleaseEvent(event);
}

void CStreamPlayWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Coordinates are relative to the live label, so they can be negative or past its edge when
    // the click is on the border or bars.
    const QPoint point = m_pLiveViewWindow->mapFrom(this, event->pos());
    emit SignalLiveViewPlayWindowDoubleClick(point.x(), point.y());
    QFrame::mouseDoubleClickEvent(event);
}

void CStreamPlayWindow::OnMousePressEvent(QMouseEvent* event)
{
    if (event)
        mousePressEvent(event);
}

void CStreamPlayWindow::OnMouseMoveEvent(QMouseEvent* event)
{
    if (event)
        mouseMoveEvent(event);
}

void CStreamPlayWindow::OnMouseReleaseEvent(QMouseEvent* event)
{
    if (event)
        mouseReleaseEvent(event);
}

void CStreamPlayWindow::OnMouseDoubleClickEvent(QMouseEvent*)
{
    // Clicks forwarded from outside always report (0,0), whatever the event's position.
    emit SignalLiveViewPlayWindowDoubleClick(0, 0);
}

void CStreamPlayWindow::wheelEvent(QWheelEvent* event)
{
    // The waits below run the event loop, so wheel events arriving meanwhile are dropped until the
    // command pair ends.
    if (m_bWheelBusy)
        return;
    const QPoint delta = event->angleDelta();
    if (delta.y() == 0) {
        QFrame::wheelEvent(event);
        return;
    }
    const bool zoomOn = m_pLiveMenu->IsActionChecked(CLiveViewMenuMgr::LiveZoom);
    const bool mouseControl = m_pLiveMenu->IsActionChecked(CLiveViewMenuMgr::LiveWindowPTZ) ||
                              (m_pPTZPanel && m_pPTZPanel->IsWheelZoomEnabled()) || zoomOn;
    // With zoom on, the wheel zooms the picture digitally. The offsets are the cursor's distance
    // from the zoom rectangle's corners divided by 100.
    if (zoomOn) {
        const QPointF pos = m_pLiveViewWindow->mapFrom(this, event->position().toPoint());
        const QRectF zoom = m_pOnScreen->GetZoomRect();
        m_pOnScreen->WheelZoom(delta.y() > 0, (pos - zoom.topLeft()) / 100.0, (pos - zoom.bottomRight()) / 100.0);
        QFrame::wheelEvent(event);
        return;
    }
    // Without window PTZ, panel wheel zoom or zoom, PTZ zoom needs the Ctrl key.
    if (!mouseControl && !(event->modifiers() & Qt::ControlModifier)) {
        QFrame::wheelEvent(event);
        return;
    }
    const PtzType command =
        delta.y() > 0 ? CorvelPlayWindow::CBasePTZControlWnd::PtzZoomIn : CorvelPlayWindow::CBasePTZControlWnd::PtzZoomOut;
    // The waits run the event loop: the pane or the camera may go meanwhile.
    QPointer<CStreamPlayWindow> self(this);
    m_bWheelBusy = true;
    tessel::ICamera* camera = GetPreviewCamera();
    SendPtzCommand(command, false, -1, -1);
    CorvelGUIToolkit::qWait(100);
    if (!self)
        return;
    // The stop half is sent only if the same camera is still being previewed.
    if (camera && GetPreviewCamera() == camera)
        SendPtzCommand(command, true, -1, -1);
    CorvelGUIToolkit::qWait(100);
    if (!self)
        return;
    m_bWheelBusy = false;
    QFrame::wheelEvent(event);
}

void CStreamPlayWindow::ApplyToolBarBand(int band, const QPoint& pos, bool showTitle)
{
    const QRect r = rect();
    // The band counts up from the last pixel row: a 600-high pane with band 80 covers y 519 to 599
    // across the full width.
    const bool inBand = pos.y() >= r.bottom() - band && pos.y() <= r.bottom() && pos.x() >= r.left() &&
                        pos.x() <= r.right();
    if (inBand) {
        ShowToolBar(true);
    } else {
        // Outside the band the bar is hidden directly, even when the pane does not allow showing
        // it.
        BarShowToolBar(false);
    }
    if (showTitle)
        m_pTitleWnd->show();
}

bool CStreamPlayWindow::event(QEvent* e)
{
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::HoverMove) {
        const QPoint pos = mapFromGlobal(CorvelGUIToolkit::GetCursorPos());
        const bool toolbarSetting = PaneServices::IsShowPlayWindowToolbar();
        // Playback uses a band one bar high and keeps the title as it is. Preview uses a double
        // band and shows the title. With no preview, a shown background with the setting on brings
        // up the title only.
        if (IsPlaybackMode()) {
            ApplyToolBarBand(BarToolBarHeight(), pos, false);
        } else if (IsPreview() && toolbarSetting) {
            ApplyToolBarBand(BarToolBarHeight() * 2, pos, true);
        } else if (!IsPreview() && m_bBackgroundShown && toolbarSetting) {
            m_pTitleWnd->show();
        }
    } else if (e->type() == QEvent::Leave) {
        // Leaving toward the bar's extension keeps the bar and title shown.
        if (!BarMouseInExtension()) {
            BarShowToolBar(false);
            m_pTitleWnd->hide();
        }
    }
    return QFrame::event(e);
}

bool CStreamPlayWindow::eventFilter(QObject* watched, QEvent* e)
{
    const bool isBar = m_pBarView && watched == m_pBarView;
    // Entering the bar, state bar or title suspends on-screen mouse control and leaving resumes
    // it. A press on the bar also selects the pane. The event always continues to its target.
    if (isBar || watched == m_pStateBar || watched == m_pTitleWnd) {
        if (e->type() == QEvent::Enter) {
            m_pOnScreen->SuspendMouseControl();
            setCursor(Qt::ArrowCursor);
        } else if (e->type() == QEvent::Leave) {
            m_pOnScreen->ResumeMouseControl();
        } else if (isBar && e->type() == QEvent::MouseButtonPress) {
            mousePressEvent(static_cast<QMouseEvent*>(e));
        }
    }
    return QFrame::eventFilter(watched, e);
}

void CStreamPlayWindow::focusInEvent(QFocusEvent* event)
{
    // Focus changes only swap between the two selected looks; an unselected pane keeps look 0.
    if (m_bSelected)
        ApplyStyle(1);
    QFrame::focusInEvent(event);
}

void CStreamPlayWindow::focusOutEvent(QFocusEvent* event)
{
    if (m_bSelected)
        ApplyStyle(2);
    QFrame::focusOutEvent(event);
}

// ---- Drag and drop ---------------------------------------------------------------

bool CStreamPlayWindow::IsAcceptableSource(QObject* source) const
{
    // Another pane is accepted only with the same owner view, and two panes without owners also
    // match. Otherwise the source must be in the drag-source list.
    if (auto* pane = qobject_cast<CStreamPlayWindow*>(source))
        return pane->GetOwnerView() == GetOwnerView();
    for (const QPointer<QWidget>& accepted : m_dragSources)
        if (accepted && accepted == source)
            return true;
    return false;
}

bool CStreamPlayWindow::AcceptsDragFrom(QObject* source) const
{
    // A null source or the pane itself is refused.
    return source && source != this && IsAcceptableSource(source);
}

void CStreamPlayWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (AcceptsDragFrom(event->source())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void CStreamPlayWindow::dragMoveEvent(QDragMoveEvent* event)
{
    QObject* source = event->source();
    // Moves accept any source other than this pane; whether a drop is acceptable is decided again
    // in HandleDrop.
    if (source && source != this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void CStreamPlayWindow::dropEvent(QDropEvent* event)
{
    HandleDrop(event->source(), event);
}

bool CStreamPlayWindow::HandleDrop(QObject* source, QDropEvent* event)
{
    // An unacceptable source returns false and leaves the drop unaccepted.
    if (!AcceptsDragFrom(source))
        return false;
    const QMimeData* data = event->mimeData();
    const QVariant from = data ? data->property(kDragFromProperty) : QVariant();
    // An index only from a pane of this owner in this process.
    const bool paneDrop = from.isValid() && qobject_cast<CStreamPlayWindow*>(source) &&
                          data->property(kDragProcessProperty).toLongLong() == ProcessMark();
    if (paneDrop) {
        emit SignalExchangePlayWindow(from.toInt(), m_nWindowIndex);
    } else {
        emit SignalDropEvent(event);
        SetSelectedState(true);
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    return true;
}
