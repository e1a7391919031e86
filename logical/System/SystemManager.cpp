/*
 * Creates the client settings and the keyboard table together with the manager and deletes them
 * with it, keyboard table first. DoInit loads both, settings first, and DoUninit unloads them in
 * the reverse order.
 */
#include "logical/System/SystemManager.h"

#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemConfig.h"

namespace ParkingLot {

CSystemManager::CSystemManager()
    : m_pSystemConfig(new tessel::CSystemConfig()), m_pKeyboardConfig(new tessel::CKeyboardConfig())
{
}

CSystemManager::~CSystemManager()
{
    delete m_pKeyboardConfig;
    delete m_pSystemConfig;
}

tessel::CSystemConfig* CSystemManager::GetSystemConfig()
{
    return m_pSystemConfig;
}

tessel::CKeyboardConfig* CSystemManager::GetKeyboardConfig()
{
    return m_pKeyboardConfig;
}

bool CSystemManager::DoInit()
{
    m_pSystemConfig->Load();
    m_pKeyboardConfig->Load();
    return true;
}

bool CSystemManager::DoUninit()
{
    m_pKeyboardConfig->Unload();
    m_pSystemConfig->Unload();
    return true;
}

} // namespace ParkingLot
