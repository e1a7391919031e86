#pragma once

#include <tessel/ISystemManager.h>

namespace tessel {

// The local settings offered through tessel::ISystemManager; holds nothing.
class CSystemManagerDelegate final : public ISystemManager {
public:
    CSystemManagerDelegate() = default;
    ~CSystemManagerDelegate() override;

    // Null before the logical layer has started.
    ISystemConfig* GetSystemConfig() override;
    int SystemManagerReserved2() override;
    IKeyboardConfig* GetKeyboardConfig() override;
    int SystemManagerReserved4() override;
};

} // namespace tessel
