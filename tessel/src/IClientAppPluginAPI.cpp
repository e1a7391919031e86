/*
 * Gives IClientAppPluginAPI's destructor one defaulted definition in this source file.
 */
#include <tessel/IClientAppPluginAPI.h>

namespace tessel {

IClientAppPluginAPI::~IClientAppPluginAPI() = default;

} // namespace tessel
