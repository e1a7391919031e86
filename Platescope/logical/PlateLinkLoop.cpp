/*
 * Static locals build the loop and call Start once, on the first call.
 */
#include "Platescope/logical/PlateLinkLoop.h"

namespace Platescope {

Plinth::CMessageLoopWorkThread& PlateLinkLoop()
{
    static Plinth::CMessageLoopWorkThread loop("plate-link");
    static const bool started = loop.Start();
    (void)started;
    return loop;
}

} // namespace Platescope
