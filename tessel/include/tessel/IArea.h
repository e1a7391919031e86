/*
 * Declares a group, which has an id, a name and a parent id. It also declares an area that extends
 * the group with GetCmsId, GetSMSId and its full record, so the parent ids link groups and areas
 * into a hierarchy.
 */
#pragma once

#include <tessel/Export.h>
#include <tessel/Types.h>

#include <string>

namespace tessel {

class TESSEL_API IGroup {
public:
    virtual ~IGroup();
    virtual int GetId() = 0;
    virtual std::string GetName() = 0;
    virtual int GetParentId() = 0;
};

// The group's slots come first in the table, so an IArea pointer can be used wherever an IGroup is
// expected.
class TESSEL_API IArea : public IGroup {
public:
    ~IArea() override;
    virtual int GetCmsId() = 0;
    virtual int GetSMSId() = 0;
    virtual AreaStruct GetAreaStruct() = 0;
    // The reserved slots hold their places in the table and take untyped pointers.
    virtual bool AreaReserved7(void* param) = 0;
    virtual bool AreaReserved8(void* param) = 0;
    virtual bool AreaReserved9(void* param) = 0;
    virtual bool AreaReserved10(void* param) = 0;
    virtual bool AreaReserved11(void* param) = 0;
    virtual bool AreaReserved12(void* param) = 0;
    virtual bool AreaReserved13(void* param) = 0;
    virtual bool AreaReserved14(void* param) = 0;
    virtual bool AreaReserved15(void* param) = 0;
};

} // namespace tessel
