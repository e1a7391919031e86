#pragma once

#include "logical/ParkingLot/CarParkingTaskParam.h"
#include "logical/ParkingLot/TaskData.h"

#include "controller/Util/BaseSynchObject.h"

#include <Plinth/Singleton.h>

#include <functional>
#include <memory>

namespace Plinth {
class CMessageLoopWorkThread;
}

namespace ParkingLot {

class CBaseMainThreadSynch;
class CCarParkingTaskImpl;

// Carries the task records to the car parks' park event servers: at once on
// the caller's thread (Execute), or posted to one of two work threads
// (PostTask: barrier commands and plate corrections on the first, log-in,
// arming and space queries on the second). Results with a callback come
// back on the GUI thread through the executor's own dispatcher.
class CCarParkingTask : public Plinth::CSingleton<CCarParkingTask> {
    friend class Plinth::CSingleton<CCarParkingTask>;
    // On the GUI thread: the dispatcher belongs to the thread that creates it.
    CCarParkingTask();

public:
    using ResultCallback = std::function<void(const CCarParkingTaskParam::Param&)>;

    // A posted task's result on its way to the GUI thread.
    class CCarParkingTaskSynchObject : public CBaseSynchObject {
    public:
        CCarParkingTaskSynchObject(const CCarParkingTaskParam::Param& param, ResultCallback callback);
        void Run() override;

    private:
        CCarParkingTaskParam::Param m_param;
        ResultCallback m_resultCallback;
    };

    ~CCarParkingTask();

    // GUI thread. Starts the dispatcher and, only when it was newly
    // started, the work threads; a failure stops the dispatcher again.
    void Start();
    // GUI thread. Stops the threads, then the dispatcher.
    void Stop();

    bool Execute(TaskReturnData& out, const QueryLastPassVehicleData& record);
    bool Execute(TaskReturnData& out, const QueryParkingSpaceData& record);
    bool Execute(TaskReturnData& out, const UpdatePlateNoToCMSData& record);
    bool Execute(TaskReturnData& out, const UpdatePassTypeToCMSData& record);
    bool Execute(TaskReturnData& out, const UpdateChargeToCMSData& record);
    bool Execute(TaskReturnData& out, const AlarmAckData& record);
    bool Execute(TaskReturnData& out, const BarrierCtrlData& record);
    bool Execute(TaskReturnData& out, const LoginPESData& record);
    bool Execute(TaskReturnData& out, const GuardPESData& record);
    bool Execute(TaskReturnData& out, const ManualSnapCtrlData& record);
    bool Execute(TaskReturnData& out, const ManualSnapConfirm& record);

    // A copy of the record to the second work thread (pesThread) or the
    // first; false when the thread's loop did not take it.
    bool PostTask(const BarrierCtrlData& record, bool pesThread);
    bool PostTask(const GuardPESData& record, bool pesThread);
    bool PostTask(const LoginPESData& record, bool pesThread);
    bool PostTask(const QueryParkingSpaceData& record, bool pesThread);
    // The callback runs on the GUI thread with the result.
    bool PostTask(const UpdatePlateNoToCMSData& record, ResultCallback callback, bool pesThread);

    CCarParkingTaskImpl& Impl() { return *m_pImpl; }
    // Hands a posted task's result to the GUI thread; deletes it when refused.
    void DeliverResult(CCarParkingTaskSynchObject* pObject);

private:
    Plinth::CMessageLoopWorkThread& Thread(bool pesThread);

    std::unique_ptr<CCarParkingTaskImpl> m_pImpl;
    std::unique_ptr<Plinth::CMessageLoopWorkThread> m_workThread;
    std::unique_ptr<Plinth::CMessageLoopWorkThread> m_pesWorkThread;
    std::unique_ptr<CBaseMainThreadSynch> m_mainThreadSynch;
};

} // namespace ParkingLot
