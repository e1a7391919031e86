/*
 * Owns the task implementation, two message-loop work threads and a main-thread dispatcher.
 * Execute runs a record at once on the caller's thread through the implementation. PostTask
 * instead wraps a copy of the record in a heap task object and posts it to the loop chosen by
 * pesThread. A result meant for the GUI thread is handed over as a CCarParkingTaskSynchObject
 * through DeliverResult, and Run then calls its callback. Start brings up the dispatcher before
 * the threads, and Stop ends the threads before the dispatcher.
 */
#include "logical/ParkingLot/CarParkingTask.h"

#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/ParkingLot/CarParkingTaskImpl.h"
#include "logical/ParkingLot/TaskForCallBack.h"
#include "logical/ParkingLot/TaskNoCallBack.h"

#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <Plinth/Assert.h>
#include <Plinth/MessageLoop.h>

#include <utility>

namespace ParkingLot {

CCarParkingTask::CCarParkingTaskSynchObject::CCarParkingTaskSynchObject(const CCarParkingTaskParam::Param& param,
                                                                         ResultCallback callback)
    : m_param(param), m_resultCallback(std::move(callback))
{
    (void)PLINTH_ASSERT(m_resultCallback);
}

void CCarParkingTask::CCarParkingTaskSynchObject::Run()
{
    // An empty callback, which the constructor asserts against, is skipped rather than called.
    if (m_resultCallback)
        m_resultCallback(m_param);
}

CCarParkingTask::CCarParkingTask()
    : m_pImpl(std::make_unique<CCarParkingTaskImpl>()),
      m_workThread(std::make_unique<Plinth::CMessageLoopWorkThread>("carparking")),
      m_pesWorkThread(std::make_unique<Plinth::CMessageLoopWorkThread>("carparking-pes")),
      m_mainThreadSynch(std::make_unique<CBaseMainThreadSynch>())
{
    // Handed over a second time, as the link keeps a listener once.
    linkmoor::CParkEventServerCommWrapper::Instance().RegisterCommListener(m_pImpl.get());
}

CCarParkingTask::~CCarParkingTask()
{
    // The threads end before the implementation they call goes.
    m_pesWorkThread->Stop();
    m_workThread->Stop();
}

void CCarParkingTask::Start()
{
    if (!m_mainThreadSynch->Start())
        return;
    // If either thread fails to start, the dispatcher is stopped again, so it accepts no results.
    if (!m_workThread->Start() || !m_pesWorkThread->Start())
        m_mainThreadSynch->Stop();
}

void CCarParkingTask::Stop()
{
    m_pesWorkThread->Stop();
    // The threads end first, so results from tasks finishing during the stop can still reach a
    // running dispatcher.
    m_workThread->Stop();
    m_mainThreadSynch->Stop();
}

Plinth::CMessageLoopWorkThread& CCarParkingTask::Thread(bool pesThread)
{
    // true selects the loop named "carparking-pes"; false selects the "carparking" loop.
    return pesThread ? *m_pesWorkThread : *m_workThread;
}

void CCarParkingTask::DeliverResult(CCarParkingTaskSynchObject* pObject)
{
    // The dispatcher takes ownership when it accepts the object; a refused object is deleted here.
    // Either way, the caller must not use pObject after this call.
    if (!PLINTH_ASSERT(m_mainThreadSynch->ThreadSynch(pObject, true)))
        delete pObject;
}

// Each expansion defines one Execute overload. It forwards to the implementation's DoExecute for
// that record type, on the calling thread.
#define LW_EXECUTE(Kind)                                                                                          \
    bool CCarParkingTask::Execute(TaskReturnData& out, const Kind& record) { return m_pImpl->DoExecute(out, record); }
LW_EXECUTE(QueryLastPassVehicleData)
LW_EXECUTE(QueryParkingSpaceData)
LW_EXECUTE(UpdatePlateNoToCMSData)
LW_EXECUTE(UpdatePassTypeToCMSData)
LW_EXECUTE(UpdateChargeToCMSData)
LW_EXECUTE(AlarmAckData)
LW_EXECUTE(BarrierCtrlData)
LW_EXECUTE(LoginPESData)
LW_EXECUTE(GuardPESData)
LW_EXECUTE(ManualSnapCtrlData)
LW_EXECUTE(ManualSnapConfirm)
#undef LW_EXECUTE

#define LW_POST(Kind)                                                                                             \
    bool CCarParkingTask::PostTask(const Kind& record, bool pesThread)                                            \
    {                                                                                                             \
        return Thread(pesThread).PostTask(new CTaskNoCallBack<CCarParkingTask, Kind>(*this, record));             \
    }
LW_POST(BarrierCtrlData)
LW_POST(GuardPESData)
LW_POST(LoginPESData)
LW_POST(QueryParkingSpaceData)
#undef LW_POST

bool CCarParkingTask::PostTask(const UpdatePlateNoToCMSData& record, ResultCallback callback, bool pesThread)
{
    // The callback is moved into the task object along with a copy of the record and a reference
    // to this executor.
    return Thread(pesThread).PostTask(
        new CTaskForCallBack<CCarParkingTask, UpdatePlateNoToCMSData>(*this, record, std::move(callback)));
}

} // namespace ParkingLot
