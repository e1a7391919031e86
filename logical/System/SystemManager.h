#pragma once

#include "logical/Common/BaseManager.h"

#include <Plinth/Singleton.h>

namespace tessel {
class CSystemConfig;
class CKeyboardConfig;
} // namespace tessel

namespace ParkingLot {

// Owns the client settings and the keyboard table and loads both when the
// logical layer starts. GUI thread.
class CSystemManager final : public Plinth::CSingleton<CSystemManager>, public CBaseManager {
    friend class Plinth::CSingleton<CSystemManager>;
    CSystemManager();

public:
    ~CSystemManager();
    using Plinth::CSingleton<CSystemManager>::Instance;

    tessel::CSystemConfig* GetSystemConfig();
    tessel::CKeyboardConfig* GetKeyboardConfig();

private:
    bool DoInit() override;
    bool DoUninit() override;

    tessel::CSystemConfig* m_pSystemConfig;
    tessel::CKeyboardConfig* m_pKeyboardConfig;
};

} // namespace ParkingLot
