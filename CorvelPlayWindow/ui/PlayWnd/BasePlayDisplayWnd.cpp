/*
 * Implements the play display window, which keeps the controller in a QPointer and its draw
 * delegates as a list of QPointers. StartDraw closes every draw first, then hands the controller a
 * static callback with the chosen delegate's address as user data, so the library reaches that
 * delegate's Draw. StopDraw and OnCloseAllDraw clear the callback before stopping a delegate. A
 * digital-zoom delegate's region signal goes to the controller's display region, and its on/off
 * signal goes to the menu.
 */
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayDisplayWnd.h>

#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/controller/Playback/AbstractPlaybackController.h>
#include <CorvelPlayWindow/ui/PlayWnd/AbstractDrawDelegate.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWndMenu.h>
#include <CorvelPlayWindow/ui/PlayWnd/DigitalZoomDelegate.h>

#include <CorvelGUIToolkit/Cursor.h>
#include <CorvelGUIToolkit/MenuScript.h>
#include <CorvelGUIToolkit/PlayWndToolBar.h>

namespace CorvelPlayWindow {

namespace {
// The draw type that a digital-zoom delegate reports from GetDrawType.
constexpr int kDigitalZoom = 1;
}

CBasePlayDisplayWnd::CBasePlayDisplayWnd(QWidget* parent) : CBaseDisplayWnd(parent) {}

CBasePlayDisplayWnd::~CBasePlayDisplayWnd()
{
    // The delegates die after this; the library must not reach them then.
    for (const QPointer<CAbstractDrawDelegate>& delegate : m_drawDelegates) {
        // UnregisterDraw takes no delegate, so one call, made as soon as any delegate is still
        // drawing, is enough.
        if (delegate && delegate->IsDrawing()) {
            UnregisterDraw();
            break;
        }
    }
}

int CBasePlayDisplayWnd::GetDisplayKind()
{
    return 0;
}

void CBasePlayDisplayWnd::SetMenu(CBasePlayWndMenu* menu)
{
    m_pMenu = menu;
}

void CBasePlayDisplayWnd::SetController(QObject* controller)
{
    m_pController = controller;
}

void CBasePlayDisplayWnd::SetToolBar(CorvelGUIToolkit::CPlayWndToolBar* bar)
{
    m_pToolBar = bar;
}

CorvelGUIToolkit::CPlayWndToolBar* CBasePlayDisplayWnd::GetToolBar() const
{
    return m_pToolBar;
}

void CBasePlayDisplayWnd::SetStateBar(QWidget* bar)
{
    m_pStateBar = bar;
}

QWidget* CBasePlayDisplayWnd::GetStateBar() const
{
    return m_pStateBar;
}

CBasePlayWndMenu* CBasePlayDisplayWnd::GetMenu() const
{
    return m_pMenu;
}

QObject* CBasePlayDisplayWnd::GetController() const
{
    return m_pController;
}

CAbstractPlaybackController* CBasePlayDisplayWnd::Controller() const
{
    // Null when no controller is set, when it was destroyed, or when it is not a playback
    // controller; draw calls then do nothing.
    return qobject_cast<CAbstractPlaybackController*>(m_pController.data());
}

void CBasePlayDisplayWnd::UnregisterDraw()
{
    // Registers a null function with zero user data, a value that DrawCallback also ignores.
    if (CAbstractPlaybackController* controller = Controller())
        controller->RegisterDrawFun(nullptr, 0, 0);
}

void CBasePlayDisplayWnd::DrawCallback(long port, QPainter* painter, std::intptr_t user)
{
    // user carries the delegate address that StartDraw registered; 0 means no delegate.
    if (user != 0)
        reinterpret_cast<CAbstractDrawDelegate*>(user)->Draw(port, painter, user);
}

bool CBasePlayDisplayWnd::AddDrawDelegate(CAbstractDrawDelegate* delegate)
{
    // A null delegate is refused with false.
    if (!CORVELPLAYWND_ASSERT(delegate != nullptr))
        return false;
    // Adding the same delegate twice succeeds without a second entry or duplicate connections.
    if (m_drawDelegates.contains(delegate))
        return true;
    m_drawDelegates.append(delegate);
    auto* zoom = qobject_cast<CDigitalZoomDelegate*>(delegate);
    // Both the class and the reported type must indicate digital zoom before the region and on/off
    // signals are wired.
    if (zoom && delegate->GetDrawType() == kDigitalZoom) {
        connect(zoom, &CDigitalZoomDelegate::SignalDigitalZoomRegion, this, &CBasePlayDisplayWnd::OnSetDisplayRegion);
        connect(zoom, &CDigitalZoomDelegate::SignalDigitalZoomChanged, this,
                &CBasePlayDisplayWnd::OnDigitalZoomChanged);
    }
    return true;
}

CAbstractDrawDelegate* CBasePlayDisplayWnd::FindDrawDelegate(int type) const
{
    for (const QPointer<CAbstractDrawDelegate>& delegate : m_drawDelegates) {
        if (delegate && delegate->GetDrawType() == type)
            return delegate;
    }
    return nullptr;
}

bool CBasePlayDisplayWnd::StartDraw(int type)
{
    CAbstractPlaybackController* controller = Controller();
    if (!controller)
        return false;
    // All draws close before the lookup, so at most one delegate is registered, and an unknown
    // type still stops the current draw.
    OnCloseAllDraw();
    CAbstractDrawDelegate* delegate = FindDrawDelegate(type);
    if (!delegate)
        return false;
    // The delegate's address travels as the callback's user data and comes back through
    // DrawCallback.
    controller->RegisterDrawFun(&CBasePlayDisplayWnd::DrawCallback, reinterpret_cast<std::intptr_t>(delegate), 0);
    return delegate->StartDraw(this);
}

void CBasePlayDisplayWnd::StopDraw(int type)
{
    CAbstractDrawDelegate* delegate = FindDrawDelegate(type);
    if (!delegate)
        return;
    // Unregistering first means the library is not handed this delegate once it stops.
    UnregisterDraw();
    delegate->StopDraw();
}

bool CBasePlayDisplayWnd::IsDrawing(int type) const
{
    CAbstractDrawDelegate* delegate = FindDrawDelegate(type);
    return delegate && delegate->IsDrawing();
}

void CBasePlayDisplayWnd::ResetDraw(int type)
{
    if (CAbstractDrawDelegate* delegate = FindDrawDelegate(type))
        delegate->ResetDraw();
}

void CBasePlayDisplayWnd::StartDrawAndNotify(int type)
{
    if (!StartDraw(type))
        return;
    // OnDrawStarted follows only a successful start.
    if (CAbstractDrawDelegate* delegate = FindDrawDelegate(type))
        delegate->OnDrawStarted();
}

void CBasePlayDisplayWnd::OnCloseAllDraw()
{
    // Walks a copy, so a list change made from within StopDraw does not disturb the loop.
    const QVector<QPointer<CAbstractDrawDelegate>> delegates = m_drawDelegates;
    for (const QPointer<CAbstractDrawDelegate>& delegate : delegates) {
        if (!delegate)
            continue;
        // Unregisters before each delegate, whether or not that delegate was drawing.
        UnregisterDraw();
        delegate->StopDraw();
    }
}

void CBasePlayDisplayWnd::OnPopupMenu()
{
    if (m_pMenu)
        CorvelGUIToolkit::CMenuScript::Exec(m_pMenu, CorvelGUIToolkit::GetCursorPos());
}

void CBasePlayDisplayWnd::OnSetDisplayRegion(float left, float top, float right, float bottom)
{
    CAbstractPlaybackController* controller = Controller();
    if (!controller)
        return;
    // The coordinates go through unchanged, and a true return from the controller ends the call
    // here.
    if (controller->SetDisplayRegion(left, top, right, bottom))
        return;
    // Refused (nothing plays, for instance): back to the whole picture.
    ResetDraw(kDigitalZoom);
    // The controller is looked up again after ResetDraw, since it may be gone by then; -1 for all
    // four edges asks for the whole picture.
    if (Controller())
        Controller()->SetDisplayRegion(-1, -1, -1, -1);
}

void CBasePlayDisplayWnd::OnDigitalZoomChanged(bool on)
{
    // Keeps the menu's digital-zoom check in step with the delegate.
    if (m_pMenu)
        m_pMenu->SetDigitalZoomState(on);
}

void CBasePlayDisplayWnd::OnResetDigitalZoomState()
{
    // Resets only the zoom delegate; the draw callback stays registered.
    ResetDraw(kDigitalZoom);
}

} // namespace CorvelPlayWindow
