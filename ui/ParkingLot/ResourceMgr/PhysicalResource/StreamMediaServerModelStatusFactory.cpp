/*
 * Plugs the stream media status row into the physical model. Each request wraps the given server
 * in a new item, which reads its network state, stream counts and load as it is constructed.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StreamMediaServerModelStatusFactory.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StreamMediaServerStatusItem.h"

namespace ParkingLot {

CStreamMediaServerModelStatusFactory::CStreamMediaServerModelStatusFactory(QObject* parent)
    : CStreamMediaServerModelFactory(parent)
{
}

CStreamMediaServerModelStatusFactory::~CStreamMediaServerModelStatusFactory() = default;

Datawick::CStreamMediaServerNickNameItem*
CStreamMediaServerModelStatusFactory::CreatStreamMediaServerItem(tessel::IStreamMediaServer* server)
{
    return new CStreamMediaServerStatusItem(server);
}

} // namespace ParkingLot
