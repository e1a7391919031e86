/*
 * Defines the defaulted destructors of IGroup and IArea in this source file.
 */
#include <tessel/IArea.h>

namespace tessel {

IGroup::~IGroup() = default;
IArea::~IArea() = default;

} // namespace tessel
