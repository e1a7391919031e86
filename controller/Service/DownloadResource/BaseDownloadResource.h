#pragma once

#include "controller/Service/DownloadResource/DownloadResourceObserver.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/ObserverableWrap.h"

#include <Plinth/MessageLoop.h>
#include <Plinth/NonThreadSafe.h>
#include <Plinth/RunnableMethod.h>

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace ParkingLot {

class CDownloadObject;
class IMainThreadSynch;

// The owner of one run of the resource download: a worker that sends the
// kinds' requests one after another, a dispatcher of its own that brings
// the kinds' records to the GUI thread, and the observers. Created, started,
// stopped and destroyed on the GUI thread.
class CBaseDownloadResource : public CObserverableWrap<CBaseDownloadResource, CDownloadResourceObserver>,
                              public Plinth::CNonThreadSafe {
public:
    CBaseDownloadResource();
    virtual ~CBaseDownloadResource();

    CBaseDownloadResource(const CBaseDownloadResource&) = delete;
    CBaseDownloadResource& operator=(const CBaseDownloadResource&) = delete;

    // This base has no kinds: false.
    virtual bool Start();
    // Ends the run: results on their way are dropped, the worker stops.
    void Stop();

    // The number of download objects.
    std::size_t GetDownloadObjectCount() const { return m_vecDownloadObjects.size(); }

protected:
    friend class CDownloadObject;

    void AddDownloadObject(CDownloadObject* pObject);
    // The completion callback of one kind (GUI thread).
    void OnDownloadFinished(int nErrorCode);
    // Posts the notice to the notification loop.
    void PostNotify(const CDownloadResourceObserver::Param& param);

    // Carries the kinds' results over the dispatcher. At most one hand-over
    // waits for the GUI thread at a time; when it runs it applies, in order,
    // every result that has arrived by then, so the kinds the worker fetches
    // while the GUI thread is busy or asleep go over together instead of
    // waking it once each.
    class CHandOver : public IMainThreadSynch {
    public:
        explicit CHandOver(CBaseMainThreadSynch& dispatcher) : m_dispatcher(dispatcher) {}
        ~CHandOver();

        // Any thread; false when closed (the caller keeps the object).
        bool ThreadSynch(CBaseSynchObject* pObject, bool bAutoDelete) override;
        // GUI thread: Open with the dispatcher's start; Close drops what waits.
        void Open();
        void Close();
        // GUI thread, from the dispatcher.
        void ApplyArrived();

    private:
        class CApply;
        using Arrived = std::vector<std::pair<CBaseSynchObject*, bool>>;
        static void Drop(Arrived& arrived);

        CBaseMainThreadSynch& m_dispatcher;
        std::mutex m_mutex;
        Arrived m_arrived;    // results not applied yet, in arrival order
        bool m_bOpen = false;
        bool m_bPosted = false; // a hand-over waits for the GUI thread or runs
    };

    Plinth::CMessageLoopWorkThread m_workThread{"download"};
    CBaseMainThreadSynch m_mainThreadSynch;
    CHandOver m_handOver{m_mainThreadSynch};
    std::vector<CDownloadObject*> m_vecDownloadObjects;
    int m_nFinished = 0;

private:
    void DoNotify(const CDownloadResourceObserver::Param& param);

    // Last: revoked first, so no notice runs once the download goes.
    Plinth::CScopedRunnableMethodFactory<CBaseDownloadResource> m_notifyFactory{this};
};

} // namespace ParkingLot
