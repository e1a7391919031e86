#pragma once

#include "logical/ParkingLot/TaskData.h"

#include <Linkmoor/PESCommListener.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ParkingLot {

// Does the work of the task records: finds the car park's park event server
// and its connection, fills the network library's request and sends it.
// Also the link's listener for the answers to vehicle queries.
class CCarParkingTaskImpl : public linkmoor::PESCommListener {
public:
    // Registers itself with the park-event-server link.
    CCarParkingTaskImpl();
    // Takes itself out of the link first, so no answer reaches it afterwards.
    ~CCarParkingTaskImpl() override;
    CCarParkingTaskImpl(const CCarParkingTaskImpl&) = delete;
    CCarParkingTaskImpl& operator=(const CCarParkingTaskImpl&) = delete;

    // How long a vehicle query waits for its answer.
    static constexpr int kVehicleWaitMs = 5000;

    bool DoExecute(TaskReturnData& out, const TaskData& record);
    bool DoExecute(TaskReturnData& out, const QueryLastPassVehicleData& record);
    bool DoExecute(TaskReturnData& out, const QueryParkingSpaceData& record);
    bool DoExecute(TaskReturnData& out, const UpdatePlateNoToCMSData& record);
    bool DoExecute(TaskReturnData& out, const UpdatePassTypeToCMSData& record);
    bool DoExecute(TaskReturnData& out, const UpdateChargeToCMSData& record);
    bool DoExecute(TaskReturnData& out, const AlarmAckData& record);
    bool DoExecute(TaskReturnData& out, const BarrierCtrlData& record);
    bool DoExecute(TaskReturnData& out, const LoginPESData& record);
    bool DoExecute(TaskReturnData& out, const GuardPESData& record);
    bool DoExecute(TaskReturnData& out, const ManualSnapCtrlData& record);
    bool DoExecute(TaskReturnData& out, const ManualSnapConfirm& record);

    // The network library's thread: the answer to a vehicle query.
    void OnGetReqVehicle(int handle, const std::vector<linkmoor::PESVehicleInfo>& vehicles) override;

    // Connection handle of the car park's park event server, or -1 (logged).
    int GetPESHandle(const std::string& strParkingLotId);

private:
    // Hands the request to the car park's park event server; false when it
    // has none or the send failed.
    template <class Request>
    bool SendToPES(const std::string& strParkingLotId, const Request& request);

    struct VehicleResult;
    std::unique_ptr<VehicleResult> m_pVehicleResult;
    // One vehicle query at a time, so an answer belongs to the one waiting.
    std::mutex m_mutexQuery;
};

} // namespace ParkingLot
