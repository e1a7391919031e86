#include "controller/Util/BaseMainThreadSynch.h"

#include "controller/Util/BaseSynchObject.h"

#include <Plinth/Assert.h>
#include <zrt/Guard.h>

#include <QMetaType>
#include <QThread>

namespace ParkingLot {

CBaseMainThreadSynch::CBaseMainThreadSynch() : QObject(nullptr)
{
    qRegisterMetaType<ParkingLot::CBaseSynchObject*>("ParkingLot::CBaseSynchObject*");
}

CBaseMainThreadSynch::~CBaseMainThreadSynch()
{
    // Qt drops the events still queued to this object; their objects would
    // otherwise be lost.
    for (auto& queued : m_mapQueued)
        delete queued.first;
}

bool CBaseMainThreadSynch::Start()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    ZRT_Guard guard(m_mutex);
    if (m_bStarted)
        return false;
    connect(this, &CBaseMainThreadSynch::SignalThreadSynch, this, &CBaseMainThreadSynch::OnThreadSynch,
            Qt::AutoConnection);
    m_bStarted = true;
    return true;
}

void CBaseMainThreadSynch::Stop()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    ZRT_Guard guard(m_mutex);
    m_bStarted = false;
    disconnect(this, &CBaseMainThreadSynch::SignalThreadSynch, this, &CBaseMainThreadSynch::OnThreadSynch);
}

bool CBaseMainThreadSynch::ThreadSynch(CBaseSynchObject* pObject, bool bAutoDelete)
{
    ZRT_Guard guard(m_mutex);
    if (!m_bStarted)
        return false;
    // Emitted on another thread the signal is queued; on the GUI thread the
    // slot runs right here.
    const bool bQueued = bAutoDelete && pObject && QThread::currentThread() != thread();
    if (bQueued)
        ++m_mapQueued[pObject];
    emit SignalThreadSynch(pObject, bAutoDelete);
    return true;
}

void CBaseMainThreadSynch::OnThreadSynch(CBaseSynchObject* pObject, bool bAutoDelete)
{
    if (bAutoDelete && pObject) {
        ZRT_Guard guard(m_mutex);
        auto it = m_mapQueued.find(pObject);
        if (it != m_mapQueued.end() && --it->second == 0)
            m_mapQueued.erase(it);
    }
    // Objects that arrive after Stop are dropped unrun.
    if (m_bStarted && pObject)
        pObject->Run();
    if (bAutoDelete && pObject)
        delete pObject;
}

} // namespace ParkingLot
