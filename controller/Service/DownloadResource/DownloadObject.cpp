/*
 * Gives each kind access to its download's worker loop, its hand-over and its completion callback,
 * all reached through the owning download pointer.
 */
#include "controller/Service/DownloadResource/DownloadObject.h"

#include "controller/Service/DownloadResource/BaseDownloadResource.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

CDownloadObject::CDownloadObject(CBaseDownloadResource* pDownloadResource)
    : m_pDownloadResource(pDownloadResource)
{
    (void)PLINTH_ASSERT(m_pDownloadResource != NULL);
}

CDownloadObject::~CDownloadObject() = default;

Plinth::CMessageLoopBase* CDownloadObject::GetWorkThread() const
{
    return &m_pDownloadResource->m_workThread;
}

IMainThreadSynch* CDownloadObject::GetMainThreadSynch() const
{
    // The hand-over rather than the dispatcher, so results are batched and refused once the run is
    // closed.
    return &m_pDownloadResource->m_handOver;
}

std::function<void(int)> CDownloadObject::GetCallback() const
{
    CBaseDownloadResource* pOwner = m_pDownloadResource;
    return [pOwner](int nErrorCode) { pOwner->OnDownloadFinished(nErrorCode); };
}

} // namespace ParkingLot
