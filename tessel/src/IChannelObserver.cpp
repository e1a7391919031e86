/*
 * Gives IChannelObserver's destructor one defaulted definition in this source file.
 */
#include <tessel/IChannelObserver.h>

namespace tessel {

IChannelObserver::~IChannelObserver() = default;

} // namespace tessel
