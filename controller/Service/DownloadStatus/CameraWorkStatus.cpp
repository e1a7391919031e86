/*
 * Refreshes camera status for one area. DownloadEIT fetches the status list by area id and mode.
 * For each record it finds the camera in the current SPM and sets its online state and a
 * CameraStatusStruct built from the record. Records whose SPM or camera cannot be found are
 * skipped without logging.
 */
#include "controller/Service/DownloadStatus/CameraWorkStatus.h"

#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/PhysicalResource/CameraStatusStruct.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"

#include <string>
#include <utility>

namespace ParkingLot {
namespace {

void UpdateCameraStatus(const rpc_protobuf::SPMCameraStatus& record)
{
    // The current SPM is looked up again for every record, so a change of SPM during a run applies
    // the later records to the new one.
    const std::shared_ptr<CSPM> spSPM = CSPMManager::Instance().GetCurrentSPM();
    if (!spSPM)
        return;
    const std::shared_ptr<CCamera> camera = spSPM->FindCamera(record.m_nCameraId);
    if (!camera)
        return;
    CameraStatusStruct status;
    status.signalValue = record.m_nSignalState;
    status.connectNumber = record.m_nConnectNumber;
    // Each record state becomes one StorageRecordStatus, kept in list order.
    for (const rpc_protobuf::SPMCameraRecordState& state : record.m_vecRecordStates) {
        StorageRecordStatus item;
        item.storageType = state.m_nStorageType;
        item.recordStatus = state.m_nRecordStatus;
        item.storageMediumName = state.m_strStorageMediumName;
        status.recordStatus.push_back(std::move(item));
    }
    camera->SetOnlineStatus(record.m_nChannelOnlineStatus);
    camera->SetCameraStatus(status);
}

} // namespace

CCameraWorkStatus::CCameraWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int areaId,
                                     int mode)
    : CBaseDownloadStatus(pLoop, nPeriod, std::move(clock)), m_nAreaId(areaId), m_nMode(mode)
{
}

CCameraWorkStatus::~CCameraWorkStatus() = default;

void CCameraWorkStatus::DownloadEIT()
{
    // An area id of -1 is refused only in mode 0; in other modes it is passed on to the request as
    // it stands.
    if (m_nMode == 0 && m_nAreaId == -1) {
        PLINTH_LOG_ERROR(details::kStatusLogger, "Failed to download encode device camera status, area id is invalid.");
        return;
    }
    rpc_protobuf::SPMCameraStatusList list;
    if (!rpc_protobuf::SPMCameraStatusList::GetSPMCameraStatusListByAreaId(list, m_nAreaId, m_nMode, std::string(),
                                                                          std::string())) {
        PLINTH_LOG_ERROR(details::kStatusLogger, "Failed to GetSPMCameraStatusListByAreaId, area id: %d, error code: %d",
                         m_nAreaId, list.m_nErrorCode);
        return;
    }
    for (const rpc_protobuf::SPMCameraStatus& record : list.m_vecData) {
        // Checked before every record, so a Detach from the GUI thread ends the run at the next
        // record; records already applied stay applied.
        if (IsDetached()) {
            PLINTH_LOG_ERROR(details::kStatusLogger, "Cancel GetSPMCameraStatusListByAreaId, area id: %d", m_nAreaId);
            return;
        }
        UpdateCameraStatus(record);
    }
    ZRT_OutputDebug("finish Download CameraWorkStatus");
}

} // namespace ParkingLot
