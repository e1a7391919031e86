/*
 * Gives IAbstractAppUI's destructor one defaulted definition in this source file.
 */
#include <tessel/IAbstractAppUI.h>

namespace tessel {

IAbstractAppUI::~IAbstractAppUI() = default;

} // namespace tessel
