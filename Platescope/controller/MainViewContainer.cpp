/*
 * Builds and runs the plug-in's live view. Init loads the settings, makes the camera model and the
 * look-up plugin, then a page of sixteen panes, each with a plate list laid over it whose mouse
 * and plate signals go to the pane. The pane and plate-list arrays mirror the page's panes by slot
 * and are nulled when the page is destroyed, so the accessors return null rather than stale
 * pointers. Signals from the panes, the model and the client-wide singletons come back here to
 * repaint camera icons, end plate subscriptions, stop previews on low memory and light alarmed
 * tiles.
 */
#include "Platescope/controller/MainViewContainer.h"

#include "Platescope/controller/LicensePlateLiveViewPlugin.h"
#include "Platescope/controller/MainViewConfigMgr.h"
#include "Platescope/controller/MainViewLogicModel.h"
#include "Platescope/ui/LPRRealTime/LPRRealTimeWidget.h"
#include "Platescope/ui/LPRRealTime/SingleLicensePlateWidget.h"
#include "Platescope/ui/MainViewMulit.h"

#include <CorvelGUIToolkit/File.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>
#include <Datawick/InformationMgr.h>
#include <Datawick/LogicModels.h>
#include <Datawick/SystemStatusMonitor.h>
#include <Plinth/Log.h>
#include <tessel/ICamera.h>

#include <QVector>

namespace Platescope {

namespace {

const char kMainViewContainerLogger[] = "Platescope";

} // namespace

CMainViewContainer::CMainViewContainer(QObject* parent) : QObject(parent) {}

CMainViewContainer::~CMainViewContainer()
{
    Uninit();
}

void CMainViewContainer::Init(tessel::ICmsManager* cmsManager, tessel::IUserManager*, QObject* parent)
{
    if (m_bInited)
        return;
    // A missing or broken file leaves the defaults.
    CMainViewConfigMgr::Instance()->LoadConfig(
        CorvelGUIToolkit::GetTargetPathFile(QStringLiteral("MainViewPluginSetup.xml")));
    // Without a parent from the UI object the model lives as long as the container.
    m_pLogicModel = new CMainViewLogicModel(cmsManager, parent ? parent : this);
    // The container owns the plugin and deletes it in Uninit; every pane below is built with it.
    m_pLiveViewPlugin = new CLicensePlateLiveViewPlugin(m_pLogicModel);

    // The page has no parent: Uninit deletes it, and the QPointer turns null if something else
    // deletes it first.
    auto* page = new CMainViewMulit(nullptr);
    m_pMainView = page;
    // The panes go with the page, whoever deletes it.
    connect(page, &QObject::destroyed, this, [this] {
        m_pPlayWindows.fill(nullptr);
        m_pRealTimeWidgets.fill(nullptr);
    });
    page->setStyleSheet(
        CorvelGUIToolkit::CFile::ReadAll(QStringLiteral(":/ParkingLot/Qss/Platescope/Platescope.qss")) +
        CorvelGUIToolkit::CFile::ReadAll(QStringLiteral(":/ParkingLot/Qss/CorvelPlayWindow/CorvelPlayWindow.qss")));
    page->SetLogicModel(m_pLogicModel);
    page->SetLiveViewControllerPlugin(m_pLiveViewPlugin);

    // Every pane is handed the same two menu lists.
    const QList<int> liveMenu = {1, 2, 4, 20};
    const QList<int> playbackMenu = {1};
    // The scale type is read once for the new panes; OnScaleTypeChanged applies later changes.
    const int scale = static_cast<int>(Datawick::CPublicClientController::GetPlayWindowScaleType());
    QList<CStreamPlayWindow*> panes;
    for (int i = 0; i < kPaneCount; ++i) {
        auto* pane = new CStreamPlayWindow(liveMenu, playbackMenu, m_pLiveViewPlugin, nullptr, nullptr, false);
        m_pPlayWindows[i] = pane;
        // The window index equals the array slot, so GetPlayWindow(i) returns the pane that
        // reports index i.
        pane->SetWindowIndex(i);
        pane->SetScaleType(scale);
        connect(pane, &CStreamPlayWindow::SignalUpdateLiveViewState, this, &CMainViewContainer::OnUpdateLiveViewState);
        panes.append(pane);

        auto* plates = new CLPRRealTimeWidget(pane);
        m_pRealTimeWidgets[i] = plates;
        // The list covers its pane, so its mouse events are passed on for the pane to handle as
        // its own clicks, moves and double-clicks.
        connect(plates, &CLPRRealTimeWidget::SignalMousePressEvent, pane, &CStreamPlayWindow::OnMousePressEvent);
        connect(plates, &CLPRRealTimeWidget::SignalMouseDoubleClickEvent, pane,
                &CStreamPlayWindow::OnMouseDoubleClickEvent);
        connect(plates, &CLPRRealTimeWidget::SignalMouseMoveEvent, pane, &CStreamPlayWindow::OnMouseMoveEvent);
        connect(plates, &CLPRRealTimeWidget::SignalMouseReleaseEvent, pane, &CStreamPlayWindow::OnMouseReleaseEvent);
        connect(plates, &CLPRRealTimeWidget::SignalPlateSet, pane, &CStreamPlayWindow::OnPlateSet);
        pane->SetOverlayWidget(plates);
    }
    page->SetPlayWindows(panes);

    // UniqueConnection matters when Init follows Uninit. The client controller and the monitor are
    // the same objects and Uninit does not disconnect them, so a plain connect would run each slot
    // twice.
    connect(m_pLogicModel, &CMainViewLogicModel::SignalCameraStateChanged, this,
            &CMainViewContainer::OnCameraStateChanged, Qt::UniqueConnection);
    if (Datawick::CPublicClientController* controller = Datawick::CPublicClientController::Instance()) {
        connect(controller, &Datawick::CPublicClientController::SignalScaleTypeChanged, this,
                &CMainViewContainer::OnScaleTypeChanged, Qt::UniqueConnection);
        connect(controller, &Datawick::CPublicClientController::SignalEnablePlayWindowToolBarChanged, this,
                &CMainViewContainer::OnEnablePlayWindowToolBarChanged, Qt::UniqueConnection);
        connect(controller, &Datawick::CPublicClientController::SignalNotifyLPRAlarm, this,
                &CMainViewContainer::OnDealPlatePicHighLight, Qt::UniqueConnection);
    }
    if (Datawick::CSystemStatusMonitor* monitor = Datawick::CSystemStatusMonitor::Instance())
        connect(monitor, &Datawick::CSystemStatusMonitor::SignalMemoryNotEnough, this,
                &CMainViewContainer::OnMemoryNotEnough, Qt::UniqueConnection);
    m_bInited = true;
}

void CMainViewContainer::Uninit()
{
    if (!m_bInited)
        return;
    if (CMainViewMulit* page = m_pMainView.data()) {
        // The page first drops its pane list. Deleting it then fires the destroyed handler, which
        // nulls both arrays.
        page->SetPlayWindows({});
        // The panes it took into its play area go with it.
        delete page;
    }
    m_pMainView.clear();
    // The plugin is deleted after the page, so no pane built with it remains.
    delete m_pLiveViewPlugin;
    m_pLiveViewPlugin = nullptr;
    // The arrays are nulled even when the page was already gone before Uninit.
    m_pPlayWindows.fill(nullptr);
    m_pRealTimeWidgets.fill(nullptr);
    m_bInited = false;
}

QWidget* CMainViewContainer::GetMainView() const
{
    return m_pMainView.data();
}

CMainViewMulit* CMainViewContainer::GetMainViewPage() const
{
    return m_pMainView.data();
}

QWidget* CMainViewContainer::ActivateMainView()
{
    if (m_pMainView && !m_pMainView->IsActive())
        m_pMainView->SetActive(true);
    return m_pMainView.data();
}

bool CMainViewContainer::DeactivateMainView(QObject* caller)
{
    if (!caller)
        return false;
    if (m_pMainView && m_pMainView->IsActive())
        m_pMainView->SetActive(false);
    return true;
}

CStreamPlayWindow* CMainViewContainer::GetPlayWindow(int index) const
{
    // An out-of-range index such as -1 or 16 gives null, as does a slot emptied by
    // RemovePlayWindow or by the page's destruction.
    return index >= 0 && index < kPaneCount ? m_pPlayWindows[index] : nullptr;
}

CLPRRealTimeWidget* CMainViewContainer::GetRealTimeWidget(int index) const
{
    return index >= 0 && index < kPaneCount ? m_pRealTimeWidgets[index] : nullptr;
}

bool CMainViewContainer::IsCameraPreviewing(tessel::ICamera* camera) const
{
    if (!camera || camera->GetCameraId() == -1)
        return false;
    // Panes are matched by object identity, so another camera object with the same id does not
    // count.
    for (CStreamPlayWindow* pane : m_pPlayWindows)
        if (pane && pane->IsPreview() && pane->GetPreviewCamera() == camera)
            return true;
    return false;
}

void CMainViewContainer::GetPreviewWindows(std::vector<CStreamPlayWindow*>& panes, tessel::ICamera* camera) const
{
    if (!camera || camera->GetCameraId() == -1)
        return;
    // Unlike GetPlateWidgetsByID, the vector is not cleared first.
    for (CStreamPlayWindow* pane : m_pPlayWindows)
        if (pane && pane->IsPreview() && pane->GetPreviewCamera() == camera)
            panes.push_back(pane);
}

void CMainViewContainer::GetPlateWidgetsByID(std::vector<CSingleLicensePlateWidget*>& tiles,
                                             const std::string& recordId) const
{
    tiles.clear();
    for (CLPRRealTimeWidget* plates : m_pRealTimeWidgets)
        if (plates)
            if (CSingleLicensePlateWidget* tile = plates->GetPlateWidgetByID(recordId))
                tiles.push_back(tile);
}

void CMainViewContainer::RemovePlayWindow(CStreamPlayWindow* pane)
{
    for (int i = 0; i < kPaneCount; ++i)
        if (m_pPlayWindows[i] == pane) {
            m_pPlayWindows[i] = nullptr;
            // Its list is its child and goes with it.
            m_pRealTimeWidgets[i] = nullptr;
            return;
        }
}

void CMainViewContainer::UpdateCameraState(tessel::ICamera* camera)
{
    if (!camera || camera->GetCameraId() == -1 || !m_pLogicModel)
        return;
    // An invalid index means the camera has no row in the tree, and then no icon is set.
    const QModelIndex index =
        m_pLogicModel->GetCameraIndexByCameraID(static_cast<Datawick::QID>(camera->GetCameraId()));
    if (index.isValid())
        m_pLogicModel->SetCameraStateIcon(index, IsCameraPreviewing(camera), false);
}

void CMainViewContainer::StopAllPreview()
{
    if (m_pMainView)
        m_pMainView->StopWork();
}

void CMainViewContainer::OnCameraStateChanged(tessel::ID cameraId, tessel::ID cmsId)
{
    if (cameraId == Datawick::kNoID || !m_pLogicModel)
        return;
    // The look-up takes the camera first, as the model reports it.
    if (tessel::ICamera* camera = m_pLogicModel->FindCameraByCmsIDAndCameraID(cameraId, cmsId))
        UpdateCameraState(camera);
}

void CMainViewContainer::OnScaleTypeChanged()
{
    const int scale = static_cast<int>(Datawick::CPublicClientController::GetPlayWindowScaleType());
    // The scale type is read again from the client controller, not taken from the signal, and is
    // set on every remaining pane.
    for (CStreamPlayWindow* pane : m_pPlayWindows)
        if (pane)
            pane->SetScaleType(scale);
}

void CMainViewContainer::OnEnablePlayWindowToolBarChanged(bool)
{
    // The flag is not read; every remaining pane lays out its toolbar again.
    for (CStreamPlayWindow* pane : m_pPlayWindows)
        if (pane)
            pane->LayoutToolBar();
}

void CMainViewContainer::OnUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event)
{
    if (!m_pLogicModel)
        return;
    tessel::ICamera* camera = m_pLogicModel->FindCameraByCameraID(static_cast<Datawick::QID>(event.GetCameraID()));
    if (!camera)
        return;
    // Kind 1 for a camera that no pane still shows posts the end of its plate subscription, with
    // the notice text for a failure. Kinds 0, 1, 6 and 7 refresh its tree icon.
    const int kind = event.GetEventType();
    if (kind == 1 && !IsCameraPreviewing(camera) && m_pMainView)
        m_pMainView->PostSubscribeLPR(camera->GetCameraIndexCode(), false, tr("UnSubscribeLPR failed."));
    if (kind == 0 || kind == 1 || kind == 6 || kind == 7)
        UpdateCameraState(camera);
}

void CMainViewContainer::OnMemoryNotEnough()
{
    PLINTH_LOG_DEBUG(kMainViewContainerLogger,
                     "[CMainViewContainer::SetMemNotEnoughStopPlay]Not enough memory, StopAllWorking.");
    // Every pane is stopped through the page before the notice is shown; the notice's parent is
    // the page, or null without one.
    StopAllPreview();
    Datawick::CInformationMgr::ShowInfoAtRightBottomANDAddEvent(
        tr("System resource not enough, all preview will stopped."), m_pMainView.data());
}

void CMainViewContainer::OnDealPlatePicHighLight(QStringList& listNotifyInfo)
{
    if (listNotifyInfo.size() != 3 || listNotifyInfo.at(0).isEmpty() || listNotifyInfo.at(2).isEmpty())
        return;
    // Tiles from all sixteen lists are gathered first and then matched. With {"42", "Watch",
    // "red"}, every tile whose plate id is "42" gets the highlight with list "Watch" and colour
    // "red"; an empty list name is still passed on.
    QVector<CSingleLicensePlateWidget*> tiles;
    for (CLPRRealTimeWidget* plates : m_pRealTimeWidgets) {
        if (!plates)
            continue;
        QVector<CSingleLicensePlateWidget*> own;
        plates->GetPlateWidgets(own);
        tiles += own;
    }
    for (CSingleLicensePlateWidget* tile : tiles)
        if (tile->GetPlateID() == listNotifyInfo.at(0))
            tile->AddHighLight(listNotifyInfo.at(1), listNotifyInfo.at(2));
}

} // namespace Platescope
