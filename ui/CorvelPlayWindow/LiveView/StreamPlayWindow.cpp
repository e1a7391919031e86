/*
 * Makes one lane pane: a grey frame with a default picture, a label that the live-view library
 * paints into, and an event tip stacked above the label. The pane owns a CLiveViewController bound
 * to the label and takes its state events through a queued connection. It updates the tip,
 * switches the label between library drawing and Qt drawing, then passes each event on through its
 * own signal. StartPreview records the camera first, because every later event is checked against
 * that camera id.
 */
#include "ui/CorvelPlayWindow/LiveView/StreamPlayWindow.h"

#include "ui/CorvelPlayWindow/LiveView/LiveViewController.h"

#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "logical/LogicalResource/CameraManager.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewEventTip.h>
#include <Livewell/PreviewObserver.h>
#include <Mediafen/LibraryDrawing.h>
#include <tessel/ICamera.h>

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace ParkingLot {

CStreamPlayWindow::CStreamPlayWindow(QWidget* parent) : QFrame(parent)
{
    CLiveViewEvent::RegisterShortName();
    setObjectName(QStringLiteral("m_pStreamPlayWindow_NotSelected"));
    setStyleSheet(QStringLiteral("background-color: rgb(159, 162, 166);\n"
                                 " background-image: url(:/ParkingLot/Images/ParkingLot/img_video_default.png);\n"
                                 "background-repeat:no-repeat;\nbackground-position:center;"));

    m_pLiveViewEventTip = new CLiveViewEventTip(0, this);
    m_pLiveViewEventTip->setObjectName(QStringLiteral("m_pLiveViewEventTip"));
    // On its own dark ground: over the pane's grey the grey text could not be read.
    m_pLiveViewEventTip->setStyleSheet(
        QStringLiteral("color: rgb(155, 155, 155);\nbackground: rgb(31, 42, 56);"));

    m_pLiveViewWindow = new QLabel(this);
    m_pLiveViewWindow->setObjectName(QStringLiteral("m_pLiveViewWindow"));
    m_pLiveViewWindow->setStyleSheet(QStringLiteral("border: none;"));
    m_pLiveViewWindow->move(0, 0);
    // The ignored size policy keeps layouts from sizing the label; RelayoutRenderWindow sets its
    // geometry to cover the whole pane.
    m_pLiveViewWindow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_pLiveViewWindow->setMouseTracking(true);
    m_pLiveViewWindow->installEventFilter(this);
    // The label is raised above the pane's other children, then put just below the tip, so the tip
    // stays on top of the picture.
    m_pLiveViewWindow->raise();
    m_pLiveViewWindow->stackUnder(m_pLiveViewEventTip);
    m_pLiveViewEventTip->raise();

    m_pController = new CLiveViewController(this, m_pLiveViewWindow);
    // Explicitly queued, so even an emission on the GUI thread is handled on a later pass of the
    // event loop.
    connect(m_pController, &CLiveViewController::SignalUpdateLiveViewState, this,
            &CStreamPlayWindow::OnUpdateLiveViewState, Qt::QueuedConnection);
}

CStreamPlayWindow::~CStreamPlayWindow()
{
    // The preview stops and the library lets go before the children go.
    delete m_pController;
    m_pController = nullptr;
    // Drawing of the label is handed back to Qt before the label is destroyed with the other
    // children.
    Mediafen::SetLibraryDrawing(m_pLiveViewWindow, false);
}

bool CStreamPlayWindow::StartPreview(const tessel::CameraStruct& camera, int streamType, int smsId)
{
    // Stored before the start, even if the start fails, because event handling looks the camera up
    // by this id.
    m_stCamera = camera;
    return m_pController->StartPreview(camera, streamType, smsId);
}

void CStreamPlayWindow::StopPreview()
{
    m_pController->StopPreview();
}

bool CStreamPlayWindow::IsPreview() const
{
    return m_pController->IsPreview();
}

void CStreamPlayWindow::ClearAllBuffer()
{
    m_pController->ClearAllBuffer();
}

void CStreamPlayWindow::OnUpdateLiveViewState(const CLiveViewEvent& event)
{
    // The camera looked up again: it may have left the site meanwhile.
    std::shared_ptr<CCamera> camera;
    // With the camera gone from the manager the event is dropped and not passed on.
    if (m_stCamera.cameraId < 0 || !CCameraManager::Instance().Find(camera, static_cast<unsigned>(m_stCamera.cameraId)) ||
        !camera)
        return;
    // With the camera still listed but its interface gone, the pane is reset and a stopped event
    // with camera id -1 is sent in place of the received one.
    if (!camera->GetCameraDelegate()) {
        HandleStopped(false);
        Q_EMIT SignalUpdateLiveViewState(CLiveViewEvent(Livewell::kPreviewStopped, -1, event.GetCmsID(),
                                                        std::string(), 0, 0));
        return;
    }
    switch (event.GetEventType()) {
    case Livewell::kPreviewStarted:
        // Library drawing goes on while connecting, and the tip shows the connecting text until
        // the first picture clears it.
        SetRenderUpdatesEnabled(false);
        m_pLiveViewEventTip->ClearTip();
        SetTipText(tr("connecting, please wait..."));
        break;
    case Livewell::kPreviewStopped:
        // Qt drawing comes back only when the controller no longer reports a camera, that is, when
        // no preview runs.
        HandleStopped(m_pController->GetPreviewCamera() != nullptr);
        break;
    case Livewell::kReconnected:
        SetRenderUpdatesEnabled(false);
        m_pLiveViewEventTip->ClearTip();
        break;
    case Livewell::kReconnecting:
        update();
        ShowBrokenState(tr("Reconnecting."), event, true);
        break;
    case Livewell::kConnectionStopped:
        ShowBrokenState(tr("connecting to device."), event, false);
        break;
    case Livewell::kFirstPicture:
        // The picture runs: no connecting text stays over it.
        m_pLiveViewEventTip->ClearTip();
        break;
    case Livewell::kPictureSize:
        RelayoutRenderWindow();
        break;
    default:
        break;
    }
    Q_EMIT SignalUpdateLiveViewState(event);
}

void CStreamPlayWindow::HandleStopped(bool previewHasCamera)
{
    m_pLiveViewEventTip->ClearTip();
    if (!previewHasCamera)
        SetRenderUpdatesEnabled(true);
    update();
}

void CStreamPlayWindow::ShowBrokenState(const QString& stateText, const CLiveViewEvent& event, bool toast)
{
    // In the tip the state text and the error text are joined with no space; in the notice they
    // are joined with spaces.
    const QString error = CErrorInfoMgr::Instance()->GetErrorInfoByCode(event.GetErrorModule(), event.GetErrorCode());
    SetTipText(stateText + error);
    std::shared_ptr<CCamera> camera;
    QString name;
    if (CCameraManager::Instance().Find(camera, static_cast<unsigned>(m_stCamera.cameraId)) && camera &&
        camera->GetCameraDelegate())
        name = CorvelGUIToolkit::ConvertToUnicode(camera->GetCameraDelegate()->GetCameraName());
    const QString notice = name + QLatin1Char(' ') + stateText + QLatin1Char(' ') + error;
    if (toast)
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(notice, this);
    else
        CInformationMgr::Instance()->ShowEventInformation(notice);
    SetRenderUpdatesEnabled(true);
}

void CStreamPlayWindow::SetTipText(const QString& text)
{
    // An empty text leaves the current tip as it is instead of clearing it.
    if (text.isEmpty())
        return;
    m_pLiveViewEventTip->ClearTip();
    m_pLiveViewEventTip->SetTipText(text);
    m_pLiveViewEventTip->show();
}

// Enabled means Qt draws the label, so the library's drawing flag is set to the inverse of this
// value.
void CStreamPlayWindow::SetRenderUpdatesEnabled(bool enabled)
{
    // Off: the library paints every pixel of the window, Qt nothing under it.
    Mediafen::SetLibraryDrawing(m_pLiveViewWindow, !enabled);
}

void CStreamPlayWindow::RelayoutRenderWindow()
{
    // Called on every resize and on each picture-size event, so the label always covers the whole
    // pane from its top-left corner.
    m_pLiveViewWindow->setGeometry(0, 0, width(), height());
}

void CStreamPlayWindow::OnRestoreMouseCursor()
{
    setCursor(Qt::ArrowCursor);
}

void CStreamPlayWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Mapped through global coordinates into the label's frame; with the label at (0, 0) filling
    // the pane, a click at (120, 80) stays (120, 80).
    const QPoint inWindow = m_pLiveViewWindow->mapFromGlobal(mapToGlobal(event->pos()));
    Q_EMIT SignalLiveViewPlayWindowDoubleClick(inWindow.x(), inWindow.y());
    QFrame::mouseDoubleClickEvent(event);
}

void CStreamPlayWindow::paintEvent(QPaintEvent* event)
{
    if (!m_pController || !m_pController->IsPreview())
        return;
    m_pController->RefreshPlay();
    QFrame::paintEvent(event);
}

void CStreamPlayWindow::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_pLiveViewEventTip->UpdateTipGeometry();
    RelayoutRenderWindow();
}

// The base filter answers false, so every event of the label still reaches the label.
bool CStreamPlayWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The render window's mouse events reach the pane as the window ignores them.
    return QFrame::eventFilter(watched, event);
}

} // namespace ParkingLot
