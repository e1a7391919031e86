/*
 * Downloads the work status of every encoding device through the shared work-status run. One
 * lambda fills the list, and another applies each record to its device's online state and disk
 * list; the site id and texts go to the same run for its checks and logs.
 */
#include "controller/Service/DownloadStatus/EncDeviceWorkStatus.h"

#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/PhysicalResource/DiskStatusStruct.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/SPM/SPMManager.h"

#include "vuzi_interface.pb.h"

#include <string>
#include <utility>
#include <vector>

namespace ParkingLot {

CEncDeviceWorkStatus::CEncDeviceWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId)
    : CBaseDownloadStatus(pLoop, nPeriod, std::move(clock)), m_nSiteId(siteId)
{
}

CEncDeviceWorkStatus::~CEncDeviceWorkStatus() = default;

void CEncDeviceWorkStatus::DownloadEIT()
{
    static const details::WorkStatusTexts kTexts = {
        "Failed to download encode device work status, site id is invalid.",
        "Failed to GetAllSPMEncodeDeviceStatusList, site id: %d, error code: %d",
        "Cancel GetSPMEncodeDeviceStatusListBySiteId, site id: %d",
        "finish Download EncDeviceWorkStatus"};
    details::RunWorkStatus<rpc_protobuf::SPMEncodeDeviceStatusList>(
        *this, m_nSiteId, kTexts,
        [](rpc_protobuf::SPMEncodeDeviceStatusList& list) {
            return rpc_protobuf::SPMEncodeDeviceStatusList::GetAllSPMEncodeDeviceStatusList(list, std::string(),
                                                                                            std::string());
        },
        [](const rpc_protobuf::SPMEncodeDeviceStatus& record) {
            // Checked per record, so once no SPM is current the remaining records are skipped.
            if (!CSPMManager::Instance().GetCurrentSPM())
                return;
            const std::shared_ptr<CEncDevice> device =
                CEncDeviceManager::Instance().Get(static_cast<unsigned>(record.m_nDeviceId));
            // Unknown device ids are skipped.
            if (!device)
                return;
            details::ApplyOnlineState(*device, record.m_nNetworkStatus, record.m_nExceptionNo);
            // A fresh list is built for each record, reserved to its disk count and filled field
            // for field, so a record with no disks gives an empty list.
            std::vector<DiskStatusStruct> disks;
            disks.reserve(record.m_vecDisks.size());
            for (const rpc_protobuf::SPMDiskStatus& disk : record.m_vecDisks) {
                DiskStatusStruct item;
                item.diskNo = disk.m_nDiskNo;
                item.totalSpace = disk.m_nTotalSpace;
                item.freeSpace = disk.m_nFreeSpace;
                item.diskState = disk.m_nDiskStatus;
                disks.push_back(item);
            }
            device->SetDiskStatus(disks);
        });
}

} // namespace ParkingLot
