#pragma once

#include "logical/LogicalResource/ParkEventStruct.h"

#include <string>

namespace ParkingLot {

// One configured event. Building it works out the kind of its source from
// the event type and looks up the source's display name in the managers of
// cameras, alarm inputs, devices, servers and car parks, which must hold
// their objects by then. Never changes afterwards.
class CParkEvent {
public:
    explicit CParkEvent(const ParkEventStruct& record);

    ParkEventStruct GetParkEventStruct() const { return m_record; }
    std::string GetEventKey() const { return m_record.eventKey; }

private:
    void DeriveSourceKind();
    void FillSourceName();

    ParkEventStruct m_record;
};

} // namespace ParkingLot
