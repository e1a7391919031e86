/*
 * Defines defaulted park event server and observer destructors, and explicitly instantiates
 * IBaseServerNetZone for its NetInfo.
 */
#include <tessel/IParkEventServer.h>

namespace tessel {

IParkEventServerObserver::~IParkEventServerObserver() = default;
IParkEventServer::~IParkEventServer() = default;

template class IBaseServerNetZone<IParkEventServerObserver::NetInfo, ServerNetZoneIds>;

} // namespace tessel
