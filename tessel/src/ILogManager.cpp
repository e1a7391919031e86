/*
 * Defines the defaulted destructors of ILogManagerObserver and ILogManager in this source.
 */
#include <tessel/ILogManager.h>

namespace tessel {

ILogManagerObserver::~ILogManagerObserver() = default;
ILogManager::~ILogManager() = default;

} // namespace tessel
