#pragma once

#include "logical/System/SystemStruct.h"

#include <tessel/ISystemConfig.h>

namespace tessel {

// The client settings: the current record and the copy last loaded or saved.
// Setters change only the current record; Save writes it. GUI thread.
class CSystemConfig : public ISystemConfig {
public:
    CSystemConfig();
    ~CSystemConfig() override;

    void Load();
    void Unload();
    // Writes the row in one transaction when the settings changed; false when
    // the write failed (the table then keeps its previous row).
    bool Save();
    // Back to the defaults, and an empty table.
    bool ResetToDefaults();

    void SetEnableAutoLogin(bool value);
    void SetUsingAudioEngine(bool value);
    void SetScreenDivision(int value);
    void SetEnableEnterKey(bool value);
    void SetEnableExitKey(bool value);
    bool SetEnableHighlight(bool value);
    // False (nothing stored) above 260 characters.
    bool SetVideoSavedPath(const std::string& path);
    bool SetPictureSavedPath(const std::string& path);
    // False above 260 characters and while the audio engine is in use.
    bool SetParkingLotAlarmSoundFile(const std::string& file);

    int GetScreenDivision() const;
    bool GetEnableEnterKey() const;
    bool GetEnableExitKey() const;

    // ISystemConfig
    int SystemConfigReserved1() override { return 0; }
    int SystemConfigReserved2() override { return 0; }
    int SystemConfigReserved3() override { return 1; }
    bool SystemConfigReserved4() override { return true; }
    bool GetEnableAutoLogin() override;
    bool SystemConfigReserved6() override { return true; }
    int SystemConfigReserved7() override { return 0; }
    int SystemConfigReserved8() override { return 0; }
    bool SystemConfigReserved9() override { return false; }
    bool SystemConfigReserved10() override { return true; }
    bool GetEnableHighlight() override;
    int SystemConfigReserved12() override { return 0; }
    bool SystemConfigReserved13() override { return true; }
    bool SystemConfigReserved14() override { return false; }
    int SystemConfigReserved15() override { return 0; }
    bool SystemConfigReserved16() override { return false; }
    std::string GetVideoSavedPath() override;
    std::string GetPictureSavedPath() override;
    std::string SystemConfigReserved19() override { return std::string(); }
    std::string SystemConfigReserved20() override { return std::string(); }
    std::string SystemConfigReserved21() override { return std::string(); }
    std::string SystemConfigReserved22() override { return std::string(); }
    std::string SystemConfigReserved23() override { return std::string(); }
    std::string SystemConfigReserved24() override { return std::string(); }
    std::string SystemConfigReserved25() override { return std::string(); }
    std::string SystemConfigReserved26() override { return std::string(); }
    std::string SystemConfigReserved27() override { return std::string(); }
    std::string GetParkingLotAlarmSoundFile() override;
    std::string SystemConfigReserved29() override { return std::string(); }
    bool GetUsingAudioEngine() override;
    std::string SystemConfigReserved31() override { return "QuillonClient"; }
    std::string SystemConfigReserved32() override { return std::string(); }
    int SystemConfigReserved33() override { return 21; }
    std::string SystemConfigReserved34() override { return std::string(); }
    std::string SystemConfigReserved35() override { return std::string(); }
    bool SystemConfigReserved36(void*) override { return false; }
    bool SystemConfigReserved37(void*) override { return false; }
    bool SystemConfigReserved38(void*) override { return false; }

private:
    SystemStruct m_struCurrent;
    SystemStruct m_struSaved;
};

} // namespace tessel
