/*
 * Defines the defaulted destructors of IDeviceElement and IEncDeviceElement in this source.
 */
#include <tessel/IDeviceElement.h>

namespace tessel {

IDeviceElement::~IDeviceElement() = default;
IEncDeviceElement::~IEncDeviceElement() = default;

} // namespace tessel
