#pragma once

// The live site models, so the console's data-manager calls reach them.
// GUI thread only.

#include <set>

namespace Datawick {

class CLogicModel;
class CPhysicalModel;

namespace details {

std::set<CLogicModel*>& LogicModels();
std::set<CPhysicalModel*>& PhysicalModels();

} // namespace details
} // namespace Datawick
