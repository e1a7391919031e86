/*
 * Defines the listener base's defaulted destructor out of line, in this library.
 */
#include <Linkmoor/CommModuleListener.h>

namespace linkmoor {

CommModuleListener::~CommModuleListener() = default;

} // namespace linkmoor
