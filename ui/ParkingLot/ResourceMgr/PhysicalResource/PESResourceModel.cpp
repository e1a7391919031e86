/*
 * Declares the seven columns of the park event server table through ResourceColumns::Build. Each
 * port column displays one role and sorts by another; CParkEventServerStatusItem fills both with
 * the same port text. The status columns show an icon, with their text as tool tip and sort key.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/PESResourceModel.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ResourceColumns.h"

#include <Datawick/ItemDataRoles.h>

namespace ParkingLot {

using namespace Datawick;

CPESResourceModel::CPESResourceModel(QObject* parent) : CCombination_Model(parent)
{
    // An entry of -1 adds no mapping for that role, so the three status columns have no display
    // text of their own.
    ResourceColumns::Build(
        *this, {
                   {tr("Alias"), 100, RoleDisplay, -1, -1, RoleDisplay},
                   {tr("IP Address"), 100, RoleAddress, -1, -1, RoleAddressSortKey},
                   {tr("Command Port"), 100, RoleCommandPort, -1, RoleCommandPortTip, RoleCommandPortTip},
                   {tr("Control Port"), 100, RoleControlPort, -1, RoleControlPortTip, RoleControlPortTip},
                   {tr("Net Status"), 80, -1, RoleNetStatusIcon, RoleNetStatusText, RoleNetStatusText},
                   {tr("CPU Load"), 80, -1, RoleCpuIcon, RoleCpuText, RoleCpuText},
                   {tr("RAM Usage"), 80, -1, RoleRamIcon, RoleRamText, RoleRamText},
               });
}

CPESResourceModel::~CPESResourceModel() = default;

} // namespace ParkingLot
