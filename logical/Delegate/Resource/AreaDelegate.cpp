/*
 * Answers tessel::IArea queries by reading a shared CArea; each getter falls back to an empty
 * value (-1, an empty string or a default record) when no area was given.
 */
#include "logical/Delegate/Resource/AreaDelegate.h"

#include "logical/LogicalResource/Area.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

// Made without an area (asserted), the adapter answers the empty area.
CAreaDelegate::CAreaDelegate(std::shared_ptr<CArea> srArea) : m_srArea(std::move(srArea))
{
    (void)PLINTH_ASSERT(m_srArea);
}

CAreaDelegate::~CAreaDelegate() = default;

int CAreaDelegate::GetId()
{
    return m_srArea ? static_cast<int>(m_srArea->GetId()) : -1;
}

std::string CAreaDelegate::GetName()
{
    return m_srArea ? m_srArea->GetName() : std::string();
}

// Always -1, whatever the area: this adapter reports no parent.
int CAreaDelegate::GetParentId()
{
    return -1;
}

// Copies the whole area record on each call just to read one field; GetSMSId does the same.
int CAreaDelegate::GetCmsId()
{
    return GetAreaStruct().cmsId;
}

int CAreaDelegate::GetSMSId()
{
    return GetAreaStruct().smsId;
}

tessel::AreaStruct CAreaDelegate::GetAreaStruct()
{
    return m_srArea ? m_srArea->GetAreaStruct() : tessel::AreaStruct();
}

// Reserved slots 7, 8 and 13 to 15 ignore their argument and report success without asserting.
bool CAreaDelegate::AreaReserved7(void*)
{
    return true;
}

bool CAreaDelegate::AreaReserved8(void*)
{
    return true;
}

// 9 to 12 are not supported.
bool CAreaDelegate::AreaReserved9(void*)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CAreaDelegate::AreaReserved10(void*)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CAreaDelegate::AreaReserved11(void*)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CAreaDelegate::AreaReserved12(void*)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CAreaDelegate::AreaReserved13(void*)
{
    return true;
}

bool CAreaDelegate::AreaReserved14(void*)
{
    return true;
}

bool CAreaDelegate::AreaReserved15(void*)
{
    return true;
}

} // namespace ParkingLot
