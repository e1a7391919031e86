/*
 * Gives IKeyboardConfig's destructor one defaulted definition in this source file.
 */
#include <tessel/IKeyboardConfig.h>

namespace tessel {

IKeyboardConfig::~IKeyboardConfig() = default;

} // namespace tessel
