/*
 * Defines the defaulted destructors of ICmsObserver and ICms in this source file.
 */
#include <tessel/ICms.h>

namespace tessel {

ICmsObserver::~ICmsObserver() = default;
ICms::~ICms() = default;

} // namespace tessel
