/*
 * Replaces the library's encoding-device rows with health rows built from the device. It makes no
 * alarm-input rows, returning null instead.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncDeviceModelStatusFactory.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncDeviceStatusNickNameItem.h"

namespace ParkingLot {

CEncDeviceModelStatusFactory::CEncDeviceModelStatusFactory(QObject* parent) : CEncDeviceModelFactory(parent) {}

CEncDeviceModelStatusFactory::~CEncDeviceModelStatusFactory() = default;

Datawick::CEncodeDeviceNickNameItem* CEncDeviceModelStatusFactory::CreatEncDeviceItem(tessel::IEncDevice* device)
{
    // The row reads the device's state itself in its constructor.
    return new CEncDeviceStatusNickNameItem(device);
}

CorvelGUIToolkit::CStandardItem* CEncDeviceModelStatusFactory::CreatAlarmInputItem(tessel::IAlarmInput*)
{
    return nullptr;
}

} // namespace ParkingLot
