/*
 * Wraps the status download's overview notice in a copyable QEvent so it can travel as the
 * argument of a queued signal. Each non-copy constructor registers the metatype.
 */
#include "ui/ParkingLot/ResourceMgr/StatusOverviewEvent.h"

namespace ParkingLot {

CStatusOverviewEvent::CStatusOverviewEvent() : QEvent(kEventType)
{
    RegisterMetaType();
}

// A Param type of 0 becomes m_iType 1. Any other type becomes 0.
CStatusOverviewEvent::CStatusOverviewEvent(const CStatusOverviewObserver::Param& param)
    : QEvent(kEventType), m_iType(param.type == 0 ? 1 : 0)
{
    RegisterMetaType();
}

CStatusOverviewEvent::CStatusOverviewEvent(const CStatusOverviewEvent& other)
    : QEvent(other), m_iType(other.m_iType)
{
}

CStatusOverviewEvent& CStatusOverviewEvent::operator=(const CStatusOverviewEvent& other)
{
    QEvent::operator=(other);
    m_iType = other.m_iType;
    return *this;
}

CStatusOverviewEvent::~CStatusOverviewEvent() = default;

void CStatusOverviewEvent::RegisterMetaType()
{
    // Again and again is harmless; the name is the one the signal carries.
    qRegisterMetaType<CStatusOverviewEvent>("CStatusOverviewEvent");
}

} // namespace ParkingLot
