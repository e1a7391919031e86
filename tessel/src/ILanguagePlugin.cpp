/*
 * Gives ILanguagePlugin's destructor, in namespace Tessel, one defaulted definition here.
 */
#include <tessel/ILanguagePlugin.h>

namespace Tessel {

ILanguagePlugin::~ILanguagePlugin() = default;

} // namespace Tessel
