/*
 * Keeps a stream media server's row current. The constructor and the online, offline and
 * work-status events all run UpdateStatusInfo. That method writes the network state, stream
 * counts, CPU and memory load. It marks the row as an exception when the server is down or its
 * work status cannot be read.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StreamMediaServerStatusItem.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ServerStatusRow.h"

#include <Datawick/ItemDataRoles.h>
#include <Datawick/ResourceEvents.h>
#include <tessel/IStreamMediaServer.h>
#include <tessel/Types.h>

namespace ParkingLot {

using namespace Datawick;

CStreamMediaServerStatusItem::CStreamMediaServerStatusItem(tessel::IStreamMediaServer* server)
    : CStreamMediaServerNickNameItem(server)
{
    UpdateStatusInfo();
    ServerStatusRow::SetRefresh(*this, tr("Refresh"));
}

CStreamMediaServerStatusItem::~CStreamMediaServerStatusItem() = default;

void CStreamMediaServerStatusItem::UpdateStreamMediaServerEvent(const CStreamMediaServerEvent& event)
{
    // Unlike the storage rows, the base class handles the event first, so the status refill comes
    // after it.
    CStreamMediaServerNickNameItem::UpdateStreamMediaServerEvent(event);
    switch (event.GetStateType()) {
    case StateType::ServerOnline:
    case StateType::ServerOffline:
    case StateType::ServerWorkStatusChanged:
        UpdateStatusInfo();
        break;
    default:
        break;
    }
}

void CStreamMediaServerStatusItem::UpdateStatusInfo()
{
    using namespace ServerStatusRow;
    tessel::IStreamMediaServer* server = GetStreamMediaServer();
    // Being offline sets the exception flag, but the work status is still attempted.
    bool exception = !SetNetStatus(*this, server, tr("Disconnected"));
    tessel::StreamMediaServerWorkState state;
    QPixmap cpuIcon;
    QPixmap ramIcon;
    // A null server or a failed read skips every count and load text, leaving the previous values,
    // and forces the exception state.
    if (server && server->GetWorkStatus(state)) {
        // In 64 bits: two counts near the limit still add up.
        setData(QString::number(static_cast<qint64>(state.clientCount) + state.sessionCount), RoleTotalStreams);
        setData(QString::number(state.clientCount), RoleInStreams);
        setData(QString::number(state.sessionCount), RoleOutStreams);
        cpuIcon = CpuIcon(state.cpuUsage);
        setData(LoadText(state.cpuUsage), RoleCpuText);
        ramIcon = RamIcon(state.memoryUsage);
        setData(LoadText(state.memoryUsage), RoleRamText);
    } else {
        exception = true;
    }
    // Both icons are set on every path; after a failed read the empty pixmaps erase the old ones.
    setData(cpuIcon, RoleCpuIcon);
    setData(ramIcon, RoleRamIcon);
    SetException(*this, exception);
}

} // namespace ParkingLot
