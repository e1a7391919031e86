/*
 * Gives ILocalDataManager's destructor one defaulted definition in this source file.
 */
#include <tessel/ILocalDataManager.h>

namespace tessel {

ILocalDataManager::~ILocalDataManager() = default;

} // namespace tessel
