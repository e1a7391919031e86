#pragma once

#include <tessel/Export.h>

namespace tessel {

// Handed to the outside libraries as a null pointer: this console has none.
class TESSEL_API IVAGServerManager {
public:
    virtual ~IVAGServerManager();
};

} // namespace tessel
