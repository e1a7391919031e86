#include "Platescope/controller/MainViewContainer.h"

#include "Platescope/controller/MainViewConfigMgr.h"

#include <CorvelGUIToolkit/TargetPath.h>

namespace Platescope {

CMainViewContainer::CMainViewContainer(QObject* parent) : QObject(parent) {}

CMainViewContainer::~CMainViewContainer() = default;

void CMainViewContainer::Init(tessel::ICmsManager*, tessel::IUserManager*, QObject*)
{
    if (m_bInited)
        return;
    // A missing or broken file leaves the defaults.
    CMainViewConfigMgr::Instance()->LoadConfig(
        CorvelGUIToolkit::GetTargetPathFile(QStringLiteral("MainViewPluginSetup.xml")));
    m_bInited = true;
}

void CMainViewContainer::Uninit()
{
    if (!m_bInited)
        return;
    m_bInited = false;
}

QWidget* CMainViewContainer::GetMainView() const
{
    return nullptr;
}

} // namespace Platescope
