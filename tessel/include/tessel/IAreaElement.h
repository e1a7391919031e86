#pragma once

#include <tessel/Export.h>

#include <string>

namespace tessel {

// The area that a camera or alarm input belongs to.
class TESSEL_API IAreaElement {
public:
    virtual ~IAreaElement();
    virtual int GetAreaId() = 0;
    virtual std::string GetAreaName() = 0;
    virtual int GetAreaParentId() = 0;
    virtual int GetCmsId() = 0;
    virtual int GetSMSId() = 0;
};

} // namespace tessel
