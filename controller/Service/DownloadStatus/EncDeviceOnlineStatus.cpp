/*
 * Downloads every encoding device's network status on the status thread and applies it to the
 * matching device objects. It does nothing when no SPM is current, logs and stops when the list
 * request fails, and stops between records once the status is detached.
 */
#include "controller/Service/DownloadStatus/EncDeviceOnlineStatus.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/SPM/SPMManager.h"

#include <Plinth/Log.h>
#include <zrt/System.h>

#include <utility>

namespace ParkingLot {
namespace {

const char kEncDeviceOnlineStatusLogger[] = "DownloadStatus";

} // namespace

CEncDeviceOnlineStatus::CEncDeviceOnlineStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock)
    : CBaseDownloadStatus(pLoop, nPeriod, std::move(clock))
{
}

CEncDeviceOnlineStatus::~CEncDeviceOnlineStatus() = default;

void CEncDeviceOnlineStatus::DownloadEIT()
{
    if (!CSPMManager::Instance().GetCurrentSPM())
        return;
    rpc_protobuf::SPMEncodeDeviceNetworkStatusList list;
    if (!rpc_protobuf::SPMEncodeDeviceNetworkStatusList::GetSPMEncodeDeviceNetworkStatusList(list, std::string(),
                                                                                             std::string())) {
        PLINTH_LOG_ERROR(kEncDeviceOnlineStatusLogger, "Failed to GetSPMPhysicalResNetworkStatusList, error code: %d",
                         list.m_nErrorCode);
        return;
    }
    CEncDeviceManager& devices = CEncDeviceManager::Instance();
    // The detach check runs per record, so a stop during a long list cancels the rest, while
    // devices already updated keep their new state.
    for (const rpc_protobuf::SPMEncodeDeviceNetworkStatus& record : list.m_vecData) {
        if (IsDetached()) {
            PLINTH_LOG_ERROR(kEncDeviceOnlineStatusLogger, "Cancel GetSPMPhysicalResNetworkStatusList");
            return;
        }
        const std::shared_ptr<CEncDevice> device = devices.Get(static_cast<unsigned>(record.m_nDeviceId));
        // Ids unknown to the device manager are skipped.
        if (!device)
            continue;
        // Connect status 0 marks the device online with exception 0, and 1 marks it offline with
        // the record's exception number; any other value leaves the device unchanged.
        if (record.m_nConnectStatus == 0)
            device->UpdateOnlineStatus(true, 0);
        else if (record.m_nConnectStatus == 1)
            device->UpdateOnlineStatus(false, record.m_nExceptionNo);
    }
    ZRT_OutputDebug("finish Download EncDeviceOnlineStatus");
}

} // namespace ParkingLot
