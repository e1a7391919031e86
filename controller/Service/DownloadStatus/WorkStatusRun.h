#pragma once

// What the work-status kinds share: the shape of one run and the way a
// status report lands in an entity. Internal to the status download.

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/SPM/SPMManager.h"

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

// CVRs, NVRs and storage servers report the same recorder-server record;
// only the list, the request, the manager and the state they land in
// differ. `Request` must be the complete generated request type.
template <class Manager, class Server, class State, class List, class Request>
void RunRecorderServerStatus(const CBaseDownloadStatus& status, int siteId, const WorkStatusTexts& texts,
                             int (rpc_protobuf::CSPMWebClient::*queryCall)(const Request&, List&))
{
    RunWorkStatus<List>(
        status, siteId, texts,
        [queryCall](List& list) {
            Request request;
            request.mutable_serverstatusreqparam()->set_search_type(0);
            return (Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().*queryCall)(request, list) == 0;
        },
        [](const rpc_protobuf::SPMRecorderServerStatus& record) {
            if (!CSPMManager::Instance().GetCurrentSPM())
                return;
            std::shared_ptr<Server> server;
            if (!Manager::Instance().Find(server, static_cast<unsigned>(record.m_nServerId)) || !server)
                return;
            ApplyOnlineState(*server, record.m_nServerStatus, record.m_nExceptionNo);
            State state;
            state.cameraRecordStatus = record.m_nCameraRecordStatus;
            state.recordStates = ToRecordStates(record.m_vecRecordStates);
            state.cpuUsage = record.m_nCpuUse;
            state.memoryUsage = record.m_nMemoryUse;
            server->SetWorkStatus(state);
        });
}

} // namespace details
} // namespace ParkingLot
