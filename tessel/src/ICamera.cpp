#include <tessel/ICamera.h>

namespace tessel {

ICameraObserver::~ICameraObserver() = default;
ICamera::~ICamera() = default;

} // namespace tessel
