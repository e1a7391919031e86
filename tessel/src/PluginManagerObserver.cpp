/*
 * Gives CPluginManagerObserver's destructor one defaulted definition in this source file.
 */
#include <tessel/PluginManagerObserver.h>

namespace tessel {

CPluginManagerObserver::~CPluginManagerObserver() = default;

} // namespace tessel
