/*
 * Gives IAreaElement's destructor one defaulted definition in this source file.
 */
#include <tessel/IAreaElement.h>

namespace tessel {

IAreaElement::~IAreaElement() = default;

} // namespace tessel
