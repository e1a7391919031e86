/*
 * Defines the defaulted destructors of ICmsManagerObserver and ICmsManager in this source.
 */
#include <tessel/ICmsManager.h>

namespace tessel {

ICmsManagerObserver::~ICmsManagerObserver() = default;
ICmsManager::~ICmsManager() = default;

} // namespace tessel
