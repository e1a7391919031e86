#include "ui/ParkingLot/ResourceMgr/PhysicalResource/SMSResourceModel.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ResourceColumns.h"

#include <Datawick/ItemDataRoles.h>

namespace ParkingLot {

using namespace Datawick;

CSMSResourceModel::CSMSResourceModel(QObject* parent) : CCombination_Model(parent)
{
    ResourceColumns::Build(
        *this, {
                   {tr("Alias"), 100, RoleDisplay, -1, -1, RoleDisplay},
                   {tr("IP Address"), 100, RoleAddress, -1, -1, RoleAddressSortKey},
                   {tr("Total Streams"), 90, RoleTotalStreams, -1, -1, RoleTotalStreams},
                   {tr("In Streams"), 90, RoleInStreams, -1, -1, RoleInStreams},
                   {tr("Out Streams"), 90, RoleOutStreams, -1, -1, RoleOutStreams},
                   {tr("Net Status"), 80, -1, RoleNetStatusIcon, RoleNetStatusText, RoleNetStatusText},
                   {tr("CPU Load"), 80, -1, RoleCpuIcon, RoleCpuText, RoleCpuText},
                   {tr("RAM Usage"), 80, -1, RoleRamIcon, RoleRamText, RoleRamText},
               });
}

CSMSResourceModel::~CSMSResourceModel() = default;

} // namespace ParkingLot
