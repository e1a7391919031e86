/*
 * Gives IUIItemProvider's destructor one defaulted definition in this source file.
 */
#include <tessel/IUIItemProvider.h>

namespace tessel {

IUIItemProvider::~IUIItemProvider() = default;

} // namespace tessel
