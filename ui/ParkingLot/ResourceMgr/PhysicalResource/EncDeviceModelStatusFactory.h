#pragma once

#include <Datawick/PhysicalModelFactory.h>

namespace ParkingLot {

// Makes the health rows of encoding devices; no alarm input rows.
class CEncDeviceModelStatusFactory : public Datawick::CEncDeviceModelFactory {
    Q_OBJECT

public:
    explicit CEncDeviceModelStatusFactory(QObject* parent);
    ~CEncDeviceModelStatusFactory() override;

    // A new row; the caller owns it.
    Datawick::CEncodeDeviceNickNameItem* CreatEncDeviceItem(tessel::IEncDevice* device) override;
    // Null.
    CorvelGUIToolkit::CStandardItem* CreatAlarmInputItem(tessel::IAlarmInput* alarmInput) override;
};

} // namespace ParkingLot
