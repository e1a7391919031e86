/*
 * Keeps an NVR's row in the storage table current. The constructor fills the status once, then
 * hands ServerStatusRow the Refresh text. UpdateNVREvent redoes the status on online, offline and
 * work-status events.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectNVRNickNameItem.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ServerStatusRow.h"

#include <Datawick/ResourceEvents.h>
#include <tessel/INVRServer.h>
#include <tessel/Types.h>

namespace ParkingLot {

CStateDetectNVRNickNameItem::CStateDetectNVRNickNameItem(tessel::INVRServer* server) : CNVRNickNameItem(server)
{
    UpdateStatusInfo();
    ServerStatusRow::SetRefresh(*this, tr("Refresh"));
}

CStateDetectNVRNickNameItem::~CStateDetectNVRNickNameItem() = default;

void CStateDetectNVRNickNameItem::UpdateNVREvent(const Datawick::CNVREvent& event)
{
    switch (event.GetStateType()) {
    case Datawick::StateType::ServerOnline:
    case Datawick::StateType::ServerOffline:
    case Datawick::StateType::ServerWorkStatusChanged:
        // Other state types do not touch the status.
        UpdateStatusInfo();
        break;
    default:
        break;
    }
    // The base handler runs for every event, after any refill, so it sees the row's new status.
    Datawick::CNVRNickNameItem::UpdateNVREvent(event);
}

void CStateDetectNVRNickNameItem::UpdateStatusInfo()
{
    ServerStatusRow::UpdateRecorder<tessel::NVRServerWorkState>(
        *this, GetNVRServer(), tr("NVR Server"), tr("Disconnected"),
        {tr("Normal"), tr("Exception"), tr("No Recording"), tr("Click to view more information.")});
}

} // namespace ParkingLot
