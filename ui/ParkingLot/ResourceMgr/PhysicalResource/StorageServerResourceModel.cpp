/*
 * Builds the column layout of the combined CVR, NVR and storage server table once, in the
 * constructor. Nothing changes it afterwards.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StorageServerResourceModel.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ResourceColumns.h"

#include <Datawick/ItemDataRoles.h>

namespace ParkingLot {

using namespace Datawick;

CStorageServerResourceModel::CStorageServerResourceModel(QObject* parent) : CCombination_Model(parent)
{
    // -1 leaves a role slot unused. The two status columns give icon and text roles instead of a
    // display role. The address column ends with a separate sort-key role rather than its display
    // role.
    ResourceColumns::Build(
        *this, {
                   {tr("Alias"), 120, RoleDisplay, -1, -1, RoleDisplay},
                   {tr("IP Address"), 120, RoleAddress, -1, -1, RoleAddressSortKey},
                   {tr("Type"), 140, RoleServerType, -1, -1, RoleServerType},
                   {tr("Net Status"), 100, -1, RoleNetStatusIcon, RoleNetStatusText, RoleNetStatusText},
                   {tr("Record Status"), 120, -1, RoleRecordStatusIcon, RoleRecordStatusText, RoleRecordStatusText},
               });
}

CStorageServerResourceModel::~CStorageServerResourceModel() = default;

} // namespace ParkingLot
