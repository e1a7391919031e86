/*
 * Defines defaulted storage server and observer destructors, and explicitly instantiates
 * IBaseServerNetZone for its NetInfo.
 */
#include <tessel/IStorageServer.h>

namespace tessel {

IStorageServerObserver::~IStorageServerObserver() = default;
IStorageServer::~IStorageServer() = default;

template class IBaseServerNetZone<IStorageServerObserver::NetInfo, ServerNetZoneIds>;

} // namespace tessel
