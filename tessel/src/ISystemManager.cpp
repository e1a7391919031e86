/*
 * Gives ISystemManager's destructor one defaulted definition in this source file.
 */
#include <tessel/ISystemManager.h>

namespace tessel {

ISystemManager::~ISystemManager() = default;

} // namespace tessel
