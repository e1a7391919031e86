#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>

#include <CorvelPlayWindow/Common/CameraRecord.h>
#include <CorvelPlayWindow/controller/LiveView/LiveViewControllerPlugin.h>

#include <CorvelGUIToolkit/SkinPicture.h>
#include <Livewell/PreviewICamera.h>
#include <Mediafen/LibraryDrawing.h>
#include <tessel/ICamera.h>

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>

#include <atomic>

namespace {

// The mime data property of a pane dragged onto another: its window index.
const char kDragFromProperty[] = "CStreamPlayWindowDragFrom";

} // namespace

// The pane's preview through the live-view library, and the library's
// notices handed to the pane as events (the live-view controller's part).
struct CStreamPlayWindow::LivePreview : Livewell::CPreviewObserver {
    explicit LivePreview(CStreamPlayWindow* pane) : m_pPane(pane) { m_preview.RegisterObserver(this); }
    ~LivePreview() override
    {
        // No notice runs or follows once this returns.
        m_preview.SyncUnregisterObserver(this);
        m_preview.StopPreview();
    }

    // Library thread: the pane takes it queued.
    void OnPreviewNotify(const Livewell::PreviewNotify& notify) override
    {
        if (notify.kind == Livewell::kReconnecting || notify.kind == Livewell::kConnectionStopped)
            m_bReconnecting = true;
        else if (notify.kind == Livewell::kReconnected || notify.kind == Livewell::kPreviewStopped)
            m_bReconnecting = false;
        emit m_pPane->SignalPreviewNotified(CorvelPlayWindow::CLiveViewEvent(notify));
    }

    CStreamPlayWindow* const m_pPane;
    Livewell::CPreviewICamera m_preview;
    tessel::CameraStruct m_record;
    std::atomic<bool> m_bReconnecting{false};
};

CStreamPlayWindow::CStreamPlayWindow(const QList<int>& liveMenuActions, const QList<int>& playbackMenuActions,
                                     CLiveViewControllerPlugin* cameraSource, ITimeRangeSource* timeRange,
                                     QWidget* parent, bool instantPlayback)
    : QFrame(parent),
      m_liveMenuActions(liveMenuActions),
      m_playbackMenuActions(playbackMenuActions),
      m_pCameraSource(cameraSource),
      m_pTimeRange(timeRange),
      m_bInstantPlayback(instantPlayback)
{
    CorvelPlayWindow::CLiveViewEvent::RegisterMetaType();
    setObjectName(QStringLiteral("m_pStreamPlayWindow_NotSelected"));
    m_pLiveViewWindow = new QLabel(this);
    m_pLiveViewWindow->setObjectName(QStringLiteral("m_pLiveViewWindow"));
    m_pLiveViewWindow->setMouseTracking(true);
    m_pLiveViewWindow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_pLiveViewWindow->move(1, 1);
    m_pLiveViewWindow->raise();
    m_pLive = std::make_unique<LivePreview>(this);
    connect(this, &CStreamPlayWindow::SignalPreviewNotified, this, &CStreamPlayWindow::OnUpdateLiveViewState,
            Qt::QueuedConnection);

    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAcceptDrops(true);
    ApplyStyle(0);
}

CStreamPlayWindow::~CStreamPlayWindow()
{
    m_pLive.reset();
    Mediafen::SetLibraryDrawing(m_pLiveViewWindow, false);
}

void CStreamPlayWindow::SetOwnerView(QWidget* view)
{
    m_pOwnerView = view;
}

QWidget* CStreamPlayWindow::GetOwnerView() const
{
    return m_pOwnerView.data();
}

void CStreamPlayWindow::SetScaleType(int scaleType)
{
    m_nScaleType = scaleType;
    Relayout();
}

void CStreamPlayWindow::SetSelectedState(bool selected)
{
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
    m_dragSources.clear();
    for (QWidget* source : sources)
        m_dragSources.append(source);
}

void CStreamPlayWindow::SetExtraAction(QAction* action)
{
    if (m_pExtraAction)
        removeAction(m_pExtraAction);
    m_pExtraAction = action;
    if (action)
        addAction(action);
}

QAction* CStreamPlayWindow::GetExtraAction() const
{
    return m_pExtraAction.data();
}

tessel::ICamera* CStreamPlayWindow::FindCamera(int cameraId, int cmsId) const
{
    return m_pCameraSource ? m_pCameraSource->GetCamera(cameraId, cmsId) : nullptr;
}

bool CStreamPlayWindow::StartPreview(const tessel::CameraStruct& record, int streamType, bool /*keepMode*/)
{
    m_pLive->m_record = record;
    tessel::ICamera* camera =
        FindCamera(CorvelPlayWindow::CameraRecord::CameraId(record), CorvelPlayWindow::CameraRecord::CmsId(record));
    Livewell::CPreviewICamera& preview = m_pLive->m_preview;
    if (preview.IsPreview())
        preview.StopPreview();
    if (!camera || !preview.SetParam(camera))
        return false;
    m_pLive->m_bReconnecting = false;
    // -1 (all bits) lets the library take the stream media server of the camera's area.
    return preview.StartPreview(m_pLiveViewWindow, static_cast<Livewell::StreamType>(streamType),
                                static_cast<unsigned>(m_nCycleIndex));
}

void CStreamPlayWindow::ResetPlayState()
{
    m_pLive->m_preview.StopPreview();
    m_pLive->m_bReconnecting = false;
    Mediafen::SetLibraryDrawing(m_pLiveViewWindow, false);
    m_pLiveViewWindow->update();
    ShowOverlay(false);
}

bool CStreamPlayWindow::StartRecord()
{
    return m_pLive->m_preview.StartRecord();
}

bool CStreamPlayWindow::IsRecording() const
{
    return m_pLive->m_preview.IsRecord();
}

bool CStreamPlayWindow::SwitchStreamType(int streamType)
{
    return m_pLive->m_preview.SetStreamType(static_cast<Livewell::StreamType>(streamType));
}

void CStreamPlayWindow::SetOverlayWidget(QWidget* widget)
{
    if (!widget)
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
    if (show) {
        LayoutOverlay();
        m_pOverlayWidget->raise();
    }
}

void CStreamPlayWindow::LayoutOverlay()
{
    if (!m_pOverlayWidget)
        return;
    const int width = m_pOverlayWidget->width();
    if (m_nOverlayMode == 1)
        m_pOverlayWidget->setGeometry(this->width() - width - 1, 1, width, height() - 2);
    else
        m_pOverlayWidget->setGeometry(1, 1, width, 48);
}

tessel::ICamera* CStreamPlayWindow::GetPreviewCamera() const
{
    return m_pLive->m_preview.IsPreview() ? m_pLive->m_preview.GetPreviewCamera() : nullptr;
}

bool CStreamPlayWindow::IsPreview() const
{
    return m_pLive->m_preview.IsPreview();
}

bool CStreamPlayWindow::IsPlainPreview() const
{
    return IsPreview() && !m_pLive->m_bReconnecting;
}

const tessel::CameraStruct& CStreamPlayWindow::GetPreviewRecord() const
{
    return m_pLive->m_record;
}

bool CStreamPlayWindow::IsOpenSound() const
{
    return m_pLive->m_preview.IsOpenSound();
}

bool CStreamPlayWindow::OpenSound()
{
    return m_pLive->m_preview.OpenSound();
}

bool CStreamPlayWindow::CloseSound()
{
    return !m_pLive->m_preview.IsOpenSound() || m_pLive->m_preview.CloseSound();
}

unsigned short CStreamPlayWindow::GetVolume() const
{
    return m_pLive->m_preview.GetVolume();
}

bool CStreamPlayWindow::SetVolume(unsigned short volume)
{
    return m_pLive->m_preview.SetVolume(volume);
}

void CStreamPlayWindow::SetDisplayUpdatesEnabled(bool enabled)
{
    Mediafen::SetLibraryDrawing(m_pLiveViewWindow, !enabled);
}

QWidget* CStreamPlayWindow::GetLiveViewWindow() const
{
    return m_pLiveViewWindow;
}

void CStreamPlayWindow::OnUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event)
{
    if (!FindCamera(event.GetCameraID(), event.GetCmsID())) {
        // A camera the source no longer knows: the host hears of a stop.
        SetDisplayUpdatesEnabled(true);
        emit SignalUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent(Livewell::kPreviewStopped, -1, -1,
                                                                         std::string(), 0, 0));
        return;
    }
    switch (event.GetEventType()) {
    case Livewell::kPreviewStopped:
        if (!m_pLive->m_preview.IsPreview())
            SetDisplayUpdatesEnabled(true);
        break;
    case Livewell::kReconnected:
    case Livewell::kFirstPicture:
        // The library's picture from now on: the window no longer paints over it.
        SetDisplayUpdatesEnabled(false);
        break;
    case Livewell::kReconnecting:
    case Livewell::kConnectionStopped:
        SetDisplayUpdatesEnabled(true);
        break;
    default:
        break;
    }
    emit SignalUpdateLiveViewState(event);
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
    emit SignalLiveViewPlayWindowDoubleClick(0, 0);
}

void CStreamPlayWindow::OnPlateSet(std::string) {}

void CStreamPlayWindow::mousePressEvent(QMouseEvent* event)
{
    SetSelectedState(true);
    m_dragStartPoint = event->pos();
    QFrame::mousePressEvent(event);
}

void CStreamPlayWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A previewing pane dragged onto another swaps places with it.
    if ((event->buttons() & Qt::LeftButton) && IsPreview() && !m_dragStartPoint.isNull() && m_bDragEnabled &&
        (event->pos() - m_dragStartPoint).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragStartPoint = QPoint();
        auto* data = new QMimeData;
        data->setProperty(kDragFromProperty, m_nWindowIndex);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->setPixmap(
            CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/Tree/Images/Public/Control/Tree/Camera.png")));
        drag->exec(Qt::MoveAction);
    }
    QFrame::mouseMoveEvent(event);
}

void CStreamPlayWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragStartPoint = QPoint();
    QFrame::mouseReleaseEvent(event);
}

void CStreamPlayWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = m_pLiveViewWindow->mapFrom(this, event->pos());
    emit SignalLiveViewPlayWindowDoubleClick(point.x(), point.y());
    QFrame::mouseDoubleClickEvent(event);
}

void CStreamPlayWindow::focusInEvent(QFocusEvent* event)
{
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

void CStreamPlayWindow::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Relayout();
}

bool CStreamPlayWindow::IsAcceptableSource(QObject* source) const
{
    if (auto* pane = qobject_cast<CStreamPlayWindow*>(source))
        return pane->GetOwnerView() == GetOwnerView();
    for (const QPointer<QWidget>& accepted : m_dragSources)
        if (accepted && accepted == source)
            return true;
    return false;
}

void CStreamPlayWindow::dragEnterEvent(QDragEnterEvent* event)
{
    QObject* source = event->source();
    if (source && source != this && IsAcceptableSource(source)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void CStreamPlayWindow::dragMoveEvent(QDragMoveEvent* event)
{
    QObject* source = event->source();
    if (source && source != this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void CStreamPlayWindow::dropEvent(QDropEvent* event)
{
    QObject* source = event->source();
    if (!source || source == this || !IsAcceptableSource(source))
        return;
    const QVariant from = event->mimeData() ? event->mimeData()->property(kDragFromProperty) : QVariant();
    if (from.isValid()) {
        emit SignalExchangePlayWindow(from.toInt(), m_nWindowIndex);
    } else {
        emit SignalDropEvent(event);
        SetSelectedState(true);
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CStreamPlayWindow::ApplyStyle(int look)
{
    static const char* const kNames[] = {"m_pStreamPlayWindow_NotSelected", "m_pStreamPlayWindow_Selected",
                                         "m_pStreamPlayWindow_SelectedAndNoFocused"};
    const QString name = QString::fromLatin1(kNames[look < 0 || look > 2 ? 0 : look]);
    if (objectName() == name)
        return;
    setObjectName(name);
    // The skin's rules follow the object name.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void CStreamPlayWindow::Relayout()
{
    int width = this->width() - 2;
    int height = this->height() - 2;
    if (m_pOverlayWidget && m_pOverlayWidget->isVisible() && m_nOverlayMode == 1)
        width -= m_pOverlayWidget->width();
    width = qMax(width, 0);
    height = qMax(height, 0);
    // The picture's aspect by the scale type; the library's own size comes with the controller.
    int a = 0;
    int b = 0;
    if (m_nScaleType == 1) {
        a = 4;
        b = 3;
    } else if (m_nScaleType == 2) {
        a = 16;
        b = 9;
    }
    int w = width;
    int h = height;
    if (a > 0 && b > 0) {
        if (a * height / b < width)
            w = a * height / b;
        else
            h = b * width / a;
    }
    m_pLiveViewWindow->setGeometry((width - w) / 2 + 1, (height - h) / 2 + 1, w, h);
    if (m_pOverlayWidget && m_pOverlayWidget->isVisible())
        LayoutOverlay();
}
