/*
 * Answers tessel::ISystemManager by handing out the config objects held by the system manager
 * singleton. The reserved slots assert and return 0.
 */
#include "logical/Delegate/SystemManagerDelegate.h"

#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"

#include <Plinth/Assert.h>

namespace tessel {

CSystemManagerDelegate::~CSystemManagerDelegate() = default;

ISystemConfig* CSystemManagerDelegate::GetSystemConfig()
{
    return ParkingLot::CSystemManager::Instance().GetSystemConfig();
}

int CSystemManagerDelegate::SystemManagerReserved2()
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

IKeyboardConfig* CSystemManagerDelegate::GetKeyboardConfig()
{
    // The same pass-through as the system config, for the keyboard settings.
    return ParkingLot::CSystemManager::Instance().GetKeyboardConfig();
}

int CSystemManagerDelegate::SystemManagerReserved4()
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

} // namespace tessel
