/*
 * Defines defaulted stream media server and observer destructors, and explicitly instantiates
 * IBaseServerNetZone for its NetInfo.
 */
#include <tessel/IStreamMediaServer.h>

namespace tessel {

IStreamMediaServerObserver::~IStreamMediaServerObserver() = default;
IStreamMediaServer::~IStreamMediaServer() = default;

template class IBaseServerNetZone<IStreamMediaServerObserver::NetInfo, ServerNetZoneIds>;

} // namespace tessel
