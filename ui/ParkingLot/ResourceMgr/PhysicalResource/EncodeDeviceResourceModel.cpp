/*
 * Declares the five columns of the encoding-device table through ResourceColumns::Build. Each
 * entry gives the caption, the width hint, then the display, icon, tool tip and sort roles, where
 * -1 means the column has none.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncodeDeviceResourceModel.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ResourceColumns.h"

#include <Datawick/ItemDataRoles.h>

namespace ParkingLot {

using namespace Datawick;

CEncodeDeviceResourceModel::CEncodeDeviceResourceModel(QObject* parent) : CCombination_Model(parent)
{
    // Net Status and HD Status show only an icon, with their text as tool tip. HD Status sorts by
    // the abnormal flag rather than by its text.
    ResourceColumns::Build(
        *this, {
                   {tr("Device Name"), 120, RoleDisplay, -1, -1, RoleDisplay},
                   {tr("Address") + QLatin1Char('/') + tr("Domain"), 160, RoleAddress, -1, RoleLoginTip,
                    RoleAddressSortKey},
                   {tr("Device Serial No."), 280, RoleSerialNumber, -1, -1, RoleSerialNumber},
                   {tr("Net Status"), 80, -1, RoleNetStatusIcon, RoleNetStatusText, RoleNetStatusText},
                   {tr("HD Status"), 80, -1, RoleDiskStatusIcon, RoleDiskStatusText, RoleDiskAbnormal},
               });
}

CEncodeDeviceResourceModel::~CEncodeDeviceResourceModel() = default;

} // namespace ParkingLot
