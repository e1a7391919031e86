/*
 * Defines the defaulted destructors of IUserManagerObserver and IUserManager in this source.
 */
#include <tessel/IUserManager.h>

namespace tessel {

IUserManagerObserver::~IUserManagerObserver() = default;
IUserManager::~IUserManager() = default;

} // namespace tessel
