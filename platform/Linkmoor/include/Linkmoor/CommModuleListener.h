#pragma once

#include <Linkmoor/Linkmoor.h>

namespace linkmoor {

// Base of the listeners that the network library calls on its own threads.
class LINKMOOR_API CommModuleListener {
public:
    virtual ~CommModuleListener();
    // The kind of module the listener belongs to.
    virtual int GetModuleType() const = 0;
};

} // namespace linkmoor
