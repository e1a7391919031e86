/*
 * Gives IStorageServerManager's destructor one defaulted definition in this source file.
 */
#include <tessel/IStorageServerManager.h>

namespace tessel {

IStorageServerManager::~IStorageServerManager() = default;

} // namespace tessel
