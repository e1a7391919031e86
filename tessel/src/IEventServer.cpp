/*
 * Defines defaulted event server and observer destructors, and explicitly instantiates
 * IBaseServerNetZone for its NetInfo.
 */
#include <tessel/IEventServer.h>

namespace tessel {

IEventServerObserver::~IEventServerObserver() = default;
IEventServer::~IEventServer() = default;

template class IBaseServerNetZone<IEventServerObserver::NetInfo, ServerNetZoneIds>;

} // namespace tessel
