/*
 * Reads the current central server's id through the stored central-server manager, with -1 when
 * either is missing.
 */
#include "Platescope/InterfaceSet.h"

#include <tessel/ICmsManager.h>
#include <tessel/Types.h>

namespace Platescope {

int CInterfaceSet::GetCurrentCmsID() const
{
    if (!m_pCmsManager)
        return -1;
    tessel::CmsStruct cms;
    return m_pCmsManager->GetCurrentCmsInfo(cms) ? cms.id : -1;
}

} // namespace Platescope
