/*
 * Manages the download on the GUI thread. CHandOver queues each kind's result as it arrives from
 * the worker, then applies the queue in batches on the GUI thread through a single CApply posted
 * to the dispatcher. OnDownloadFinished counts completion codes and turns them into observer
 * notices posted to the notification loop. The m_bOpen flag gates the hand-over: Open lets results
 * in, and Close, called from Stop, drops queued results and makes later hand-offs fail. The
 * destructor revokes pending notices before stopping, then deletes the download objects it owns.
 */
#include "controller/Service/DownloadResource/BaseDownloadResource.h"

#include "controller/Service/DownloadResource/DownloadObject.h"
#include "controller/Util/BaseSynchObject.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

// The one hand-over on its way to the GUI thread; owns nothing.
class CBaseDownloadResource::CHandOver::CApply : public CBaseSynchObject {
public:
    explicit CApply(CHandOver* pHandOver) : m_pHandOver(pHandOver) {}
    // Runs on the GUI thread when the dispatcher delivers it and applies everything queued by
    // then, not only the result that caused the post.
    void Run() override { m_pHandOver->ApplyArrived(); }

private:
    CHandOver* m_pHandOver;
};

CBaseDownloadResource::CHandOver::~CHandOver()
{
    // Results never applied are dropped here, and only those flagged auto-delete are freed.
    Drop(m_arrived);
}

void CBaseDownloadResource::CHandOver::Drop(Arrived& arrived)
{
    // The bool says who owns the object: true means the hand-over deletes it, false leaves it to
    // whoever handed it in.
    for (const auto& result : arrived)
        if (result.second)
            delete result.first;
    arrived.clear();
}

bool CBaseDownloadResource::CHandOver::ThreadSynch(CBaseSynchObject* pObject, bool bAutoDelete)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_bOpen || !pObject)
        return false;
    m_arrived.emplace_back(pObject, bAutoDelete);
    // While m_bPosted is true, ApplyArrived checks m_arrived under the lock before clearing the
    // flag, so an entry added here is never stranded.
    if (m_bPosted)
        return true; // the waiting hand-over takes it along
    auto* pApply = new CApply(this);
    // With true the dispatcher deletes pApply after running it. On refusal the entry just added is
    // removed, so the caller, told false, still owns pObject.
    if (!m_dispatcher.ThreadSynch(pApply, true)) {
        delete pApply;
        m_arrived.pop_back();
        return false;
    }
    m_bPosted = true;
    return true;
}

void CBaseDownloadResource::CHandOver::Open()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_bOpen = true;
}

void CBaseDownloadResource::CHandOver::Close()
{
    Arrived dropped;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_bOpen = false;
        m_bPosted = false;
        dropped.swap(m_arrived);
    }
    // Dropped outside the lock, so the objects' destructors never run while m_mutex is held.
    Drop(dropped);
}

void CBaseDownloadResource::CHandOver::ApplyArrived()
{
    // Results that arrive while a batch runs are picked up by the next pass rather than by a new
    // post, because m_bPosted stays true until the queue is found empty under the lock.
    for (;;) {
        Arrived batch;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (!m_bOpen || m_arrived.empty()) {
                m_bPosted = false;
                return;
            }
            batch.swap(m_arrived);
        }
        for (auto& result : batch) {
            // Only the flag is read under the lock; Run is called outside it because Run may reach
            // Close, which locks m_mutex itself.
            bool bOpen = false;
            {
                std::lock_guard<std::mutex> guard(m_mutex);
                bOpen = m_bOpen;
            }
            // A failing kind closes it: the results after it are dropped unrun.
            if (bOpen)
                result.first->Run();
            if (result.second)
                delete result.first;
            result.first = nullptr;
        }
    }
}

CBaseDownloadResource::CBaseDownloadResource()
{
    (void)CalledOnValidThread(); // the creating thread owns the download
}

CBaseDownloadResource::~CBaseDownloadResource()
{
    // Notices still waiting in the loop are dropped; one being delivered ends first.
    m_notifyFactory.RevokeAll();
    // Stopped before the objects are freed, since queued worker tasks and handed-over results call
    // back into this download.
    Stop();
    for (CDownloadObject* pObject : m_vecDownloadObjects)
        delete pObject;
    m_vecDownloadObjects.clear();
}

bool CBaseDownloadResource::Start()
{
    (void)PLINTH_ASSERT(0);
    // Subclasses must override; reaching the base asserts.
    return false;
}

void CBaseDownloadResource::Stop()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    m_nFinished = 0;
    // The hand-over closes first, so results arriving while the dispatcher and worker shut down
    // are refused rather than queued.
    m_handOver.Close();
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
        // An error stops the whole run, so the results of the remaining kinds are dropped unrun,
        // and state 1 carries the code.
        Stop();
        param.nState = 1;
        param.nErrorCode = nErrorCode;
        PostNotify(param);
        return;
    }
    ++m_nFinished;
    // With 16 objects, the 1st to 15th successes post state 2 with nCurrent 0 to 14 and nTotal 16,
    // and the 16th posts state 0.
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
    // The task comes from m_notifyFactory, so it does nothing once the destructor has called
    // RevokeAll.
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        m_notifyFactory.NewRunnableMethod(&CBaseDownloadResource::DoNotify, param));
}

void CBaseDownloadResource::DoNotify(const CDownloadResourceObserver::Param& param)
{
    NotifyObservers(&CDownloadResourceObserver::UpdateDownloadResourceState, param);
}

} // namespace ParkingLot
