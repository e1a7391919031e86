#pragma once

#include <Datawick/LogicModelFactory.h>

namespace ParkingLot {

// Makes camera status rows, less the cameras the library's filter leaves out.
class CLogicResMgrCameraModelFactory : public Datawick::CStandardCameraModelFactory {
    Q_OBJECT

public:
    explicit CLogicResMgrCameraModelFactory(QObject* parent);
    ~CLogicResMgrCameraModelFactory() override;

    // A new LogicResMgrCameraItem (the caller owns it), or null.
    Datawick::CCameraNickNameItem* CreatCameraItem(tessel::ICamera* camera) override;
};

} // namespace ParkingLot
