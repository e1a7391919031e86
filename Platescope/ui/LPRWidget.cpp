#include "Platescope/ui/LPRWidget.h"

#include "ui_LPRWidgetUI.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/controller/MainViewContainer.h"
#include "Platescope/controller/MainViewLogicModel.h"
#include "Platescope/logical/LPRDataCenter.h"
#include "Platescope/ui/MainViewMulit.h"
#include "logical/User/UserInfoStruct.h"

#include <Linkmoor/EventServerCommWrapper.h>
#include <Plinth/Log.h>
#include <tessel/ICmsManager.h>
#include <tessel/IEventServer.h>
#include <tessel/IEventServerManager.h>
#include <tessel/IUserManager.h>
#include <tessel/Types.h>

#include <QPixmap>

#include <vector>

namespace Platescope {
namespace {

const char kLPRWidgetLogger[] = "Platescope";
const char kInitLogger[] = "CLPRWidget::InitEventServer";

linkmoor::EventServerCommWrapper& EventServerLink()
{
    return Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
}

} // namespace

CLPRWidget::CLPRWidget(QWidget* parent) : QFrame(parent), m_pUi(std::make_unique<Ui::LPRWidgetUI>())
{
    m_pUi->setupUi(this);
    m_pUi->m_pStackedWidget->raise();
    m_pUi->m_pFrameGroup->raise();
    if (CMainViewContainer* container = CMainViewContainer::Instance()) {
        if (CMainViewMulit* mainView = container->GetMainViewPage()) {
            mainView->SetLogicTree(m_pUi->m_pGroupTree);
            m_pUi->m_pStackedWidget->addWidget(mainView);
        } else if (CMainViewLogicModel* model = container->GetLogicModel()) {
            // Without a live view the tree still shows the site.
            m_pUi->m_pGroupTree->setModel(model);
            m_pUi->m_pGroupTree->setCurrentIndex(model->index(0, 0));
        }
    }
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
    return container ? container->GetMainViewPage() : nullptr;
}

} // namespace

bool CLPRWidget::EnsureContent()
{
    CMainViewMulit* view = LiveView();
    return view && view->EnsureContent();
}

void CLPRWidget::NotifyContent() {}

void CLPRWidget::UpdateAfterSwitchUser()
{
    (void)InitEventServer();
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
    StopWork();
}

bool CLPRWidget::InitEventServer()
{
    UninitEventServer();
    tessel::ServerNetZoneIds zones;

    CInterfaceSet& set = CInterfaceSet::Instance();
    tessel::ICmsManager* cmsManager = set.GetCmsManager();
    if (!cmsManager)
        return false;
    if (!cmsManager->GetCurrentNetZoneId(zones.curNetZoneId))
        return false;

    tessel::IEventServerManager* eventServerManager = set.GetEventServerManager();
    if (!eventServerManager) {
        PLINTH_LOG_INFO(kInitLogger, "InitLPRComm Failed, pEventServerManager is NULL");
        return false;
    }
    const int cmsId = set.GetCurrentCmsID();
    std::vector<tessel::EventServerStruct> eventServers;
    if (!eventServerManager->GetServerStructsOfCms(eventServers, cmsId) || eventServers.empty()) {
        PLINTH_LOG_INFO(kInitLogger, "InitLPRComm Failed, vector EventServerStruct is NULL");
        return false;
    }
    tessel::IEventServer* eventServer = eventServerManager->GetServer(cmsId, eventServers.front().serverId);
    if (!eventServer) {
        PLINTH_LOG_INFO(kInitLogger, "InitLPRComm Failed, pIEventServer is Null");
        return false;
    }
    tessel::IEventServerObserver::NetInfo netInfo;
    (void)eventServer->GetNetInfo(netInfo, zones);
    eventServerManager->ReleaseServer(eventServer);

    tessel::IUserManager* userManager = set.GetUserManager();
    if (!userManager) {
        PLINTH_LOG_INFO(kLPRWidgetLogger, "InitLPRComm Failed, pUserManager is NULL");
        return false;
    }
    ParkingLot::UserInfoStruct user;
    if (!userManager->GetCurrentUser(user)) {
        PLINTH_LOG_INFO(kLPRWidgetLogger, "InitLPRComm Failed, IUserManager::GetCurrenUserInfo faild");
        return false;
    }
    // The log-in identifier goes only into the module's opening frame.
    int error = 0;
    if (!EventServerLink().InitCommModule(static_cast<unsigned>(cmsId), linkmoor::kModuleLPR, netInfo.address,
                                          netInfo.dataPort, static_cast<unsigned>(user.userId), user.sessionId,
                                          error)) {
        PLINTH_LOG_INFO(kLPRWidgetLogger, "InitLPRComm Failed.");
        return false;
    }
    if (!CLPRDataCenter::Instance().RegisterEventServer()) {
        PLINTH_LOG_INFO(kLPRWidgetLogger, "LPR module RegisterEventServer Failed.");
        return false;
    }
    return true;
}

void CLPRWidget::UninitEventServer()
{
    CLPRDataCenter::Instance().UnRegisterEventServer();
    // Goes out even without a current central server (id -1).
    EventServerLink().UninitCommModule(static_cast<unsigned>(CInterfaceSet::Instance().GetCurrentCmsID()),
                                       linkmoor::kModuleLPR);
}

} // namespace Platescope
