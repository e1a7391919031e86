#pragma once

#include "controller/Service/DownloadResource/DownloadObject.h"
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/ResourceFactory/ResourceFactory.h"
#include "controller/Util/BaseSynchObject.h"
#include "controller/Util/IMainThreadSynch.h"

#include <Plinth/Assert.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>

#include <functional>
#include <type_traits>

namespace ParkingLot {

// Sends the request of the kind whose records are T into `list` (on the
// calling thread). The list's error code is the kind's outcome: a wrapper
// that fails without a code leaves 10051 there, never 0.
template <class T>
void FetchDownloadKind(rpc_protobuf::SPMDataList<T>& list);

// One kind of the resource download: records T, handed to the resource
// factory under key M.
template <class T, class M>
class CDownloadObjectTemplate : public CDownloadObject {
    static_assert(std::is_same<typename ResourceRecord<M>::Type, T>::value, "the factory key takes these records");

public:
    // On the download's worker: the request, then the hand-over of its list.
    class CDownloadTask : public Plinth::CTask {
    public:
        CDownloadTask(IMainThreadSynch* pMainThreadSynch, std::function<void(int)> callback)
            : m_pMainThreadSynch(pMainThreadSynch), m_callback(std::move(callback))
        {
            (void)PLINTH_ASSERT(m_callback);
        }
        ~CDownloadTask() override = default;

        void Run() override
        {
            auto* pSPMDownloadDatalist = new rpc_protobuf::SPMDataList<T>(nullptr);
            FetchDownloadKind(*pSPMDownloadDatalist);
            (void)PLINTH_ASSERT(pSPMDownloadDatalist != NULL);
            auto* pSynch = new CDownloadSynchObject(pSPMDownloadDatalist, m_callback);
            // A stopped dispatcher refuses it: the run is over, the records go.
            if (!m_pMainThreadSynch->ThreadSynch(pSynch, true))
                delete pSynch;
        }

    private:
        IMainThreadSynch* m_pMainThreadSynch;
        std::function<void(int)> m_callback;
    };

    // On the GUI thread: the records into the managers, then the callback.
    class CDownloadSynchObject : public CBaseSynchObject {
    public:
        CDownloadSynchObject(rpc_protobuf::SPMDataList<T>* pList, std::function<void(int)> callback)
            : m_pList(pList), m_callback(std::move(callback))
        {
        }
        ~CDownloadSynchObject() override { delete m_pList; }

        void Run() override
        {
            if (!m_pList) {
                (void)PLINTH_ASSERT(0);
                return;
            }
            const int nCode = m_pList->m_nErrorCode;
            if (nCode == 0)
                (void)CResourceFactory<M>::CreateResourceFromRawData(m_pList);
            m_callback(nCode);
            delete m_pList;
            m_pList = nullptr;
        }

    private:
        rpc_protobuf::SPMDataList<T>* m_pList;
        std::function<void(int)> m_callback;
    };

    explicit CDownloadObjectTemplate(CBaseDownloadResource* pDownloadResource)
        : CDownloadObject(pDownloadResource)
    {
    }

    bool Start() override
    {
        auto* pTask = new CDownloadTask(GetMainThreadSynch(), GetCallback());
        (void)PLINTH_ASSERT(pTask != NULL);
        return GetWorkThread()->PostTask(pTask);
    }
};

} // namespace ParkingLot
