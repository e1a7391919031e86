/*
 * Gives IPESManager's destructor one defaulted definition in this source file.
 */
#include <tessel/IPESManager.h>

namespace tessel {

IPESManager::~IPESManager() = default;

} // namespace tessel
