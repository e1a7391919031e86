/*
 * Keeps a CVR's row in the storage table current. The constructor fills the status once, then
 * hands ServerStatusRow the Refresh text. UpdateCVREvent redoes the status on online, offline and
 * work-status events.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectCVRNickNameItem.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ServerStatusRow.h"

#include <Datawick/ResourceEvents.h>
#include <tessel/ICVRServer.h>
#include <tessel/Types.h>

namespace ParkingLot {

CStateDetectCVRNickNameItem::CStateDetectCVRNickNameItem(tessel::ICVRServer* server) : CCVRNickNameItem(server)
{
    UpdateStatusInfo();
    ServerStatusRow::SetRefresh(*this, tr("Refresh"));
}

CStateDetectCVRNickNameItem::~CStateDetectCVRNickNameItem() = default;

void CStateDetectCVRNickNameItem::UpdateCVREvent(const Datawick::CCVREvent& event)
{
    switch (event.GetStateType()) {
    case Datawick::StateType::ServerOnline:
    case Datawick::StateType::ServerOffline:
    case Datawick::StateType::ServerWorkStatusChanged:
        // Every other state type leaves the row as it is.
        UpdateStatusInfo();
        break;
    default:
        break;
    }
    // Every event, handled here or not, still reaches the base class, and only after the status
    // has been redone.
    Datawick::CCVRNickNameItem::UpdateCVREvent(event);
}

void CStateDetectCVRNickNameItem::UpdateStatusInfo()
{
    ServerStatusRow::UpdateRecorder<tessel::CVRServerWorkState>(
        *this, GetCVRServer(), tr("Central Video Recorder"), tr("Disconnected"),
        {tr("Normal"), tr("Exception"), tr("No Recording"), tr("Click to view more information.")});
}

} // namespace ParkingLot
