/*
 * Runs the concrete download. The constructor starts a thread that requests the current user's
 * permission. Start brings up the dispatcher and worker, opens the hand-over and waits for that
 * thread; it then creates the sixteen kinds and posts their requests. Each kind's result returns
 * through the hand-over to OnDownloadFinished, and the permission record ends up in m_pPermission,
 * which Start checks after the join.
 */
#include "controller/Service/DownloadResource/DownloadResource.h"

#include "controller/Service/DownloadResource/DownloadObjectTemplate.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

namespace {
constexpr int kCommunicationFailure = 10051;
}

CDownloadResource::CDownloadResource()
    : m_permissionThread([this] { DownloadPermission(); })
{
}

CDownloadResource::~CDownloadResource()
{
    // Destroying a joinable std::thread calls std::terminate; joining also keeps the thread off
    // members that are about to be destroyed.
    if (m_permissionThread.joinable())
        m_permissionThread.join();
    m_pPermission.reset();
}

bool CDownloadResource::Start()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // The dispatcher starts first, then the worker; if the worker fails, the dispatcher is stopped
    // again so neither is left running alone.
    if (!m_mainThreadSynch.Start())
        return false;
    if (!m_workThread.Start()) {
        m_mainThreadSynch.Stop();
        return false;
    }
    // Opened before any kind starts, so the first result to arrive is not refused.
    m_handOver.Open();
    if (m_permissionThread.joinable())
        m_permissionThread.join();
    // The join makes the thread's write visible here. DownloadPermission stores a record even when
    // the request failed, in which case its state 1 notice reports the failure.
    if (!m_pPermission)
        return false;
    CreateDownloadObjects();
    m_nFinished = 0;
    for (CDownloadObject* pObject : m_vecDownloadObjects)
        (void)pObject->Start();
    return true;
}

void CDownloadResource::CreateDownloadObjects()
{
    using namespace rpc_protobuf;
    // The static_assert in CDownloadObjectTemplate checks that each key M takes records T; some
    // keys are the record type itself.
    AddDownloadObject(new CDownloadObjectTemplate<SPMPESServer, CPESServerManager>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMParkingLotInfo, CParkingMgr>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMGroup, CAreaManager>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMEncodeDevice, CEncDeviceManager>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMCamera, SPMCamera>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMStreamMediaServer, CSMSManager>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMStorageServer, CStorageServerManager>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMCVRServer, CCVRServerManager>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMNVRServer, CNVRServerManager>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMIO, SPMIO>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMEvent, CEventManager>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMEventServer, CEventServerManager>(this));
    AddDownloadObject(new CDownloadObjectTemplate<SPMUserInfo, SPMUserInfo>(this));
    AddDownloadObject(new CDownloadObjectTemplate<tessel::SPMCurrentTime, tessel::SPMCurrentTime>(this));
    AddDownloadObject(new CDownloadObjectTemplate<tessel::SPMSystemConfig, tessel::SPMSystemConfig>(this));
    AddDownloadObject(new CDownloadObjectTemplate<tessel::SPMLprVehicleList, tessel::SPMLprVehicleList>(this));
}

void CDownloadResource::DownloadPermission()
{
    rpc_protobuf::SPMPermission permission;
    int nErrorCode = 0;
    if (!RequestUserPermission(permission, nErrorCode)) {
        CDownloadResourceObserver::Param param;
        param.nState = 1;
        param.nErrorCode = nErrorCode;
        PostNotify(param);
    }
    // Stored even after a failed request, then holding a default-constructed record; written on
    // the permission thread and read by Start only after the join.
    m_pPermission = std::make_unique<rpc_protobuf::SPMPermission>(permission);
}

bool CDownloadResource::RequestUserPermission(rpc_protobuf::SPMPermission& permission, int& nErrorCode)
{
    QUILLON_VUZI_INTERFACE::GetUserPermissionReq request;
    // The list lives only for this call; the unique_ptr frees it on every path.
    auto pSPMDownloadDataLst = std::make_unique<rpc_protobuf::SPMDataList<rpc_protobuf::SPMPermission>>(nullptr);
    UserInfoStruct user;
    (void)CUserManager::Instance().GetCurrentUser(user);
    request.set_user_id(user.userId);
    const bool bSucceeded =
        Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().GetUserPermission(request, *pSPMDownloadDataLst) ==
        0;
    (void)PLINTH_ASSERT(pSPMDownloadDataLst != NULL);
    // A failure without a code is a failure all the same: the notice never says 0.
    if (!bSucceeded && pSPMDownloadDataLst->m_nErrorCode == 0)
        pSPMDownloadDataLst->m_nErrorCode = kCommunicationFailure;
    nErrorCode = pSPMDownloadDataLst->m_nErrorCode;
    if (nErrorCode == 0)
        (void)CResourceFactory<rpc_protobuf::SPMPermission>::CreateResourceFromRawData(pSPMDownloadDataLst.get());
    // A successful request with an empty list leaves the caller's permission untouched but still
    // returns true.
    if (bSucceeded && !pSPMDownloadDataLst->m_vecData.empty())
        permission = pSPMDownloadDataLst->m_vecData.front();
    return bSucceeded;
}

} // namespace ParkingLot
