/*
 * Hands a log-in result to the main thread's dispatcher for the GUI thread to handle.
 */
#include "logical/User/WebserviceComm/PostLoginResult.h"

#include "controller/Util/BaseSynchObject.h"
#include "controller/Util/IMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/SPM/SPMManager.h"

#include <Plinth/Assert.h>

namespace ParkingLot {
namespace details {

void PostLoginResult(CBaseSynchObject* pResult, unsigned idCms)
{
    IMainThreadSynch* pDispatcher = CInterfaceSet::Instance().GetMainThreadSynch();
    if (pDispatcher && pDispatcher->ThreadSynch(pResult, true))
        return;
    (void)PLINTH_ASSERT(0);
    delete pResult;
    std::shared_ptr<CSPM> spSPM;
    if (CSPMManager::Instance().Find(spSPM, idCms))
        spSPM->SetLoginRequested(false);
}

} // namespace details
} // namespace ParkingLot
