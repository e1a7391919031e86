/*
 * Owns the listener of the park-event-server pushes and keeps it registered with the library
 * wrapper singleton for the manager's whole life. InitLib and UninitLib start and end the library
 * module, with m_bInit guarding both. The constructor also installs the deliverParkingSpace
 * parking hook. That hook builds a count record and sends it through DeliverParkingSpace into the
 * listener, the same path a pushed count takes. The destructor removes the hook before
 * unregistering the listener.
 */
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"

#include "logical/ParkEventServerComm/ParkEventServerListener.h"
#include "logical/ParkingLot/Entrace/ParkingHooks.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"

#include <Linkmoor/PESRecords.h>
#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <Plinth/Log.h>

namespace ParkingLot {
namespace {

const char kParkEventServerCommMgrLogger[] = "ParkEventServerComm";

linkmoor::CParkEventServerCommWrapper& Wrapper()
{
    return Plinth::CSingleton<linkmoor::CParkEventServerCommWrapper>::Instance();
}

} // namespace

CParkEventServerCommMgr::CParkEventServerCommMgr()
    : m_pListener(std::make_unique<CParkEventServerListener>())
{
    Wrapper().RegisterCommListener(m_pListener.get());
    // Car-park change notices announce their counts through here.
    ParkingHooks hooks = GetParkingHooks();
    // The hook reaches the manager through Instance() instead of capturing this. It is cleared in
    // the destructor before the listener is released.
    hooks.deliverParkingSpace = [](const std::string& strParkingLotId, int nTotal, int nRemaining) {
        ParkingSpaceCount count;
        count.strParkingLotGUID = strParkingLotId;
        count.nTotal = nTotal;
        count.nRemain = nRemaining;
        // The listener's count path ignores its handle argument, so any value works here; 0 is
        // passed.
        Instance().DeliverParkingSpace(0, count);
    };
    SetParkingHooks(hooks);
}

CParkEventServerCommMgr::~CParkEventServerCommMgr()
{
    ParkingHooks hooks = GetParkingHooks();
    hooks.deliverParkingSpace = nullptr;
    SetParkingHooks(hooks);
    // Exists is asked first so that the wrapper singleton is reached only while it is still there
    // during shutdown.
    if (Plinth::CSingleton<linkmoor::CParkEventServerCommWrapper>::Exists())
        Wrapper().UnregisterCommListener(m_pListener.get());
}

bool CParkEventServerCommMgr::InitLib()
{
    if (m_bInit)
        return true;
    int error = 0;
    if (Wrapper().Init(error)) {
        m_bInit = true;
        return true;
    }
    PLINTH_LOG_INFO(kParkEventServerCommMgrLogger, "[%s] InitLetterLib Failed.error code is %d.", __PRETTY_FUNCTION__,
                    error);
    return false;
}

void CParkEventServerCommMgr::UninitLib()
{
    if (!m_bInit)
        return;
    // The hub's listeners are dropped and every server is logged out while the library is still
    // initialised; only then is the library ended. m_bInit is cleared even when Uninit reports
    // failure.
    m_pListener->ClearListeners();
    CPESServerManager::Instance().LogoutAll();
    if (!Wrapper().Uninit())
        PLINTH_LOG_INFO(kParkEventServerCommMgrLogger, "[%s] InitLetterLib Failed", __PRETTY_FUNCTION__);
    m_bInit = false;
}

void CParkEventServerCommMgr::DeliverParkingSpace(int handle, const ParkingSpaceCount& count)
{
    m_pListener->OnRecvParkingSpace(handle, count);
}

void CParkEventServerCommMgr::ClearAlarms()
{
    m_pListener->ClearAlarms();
}

} // namespace ParkingLot
