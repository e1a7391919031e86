/*
 * Holds the play-window frames in a layout manager read from the layout file and keeps exactly one
 * of them selected while any are held. Each added frame's press selects it, its max/min request
 * toggles maximise through the layout manager, and its destruction removes it from the list. The
 * layout manager is created and deleted here.
 */
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWndContainer.h>

#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWnd.h>

#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/WidgetLayoutMgr.h>

namespace CorvelPlayWindow {

CBasePlayWndContainer::CBasePlayWndContainer(QWidget* parent)
    : CorvelGUIToolkit::CFullScreenWidget(parent), m_pLayoutMgr(new CorvelGUIToolkit::CWidgetLayoutMgr)
{
    // The grid starts with split type SplitNone until ReDisplay is called.
    m_pLayoutMgr->Init(CorvelGUIToolkit::GetTargetPathFile(QStringLiteral("WidgetLayout/WidgetLayout.xml")), this,
                       {}, CorvelGUIToolkit::struSplitTypeData::SplitNone);
}

CBasePlayWndContainer::~CBasePlayWndContainer()
{
    // The frames die after this, with the child widgets.
    for (CBasePlayWnd* wnd : m_playWnds)
        disconnect(wnd, nullptr, this, nullptr);
    // Frames were disconnected first, so their destroyed lambdas cannot run into this
    // half-destroyed container.
    delete m_pLayoutMgr;
}

void CBasePlayWndContainer::AddPlayWnd(CBasePlayWnd* wnd)
{
    // Returns when either check fails; a duplicate would otherwise get the layout slot and every
    // connection a second time.
    if (!CORVELPLAYWND_ASSERT(wnd != nullptr) || !CORVELPLAYWND_ASSERT(!m_playWnds.contains(wnd)))
        return;
    m_playWnds.append(wnd);
    m_pLayoutMgr->AddWidget(wnd);
    // The first frame added becomes the selected one.
    if (!m_pSelected)
        SelectPlayWnd(wnd);
    // The lambdas capture the frame, so one slot serves every frame.
    connect(wnd, &CBasePlayWnd::SignalMousePress, this, [this, wnd] { OnMouseSelected(wnd); });
    connect(wnd, &CBasePlayWnd::SignalShowMaxMin, this, [this, wnd] { OnShowMaxOrNormal(wnd); });
    // A frame deleted elsewhere leaves the grid.
    connect(wnd, &QObject::destroyed, this, [this, wnd] {
        // destroyed is emitted from QObject's destructor, so the pointer is only compared here,
        // never used as a frame.
        m_playWnds.removeAll(wnd);
        if (m_pSelected == wnd)
            m_pSelected = nullptr;
    });
}

void CBasePlayWndContainer::GetPlayWndList(QVector<CBasePlayWnd*>& out) const
{
    out = m_playWnds;
}

void CBasePlayWndContainer::SelectPlayWnd(CBasePlayWnd* wnd)
{
    // The check for the already selected frame keeps SignalSelectChanged from firing again for it.
    if (!wnd || !m_playWnds.contains(wnd) || m_pSelected == wnd)
        return;
    // The old frame is unselected before the new one is marked, so only one shows as selected.
    if (m_pSelected)
        m_pSelected->SetSelected(false);
    m_pSelected = wnd;
    wnd->SetSelected(true);
    emit SignalSelectChanged(wnd);
}

void CBasePlayWndContainer::ReDisplay(int splitType)
{
    m_pLayoutMgr->ReDisplay(splitType, QString());
}

int CBasePlayWndContainer::GetSplitType() const
{
    return m_pLayoutMgr->GetSplitType();
}

void CBasePlayWndContainer::ShowMaximized(QWidget* wnd)
{
    m_pLayoutMgr->ShowMaximized(wnd);
}

void CBasePlayWndContainer::OnMouseSelected(CBasePlayWnd* wnd)
{
    SelectPlayWnd(wnd);
}

void CBasePlayWndContainer::OnShowMaxOrNormal(CBasePlayWnd* wnd)
{
    // Ignored while disabled or for a frame this grid does not hold.
    if (!m_bMaxNormalEnabled || !m_playWnds.contains(wnd))
        return;
    if (m_pLayoutMgr->Maximized(wnd))
        m_pLayoutMgr->ShowNormal();
    else
        m_pLayoutMgr->ShowMaximized(wnd);
}

} // namespace CorvelPlayWindow
