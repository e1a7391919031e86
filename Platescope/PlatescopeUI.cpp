/*
 * Builds and tears down the plug-in's user interface. The constructor creates the shared view
 * container, initialises it with the host's central-server and user managers, and then makes the
 * plate page with no parent. The destructor reverses this, releasing the container before deleting
 * the page.
 */
#include "Platescope/PlatescopeUI.h"

#include "Platescope/controller/MainViewContainer.h"
#include "Platescope/ui/LPRWidget.h"

#include <QPixmap>

namespace Platescope {

CPlatescopeUI::CPlatescopeUI(tessel::ICmsManager* cmsManager, tessel::IUserManager* userManager, QObject* parent)
    : QObject(parent)
{
    CMainViewContainer::CreateInstance(parent);
    if (CMainViewContainer* container = CMainViewContainer::Instance())
        container->Init(cmsManager, userManager, parent);
    if (!m_pLPRWidget)
        m_pLPRWidget = new CLPRWidget(nullptr);
}

CPlatescopeUI::~CPlatescopeUI()
{
    if (CMainViewContainer* container = CMainViewContainer::Instance())
        container->Uninit();
    CMainViewContainer::DeleteInstance();
    // The guarded pointer reads null if the page was deleted elsewhere, and deleting null does
    // nothing.
    delete m_pLPRWidget.data();
}

tessel::IAbstractWidget* CPlatescopeUI::GetMainWidget()
{
    return m_pLPRWidget.data();
}

tessel::IAbstractWidget* CPlatescopeUI::FindWidget(const std::string&)
{
    return nullptr;
}

QString CPlatescopeUI::GetText()
{
    return QString();
}

QPixmap CPlatescopeUI::GetIcon()
{
    return QPixmap();
}

} // namespace Platescope
