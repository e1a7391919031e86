/*
 * Holds an area's fixed identity and a camera-id list guarded by a shared mutex. SetCameraIds
 * appends under an exclusive lock and GetCameraIds copies under a shared one, so several readers
 * can run together.
 */
#include "logical/LogicalResource/Area.h"

#include <mutex>

namespace ParkingLot {

CArea::CArea(unsigned id, const std::string& name, int parentId, int smsId, int cmsId)
    : CEntity<unsigned>(id), m_strName(name), m_nParentId(parentId), m_nSMSId(smsId), m_nCmsId(cmsId)
{
}

CArea::~CArea() = default;

tessel::AreaStruct CArea::GetAreaStruct() const
{
    tessel::AreaStruct record;
    // An invalid area answers the default record.
    if (!IsValid())
        return record;
    record.id = static_cast<int>(GetID());
    record.name = m_strName;
    record.parentId = m_nParentId;
    record.cmsId = m_nCmsId;
    record.smsId = m_nSMSId;
    return record;
}

void CArea::SetCameraIds(const std::vector<int>& cameraIds)
{
    std::unique_lock<std::shared_mutex> lock(m_mutexCameraIds);
    // Reserving first makes the append reallocate at most once. Calling it twice with {1,2} leaves
    // {1,2,1,2}.
    m_vecCameraIds.reserve(m_vecCameraIds.size() + cameraIds.size());
    m_vecCameraIds.insert(m_vecCameraIds.end(), cameraIds.begin(), cameraIds.end());
}

void CArea::GetCameraIds(std::vector<int>& cameraIds) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutexCameraIds);
    cameraIds = m_vecCameraIds;
}

} // namespace ParkingLot
