/*
 * Gives INVRServerManager's destructor one defaulted definition in this source file.
 */
#include <tessel/INVRServerManager.h>

namespace tessel {

INVRServerManager::~INVRServerManager() = default;

} // namespace tessel
