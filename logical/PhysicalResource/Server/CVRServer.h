#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/BaseServer/ServerNetZoneHelper.h"

#include <Plinth/RunnableMethod.h>
#include <tessel/ICVRServer.h>
#include <zrt/Mutex.h>

#include <vector>

namespace ParkingLot {

// A central video recorder of the site: configuration and device-SDK log-in
// (through the base's SynchLogin), addresses by net zone, online and work
// status. Observers hear of each change on the notification loop.
class CCVRServer : public CBaseServer,
                   public CServerNetZoneHelper<tessel::ICVRServerObserver::NetInfo>,
                   public CObserverableWrap<CCVRServer, tessel::ICVRServerObserver> {
public:
    using NetInfo = tessel::ICVRServerObserver::NetInfo;

    CCVRServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos);
    ~CCVRServer() override;

    tessel::CVRServerStruct GetCVRServerStruct() const;
    bool GetWorkStatus(tessel::CVRServerWorkState& status) const;
    // Always notifies kind 6.
    void SetWorkStatus(const tessel::CVRServerWorkState& status);
    // Notifies kind 0 or 1 only when the online flag changed.
    void UpdateOnlineStatus(bool online, int statusValue);

private:
    void PostNotify(int cmsId, int kind);
    void DoNotify(const tessel::ICVRServerObserver::Param& param);

    tessel::CVRServerWorkState m_workStatus;
    mutable ZRT_Mutex m_mutexWorkStatus;

    // Last: revoked first, so no notification outlives the server.
    Plinth::CScopedRunnableMethodFactory<CCVRServer> m_notifyFactory{this};
};

} // namespace ParkingLot
