/*
 * Keeps a park event server's health row current. The constructor reads the server once.
 * UpdateParkEventServerEvent lets the base class handle every event first, then rereads on online,
 * offline and work-status events. UpdateStatusInfo writes network, ports and loads with the
 * ServerStatusRow helpers. It sets the exception flag and colour last, from everything it read.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ParkEventServerStatusItem.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ServerStatusRow.h"

#include <Datawick/ItemDataRoles.h>
#include <Datawick/ResourceEvents.h>
#include <tessel/IParkEventServer.h>
#include <tessel/Types.h>

namespace ParkingLot {

using namespace Datawick;

CParkEventServerStatusItem::CParkEventServerStatusItem(tessel::IParkEventServer* server)
    : CParkEventServerNickNameItem(server)
{
    UpdateStatusInfo();
}

CParkEventServerStatusItem::~CParkEventServerStatusItem() = default;

void CParkEventServerStatusItem::UpdateParkEventServerEvent(const CParkEventServerEvent& event)
{
    CParkEventServerNickNameItem::UpdateParkEventServerEvent(event);
    switch (event.GetStateType()) {
    case StateType::ServerOnline:
    case StateType::ServerOffline:
    case StateType::ParkEventServerWorkStatusChanged:
        UpdateStatusInfo();
        break;
    default:
        break;
    }
}

void CParkEventServerStatusItem::UpdateStatusInfo()
{
    using namespace ServerStatusRow;
    tessel::IParkEventServer* server = GetParkEventServer();
    // The exception flag starts from being offline, and a null server counts as offline.
    bool exception = !SetNetStatus(*this, server, tr("Disconnected"));
    // Without a server, the four port roles keep whatever they held before.
    if (server) {
        const QString command = QString::number(server->GetCmdPort());
        const QString control = QString::number(server->GetCtrlPort());
        setData(command, RoleCommandPort);
        setData(command, RoleCommandPortTip);
        setData(control, RoleControlPort);
        setData(control, RoleControlPortTip);
    }
    tessel::ParkEventServerWorkState state;
    QPixmap cpuIcon;
    QPixmap ramIcon;
    // On a failed read the CPU and RAM icons are set to null pixmaps and so disappear, while the
    // CPU and RAM texts keep their last values.
    if (server && server->GetWorkStatus(state)) {
        cpuIcon = CpuIcon(state.cpuUsage);
        setData(LoadText(state.cpuUsage), RoleCpuText);
        ramIcon = RamIcon(state.memoryUsage);
        setData(LoadText(state.memoryUsage), RoleRamText);
    } else {
        exception = true;
    }
    setData(cpuIcon, RoleCpuIcon);
    setData(ramIcon, RoleRamIcon);
    SetException(*this, exception);
}

} // namespace ParkingLot
