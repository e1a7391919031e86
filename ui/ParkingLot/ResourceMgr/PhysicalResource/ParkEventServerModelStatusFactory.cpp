/*
 * Subclasses the park event server model factory so that every server row it creates is a
 * CParkEventServerStatusItem. That row fills its health roles when it is constructed and again on
 * server events.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ParkEventServerModelStatusFactory.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ParkEventServerStatusItem.h"

namespace ParkingLot {

CParkEventServerModelStatusFactory::CParkEventServerModelStatusFactory(QObject* parent)
    : CParkEventServerModelFactory(parent)
{
}

CParkEventServerModelStatusFactory::~CParkEventServerModelStatusFactory() = default;

Datawick::CParkEventServerNickNameItem*
CParkEventServerModelStatusFactory::CreatParkEventServerItem(tessel::IParkEventServer* server)
{
    return new CParkEventServerStatusItem(server);
}

} // namespace ParkingLot
