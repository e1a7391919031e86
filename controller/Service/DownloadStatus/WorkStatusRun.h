#pragma once

// What the work-status kinds share: the shape of one run and the way a
// status report lands in an entity. Internal to the status download.

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <Plinth/Log.h>
#include <tessel/Types.h>
#include <zrt/System.h>

#include <vector>

namespace ParkingLot {
namespace details {

constexpr char kStatusLogger[] = "DownloadStatus";

// The log texts of one kind; the failure text takes the site id and the
// error code, the cancel text the site id.
struct WorkStatusTexts {
    const char* invalidSite;
    const char* failure;
    const char* cancel;
    const char* trace;
};

// One run: checks the site id, asks (`query` fills the list, false on
// failure) and applies each record until the status is detached.
template <class List, class Query, class Apply>
void RunWorkStatus(const CBaseDownloadStatus& status, int siteId, const WorkStatusTexts& texts, Query query,
                   Apply apply)
{
    if (siteId == -1) {
        PLINTH_LOG_ERROR(kStatusLogger, "%s", texts.invalidSite);
        return;
    }
    List list;
    if (!query(list)) {
        PLINTH_LOG_ERROR(kStatusLogger, texts.failure, siteId, list.m_nErrorCode);
        return;
    }
    for (const auto& record : list.m_vecData) {
        if (status.IsDetached()) {
            PLINTH_LOG_ERROR(kStatusLogger, texts.cancel, siteId);
            return;
        }
        apply(record);
    }
    ZRT_OutputDebug("%s", texts.trace);
}

// Status 0 online, 1 offline, anything else leaves the entity as it is.
template <class Entity>
void ApplyOnlineState(Entity& entity, int status, int exceptionNo)
{
    if (status == 0)
        entity.UpdateOnlineStatus(true, exceptionNo);
    else if (status == 1)
        entity.UpdateOnlineStatus(false, exceptionNo);
}

inline std::vector<tessel::CameraRecordState> ToRecordStates(const rpc_protobuf::SPMRecordStatusList& states)
{
    std::vector<tessel::CameraRecordState> out;
    out.reserve(states.size());
    for (const rpc_protobuf::SPMRecordStatus& state : states) {
        tessel::CameraRecordState item;
        item.cameraId = state.m_nCameraId;
        item.recordStatus = state.m_nRecordStatus;
        item.storageMediumName = state.m_strStorageMediumName;
        out.push_back(std::move(item));
    }
    return out;
}

} // namespace details
} // namespace ParkingLot
