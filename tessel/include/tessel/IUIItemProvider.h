#pragma once

#include <tessel/Export.h>

#include <string>
#include <vector>

namespace tessel {

// User-interface items that an application plug-in announces.
class TESSEL_API IUIItemProvider {
public:
    virtual ~IUIItemProvider();
    virtual void UIItemProviderReserved1() = 0;
    // Appends the names of the plug-in's items.
    virtual void GetItemNames(std::vector<std::string>& names) = 0;
};

} // namespace tessel
