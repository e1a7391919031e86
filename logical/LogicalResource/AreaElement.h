#pragma once

#include <tessel/Types.h>

#include <memory>
#include <string>

namespace ParkingLot {

class CArea;

// The area part of a camera or alarm input. Elements without an area occur;
// they answer -1 and the empty name.
class CAreaElement {
public:
    explicit CAreaElement(std::shared_ptr<CArea> area);
    virtual ~CAreaElement();

    int GetAreaId() const;
    std::string GetAreaName() const;
    int GetAreaParentId() const;
    int GetAreaSMSId() const;
    // Always the empty record, whatever the area: the area part of the camera
    // and alarm-input records stays empty.
    tessel::AreaStruct GetAreaStruct() const;
    // Not supported: reported, -1.
    int GetCmsId() const;

    const std::shared_ptr<CArea>& GetArea() const { return m_srArea; }

private:
    const std::shared_ptr<CArea> m_srArea;
};

} // namespace ParkingLot
