/*
 * Gives ISkinPlugin's destructor, in namespace Tessel, one defaulted definition here.
 */
#include <tessel/ISkinPlugin.h>

namespace Tessel {

ISkinPlugin::~ISkinPlugin() = default;

} // namespace Tessel
