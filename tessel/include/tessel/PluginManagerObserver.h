#pragma once

#include <tessel/IBaseObserver.h>

#include <string>

namespace tessel {

// Progress of the plug-in manager while it loads the application plug-ins.
class TESSEL_API CPluginManagerObserver : public IBaseObserver {
public:
    struct Param {
        int kind = 0; // 0 progress of loading
        std::string name;  // library file name of the list entry
        int success = 0;   // 1 when the plug-in was kept
        int position = 0;  // 1-based among the application entries
        int count = 0;
    };

    ~CPluginManagerObserver() override;
    virtual void OnPluginManagerState(const Param& param) = 0;
};

} // namespace tessel
