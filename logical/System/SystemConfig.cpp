/*
 * Keeps two copies of the system settings: m_struCurrent, which the setters change and the getters
 * read, and m_struSaved, the copy last known to match storage. Load reads storage into both
 * copies. Save writes only when the copies differ, inside a transaction, and syncs the saved copy
 * after the commit. ResetToDefaults sets the current copy to a default-constructed SystemStruct
 * and empties storage. Unsaved changes are visible to the getters at once.
 */
#include "logical/System/SystemConfig.h"

#include "logical/System/SystemSession.h"

#include <Plinth/Assert.h>

namespace tessel {

CSystemConfig::CSystemConfig() = default;
CSystemConfig::~CSystemConfig() = default;

void CSystemConfig::Load()
{
    ParkingLot::SystemSession::Query(m_struCurrent); // an empty table keeps the defaults
    // Both copies are equal after loading, so a Save with no changes writes nothing.
    m_struSaved = m_struCurrent;
}

void CSystemConfig::Unload() {}

bool CSystemConfig::Save()
{
    if (m_struCurrent == m_struSaved)
        return true;
    // Delete and insert stand or fall together.
    if (!ParkingLot::SystemSession::Begin())
        return false;
    // m_struSaved is left unchanged on failure, so the next Save tries the write again.
    if (!ParkingLot::SystemSession::Save(m_struCurrent) || !ParkingLot::SystemSession::Commit()) {
        ParkingLot::SystemSession::Rollback();
        return false;
    }
    // The copies are synced only after the commit has succeeded.
    m_struSaved = m_struCurrent;
    return true;
}

bool CSystemConfig::ResetToDefaults()
{
    const SystemStruct defaults;
    // Returns early without any storage call when the current settings already equal the defaults.
    if (m_struCurrent == defaults)
        return true;
    m_struCurrent = defaults;
    if (!ParkingLot::SystemSession::Clear())
        return false; // the saved copy still differs, so the next Save writes the defaults
    // Storage is now empty, which Load treats as the defaults, so the saved copy matches it.
    m_struSaved = m_struCurrent;
    return true;
}

void CSystemConfig::SetEnableAutoLogin(bool value)
{
    m_struCurrent.EnableAutoLogin = value;
}

void CSystemConfig::SetUsingAudioEngine(bool value)
{
    m_struCurrent.UsingAudioEngine = value;
}

void CSystemConfig::SetScreenDivision(int value)
{
    m_struCurrent.ScreenDivision = value;
}

void CSystemConfig::SetEnableEnterKey(bool value)
{
    m_struCurrent.EnableEnterKey = value;
}

void CSystemConfig::SetEnableExitKey(bool value)
{
    m_struCurrent.EnableExitKey = value;
}

// Always succeeds.
bool CSystemConfig::SetEnableHighlight(bool value)
{
    m_struCurrent.EnableHighlight = value;
    return true;
}

bool CSystemConfig::SetVideoSavedPath(const std::string& path)
{
    // A path over the limit leaves the current value unchanged.
    if (!SystemStruct::FitsPathLimit(path))
        return false;
    m_struCurrent.VideoSavedPath = path;
    return true;
}

bool CSystemConfig::SetPictureSavedPath(const std::string& path)
{
    if (!SystemStruct::FitsPathLimit(path))
        return false;
    m_struCurrent.PictureSavedPath = path;
    return true;
}

bool CSystemConfig::SetParkingLotAlarmSoundFile(const std::string& file)
{
    // A file name over the limit also reports the assertion.
    if (!PLINTH_ASSERT(SystemStruct::FitsPathLimit(file)))
        return false;
    // The alarm file cannot change while UsingAudioEngine is set, so that flag must be cleared
    // first.
    if (m_struCurrent.UsingAudioEngine)
        return false;
    m_struCurrent.ParkingLotAlarmSoundFile = file;
    return true;
}

int CSystemConfig::GetScreenDivision() const
{
    return m_struCurrent.ScreenDivision;
}

bool CSystemConfig::GetEnableEnterKey() const
{
    return m_struCurrent.EnableEnterKey;
}

bool CSystemConfig::GetEnableExitKey() const
{
    return m_struCurrent.EnableExitKey;
}

bool CSystemConfig::GetEnableAutoLogin()
{
    return m_struCurrent.EnableAutoLogin;
}

bool CSystemConfig::GetEnableHighlight()
{
    return m_struCurrent.EnableHighlight;
}

std::string CSystemConfig::GetVideoSavedPath()
{
    return m_struCurrent.VideoSavedPath;
}

std::string CSystemConfig::GetPictureSavedPath()
{
    return m_struCurrent.PictureSavedPath;
}

std::string CSystemConfig::GetParkingLotAlarmSoundFile()
{
    return m_struCurrent.ParkingLotAlarmSoundFile;
}

bool CSystemConfig::GetUsingAudioEngine()
{
    return m_struCurrent.UsingAudioEngine;
}

} // namespace tessel
