/*
 * Implements the plug-in's module page. The constructor joins the camera tree to the live view, or
 * to the logic model when no live view exists. Most host callbacks look the live view up through
 * the main-view container and forward to it, while the rest open and close the plate module on the
 * event-server link. Opening and closing each read what they need on the calling thread, hand the
 * link requests to the plate-link message loop through RunOnLoop, and get the outcome back in a
 * second callable that receives the page. A generation counter shared by both lets a closing void
 * any opening still in flight.
 */
#include "Platescope/ui/LPRWidget.h"

#include "ui_LPRWidgetUI.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/controller/MainViewContainer.h"
#include "Platescope/controller/MainViewLogicModel.h"
#include "Platescope/logical/LPRDataCenter.h"
#include "Platescope/ui/MainViewMulit.h"
#include "logical/User/UserInfoStruct.h"

#include <CorvelGUIToolkit/RunOnLoop.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <tessel/ICmsManager.h>
#include <tessel/IEventServer.h>
#include <tessel/IEventServerManager.h>
#include <tessel/IUserManager.h>
#include <tessel/Types.h>

#include <QPixmap>

#include <cstdint>
#include <string>
#include <vector>

namespace Platescope {
namespace {

// kLPRWidgetLogger tags the user-lookup and link failures; kInitLogger tags the event-server
// lookup failures in ReadModuleOpening.
const char kLPRWidgetLogger[] = "Platescope";
const char kInitLogger[] = "CLPRWidget::InitEventServer";

// The one process-wide link wrapper, used by both the opening and the closing work.
linkmoor::EventServerCommWrapper& EventServerLink()
{
    return Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
}

} // namespace

CLPRWidget::CLPRWidget(QWidget* parent) : QFrame(parent), m_pUi(std::make_unique<Ui::LPRWidgetUI>())
{
    m_pUi->setupUi(this);
    // The stack is raised and then the group frame, so the group frame ends up above it among
    // their siblings.
    m_pUi->m_pStackedWidget->raise();
    m_pUi->m_pFrameGroup->raise();
    // With no container, the tree gets no model here, and only the search box is linked below.
    if (CMainViewContainer* container = CMainViewContainer::Instance()) {
        if (CMainViewMulit* mainView = container->GetMainViewPage()) {
            mainView->SetLogicTree(m_pUi->m_pGroupTree);
            // The live view becomes a page of the stack and drives the tree itself through
            // SetLogicTree.
            m_pUi->m_pStackedWidget->addWidget(mainView);
        } else if (CMainViewLogicModel* model = container->GetLogicModel()) {
            // Without a live view the tree still shows the site.
            m_pUi->m_pGroupTree->setModel(model);
            // The first top-level row, row 0, column 0, is made current.
            m_pUi->m_pGroupTree->setCurrentIndex(model->index(0, 0));
        }
    }
    // The search box is linked to the tree whichever branch ran above.
    m_pUi->m_pGroupLocationWidget->SetView(m_pUi->m_pGroupTree);
    m_pUi->m_pStackedWidget->setCurrentIndex(0);
}

CLPRWidget::~CLPRWidget() = default;

CMainViewLogicTree* CLPRWidget::GetLogicTree() const
{
    return m_pUi->m_pGroupTree;
}

QString CLPRWidget::GetKey()
{
    return QStringLiteral("LicensePlate");
}

QString CLPRWidget::GetTitle()
{
    return tr("License Plate");
}

QString CLPRWidget::GetDescription()
{
    return tr("View and search lincese plate information.");
}

QPixmap CLPRWidget::GetControlPanelIcon()
{
    return QPixmap(QStringLiteral(":/Tessel/ControlPanel/Images/ControlPanel/LicensePlate.png"));
}

QString CLPRWidget::GetNavigationText()
{
    return tr("License Plate");
}

QPixmap CLPRWidget::GetNavigationIcon()
{
    return QPixmap(QStringLiteral(":/Tessel/Navigate/Images/Public/Component/Navigate/LicensePlate.png"));
}

QString CLPRWidget::GetMenuText()
{
    return tr("License Plate");
}

QPixmap CLPRWidget::GetMenuIcon()
{
    return QPixmap(QStringLiteral(":/Tessel/Menu/Images/System/Menu/LicensePlate.png"));
}

QWidget* CLPRWidget::GetWidget()
{
    return this;
}

void CLPRWidget::OnViewsStarted() {}

namespace {

CMainViewMulit* LiveView()
{
    CMainViewContainer* container = CMainViewContainer::Instance();
    // The live view is looked up again on every call, and is null when the container or its page
    // is missing.
    return container ? container->GetMainViewPage() : nullptr;
}

} // namespace

bool CLPRWidget::EnsureContent()
{
    CMainViewMulit* view = LiveView();
    // With no live view, the page reports that it has no content.
    return view && view->EnsureContent();
}

void CLPRWidget::NotifyContent() {}

void CLPRWidget::UpdateAfterSwitchUser()
{
    // InitEventServer closes first, so after a user switch the module is reopened for the new
    // user.
    InitEventServer();
}

bool CLPRWidget::IsBusy()
{
    CMainViewMulit* view = LiveView();
    return view && view->IsBusy();
}

void CLPRWidget::StopWork()
{
    if (CMainViewMulit* view = LiveView())
        view->StopWork();
}

void CLPRWidget::ClearData()
{
    // The search text is cleared first, then the live view if there is one; the module is closed
    // even when there is no live view.
    m_pUi->m_pGroupLocationWidget->ClearFilterText();
    if (CMainViewMulit* view = LiveView())
        view->ClearData();
    UninitEventServer();
}

QString CLPRWidget::GetBusyText()
{
    CMainViewMulit* view = LiveView();
    return view ? view->GetBusyText() : QString();
}

void CLPRWidget::StopWorkAndClearData()
{
    // Only stops the live view's work; the search text and the plate module are left as they are.
    StopWork();
}

namespace {

// Bumped by every closing: an opening that finishes after a later closing
// registers nothing.
int g_nModuleGeneration = 0;

// A snapshot of the host's records. The opening work captures it by value, so it calls no host
// interface. ready stays false when any step failed, and then the other fields keep their
// defaults.
struct ModuleOpening {
    bool ready = false;
    int cmsId = -1;
    std::string address;
    std::uint16_t dataPort = 0;
    int userId = 0;
    std::string sessionId;
};

// The host's records for opening the module, read on the GUI thread.
ModuleOpening ReadModuleOpening()
{
    ModuleOpening opening;
    // Only curNetZoneId is filled, and the zones go to GetNetInfo to pick the address.
    tessel::ServerNetZoneIds zones;

    CInterfaceSet& set = CInterfaceSet::Instance();
    tessel::ICmsManager* cmsManager = set.GetCmsManager();
    if (!cmsManager)
        return opening;
    // Without a current net zone it returns without a log line.
    if (!cmsManager->GetCurrentNetZoneId(zones.curNetZoneId))
        return opening;

    tessel::IEventServerManager* eventServerManager = set.GetEventServerManager();
    if (!eventServerManager) {
        PLINTH_LOG_INFO(kInitLogger, "InitLPRComm Failed, pEventServerManager is NULL");
        return opening;
    }
    const int cmsId = set.GetCurrentCmsID();
    std::vector<tessel::EventServerStruct> eventServers;
    // A failed call and an empty list are treated alike.
    if (!eventServerManager->GetServerStructsOfCms(eventServers, cmsId) || eventServers.empty()) {
        PLINTH_LOG_INFO(kInitLogger, "InitLPRComm Failed, vector EventServerStruct is NULL");
        return opening;
    }
    // Only the first event server listed for the central server is used.
    tessel::IEventServer* eventServer = eventServerManager->GetServer(cmsId, eventServers.front().serverId);
    if (!eventServer) {
        PLINTH_LOG_INFO(kInitLogger, "InitLPRComm Failed, pIEventServer is Null");
        return opening;
    }
    tessel::IEventServerObserver::NetInfo netInfo;
    (void)eventServer->GetNetInfo(netInfo, zones);
    // The server is released right after the read, before any later return can skip it.
    eventServerManager->ReleaseServer(eventServer);

    tessel::IUserManager* userManager = set.GetUserManager();
    if (!userManager) {
        PLINTH_LOG_INFO(kLPRWidgetLogger, "InitLPRComm Failed, pUserManager is NULL");
        return opening;
    }
    ParkingLot::UserInfoStruct user;
    if (!userManager->GetCurrentUser(user)) {
        PLINTH_LOG_INFO(kLPRWidgetLogger, "InitLPRComm Failed, IUserManager::GetCurrenUserInfo faild");
        return opening;
    }
    // ready is set only here, after every lookup above has succeeded.
    opening.ready = true;
    opening.cmsId = cmsId;
    opening.address = netInfo.address;
    opening.dataPort = netInfo.dataPort;
    opening.userId = user.userId;
    opening.sessionId = user.sessionId;
    return opening;
}

} // namespace

void CLPRWidget::InitEventServer()
{
    // Closing first bumps the generation, so an opening still in flight from before cannot
    // register once it finishes.
    UninitEventServer();
    const ModuleOpening opening = ReadModuleOpening();
    // Taken after that bump. For example, a counter of 3 becomes 4 in UninitEventServer and this
    // opening keeps 4; a later ClearData makes it 5, so this completion skips registering and
    // reports false.
    const int generation = g_nModuleGeneration;
    // The connect and the opening answer may take the link's time-outs.
    CorvelGUIToolkit::RunOnLoop(
        Plinth::CMessageLoopForPlateLink::Instance(), "opening the plate module", this,
        [opening] {
            // A failed snapshot sends no request, and the completion gets false.
            if (!opening.ready)
                return false;
            // The log-in identifier goes only into the module's opening frame.
            int error = 0;
            // The ids are passed as unsigned; the error code the link returns is not read.
            if (!EventServerLink().InitCommModule(static_cast<unsigned>(opening.cmsId), linkmoor::kModuleLPR,
                                                  opening.address, opening.dataPort,
                                                  static_cast<unsigned>(opening.userId), opening.sessionId, error)) {
                PLINTH_LOG_INFO(kLPRWidgetLogger, "InitLPRComm Failed.");
                return false;
            }
            return true;
        },
        [generation](CLPRWidget* page, bool opened) {
            bool registered = false;
            // The data centre registers only when the module opened and no closing has come since.
            if (opened && generation == g_nModuleGeneration) {
                registered = CLPRDataCenter::Instance().RegisterEventServer();
                if (!registered)
                    PLINTH_LOG_INFO(kLPRWidgetLogger, "LPR module RegisterEventServer Failed.");
            }
            // Emitted on every outcome, with false for a failed snapshot, a failed link, an
            // overtaken opening or a failed registration.
            emit page->SignalEventServerInited(registered);
        },
        CorvelGUIToolkit::EAtQuit::Dropped);
}

void CLPRWidget::UninitEventServer()
{
    // Bumped before anything else, so any opening already queued sees the change when it
    // completes.
    ++g_nModuleGeneration;
    // The data centre is unregistered at once, before the close request runs on the link loop.
    CLPRDataCenter::Instance().UnRegisterEventServer();
    // Goes out even without a current central server (id -1).
    const unsigned cmsId = static_cast<unsigned>(CInterfaceSet::Instance().GetCurrentCmsID());
    CorvelGUIToolkit::RunOnLoop(
        Plinth::CMessageLoopForPlateLink::Instance(), "closing the plate module", this,
        [cmsId] {
            EventServerLink().UninitCommModule(cmsId, linkmoor::kModuleLPR);
            return true;
        },
        [](CLPRWidget* page, bool) { emit page->SignalEventServerUninited(); });
}

} // namespace Platescope
