/*
 * Defines defaulted NVR server and observer destructors, and explicitly instantiates
 * IBaseServerNetZone here.
 */
#include <tessel/INVRServer.h>

namespace tessel {

INVRServerObserver::~INVRServerObserver() = default;
INVRServer::~INVRServer() = default;

template class IBaseServerNetZone<INVRServerObserver::NetInfo, ServerNetZoneIds>;

} // namespace tessel
