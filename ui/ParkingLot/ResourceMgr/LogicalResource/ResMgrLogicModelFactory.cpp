/*
 * Plugs a status-row camera sub-factory into the library's standard logic-model factory. The
 * sub-factory is made once in the constructor under the factory's parent, and the library asks for
 * it through CreatCameraModelFactory.
 */
#include "ui/ParkingLot/ResourceMgr/LogicalResource/ResMgrLogicModelFactory.h"

#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicResMgrCameraModelFactory.h"

namespace ParkingLot {

CResMgrLogicModelFactory::CResMgrLogicModelFactory(QObject* parent)
    : Datawick::CStandardLogicModelFactory(parent), m_pCameraFactory(new CLogicResMgrCameraModelFactory(parent))
{
}

CResMgrLogicModelFactory::~CResMgrLogicModelFactory() = default;

Datawick::CStandardCameraModelFactory* CResMgrLogicModelFactory::CreatCameraModelFactory()
{
    return m_pCameraFactory;
}

} // namespace ParkingLot
