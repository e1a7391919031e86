#pragma once

#include <tessel/Export.h>

#include <string>
#include <vector>

namespace tessel {

// The keyboard shortcut table: 32 key types (0 to 31), each bound to an
// operation code (a KeyOperation::Type value, 0 for none).
class TESSEL_API IKeyboardConfig {
public:
    virtual ~IKeyboardConfig();
    virtual bool GetKeyTypes(std::vector<int>& keyTypes) = 0;
    virtual int GetKeyOperation(int keyType) = 0;
    virtual int GetKeyType(int operation) = 0;        // -1 when no key is bound to it
    virtual std::string GetKeyName(int operation) = 0; // empty when no key is bound to it
};

} // namespace tessel
