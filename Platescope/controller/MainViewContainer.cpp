#include "Platescope/controller/MainViewContainer.h"

#include "Platescope/controller/LicensePlateLiveViewPlugin.h"
#include "Platescope/controller/MainViewConfigMgr.h"
#include "Platescope/controller/MainViewLogicModel.h"

#include <CorvelGUIToolkit/TargetPath.h>
#include <Datawick/LogicModels.h>

namespace Platescope {

CMainViewContainer::CMainViewContainer(QObject* parent) : QObject(parent) {}

CMainViewContainer::~CMainViewContainer()
{
    delete m_pLiveViewPlugin;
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
    m_pLiveViewPlugin = new CLicensePlateLiveViewPlugin(m_pLogicModel);
    if (Datawick::CPublicClientController* controller = Datawick::CPublicClientController::Instance())
        connect(controller, &Datawick::CPublicClientController::SignalNotifyLPRAlarm, this,
                &CMainViewContainer::OnDealPlatePicHighLight, Qt::UniqueConnection);
    m_bInited = true;
}

void CMainViewContainer::Uninit()
{
    if (!m_bInited)
        return;
    delete m_pLiveViewPlugin;
    m_pLiveViewPlugin = nullptr;
    m_bInited = false;
}

QWidget* CMainViewContainer::GetMainView() const
{
    return nullptr;
}

void CMainViewContainer::OnDealPlatePicHighLight(QStringList& listNotifyInfo)
{
    if (listNotifyInfo.size() != 3 || listNotifyInfo.at(0).isEmpty() || listNotifyInfo.at(2).isEmpty())
        return;
    // The plate tiles come with the live view's panes; until then no tile
    // shows the record.
}

} // namespace Platescope
