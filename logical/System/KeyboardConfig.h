#pragma once

#include "logical/System/KeyboardStruct.h"

#include <tessel/IKeyboardConfig.h>

#include <map>
#include <string>
#include <vector>

namespace tessel {

// The keyboard table: which operation each of the 32 key types triggers, and
// the display names of the keys. Changed on the GUI thread only.
class CKeyboardConfig : public IKeyboardConfig {
public:
    CKeyboardConfig();
    ~CKeyboardConfig() override;

    // IKeyboardConfig
    bool GetKeyTypes(std::vector<int>& keyTypes) override;
    int GetKeyOperation(int enumKeyType) override;
    int GetKeyType(int operation) override;
    std::string GetKeyName(int operation) override;

    std::string GetKeyTypeName(int enumKeyType) const;
    // The first key type, in ascending order, of that exact name; -1 for none.
    int FindKeyType(const std::string& name) const;
    // False for -1, the fixed key types 0 to 3 and anything outside 0 to 31.
    bool SetKeyOperation(int enumKeyType, int operation);

    void Load();
    void Unload();
    // Writes all 32 rows in one transaction; a table equal to the defaults is
    // stored as an empty table instead, so the next start loads the defaults.
    // False when the write failed (the stored rows then stay as they were).
    bool Save();
    bool ResetToDefaults();

private:
    KeyboardStruct m_struKeyboard;
    std::map<int, std::string> m_mapKeyName;
};

} // namespace tessel
