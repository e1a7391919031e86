#pragma once

#include <Datawick/LogicModelFactory.h>

namespace ParkingLot {

class CLogicResMgrCameraModelFactory;

// The logic-model factory of the camera trees of the health page and the
// search forms: the library's, with status rows for cameras. Its camera
// sub-factory shares the factory's parent, so it outlives the factory.
class CResMgrLogicModelFactory : public Datawick::CStandardLogicModelFactory {
    Q_OBJECT

public:
    explicit CResMgrLogicModelFactory(QObject* parent);
    ~CResMgrLogicModelFactory() override;

    // The same sub-factory on every call.
    Datawick::CStandardCameraModelFactory* CreatCameraModelFactory() override;

private:
    CLogicResMgrCameraModelFactory* m_pCameraFactory;
};

} // namespace ParkingLot
