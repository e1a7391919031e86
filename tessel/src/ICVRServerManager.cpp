/*
 * Gives ICVRServerManager's destructor one defaulted definition in this source file.
 */
#include <tessel/ICVRServerManager.h>

namespace tessel {

ICVRServerManager::~ICVRServerManager() = default;

} // namespace tessel
