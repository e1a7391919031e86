/*
 * Shows a camera's sub-stream through a preview controller that the constructor creates, and
 * reacts to that controller's signals. A started preview stops all delegates, registers the
 * fish-eye linkage delegate as the controller's draw callback and hides the message label. A
 * stopped preview stops every delegate and hides the label, while a failed or dropped connection
 * shows the label with its text. Delegates sit in a list of weak pointers without duplicates, and
 * starting one first stops all, so one callback is registered at a time. Region and pick signals
 * from the linkage delegate pass on only while the preview runs.
 */
#include <CorvelPlayWindow/ui/PlayWnd/PIPDisplayWnd.h>

#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/controller/CameraPreview/CameraPreviewControllor.h>
#include <CorvelPlayWindow/controller/CameraPreview/PIPFishEyeLinkageDelegate.h>
#include <CorvelPlayWindow/ui/PlayWnd/PIPMessageDisplayWnd.h>

#include <Livewell/PreviewICamera.h>
#include <Mediafen/LibraryDrawing.h>

#include <QEvent>

namespace CorvelPlayWindow {

namespace {
// The draw type compared against GetDrawType to find the linkage delegate: started on each preview
// start, and the only type whose pick signal AddCameraDelegate wires.
constexpr int kFishEyeLinkage = 0;
} // namespace

CPIPDisplayWnd::CPIPDisplayWnd(QWidget* parent) : QFrame(parent)
{
    // The picture comes only from the library; the message label, a child,
    // still paints over it.
    Mediafen::SetLibraryDrawing(this, true);

    // Parented to this window, so it is deleted with it; SetController only stores the pointer.
    auto* controller = new CCameraPreviewControllor(this);
    connect(controller, &CCameraPreviewControllor::SignalCameraPreviewStart, this,
            &CPIPDisplayWnd::OnCameraPreviewStarted);
    connect(controller, &CCameraPreviewControllor::SignalCameraPreviewStop, this,
            &CPIPDisplayWnd::OnCameraPreviewStopped);
    connect(controller, &CCameraPreviewControllor::SignalCameraPreviewConnectFailed, this,
            &CPIPDisplayWnd::OnCameraPreviewConnectFailed);
    connect(controller, &CCameraPreviewControllor::SignalCameraPreviewConnectStopped, this,
            &CPIPDisplayWnd::OnCameraPreviewConnectStopped);
    SetController(controller);

    Mediafen::RegisterSharpMetaTypes();

    // Also a child of this window; its region signal is wired here, while AddCameraDelegate stores
    // it and wires its pick signal.
    auto* linkage = new CPIPFishEyeLinkageDelegate(this);
    connect(linkage, &CPIPFishEyeLinkageDelegate::SignalSetRegion, this, &CPIPDisplayWnd::OnSetRegion);
    AddCameraDelegate(linkage);

    // Created hidden; event() keeps it one pixel inside the frame on each resize, and ShowMessage
    // brings it up.
    m_pMessageWnd = new CPIPMessageDisplayWnd(this);
    m_pMessageWnd->hide();
}

CPIPDisplayWnd::~CPIPDisplayWnd()
{
    // The preview is stopped before the callback is cleared; the controller, a child, is still
    // alive here because Qt deletes children only after this body runs.
    StopPreview();
    // The delegates die with this window: the library must not reach them.
    if (m_pController)
        m_pController->RegisterDrawFun(nullptr, 0);
}

CPIPMessageDisplayWnd* CPIPDisplayWnd::GetMessageWnd() const
{
    return m_pMessageWnd;
}

CCameraPreviewControllor* CPIPDisplayWnd::GetController() const
{
    return m_pController;
}

void CPIPDisplayWnd::SetController(CCameraPreviewControllor* controller)
{
    if (!CORVELPLAYWND_ASSERT(controller != nullptr))
        return;
    m_pController = controller;
}

bool CPIPDisplayWnd::StartPreview(tessel::ICamera* camera)
{
    if (!m_pController)
        return false;
    // The camera is handed over even if the start then fails; the start always asks for the
    // sub-stream and draws into this window.
    m_pController->SetCamera(camera);
    return m_pController->StartPreview(this, Livewell::SubStream);
}

void CPIPDisplayWnd::StopPreview()
{
    if (m_pController)
        m_pController->StopPreview();
}

void CPIPDisplayWnd::HideVideo()
{
    if (m_pController)
        m_pController->Hide();
}

void CPIPDisplayWnd::ShowVideo()
{
    if (m_pController)
        m_pController->Show();
}

bool CPIPDisplayWnd::IsVideoShown() const
{
    return m_pController && m_pController->IsDisplay();
}

void CPIPDisplayWnd::ResetPreview()
{
    if (m_pController)
        m_pController->Stop();
}

tessel::ICamera* CPIPDisplayWnd::GetPreviewCamera() const
{
    return m_pController ? m_pController->GetPreviewCamera() : nullptr;
}

bool CPIPDisplayWnd::IsPreview() const
{
    return m_pController && m_pController->IsPreview();
}

void CPIPDisplayWnd::GetCameraStruct(tessel::CameraStruct& out) const
{
    // Without a controller the caller gets a default-constructed struct rather than keeping its
    // old contents.
    out = m_pController ? m_pController->GetCameraStruct() : tessel::CameraStruct();
}

bool CPIPDisplayWnd::AddCameraDelegate(CAbstractCameraDelegate* delegate)
{
    if (!CORVELPLAYWND_ASSERT(delegate != nullptr))
        return false;
    if (m_cameraDelegates.contains(delegate))
        return true;
    m_cameraDelegates.append(delegate);
    // One path for a pick, through the slot that forwards it only while the
    // preview runs (a second, direct path would send each pick twice).
    if (delegate->GetDrawType() == kFishEyeLinkage) {
        // qobject_cast filters out other delegates that report the same draw type: they are
        // stored, but their picks are not forwarded.
        if (auto* linkage = qobject_cast<CPIPFishEyeLinkageDelegate*>(delegate))
            connect(linkage, &CPIPFishEyeLinkageDelegate::SignalCallFishEyeLinkage, this,
                    &CPIPDisplayWnd::OnFishEyeLinkage);
    }
    return true;
}

CAbstractCameraDelegate* CPIPDisplayWnd::FindCameraDelegate(int type) const
{
    // Entries are weak pointers, so a deleted delegate reads as null and is skipped; the first
    // live match wins.
    for (const QPointer<CAbstractCameraDelegate>& delegate : m_cameraDelegates) {
        if (delegate && delegate->GetDrawType() == type)
            return delegate;
    }
    return nullptr;
}

void CPIPDisplayWnd::StartCameraDelegate(int type)
{
    if (!m_pController)
        return;
    // Stopping every delegate first keeps a single draw callback registered; an unknown type
    // therefore leaves every delegate stopped.
    OnCloseAllDraw();
    CAbstractCameraDelegate* delegate = FindCameraDelegate(type);
    if (!delegate)
        return;
    // The delegate's address rides as the callback's integer context and the static DrawCallback
    // gets it back, so the registration must be cleared before the delegate dies, as the
    // destructor and the stop paths do.
    m_pController->RegisterDrawFun(&CAbstractCameraDelegate::DrawCallback, reinterpret_cast<std::intptr_t>(delegate));
    delegate->StartDraw(this);
}

void CPIPDisplayWnd::StopCameraDelegate(int type)
{
    CAbstractCameraDelegate* delegate = FindCameraDelegate(type);
    if (!delegate)
        return;
    // Clears whatever callback the controller holds, which through StartCameraDelegate is only
    // ever one delegate's.
    if (m_pController)
        m_pController->RegisterDrawFun(nullptr, 0);
    delegate->StopDraw();
}

bool CPIPDisplayWnd::IsCameraDelegateRunning(int type) const
{
    CAbstractCameraDelegate* delegate = FindCameraDelegate(type);
    return delegate && delegate->IsDrawing();
}

void CPIPDisplayWnd::ResetCameraDelegate(int type)
{
    if (CAbstractCameraDelegate* delegate = FindCameraDelegate(type))
        delegate->ResetDraw();
}

void CPIPDisplayWnd::StartCameraDelegateAndNotify(int type)
{
    StartCameraDelegate(type);
    CAbstractCameraDelegate* delegate = FindCameraDelegate(type);
    // OnDrawStarted runs only when the start took effect; without a controller nothing started and
    // nothing is notified.
    if (delegate && delegate->IsDrawing())
        delegate->OnDrawStarted();
}

void CPIPDisplayWnd::OnCloseAllDraw()
{
    // Iterates a copy, so a change to the list during a StopDraw call cannot upset the loop; the
    // callback is cleared before each stop.
    const QVector<QPointer<CAbstractCameraDelegate>> delegates = m_cameraDelegates;
    for (const QPointer<CAbstractCameraDelegate>& delegate : delegates) {
        if (!delegate)
            continue;
        if (m_pController)
            m_pController->RegisterDrawFun(nullptr, 0);
        delegate->StopDraw();
    }
}

void CPIPDisplayWnd::ShowMessage(const QString& text)
{
    if (!m_pMessageWnd)
        return;
    // Cleared first so the old tool tip goes too; the new text is elided to the label's current
    // width, which is set on resize.
    m_pMessageWnd->ClearMessage();
    m_pMessageWnd->SetMessage(text);
    m_pMessageWnd->show();
}

void CPIPDisplayWnd::HideMessage()
{
    if (!m_pMessageWnd)
        return;
    m_pMessageWnd->ClearMessage();
    m_pMessageWnd->hide();
}

void CPIPDisplayWnd::OnCameraPreviewStarted()
{
    if (!m_pController)
        return;
    StartCameraDelegate(kFishEyeLinkage);
    HideMessage();
}

void CPIPDisplayWnd::OnCameraPreviewStopped()
{
    if (!m_pController)
        return;
    OnCloseAllDraw();
    HideMessage();
}

void CPIPDisplayWnd::OnCameraPreviewConnectFailed(const QString& text)
{
    ShowMessage(text);
}

void CPIPDisplayWnd::OnCameraPreviewConnectStopped(const QString& text)
{
    ShowMessage(text);
}

void CPIPDisplayWnd::OnSetRegion(const QVector<Mediafen::Sharp>& shapes)
{
    // Shapes are copied into a std::vector for the controller, and dropped when no preview runs.
    if (m_pController && m_pController->IsPreview())
        m_pController->SetRegion(std::vector<Mediafen::Sharp>(shapes.begin(), shapes.end()), 0);
}

void CPIPDisplayWnd::OnFishEyeLinkage(float x, float y)
{
    if (m_pController && m_pController->IsPreview())
        Q_EMIT SignalCallFishEyeLinkage(x, y);
}

bool CPIPDisplayWnd::event(QEvent* event)
{
    if (event->type() == QEvent::Resize && m_pMessageWnd) {
        // Keeps the label one pixel inside on every side: a 200 by 100 frame gives a 198 by 98
        // label at (1, 1).
        m_pMessageWnd->setGeometry(1, 1, width() - 2, height() - 2);
        m_pMessageWnd->move(1, 1);
    }
    return QFrame::event(event);
}

} // namespace CorvelPlayWindow
