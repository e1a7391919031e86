/*
 * Defines defaulted CVR server and observer destructors, and explicitly instantiates
 * IBaseServerNetZone here.
 */
#include <tessel/ICVRServer.h>

namespace tessel {

ICVRServerObserver::~ICVRServerObserver() = default;
ICVRServer::~ICVRServer() = default;

template class IBaseServerNetZone<ICVRServerObserver::NetInfo, ServerNetZoneIds>;

} // namespace tessel
