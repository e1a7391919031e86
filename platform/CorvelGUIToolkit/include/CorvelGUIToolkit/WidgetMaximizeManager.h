#pragma once

#include <CorvelGUIToolkit/Export.h>

namespace CorvelGUIToolkit {

class CWidgetSizeFactory;

// What "maximise" means for the console's windows: 0 maximised to the
// available area, 1 full screen.
class CORVELGUI_API CWidgetMaximizeManager {
public:
    enum Mode { MaximizeMode = 0, FullScreenMode = 1 };

    static int GetMaximizeMode();
    static void SetMaximizeMode(int mode);
    // Maximises or shows full screen, after the mode.
    static void Maximize(CWidgetSizeFactory* factory);
    // True when the window is in the state Maximize would give it.
    static bool IsMaximized(const CWidgetSizeFactory* factory);
};

} // namespace CorvelGUIToolkit
