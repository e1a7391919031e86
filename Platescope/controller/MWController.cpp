/*
 * Keeps the page's list of live panes and its selection. Each pane's signals are wired to this
 * controller when the pane joins the list and cut when it leaves. SetPlayWindows rebuilds the
 * list, has the layout manager place the panes and selects the first. ChangeLayout, the
 * double-click handling and the stream choice then read the layout manager's current split type.
 * Selection is mirrored into the client controller's control window index and announced with the
 * pane's camera and area. Camera drops are checked and turned into a start signal, leaving the
 * actual start to others.
 */
#include "Platescope/controller/MWController.h"

#include "Platescope/ui/LPRRealTime/LPRRealTimeWidget.h"

#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/WidgetLayoutMgr.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>
#include <Datawick/LogicModels.h>
#include <Datawick/QID.h>
#include <tessel/ICamera.h>

#include <QDropEvent>
#include <QMimeData>

namespace Platescope {

namespace {

constexpr int kMWNoDivision = 0;
constexpr int kMWFourWindows = 2;   // the division a new pane list starts in
constexpr int kMWMainStream = 0;
constexpr int kMWSubStream = 1;
constexpr int kMWCameraStream = 100; // automatic switching off: the camera's own

// A missing or non-numeric property reads as 0 here.
Datawick::QID ReadId(const QMimeData* data, const char* name)
{
    return data->property(name).toUInt();
}

} // namespace

CMWController::CMWController(QObject* page, QWidget* playArea, CorvelGUIToolkit::CWidgetLayoutMgr* layoutMgr,
                             const QVector<int>& splitTypes)
    : QObject(page), m_pPage(page), m_pPlayArea(playArea), m_pLayoutMgr(layoutMgr), m_splitTypes(splitTypes)
{
    // Spies and queued receivers of the pane signals.
    qRegisterMetaType<tessel::ID>("tessel::ID");
}

CMWController::~CMWController() = default;

void CMWController::Connect(CStreamPlayWindow* pane)
{
    // Each lambda captures its pane, so the slots know which pane sent the signal. Every
    // connection has this controller as context, so Disconnect removes them all in one call.
    connect(pane, &CStreamPlayWindow::SignalPlayWindowSelected, this, [this, pane] { OnPlayWindowSelected(pane); });
    connect(pane, &CStreamPlayWindow::SignalExchangePlayWindow, this, &CMWController::SignalExchangePlayWindow);
    connect(pane, &CStreamPlayWindow::SignalPlayTypeChanged, this,
            [this, pane](bool playback) { OnPlayTypeChange(pane, playback); });
    connect(pane, &CStreamPlayWindow::SignalDropEvent, this,
            [this, pane](QDropEvent* event) { OnPlayWindowDropEvent(pane, event); });
    connect(pane, &CStreamPlayWindow::SignalUpdateLiveViewState, this, &CMWController::SignalUpdateLiveViewState);
    connect(pane, &CStreamPlayWindow::SignalUpdatePlaybackSoundState, this, &CMWController::SignalUpdateSoundState);
    connect(pane, &CStreamPlayWindow::SignalLiveViewPlayWindowDoubleClick, this,
            [this, pane](int x, int y) { OnDoubleClickedPlayWnd(pane, x, y); });
    // A pane deleted while listed leaves the list (and the selection).
    connect(pane, &QObject::destroyed, this, [this, pane] {
        m_playWindows.removeAll(pane);
        if (m_pSelectedWindow == pane)
            m_pSelectedWindow = nullptr;
    });
}

void CMWController::Disconnect(CStreamPlayWindow* pane)
{
    // This also drops the destroyed handler, so a pane that has left the list and is deleted later
    // no longer touches the controller.
    disconnect(pane, nullptr, this, nullptr);
}

void CMWController::ClearSelection()
{
    // Only listed panes are unmarked, but the selection pointer is dropped in every case.
    for (CStreamPlayWindow* pane : m_playWindows)
        pane->SetSelectedState(false);
    m_pSelectedWindow = nullptr;
}

void CMWController::SetPlayWindows(const QList<CStreamPlayWindow*>& panes)
{
    // The old selection is cleared before the list changes, so a pane that leaves does not stay
    // marked as selected.
    ClearSelection();
    // Panes kept from the old list keep their connections. Only panes that leave are disconnected
    // and only new ones connected, so no pane's signals are connected twice.
    for (CStreamPlayWindow* pane : m_playWindows)
        if (!panes.contains(pane))
            Disconnect(pane);
    for (CStreamPlayWindow* pane : panes)
        if (pane && !m_playWindows.contains(pane))
            Connect(pane);
    // The list is emptied even for empty input, which then leaves no panes and no selection.
    m_playWindows.clear();
    if (panes.isEmpty())
        return;

    QList<QWidget*> widgets;
    // Null entries are skipped, so the layout gets only real panes, in input order.
    for (CStreamPlayWindow* pane : panes) {
        if (!pane)
            continue;
        m_playWindows.append(pane);
        widgets.append(pane);
    }
    if (m_playWindows.isEmpty())
        return;
    // If the current split type needs more windows than there are panes (say 9 windows for 4
    // panes), or there is no division, split type 2 is used instead.
    int splitType = m_pLayoutMgr ? m_pLayoutMgr->GetSplitType() : kMWNoDivision;
    if (splitType == kMWNoDivision || m_playWindows.size() < GetWndCountByType(splitType))
        splitType = kMWFourWindows;
    // The layout file path is resolved against the target path. Without a layout manager the panes
    // are listed but not placed.
    if (m_pLayoutMgr)
        m_pLayoutMgr->Init(CorvelGUIToolkit::GetTargetPathFile(QStringLiteral("WidgetLayout/WidgetLayout.xml")),
                           m_pPlayArea, widgets, splitType);
    SetSelectedWindow(m_playWindows.first());
}

int CMWController::GetPlayWindows(QList<CStreamPlayWindow*>& out) const
{
    out = m_playWindows;
    return out.size();
}

CStreamPlayWindow* CMWController::GetSelectedWindow() const
{
    // A selection left over from an earlier list reads as none.
    return m_pSelectedWindow && m_playWindows.contains(m_pSelectedWindow) ? m_pSelectedWindow : nullptr;
}

void CMWController::SetSelectedWindow(CStreamPlayWindow* pane)
{
    if (!pane || !m_playWindows.contains(pane))
        return;
    // The control window index is published on every call, including the re-entrant one the pane
    // triggers.
    Datawick::CPublicClientController::SetControlWindowIndex(pane->GetWindowIndex());
    // The previous pane is unmarked only when it is a different pane that is still listed.
    if (m_pSelectedWindow && m_pSelectedWindow != pane && m_playWindows.contains(m_pSelectedWindow))
        m_pSelectedWindow->SetSelectedState(false);
    const bool wasSelected = m_pSelectedWindow == pane;
    m_pSelectedWindow = pane;
    // Selecting a pane makes it announce itself, which comes back here once
    // more (the pane is then already the selected one).
    if (!wasSelected)
        pane->SetSelectedState(true);
    // A pane with no live camera, or with a camera whose id is -1, changes the selection without a
    // signal. The pane's group index goes out as the area id.
    tessel::ICamera* camera = pane->GetPreviewCamera();
    if (camera && camera->GetCameraId() != -1)
        emit SignalUpdateGroupSelectState(static_cast<tessel::ID>(camera->GetCameraId()),
                                          static_cast<tessel::ID>(pane->GetGroupIndex()));
}

CStreamPlayWindow* CMWController::GetWindowByIndex(int windowIndex) const
{
    // The first pane with a matching window index is returned; null when none matches.
    for (CStreamPlayWindow* pane : m_playWindows)
        if (pane->GetWindowIndex() == windowIndex)
            return pane;
    return nullptr;
}

int CMWController::IndexOf(QObject* pane) const
{
    if (!pane)
        return -1;
    for (int i = 0; i < m_playWindows.size(); ++i)
        if (m_playWindows.at(i) == pane)
            return i;
    return -1;
}

bool CMWController::Contains(CStreamPlayWindow* pane) const
{
    return pane && m_playWindows.contains(pane);
}

int CMWController::GetSplitType() const
{
    return m_pLayoutMgr ? m_pLayoutMgr->GetSplitType() : kMWNoDivision;
}

int CMWController::GetWndCountByType(int splitType) const
{
    return m_pLayoutMgr ? m_pLayoutMgr->GetWndCountByType(splitType) : 0;
}

void CMWController::ChangeLayout(int splitType)
{
    // Nothing happens for no division, for a split type the picker does not offer, or without a
    // layout manager.
    if (splitType == kMWNoDivision || !m_splitTypes.contains(splitType) || !m_pLayoutMgr)
        return;
    CStreamPlayWindow* selected = GetSelectedWindow();
    // A maximised selected pane is restored first, even when the split type does not change.
    // Picking the current division therefore still undoes a maximise.
    if (selected && m_pLayoutMgr->Maximized(selected)) {
        m_pLayoutMgr->ShowNormal();
        emit SignalUpdatePlayWindowStreamType(selected->GetWindowIndex());
    }
    if (splitType == m_pLayoutMgr->GetSplitType())
        return;
    // Listeners hear the new window count before the layout is redisplayed and before the panes
    // choose their streams again.
    const int count = GetWndCountByType(splitType);
    emit SignalUpdatePlayWindowLayoutType(count);
    m_pLayoutMgr->ReDisplay(splitType, QString());
    // Worked values: a division of 4 windows gives plate-list mode 1, and one of 9 gives mode 2.
    SetPlateListMode(count <= 4 ? 1 : 2);
    // Panes past the division's count are hidden, not removed. Every pane is asked to choose its
    // stream again, because the stream type depends on the split type.
    for (int i = 0; i < m_playWindows.size(); ++i) {
        CStreamPlayWindow* pane = m_playWindows.at(i);
        emit SignalUpdatePlayWindowStreamType(pane->GetWindowIndex());
        pane->setVisible(i < count);
    }
    // If the selection is gone or now hidden, the first pane takes it.
    selected = GetSelectedWindow();
    if (!selected || IndexOf(selected) >= count)
        if (!m_playWindows.isEmpty())
            SetSelectedWindow(m_playWindows.first());
}

int CMWController::GetStreamType(QWidget* pane) const
{
    // With automatic switching off, the camera's own stream (100) is used whatever the layout.
    if (!Datawick::CPublicClientController::IsEnableAutoSwitchStreamType())
        return kMWCameraStream;
    const int splitType = GetSplitType();
    // Only split types 4 and 8 count as large. For example, a normal pane in split type 4 gets 1,
    // the same pane maximised gets 0, and any pane in split type 2 gets 0.
    const bool large = splitType == 4 || splitType == 8;
    const bool maximised = pane && m_pLayoutMgr && m_pLayoutMgr->Maximized(pane);
    return large && !maximised ? kMWSubStream : kMWMainStream;
}

void CMWController::AddLPRDataToWindow(CStreamPlayWindow* pane, const LPRRealTimeData& record)
{
    if (!pane)
        return;
    // Only an overlay that is a CLPRRealTimeWidget takes records; other overlays are left alone.
    if (auto* plates = qobject_cast<CLPRRealTimeWidget*>(pane->GetOverlayWidget()))
        plates->AddLPRData(record);
}

void CMWController::ClearWindowLPRData(CStreamPlayWindow* pane, bool show)
{
    if (!pane)
        return;
    if (auto* plates = qobject_cast<CLPRRealTimeWidget*>(pane->GetOverlayWidget())) {
        // The overlay's visibility changes only when it is a plate list.
        plates->ClearLPRData();
        pane->ShowOverlay(show);
    }
}

void CMWController::SetUpdatesEnabled(bool enabled)
{
    for (CStreamPlayWindow* pane : m_playWindows)
        pane->SetDisplayUpdatesEnabled(enabled);
}

void CMWController::SetPlateListMode(int mode)
{
    for (CStreamPlayWindow* pane : m_playWindows)
        pane->SetOverlayMode(mode);
}

void CMWController::OnPlayWindowSelected(CStreamPlayWindow* pane)
{
    if (Contains(pane))
        SetSelectedWindow(pane);
}

void CMWController::OnPlayTypeChange(CStreamPlayWindow* pane, bool)
{
    // Only the selected pane switching between live and playback affects the sound state.
    if (Contains(pane) && pane == m_pSelectedWindow)
        emit SignalUpdateSoundState();
}

void CMWController::OnPlayWindowDropEvent(CStreamPlayWindow* pane, QDropEvent* event)
{
    if (!Contains(pane) || !event)
        return;
    const QMimeData* data = event->mimeData();
    // Only what the camera tree drags carries all three.
    if (!data || !data->property("SiteID").isValid() || !data->property("AreaID").isValid() ||
        !data->property("CameraID").isValid())
        return;
    const Datawick::QID areaId = ReadId(data, "AreaID");
    const Datawick::QID cameraId = ReadId(data, "CameraID");
    // SMSID is not checked above, so a drag without it gives 0.
    const Datawick::QID smsId = ReadId(data, "SMSID");
    // Area and server ids may be 0, but a camera id equal to kNoID ends the drop here.
    if (cameraId == Datawick::kNoID)
        return;
    emit SignalStartCameraLiveView(cameraId, pane->GetWindowIndex(), areaId, smsId);
}

void CMWController::OnDoubleClickedPlayWnd(CStreamPlayWindow* pane, int, int)
{
    if (!pane || !m_pLayoutMgr)
        return;
    const bool maximised = m_pLayoutMgr->Maximized(pane);
    // In a division of fewer than 2 windows a maximised pane stays maximised. Otherwise a second
    // double click restores it. Only a pane that is previewing is maximised.
    if (GetWndCountByType(GetSplitType()) >= 2 && maximised) {
        m_pLayoutMgr->ShowNormal();
        emit SignalUpdatePlayWindowStreamType(pane->GetWindowIndex());
    } else if (pane->IsPreview() && !maximised) {
        m_pLayoutMgr->ShowMaximized(pane);
        emit SignalUpdatePlayWindowStreamType(pane->GetWindowIndex());
    }
}

} // namespace Platescope
