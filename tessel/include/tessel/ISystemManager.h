/*
 * Hands out the client settings and the keyboard shortcut table as pointers to forward-declared
 * types. A caller must include the headers of those types before using them.
 */
#pragma once

#include <tessel/Export.h>

namespace tessel {

class IKeyboardConfig;
class ISystemConfig;

class TESSEL_API ISystemManager {
public:
    virtual ~ISystemManager();
    virtual ISystemConfig* GetSystemConfig() = 0;
    virtual int SystemManagerReserved2() = 0;
    virtual IKeyboardConfig* GetKeyboardConfig() = 0;
    virtual int SystemManagerReserved4() = 0;
};

} // namespace tessel
