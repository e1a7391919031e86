#include "controller/Service/DownloadResource/BaseDownloadResource.h"

#include "controller/Service/DownloadResource/DownloadObject.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

CBaseDownloadResource::CBaseDownloadResource()
{
    (void)CalledOnValidThread(); // the creating thread owns the download
}

CBaseDownloadResource::~CBaseDownloadResource()
{
    // Notices still waiting in the loop are dropped; one being delivered ends first.
    m_notifyFactory.RevokeAll();
    Stop();
    for (CDownloadObject* pObject : m_vecDownloadObjects)
        delete pObject;
    m_vecDownloadObjects.clear();
}

bool CBaseDownloadResource::Start()
{
    (void)PLINTH_ASSERT(0);
    return false;
}

void CBaseDownloadResource::Stop()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    m_nFinished = 0;
    m_mainThreadSynch.Stop();
    m_workThread.Stop();
}

void CBaseDownloadResource::AddDownloadObject(CDownloadObject* pObject)
{
    if (!pObject) {
        (void)PLINTH_ASSERT(0);
        return;
    }
    m_vecDownloadObjects.push_back(pObject);
}

void CBaseDownloadResource::OnDownloadFinished(int nErrorCode)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    CDownloadResourceObserver::Param param;
    if (nErrorCode != 0) {
        (void)PLINTH_ASSERT(0);
        Stop();
        param.nState = 1;
        param.nErrorCode = nErrorCode;
        PostNotify(param);
        return;
    }
    ++m_nFinished;
    if (static_cast<std::size_t>(m_nFinished) == m_vecDownloadObjects.size()) {
        param.nState = 0;
    } else {
        param.nState = 2;
        param.nCurrent = m_nFinished - 1;
        param.nTotal = static_cast<unsigned int>(m_vecDownloadObjects.size());
    }
    PostNotify(param);
}

void CBaseDownloadResource::PostNotify(const CDownloadResourceObserver::Param& param)
{
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        m_notifyFactory.NewRunnableMethod(&CBaseDownloadResource::DoNotify, param));
}

void CBaseDownloadResource::DoNotify(const CDownloadResourceObserver::Param& param)
{
    NotifyObservers(&CDownloadResourceObserver::UpdateDownloadResourceState, param);
}

} // namespace ParkingLot
