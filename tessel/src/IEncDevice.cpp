/*
 * Defines the defaulted destructors of IEncDeviceObserver and IEncDevice in this source.
 */
#include <tessel/IEncDevice.h>

namespace tessel {

IEncDeviceObserver::~IEncDeviceObserver() = default;
IEncDevice::~IEncDevice() = default;

} // namespace tessel
