/*
 * Defines the defaulted destructors of ISMSManagerObserver and ISMSManager in this source.
 */
#include <tessel/ISMSManager.h>

namespace tessel {

ISMSManagerObserver::~ISMSManagerObserver() = default;
ISMSManager::~ISMSManager() = default;

} // namespace tessel
