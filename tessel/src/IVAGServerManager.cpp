/*
 * Gives IVAGServerManager's destructor one defaulted definition in this source file.
 */
#include <tessel/IVAGServerManager.h>

namespace tessel {

IVAGServerManager::~IVAGServerManager() = default;

} // namespace tessel
