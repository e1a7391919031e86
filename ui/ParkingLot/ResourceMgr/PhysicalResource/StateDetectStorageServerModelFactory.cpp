/*
 * Gives the physical model status-aware rows for the three kinds of central storage server. Each
 * Creat call wraps the given server in a new status item. That item reads its status and sets its
 * refresh text while it is being constructed.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectStorageServerModelFactory.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectCVRNickNameItem.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectNVRNickNameItem.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectStorageServerNickNameItem.h"

namespace ParkingLot {

CStateDetectStorageServerModelFactory::CStateDetectStorageServerModelFactory(QObject* parent)
    : CCentralStorageServerModelFactory(parent)
{
}

CStateDetectStorageServerModelFactory::~CStateDetectStorageServerModelFactory() = default;

Datawick::CStorageServerNickNameItem*
CStateDetectStorageServerModelFactory::CreatStorageServerItem(tessel::IStorageServer* server)
{
    // The server pointer goes to the item unchecked; the item reads its status before this
    // returns.
    return new CStateDetectStorageServerNickNameItem(server);
}

Datawick::CCVRNickNameItem* CStateDetectStorageServerModelFactory::CreatCVRItem(tessel::ICVRServer* server)
{
    // Same pattern for CVRs: the row is complete as soon as it is returned.
    return new CStateDetectCVRNickNameItem(server);
}

Datawick::CNVRNickNameItem* CStateDetectStorageServerModelFactory::CreatNVRItem(tessel::INVRServer* server)
{
    return new CStateDetectNVRNickNameItem(server);
}

} // namespace ParkingLot
