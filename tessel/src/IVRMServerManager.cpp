/*
 * Gives IVRMServerManager's destructor one defaulted definition in this source file.
 */
#include <tessel/IVRMServerManager.h>

namespace tessel {

IVRMServerManager::~IVRMServerManager() = default;

} // namespace tessel
