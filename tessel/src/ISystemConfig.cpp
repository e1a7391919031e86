/*
 * Gives ISystemConfig's destructor one defaulted definition in this source file.
 */
#include <tessel/ISystemConfig.h>

namespace tessel {

ISystemConfig::~ISystemConfig() = default;

} // namespace tessel
