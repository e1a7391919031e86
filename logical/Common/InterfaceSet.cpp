#include "logical/Common/InterfaceSet.h"

// Each adapter's header joins here with the adapter.
#include "logical/Delegate/AlarmCenterDelegate.h"
#include "logical/Delegate/EncDeviceManagerDelegate.h"
#include "logical/Delegate/EventManagerDelegate.h"
#include "logical/Delegate/ReferenceCounterManagerDelegate.h"
#include "logical/Delegate/SPMManagerDelegate.h"
#include "logical/Delegate/SystemManagerDelegate.h"
#include "logical/Delegate/UserManagerDelegate.h"
#include "logical/Delegate/Server/CVRServerManagerDelegate.h"
#include "logical/Delegate/Server/EventServerManagerDeletage.h"
#include "logical/Delegate/Server/NVRServerManagerDelegate.h"
#include "logical/Delegate/Server/PESManagerDeletage.h"
#include "logical/Delegate/Server/SMSManagerDeletage.h"
#include "logical/Delegate/Server/StorageServerManagerDelegate.h"

#include <Plinth/Assert.h>
#include <tessel/ICVRServerManager.h>
#include <tessel/ICmsManager.h>
#include <tessel/IEncDeviceManager.h>
#include <tessel/IEventManager.h>
#include <tessel/IEventServerManager.h>
#include <tessel/ILogManager.h>
#include <tessel/INVRServerManager.h>
#include <tessel/IPESManager.h>
#include <tessel/IParkAlarmCenter.h>
#include <tessel/IReferenceCounterManager.h>
#include <tessel/ISMSManager.h>
#include <tessel/IStorageServerManager.h>
#include <tessel/ISystemManager.h>
#include <tessel/IUserManager.h>

#include <atomic>
#include <new>

namespace ParkingLot {
namespace {

// Adapters hold no data and are made with their default constructor; a
// failed allocation leaves the field null. A field still holding an adapter
// keeps it: the adapters that outlive Uninit would otherwise be lost to the
// next Init while their users still point at them.
std::atomic<CInterfaceSet::AdapterTrace> g_adapterTrace{nullptr};

void Trace(const void* pAdapter, bool bCreated)
{
    if (const CInterfaceSet::AdapterTrace trace = g_adapterTrace.load())
        trace(pAdapter, bCreated);
}

template <class Adapter, class Interface>
void CreateAdapter(Interface*& pField)
{
    if (!pField) {
        pField = new (std::nothrow) Adapter;
        Trace(pField, true);
    }
}

// For the adapters that are never released: one per process, kept
// reachable until exit for the users still holding it.
template <class Adapter, class Interface>
void CreateLastingAdapter(Interface*& pField)
{
    static Interface* const s_pAdapter = new (std::nothrow) Adapter;
    if (!pField) {
        pField = s_pAdapter;
        Trace(pField, true);
    }
}

// Deleted through the adapter's own type: not every interface has a virtual
// destructor.
template <class Adapter, class Interface>
void ReleaseAdapter(Interface*& pField)
{
    if (pField)
        Trace(pField, false);
    delete static_cast<Adapter*>(pField);
    pField = nullptr;
}

} // namespace

void CInterfaceSet::Init()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());

    // Creation order; the park-event-server adapter comes fourth although its
    // field is the eighth. An adapter takes its line here when it exists:
    CreateAdapter<ParkingLot::CEncDeviceManagerDelegate>(m_pEncDeviceManager);
    CreateAdapter<ParkingLot::CSPMManagerDelegate>(m_pCmsManager);
    CreateAdapter<ParkingLot::CSMSManagerDeletage>(m_pSMSManager);
    CreateLastingAdapter<ParkingLot::CPESManagerDeletage>(m_pPESManager);
    CreateAdapter<ParkingLot::CStorageServerManagerDelegate>(m_pStorageServerManager);
    CreateAdapter<ParkingLot::CCVRServerManagerDelegate>(m_pCVRServerManager);
    CreateAdapter<ParkingLot::CNVRServerManagerDelegate>(m_pNVRServerManager);
    CreateLastingAdapter<ParkingLot::CEventServerManagerDeletage>(m_pEventServerManager);
    CreateAdapter<tessel::CSystemManagerDelegate>(m_pSystemManager);
    CreateAdapter<ParkingLot::CUserManagerDelegate>(m_pUserManager);
    // 11 CreateAdapter<ParkingLot::CLogManagerDelegate>(m_pLogManager);
    CreateLastingAdapter<tessel::CEventManagerDelegate>(m_pEventManager);
    CreateAdapter<ParkingLot::CReferenceCounterManagerDelegate>(m_pReferenceCounterManager);
    CreateLastingAdapter<tessel::CAlarmCenterDelegate>(m_pAlarmCenter);
}

void CInterfaceSet::Uninit()
{
    ReleaseAdapter<ParkingLot::CEncDeviceManagerDelegate>(m_pEncDeviceManager);

    (void)PLINTH_ASSERT(CalledOnValidThread());

    // Release order. The event-server (7), park-event-server (8), event (12)
    // and alarm-centre (14) adapters are never released.
    ReleaseAdapter<ParkingLot::CSPMManagerDelegate>(m_pCmsManager);
    ReleaseAdapter<ParkingLot::CSMSManagerDeletage>(m_pSMSManager);
    ReleaseAdapter<ParkingLot::CStorageServerManagerDelegate>(m_pStorageServerManager);
    ReleaseAdapter<ParkingLot::CCVRServerManagerDelegate>(m_pCVRServerManager);
    ReleaseAdapter<ParkingLot::CNVRServerManagerDelegate>(m_pNVRServerManager);
    ReleaseAdapter<ParkingLot::CUserManagerDelegate>(m_pUserManager);
    // 11 ReleaseAdapter<ParkingLot::CLogManagerDelegate>(m_pLogManager);
    ReleaseAdapter<ParkingLot::CReferenceCounterManagerDelegate>(m_pReferenceCounterManager);
    ReleaseAdapter<tessel::CSystemManagerDelegate>(m_pSystemManager);
}

void CInterfaceSet::SetAdapterTrace(AdapterTrace trace)
{
    g_adapterTrace.store(trace);
}

void CInterfaceSet::SetMainThreadSynch(IMainThreadSynch* pMainThreadSynch)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    m_pMainThreadSynch = pMainThreadSynch;
}

} // namespace ParkingLot
