#pragma once

#include <tessel/Export.h>

namespace tessel {

// Common base of every observer interface.
class TESSEL_API IBaseObserver {
public:
    virtual ~IBaseObserver();
};

} // namespace tessel
