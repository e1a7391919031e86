/*
 * Defines defaulted destructors for camera and PTZ state interfaces; ICamera's base
 * GetPTZStateHolder returns null.
 */
#include <tessel/ICamera.h>
#include <tessel/IPTZState.h>

namespace tessel {

ICameraObserver::~ICameraObserver() = default;
ICamera::~ICamera() = default;

IPTZStateHolder* ICamera::GetPTZStateHolder()
{
    return nullptr;
}

IPTZState::~IPTZState() = default;
IPTZStateHolder::~IPTZStateHolder() = default;

} // namespace tessel
