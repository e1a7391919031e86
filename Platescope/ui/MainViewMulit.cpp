/*
 * The live-view page: a grid of play panes laid out by CMWController and started or stopped by
 * CMainViewController, fed with cameras from a logic tree by double click or drag, plus a
 * real-time plate list. Starting a preview posts a plate subscription on the plate-link loop, and
 * a failed start posts the matching unsubscribe. Plate records and images come in through the
 * CLPRDataCenter listener callbacks, are re-emitted as this object's own signals, and only then
 * reach the panes showing that camera and the list. SetLogicModel must come before SetLogicTree,
 * because the tree takes whatever model is stored at that moment; SetPlayWindows wires panes to
 * the tree and the full-screen action. The rest answers the host's page interface: key, titles,
 * icons, busy state and stopping work.
 */
#include "Platescope/ui/MainViewMulit.h"

#include "ui_MainViewMulitUI.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/controller/MWController.h"
#include "Platescope/controller/MainViewContainer.h"
#include "Platescope/controller/MainViewController.h"
#include "Platescope/controller/MainViewLogicModel.h"
#include "Platescope/logical/LPRData.h"
#include "Platescope/logical/LPRDataCenter.h"
#include "Platescope/ui/LPRRealTime/LPRRealTimeWidget.h"
#include "Platescope/ui/LPRRealTime/SingleLicensePlateWidget.h"
#include "Platescope/ui/MainViewLogicTree.h"
#include "Platescope/ui/SelectCutNum.h"

#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/RunOnLoop.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/WidgetLayoutMgr.h>
#include <CorvelPlayWindow/controller/LiveView/LiveViewControllerPlugin.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>
#include <Datawick/InformationMgr.h>
#include <Datawick/LogicModel.h>
#include <Datawick/LogicModels.h>
#include <Datawick/QID.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Plinth/MessageLoop.h>
#include <tessel/IArea.h>
#include <tessel/ICamera.h>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPixmap>

namespace Platescope {

namespace {

// The node type an index must report through CMainViewLogicModel::GetNodeType for a double click
// to start a camera; any other type is ignored.
constexpr int kMainViewCameraNode = 6;

// The live-view events after which the sound controls follow the pane.
bool ChangesSound(int kind)
{
    // Any other event kind leaves the volume button as it is.
    return kind == 0 || kind == 1 || kind == 14 || kind == 15 || kind == 16;
}

} // namespace

CMainViewMulit::CMainViewMulit(QWidget* parent)
    : QFrame(parent, Qt::WindowFlags()), m_pUi(std::make_unique<Ui::CMainViewMulitClass>())
{
    // Must run first: every m_pUi widget used below exists only after setupUi.
    m_pUi->setupUi(this);

    // The layout manager is built before the cut-number chooser and the grid, since both take it;
    // it is deleted after them in the destructor.
    m_pLayoutMgr = new CorvelGUIToolkit::CWidgetLayoutMgr;
    m_pSelectCutNum = new CSelectCutNum(m_pLayoutMgr, m_pUi->m_pBtnCutMore);
    // The chooser's split types become the grid's list of layouts, so the buttons and the layouts
    // the grid accepts match.
    QList<int> splitTypes;
    m_pSelectCutNum->GetSplitTypes(splitTypes);
    m_pGrid = new CMWController(this, m_pUi->m_pWidgetPlayArea, m_pLayoutMgr, splitTypes.toVector());
    m_pController = new CMainViewController(m_pGrid, this);

    // It stays hidden here; UpdateSoundControls changes its enabled state, picture and tooltip but
    // never shows it.
    m_pUi->m_pVolumeBtn->hide();
    // eventFilter acts only on events of m_pPagePlayArea; those of m_pFrameBottom fall through to
    // QFrame::eventFilter unchanged.
    m_pUi->m_pFrameBottom->installEventFilter(this);
    m_pUi->m_pPagePlayArea->installEventFilter(this);

    m_pFullScreenAction = new CorvelGUIToolkit::CAction(
        CorvelGUIToolkit::SkinIcon(QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/FullScreenSmall.png")),
        tr("Exit Full Screen"), this);
    // The text names what a trigger will do next; SetFullScreen swaps it after every change.
    m_pFullScreenAction->setEnabled(true);
    m_pFullScreenAction->setText(tr("Full Screen"));

    connect(m_pUi->m_pBtnStopPreview, &QToolButton::clicked, this, &CMainViewMulit::OnStopPreviewBtnClicked);
    connect(m_pUi->m_pVolumeBtn, &CorvelGUIToolkit::CVolumeButton::SignalVolumeChanged, this,
            &CMainViewMulit::OnVolumeChanged);
    // The button toggles: its owner says which way.
    connect(m_pUi->m_pVolumeBtn, &QToolButton::clicked, this,
            [this] { OnOpenVoice(!m_pUi->m_pVolumeBtn->IsSoundOn()); });
    connect(m_pFullScreenAction, &QAction::triggered, this, &CMainViewMulit::OnFullScreenActionTriggered);
    connect(m_pUi->m_pBtnFullScreen, &QToolButton::clicked, this, &CMainViewMulit::OnFullScreenBtnClicked);
    connect(m_pUi->m_pBtnCutMore, &QToolButton::clicked, this, &CMainViewMulit::OnCutMoreBtnClicked);
    connect(m_pUi->m_pBtnCutMore, &CorvelGUIToolkit::CDelayMouseEnterToolButton::SignalMouseEnter, this,
            &CMainViewMulit::OnCutMoreBtnMouseEnter);
    connect(m_pUi->m_pBtnCutMore, &CorvelGUIToolkit::CDelayMouseEnterToolButton::SignalMouseLeave, this,
            &CMainViewMulit::OnCutMoreBtnMouseLeave);
    connect(m_pSelectCutNum, &CSelectCutNum::SignalClickedBtn, this, &CMainViewMulit::OnCutBtnNumClicked);
    connect(m_pGrid, &CMWController::SignalExchangePlayWindow, this, &CMainViewMulit::OnExangePlayWindow);
    connect(m_pGrid, &CMWController::SignalUpdateSoundState, this, &CMainViewMulit::OnUpdateSoundState);
    connect(m_pGrid, &CMWController::SignalUpdateGroupSelectState, this,
            &CMainViewMulit::OnUpdateGroupTreeSelectedCamera);
    connect(m_pGrid, &CMWController::SignalStartCameraLiveView, this, &CMainViewMulit::OnStartCameraLiveView);
    connect(m_pGrid, &CMWController::SignalUpdatePlayWindowStreamType, this,
            &CMainViewMulit::OnUpdatePlayWindowStreamType);
    connect(m_pGrid, &CMWController::SignalUpdatePlayWindowLayoutType, this,
            &CMainViewMulit::OnUpdatePlayWindowLayoutType);
    connect(m_pGrid, &CMWController::SignalUpdateLiveViewState, this, &CMainViewMulit::OnUpdateLiveViewState);
    connect(m_pUi->m_pLPRRealTimeWidget, &CLPRRealTimeWidget::SignalPlateSelected, this,
            &CMainViewMulit::OnPlateSelected);
    // Registered so both types can be carried through queued signal connections.
    qRegisterMetaType<LPRDataStruct>("LPRDataStruct");
    qRegisterMetaType<VehicleImage>("VehicleImage");
    // Routed through this object's own signals: with Qt's automatic connection, an emit from
    // another thread is queued and the slot runs on this object's thread.
    connect(this, &CMainViewMulit::SignalLPRDataCallBack, this, &CMainViewMulit::OnLPRDataCallBack);
    connect(this, &CMainViewMulit::SignalLPRImageCallBack, this, &CMainViewMulit::OnLPRImageCallBack);
    // Hidden until OnUpdatePlayWindowLayoutType reports more than four panes.
    m_pUi->m_pLPRRealTimeWidget->hide();

    // Last: records may arrive from now on.
    m_bListening = CLPRDataCenter::Instance().AddListener(this);
}

CMainViewMulit::~CMainViewMulit()
{
    // First: no record reaches a page being taken down.
    if (m_bListening)
        CLPRDataCenter::Instance().RemoveListener(this);
    m_bListening = false;

    // Live views stop while the panes still exist, before the controller that drives them is
    // deleted.
    m_pController->StopAllLiveView();
    delete m_pController;
    m_pController = nullptr;

    QList<CStreamPlayWindow*> panes;
    m_pGrid->GetPlayWindows(panes);
    // The grid is emptied before the panes are deleted, so it holds no pointer to a freed pane;
    // each pane is also taken out of the container's registry first.
    m_pGrid->SetPlayWindows({});
    CMainViewContainer* container = CMainViewContainer::Instance();
    for (CStreamPlayWindow* pane : panes) {
        if (container)
            container->RemovePlayWindow(pane);
        delete pane;
    }
    delete m_pGrid;
    m_pGrid = nullptr;

    // The chooser and the grid both use the layout manager, so it is deleted last.
    delete m_pSelectCutNum;
    m_pSelectCutNum = nullptr;
    delete m_pLayoutMgr;
    m_pLayoutMgr = nullptr;
}

CLPRRealTimeWidget* CMainViewMulit::GetPageLPRList() const
{
    return m_pUi->m_pLPRRealTimeWidget;
}

void CMainViewMulit::SetLogicModel(CMainViewLogicModel* model)
{
    // The model also reaches the tree only through SetLogicTree; a model set after the tree does
    // not reach that tree.
    m_pController->SetLogicModel(model);
    m_pLogicModel = model;
}

void CMainViewMulit::SetLiveViewControllerPlugin(CLiveViewControllerPlugin* hook)
{
    // A null hook leaves the previous plug-in in place; without any plug-in FindCamera returns
    // null, and plate records and plate selections are dropped.
    if (hook)
        m_pLiveViewPlugin = hook;
}

void CMainViewMulit::SetLogicTree(QAbstractItemView* tree)
{
    // A null tree is ignored and the current one stays connected.
    if (!tree)
        return;
    // Drops every connection from the old tree to this object, so a tree set twice never fires
    // OnLogicTreeDoubleClicked twice.
    if (m_pTree)
        disconnect(m_pTree, nullptr, this, nullptr);
    m_pTree = tree;
    connect(tree, &QAbstractItemView::doubleClicked, this, &CMainViewMulit::OnLogicTreeDoubleClicked);
    // The plug-in's tree announces a camera's stream state.
    if (auto* logicTree = qobject_cast<CMainViewLogicTree*>(tree))
        connect(logicTree, &CMainViewLogicTree::SignalMenuShowState, this, &CMainViewMulit::OnGroupMenuShowState);
    tree->setModel(m_pLogicModel);
    // With a model, the first top-level row becomes current.
    if (m_pLogicModel)
        tree->setCurrentIndex(m_pLogicModel->index(0, 0, QModelIndex()));
    QList<CStreamPlayWindow*> panes;
    m_pGrid->GetPlayWindows(panes);
    // Every current pane takes the new tree as its only drag source; panes added later get it in
    // SetPlayWindows.
    for (CStreamPlayWindow* pane : panes)
        pane->SetDragSourceList({tree});
}

// Compares the grid's current panes with the new list: panes that leave are detached, new panes
// are attached, and panes in both lists are left alone, so no connection is made twice. Example:
// current {A, B}, new {B, C}: A is detached, C is attached, B is untouched. Null entries are
// skipped in both loops.
void CMainViewMulit::SetPlayWindows(const QList<CStreamPlayWindow*>& panes)
{
    QList<CStreamPlayWindow*> current;
    m_pGrid->GetPlayWindows(current);
    for (CStreamPlayWindow* pane : current) {
        if (!pane || panes.contains(pane))
            continue;
        disconnect(pane, &CStreamPlayWindow::SignalShowStreamState, this, &CMainViewMulit::OnGroupMenuShowState);
        pane->SetDragSourceList({});
        pane->SetOwnerView(nullptr);
        pane->SetExtraAction(nullptr);
    }
    for (CStreamPlayWindow* pane : panes) {
        if (!pane || current.contains(pane))
            continue;
        connect(pane, &CStreamPlayWindow::SignalShowStreamState, this, &CMainViewMulit::OnGroupMenuShowState);
        QList<QWidget*> sources;
        if (m_pTree)
            sources.append(m_pTree.data());
        pane->SetDragSourceList(sources);
        pane->SetOwnerView(this);
        pane->setParent(m_pUi->m_pWidgetPlayArea);
        pane->SetExtraAction(m_pFullScreenAction);
    }
    // The grid then holds the whole new list, and the chooser offers buttons up to that many
    // panes.
    m_pGrid->SetPlayWindows(panes);
    m_pSelectCutNum->SetButtonWindowCounts();
    m_pSelectCutNum->ShowButtonsUpTo(panes.size());
}

bool CMainViewMulit::SubscribeLPR(const std::vector<std::string>& keys, bool subscribe,
                                  std::vector<std::string>& failedKeys)
{
    // An empty key list returns false without contacting the event server.
    if (keys.empty())
        return false;
    const int cmsId = CInterfaceSet::Instance().GetCurrentCmsID();
    return Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance().SubscribeLPR(
        static_cast<unsigned>(cmsId), keys, subscribe, failedKeys);
}

void CMainViewMulit::PostSubscribeLPR(const std::string& key, bool subscribe, const QString& failedNotice)
{
    // The CMS id is read here on the calling thread and captured, so the task on the plate-link
    // loop reads no CInterfaceSet state.
    const unsigned cmsId = static_cast<unsigned>(CInterfaceSet::Instance().GetCurrentCmsID());
    // The answer may take the link's time-out.
    CorvelGUIToolkit::RunOnLoop(
        Plinth::CMessageLoopForPlateLink::Instance(), "a plate subscription", this,
        [cmsId, key, subscribe] {
            std::vector<std::string> failed;
            return Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance().SubscribeLPR(cmsId, {key},
                                                                                                 subscribe, failed);
        },
        [failedNotice, subscribe](CMainViewMulit* view, bool done) {
            // The notice shows only on failure and only when non-empty; unsubscribes pass an empty
            // notice and fail silently. SignalLPRSubscribed is emitted either way.
            if (!done && !failedNotice.isEmpty())
                Datawick::CInformationMgr::ShowInfoAtRightBottomANDAddEvent(failedNotice, view);
            emit view->SignalLPRSubscribed(subscribe, done);
        },
        CorvelGUIToolkit::EAtQuit::Dropped);
}

bool CMainViewMulit::StartLiveViewInWindow(tessel::ICamera* camera, CStreamPlayWindow* pane, tessel::ID areaId,
                                           tessel::ID smsId)
{
    CMainViewContainer* container = CMainViewContainer::Instance();
    // Subscribes only when no pane already previews the camera; with no container, it always
    // subscribes.
    if (camera && !(container && container->IsCameraPreviewing(camera)))
        PostSubscribeLPR(camera->GetCameraIndexCode(), true, tr("SubscribeLPR failed."));
    // The pane keeps the area id as its group index and the SMS id as its cycle index, both cast
    // to int; OnLPRDataCallBack reads the cycle index back as each record's smsID.
    if (pane) {
        pane->SetGroupIndex(static_cast<int>(areaId));
        pane->SetCycleIndex(static_cast<int>(smsId));
    }
    const bool started = m_pController->StartLiveView(camera, pane);
    // A failed start sends no stop event: its subscription ends here unless
    // another pane shows the camera.
    if (!started && camera && camera->GetCameraId() != -1 && !(container && container->IsCameraPreviewing(camera)))
        PostSubscribeLPR(camera->GetCameraIndexCode(), false, QString());
    return started;
}

QString CMainViewMulit::GetKey()
{
    return QStringLiteral("PrimaryLiveView");
}

QString CMainViewMulit::GetTitle()
{
    return tr("Main View");
}

QString CMainViewMulit::GetDescription()
{
    return tr("Live view and playback; realize video operations.");
}

QPixmap CMainViewMulit::GetControlPanelIcon()
{
    return CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/ControlPanel/Images/ControlPanel/MainView.png"));
}

QString CMainViewMulit::GetNavigationText()
{
    return tr("Live Viewing");
}

QPixmap CMainViewMulit::GetNavigationIcon()
{
    return CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/MainView/Images/Platescope/LiveView.png"));
}

QString CMainViewMulit::GetMenuText()
{
    return tr("Main View");
}

QPixmap CMainViewMulit::GetMenuIcon()
{
    return CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/Menu/Images/System/Menu/MainView.png"));
}

QWidget* CMainViewMulit::GetWidget()
{
    return this;
}

void CMainViewMulit::OnViewsStarted() {}

// Always reports success once the container, if any, has activated the main view.
bool CMainViewMulit::EnsureContent()
{
    if (CMainViewContainer* container = CMainViewContainer::Instance())
        container->ActivateMainView();
    return true;
}

void CMainViewMulit::NotifyContent()
{
    if (CMainViewContainer* container = CMainViewContainer::Instance())
        container->DeactivateMainView(this);
}

void CMainViewMulit::UpdateAfterSwitchUser() {}

bool CMainViewMulit::IsBusy()
{
    // Busy while any pane still has a live view.
    return m_pController->IsAnyLiveView();
}

void CMainViewMulit::StopWork()
{
    m_pController->StopAllLiveView();
    // Stopping also empties the plate list; StopWorkAndClearData relies on this, since ClearData
    // does nothing.
    m_pUi->m_pLPRRealTimeWidget->ClearLPRData();
}

void CMainViewMulit::ClearData() {}

QString CMainViewMulit::GetBusyText()
{
    return tr("Current is previewing.");
}

void CMainViewMulit::StopWorkAndClearData()
{
    StopWork();
}

void CMainViewMulit::OnLPRData(CLPRData* data)
{
    // A null record is dropped; the signal carries a value struct, not the pointer.
    if (data)
        emit SignalLPRDataCallBack(data->ToLPRDataStruct());
}

void CMainViewMulit::OnLPRImage(const VehicleImage& image)
{
    emit SignalLPRImageCallBack(image);
}

tessel::ICamera* CMainViewMulit::FindCamera(tessel::ID cameraId) const
{
    // Without a plug-in there is no camera; the id is cast to int for the look-up.
    return m_pLiveViewPlugin ? m_pLiveViewPlugin->GetCamera(static_cast<int>(cameraId), -1) : nullptr;
}

void CMainViewMulit::OnLogicTreeDoubleClicked(const QModelIndex& index)
{
    // Only valid camera nodes of a set model go on; the camera, then the selected pane, must also
    // be found.
    if (!index.isValid() || !m_pLogicModel || CMainViewLogicModel::GetNodeType(index) != kMainViewCameraNode)
        return;
    tessel::ICamera* camera = m_pLogicModel->FindCameraByCameraIndex(index);
    if (!camera)
        return;
    CStreamPlayWindow* pane = m_pGrid->GetSelectedWindow();
    if (!pane)
        return;
    // The area id comes from the camera's parent node; the SMS id stays kNoID when the area model
    // or its interface is missing.
    const tessel::ID areaId = CMainViewLogicModel::GetAreaID(index.parent());
    tessel::ID smsId = Datawick::kNoID;
    if (Datawick::CAreaModel* area = m_pLogicModel->FindAreaModelByAreaID(areaId))
        if (tessel::IArea* areaInterface = area->GetArea())
            smsId = static_cast<tessel::ID>(areaInterface->GetSMSId());
    tessel::ICamera* shown = pane->GetPreviewCamera();
    // A double click on the camera the selected pane already shows stops that pane, so the gesture
    // toggles the preview.
    if (shown && shown->GetCameraId() == camera->GetCameraId()) {
        m_pController->StopLiveView(pane);
        return;
    }
    StartLiveViewInWindow(camera, pane, areaId, smsId);
}

void CMainViewMulit::OnStartCameraLiveView(tessel::ID cameraId, int windowIndex, tessel::ID areaId,
                                           tessel::ID smsId)
{
    // kNoID, no model, an unknown window index or an unknown camera each end the request silently.
    if (cameraId == Datawick::kNoID || !m_pLogicModel)
        return;
    CStreamPlayWindow* pane = m_pGrid->GetWindowByIndex(windowIndex);
    if (!pane)
        return;
    tessel::ICamera* camera = m_pLogicModel->FindCameraByCameraID(cameraId);
    if (!camera)
        return;
    StartLiveViewInWindow(camera, pane, areaId, smsId);
}

void CMainViewMulit::OnStopPreviewBtnClicked()
{
    StopWork();
}

void CMainViewMulit::OnVolumeChanged(int value)
{
    CStreamPlayWindow* pane = m_pGrid->GetSelectedWindow();
    // The slider value is narrowed to unsigned short and written only when it differs from the
    // pane's volume.
    const auto volume = static_cast<unsigned short>(value);
    if (pane && pane->GetVolume() != volume)
        pane->SetVolume(volume);
}

void CMainViewMulit::OnOpenVoice(bool on)
{
    CStreamPlayWindow* pane = m_pGrid->GetSelectedWindow();
    // With no selected pane, neither the sound nor the controls change.
    if (!pane)
        return;
    if (on)
        pane->OpenSound();
    else
        pane->CloseSound();
    UpdateSoundControls();
}

void CMainViewMulit::OnUpdateSoundState()
{
    UpdateSoundControls();
}

void CMainViewMulit::OnUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event)
{
    if (ChangesSound(event.GetEventType()))
        UpdateSoundControls();
}

void CMainViewMulit::UpdateSoundControls()
{
    CStreamPlayWindow* pane = m_pGrid->GetSelectedWindow();
    if (!pane)
        return;
    CorvelGUIToolkit::CVolumeButton* button = m_pUi->m_pVolumeBtn;
    // The button is enabled only while the selected pane previews; the pane's volume is copied
    // into it only while sound is open.
    button->setEnabled(pane->IsPreview());
    if (pane->IsOpenSound()) {
        button->SetSoundOn(true);
        button->setToolTip(tr("Open Sound"));
        button->SetVolume(pane->GetVolume());
    } else {
        button->SetSoundOn(false);
        button->setToolTip(tr("Close Sound"));
    }
}

void CMainViewMulit::SetFullScreen(bool on)
{
    if (on)
        m_pUi->m_pPagePlayArea->EnterFullScreen();
    else
        m_pUi->m_pPagePlayArea->ExitFullScreen();
    // Keeps the action's text in step with the new state: "Exit Full Screen" while full, "Full
    // Screen" otherwise.
    m_pFullScreenAction->setText(on ? tr("Exit Full Screen") : tr("Full Screen"));
}

void CMainViewMulit::OnFullScreenBtnClicked()
{
    // Button and action both toggle from the play area's actual state, so they cannot drift apart.
    SetFullScreen(!m_pUi->m_pPagePlayArea->IsFullScreen());
}

void CMainViewMulit::OnFullScreenActionTriggered()
{
    SetFullScreen(!m_pUi->m_pPagePlayArea->IsFullScreen());
}

void CMainViewMulit::OnCutMoreBtnClicked()
{
    QWidget* button = m_pUi->m_pBtnCutMore;
    m_pSelectCutNum->setFocusPolicy(Qt::StrongFocus);
    m_pSelectCutNum->show();
    const QPoint global = button->mapToGlobal(QPoint(0, 0));
    // Aligns the chooser's right edge with the button's right edge and its bottom with the
    // button's top. Example: button at global (500, 700), 30 wide, chooser 200×120: x = 500 − (200
    // − 30) = 330, y = 700 − 120 = 580.
    m_pSelectCutNum->move(global.x() - (m_pSelectCutNum->width() - button->width()),
                          global.y() - m_pSelectCutNum->height());
}

void CMainViewMulit::OnCutMoreBtnMouseEnter()
{
    // Hover swaps the button's border image; OnCutMoreBtnMouseLeave puts back the normal one.
    m_pUi->m_pBtnCutMore->setStyleSheet(QStringLiteral(
        "QToolButton#m_pBtnCutMore{border-image: url(:/ParkingLot/Images/ParkingLot/ic_video_tool_screen_pre.png);}"));
}

void CMainViewMulit::OnCutMoreBtnMouseLeave()
{
    m_pUi->m_pBtnCutMore->setStyleSheet(QStringLiteral(
        "QToolButton#m_pBtnCutMore{border-image: url(:/ParkingLot/Images/ParkingLot/ic_video_tool_screen_nor.png);}"));
}

void CMainViewMulit::OnCutBtnNumClicked(int splitType)
{
    m_pGrid->ChangeLayout(splitType);
}

void CMainViewMulit::OnUpdatePlayWindowLayoutType(int windowCount)
{
    // The plate list shows only when the layout has more than four panes: 4 panes hide it, 9 show
    // it.
    m_pUi->m_pLPRRealTimeWidget->setVisible(windowCount > 4);
}

void CMainViewMulit::OnUpdatePlayWindowStreamType(int windowIndex)
{
    // An index with no pane is ignored.
    if (CStreamPlayWindow* pane = m_pGrid->GetWindowByIndex(windowIndex))
        m_pController->UpdateStreamType(pane);
}

void CMainViewMulit::OnExangePlayWindow(int from, int to)
{
    m_pController->ExchangePlayWindow(from, to);
}

void CMainViewMulit::OnUpdateGroupTreeSelectedCamera(tessel::ID cameraId, tessel::ID areaId)
{
    // The tree's current row follows the grid's selected camera; a camera not found under that
    // area leaves the row as it is.
    if (cameraId == Datawick::kNoID || !m_pLogicModel || !m_pTree)
        return;
    // The look-up takes the area first.
    const QModelIndex index = m_pLogicModel->GetCameraIndexByAreaIDAndCameraID(areaId, cameraId);
    if (index.isValid())
        m_pTree->setCurrentIndex(index);
}

void CMainViewMulit::OnGroupMenuShowState(tessel::ID cameraId)
{
    // kNoID is ignored; any other id opens the camera's status.
    if (cameraId != Datawick::kNoID)
        Datawick::CPublicClientController::ShowCameraStatus(cameraId);
}

void CMainViewMulit::OnLPRDataCallBack(const LPRDataStruct& data)
{
    CMainViewContainer* container = CMainViewContainer::Instance();
    tessel::ICamera* camera = FindCamera(static_cast<tessel::ID>(data.cameraID));
    // Records for cameras no pane previews are dropped, as are all records when no container or
    // camera is found.
    if (!container || !camera || !container->IsCameraPreviewing(camera))
        return;
    std::vector<CStreamPlayWindow*> panes;
    container->GetPreviewWindows(panes, camera);
    LPRRealTimeData record;
    record.lprData = data;
    // Each plain-preview pane gets the record stamped with its own cycle index (the SMS id given
    // at start) as smsID. The list receives the last pane's stamp, or the original smsID when no
    // pane is plain.
    for (CStreamPlayWindow* pane : panes) {
        if (!pane->IsPlainPreview())
            continue;
        record.lprData.smsID = pane->GetCycleIndex();
        m_pGrid->AddLPRDataToWindow(pane, record);
    }
    m_pUi->m_pLPRRealTimeWidget->AddLPRData(record);
}

void CMainViewMulit::OnLPRImageCallBack(VehicleImage image)
{
    CMainViewContainer* container = CMainViewContainer::Instance();
    if (!container)
        return;
    std::vector<CSingleLicensePlateWidget*> tiles;
    container->GetPlateWidgetsByID(tiles, image.recordID);
    // When no container tile carries the record id, the list's own tile is left unchanged too.
    if (tiles.empty())
        return;
    for (CSingleLicensePlateWidget* tile : tiles)
        tile->SetPicUrl(image.pictureURL);
    if (CSingleLicensePlateWidget* own = m_pUi->m_pLPRRealTimeWidget->GetPlateWidgetByID(image.recordID))
        own->SetPicUrl(image.pictureURL);
}

void CMainViewMulit::OnPlateSelected(tessel::ID cameraId)
{
    CMainViewContainer* container = CMainViewContainer::Instance();
    tessel::ICamera* camera = FindCamera(cameraId);
    // Every pane previewing the plate's camera without anything beyond plain preview is marked
    // selected.
    if (!container || !camera || !container->IsCameraPreviewing(camera))
        return;
    std::vector<CStreamPlayWindow*> panes;
    container->GetPreviewWindows(panes, camera);
    for (CStreamPlayWindow* pane : panes)
        if (pane->IsPlainPreview())
            pane->SetSelectedState(true);
}

bool CMainViewMulit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pUi->m_pPagePlayArea) {
        // Escape in the play area always leaves full screen and is consumed there.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            SetFullScreen(false);
            return true;
        }
        // Hiding the play area also hides the chooser popup if it is open.
        if (event->type() == QEvent::Hide && m_pSelectCutNum->isVisible())
            m_pSelectCutNum->hide();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace Platescope
