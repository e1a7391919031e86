/*
 * Gives IBaseDevice's destructor one defaulted definition in this source file.
 */
#include <tessel/IBaseDevice.h>

namespace tessel {

IBaseDevice::~IBaseDevice() = default;

} // namespace tessel
