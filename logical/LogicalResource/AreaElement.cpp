/*
 * Forwards area queries to the shared area, answering -1 or the empty name when there is none.
 */
#include "logical/LogicalResource/AreaElement.h"

#include "logical/LogicalResource/Area.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

CAreaElement::CAreaElement(std::shared_ptr<CArea> area) : m_srArea(std::move(area)) {}

CAreaElement::~CAreaElement() = default;

int CAreaElement::GetAreaId() const
{
    // The unsigned area id is cast to int, so the -1 for no area cannot be told apart from an id
    // that casts to -1.
    return m_srArea ? static_cast<int>(m_srArea->GetId()) : -1;
}

std::string CAreaElement::GetAreaName() const
{
    return m_srArea ? m_srArea->GetName() : std::string();
}

int CAreaElement::GetAreaParentId() const
{
    return m_srArea ? m_srArea->GetParentId() : -1;
}

int CAreaElement::GetAreaSMSId() const
{
    return m_srArea ? m_srArea->GetSMSId() : -1;
}

tessel::AreaStruct CAreaElement::GetAreaStruct() const
{
    return tessel::AreaStruct();
}

int CAreaElement::GetCmsId() const
{
    (void)PLINTH_ASSERT(0);
    return -1;
}

} // namespace ParkingLot
