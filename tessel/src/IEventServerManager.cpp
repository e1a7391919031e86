/*
 * Defines the defaulted destructors of the event server manager and its observer.
 */
#include <tessel/IEventServerManager.h>

namespace tessel {

IEventServerManagerObserver::~IEventServerManagerObserver() = default;
IEventServerManager::~IEventServerManager() = default;

} // namespace tessel
