/*
 * Forwards multi-CMS queries: the instance is a UI singleton, and the current CMS id comes from
 * the current CClientServiceProvider.
 */
#include <Datawick/MultiCmsManager.h>

#include <Datawick/ClientServiceProvider.h>

namespace Datawick {

CMultiCmsManager* CMultiCmsManager::Instance()
{
    return CorvelGUIToolkit::CUiSingleton<CMultiCmsManager>::Instance();
}

unsigned CMultiCmsManager::GetCurrentCmsID()
{
    return CClientServiceProvider::Current().GetCurrentCmsID();
}

} // namespace Datawick
