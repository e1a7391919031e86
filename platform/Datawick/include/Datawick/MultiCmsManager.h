#pragma once

#include <Datawick/Export.h>

#include <CorvelGUIToolkit/UiSingleton.h>

namespace Datawick {

// The central servers of the client as the host's provider tells them.
class DATAWICK_API CMultiCmsManager : public CorvelGUIToolkit::CUiSingleton<CMultiCmsManager> {
    friend class CorvelGUIToolkit::CUiSingleton<CMultiCmsManager>;
    CMultiCmsManager() = default;

public:
    static CMultiCmsManager* Instance();

    // The central server the client is logged in to; all bits set for none.
    static unsigned GetCurrentCmsID();
};

} // namespace Datawick
