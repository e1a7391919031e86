/*
 * Declares the tessel::IArea adapter for one area; its getters map onto the area's own record, and
 * the reserved slots are the interface's unused entries.
 */
#pragma once

#include <tessel/IArea.h>

#include <memory>

namespace ParkingLot {

class CArea;

// An area offered through tessel::IArea; keeps the area alive while it
// exists. Deleted by whoever asked for it.
class CAreaDelegate : public tessel::IArea {
public:
    explicit CAreaDelegate(std::shared_ptr<CArea> srArea);
    ~CAreaDelegate() override;

    CAreaDelegate(const CAreaDelegate&) = delete;
    CAreaDelegate& operator=(const CAreaDelegate&) = delete;

    int GetId() override;
    std::string GetName() override;
    int GetParentId() override;
    int GetCmsId() override;
    int GetSMSId() override;
    tessel::AreaStruct GetAreaStruct() override;
    bool AreaReserved7(void* param) override;
    bool AreaReserved8(void* param) override;
    bool AreaReserved9(void* param) override;
    bool AreaReserved10(void* param) override;
    bool AreaReserved11(void* param) override;
    bool AreaReserved12(void* param) override;
    bool AreaReserved13(void* param) override;
    bool AreaReserved14(void* param) override;
    bool AreaReserved15(void* param) override;

private:
    // Shared and const: the area outlives every call on this adapter, and the pointer is never
    // reseated after construction.
    const std::shared_ptr<CArea> m_srArea;
};

} // namespace ParkingLot
