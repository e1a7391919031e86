/*
 * Keeps a storage server's row current. The constructor fills the status and hands ServerStatusRow
 * the Refresh text. UpdateStorageServerEvent redoes the status on online, offline and work-status
 * events, then passes every event to the base item. UpdateStatusInfo holds all the work, so the
 * constructor and the events use the same texts.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectStorageServerNickNameItem.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ServerStatusRow.h"

#include <Datawick/ResourceEvents.h>
#include <tessel/IStorageServer.h>
#include <tessel/Types.h>

namespace ParkingLot {

CStateDetectStorageServerNickNameItem::CStateDetectStorageServerNickNameItem(tessel::IStorageServer* server) : CStorageServerNickNameItem(server)
{
    UpdateStatusInfo();
    ServerStatusRow::SetRefresh(*this, tr("Refresh"));
}

CStateDetectStorageServerNickNameItem::~CStateDetectStorageServerNickNameItem() = default;

void CStateDetectStorageServerNickNameItem::UpdateStorageServerEvent(const Datawick::CStorageServerEvent& event)
{
    switch (event.GetStateType()) {
    case Datawick::StateType::ServerOnline:
    case Datawick::StateType::ServerOffline:
    case Datawick::StateType::ServerWorkStatusChanged:
        UpdateStatusInfo();
        break;
    default:
        break;
    }
    // Called for all state types, after any refill, so the base class always sees the updated row.
    Datawick::CStorageServerNickNameItem::UpdateStorageServerEvent(event);
}

void CStateDetectStorageServerNickNameItem::UpdateStatusInfo()
{
    // The work-state type chooses what is read from the server. The texts go in a fixed order:
    // title, the offline text, then normal, exception, no recording and the details hint.
    ServerStatusRow::UpdateRecorder<tessel::StorageServerWorkState>(
        *this, GetStorageServer(), tr("Storage Server"), tr("Disconnected"),
        {tr("Normal"), tr("Exception"), tr("No Recording"), tr("Click to view more information.")});
}

} // namespace ParkingLot
