/*
 * Keeps one process-wide choice between maximizing and full screen, and applies it to a
 * CWidgetSizeFactory.
 */
#include <CorvelGUIToolkit/WidgetMaximizeManager.h>

#include <CorvelGUIToolkit/WidgetSizeFactory.h>

#include <atomic>

namespace CorvelGUIToolkit {

namespace {
// Atomic so the mode can be read and set from any thread; it starts as MaximizeMode.
std::atomic<int> g_mode{CWidgetMaximizeManager::MaximizeMode};
}

int CWidgetMaximizeManager::GetMaximizeMode()
{
    return g_mode.load();
}

void CWidgetMaximizeManager::SetMaximizeMode(int mode)
{
    // Any value other than FullScreenMode is stored as MaximizeMode.
    g_mode.store(mode == FullScreenMode ? FullScreenMode : MaximizeMode);
}

void CWidgetMaximizeManager::Maximize(CWidgetSizeFactory* factory)
{
    if (!factory)
        return;
    if (GetMaximizeMode() == FullScreenMode)
        factory->ShowFullScreen();
    else
        factory->ShowMaximized();
}

bool CWidgetMaximizeManager::IsMaximized(const CWidgetSizeFactory* factory)
{
    return factory && (factory->IsMaximized() || factory->IsFullScreen());
}

} // namespace CorvelGUIToolkit
