/*
 * Gives IEventManager's destructor one defaulted definition in this source file.
 */
#include <tessel/IEventManager.h>

namespace tessel {

IEventManager::~IEventManager() = default;

} // namespace tessel
