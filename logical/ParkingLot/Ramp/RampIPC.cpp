/*
 * A barrier controller that does no I/O itself: open, close and keep-open each become a
 * barrier-control task for its lane, posted to the car-parking task executor, and the answer is
 * whether posting succeeded. Init and Uninit have nothing to do and answer true.
 */
#include "logical/ParkingLot/Ramp/RampIPC.h"

#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/Ramp/RampData.h"

#include <Plinth/Assert.h>

namespace ParkingLot {
namespace {

// The command codes that BarrierCtrlData's nCommand carries.
constexpr int kCommandClose = 0;
constexpr int kCommandOpen = 1;
constexpr int kCommandEndKeepOpen = 2;
constexpr int kCommandKeepOpen = 3;

} // namespace

CRampIPC::CRampIPC(const RampIPCData& data) : CRampBase(std::make_shared<RampIPCData>(data)) {}

bool CRampIPC::Init()
{
    return true;
}

bool CRampIPC::Uninit()
{
    return true;
}

bool CRampIPC::Open()
{
    return PostCommand(kCommandOpen);
}

bool CRampIPC::Close()
{
    return PostCommand(kCommandClose);
}

bool CRampIPC::KeepOpen(bool bKeep)
{
    // Ending keep-open is a command of its own here, not a close.
    return PostCommand(bKeep ? kCommandKeepOpen : kCommandEndKeepOpen);
}

bool CRampIPC::PostCommand(int nCommand)
{
    const auto* pRampData = dynamic_cast<const RampIPCData*>(m_pData.get());
    if (!PLINTH_ASSERT(NULL != pRampData))
        return false;
    BarrierCtrlData task;
    task.strParkingLotId = pRampData->strParkingLotId;
    task.strGatewayId = pRampData->strGatewayId;
    // The task's direction is 0 for an entry lane and 1 for an exit lane.
    task.nDirection = pRampData->bEntry ? 0 : 1;
    task.nCommand = nCommand;
    return CCarParkingTask::Instance().PostTask(task, false);
}

} // namespace ParkingLot
