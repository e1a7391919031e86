#pragma once

#include "logical/PhysicalResource/Entity.h"

#include <tessel/Types.h>

#include <shared_mutex>
#include <string>
#include <vector>

namespace ParkingLot {

// One area (a group of cameras on the central server): its id, name, stream
// media server and the ids of its cameras. Shared by pointer.
class CArea : public CEntity<unsigned> {
public:
    // smsId and parentId are -1 when the area has none.
    CArea(unsigned id, const std::string& name, int parentId, int smsId, int cmsId);
    ~CArea() override;

    unsigned GetId() const { return GetID(); }
    std::string GetName() const { return m_strName; }
    int GetParentId() const { return m_nParentId; }
    int GetSMSId() const { return m_nSMSId; }
    // Central-server id before stream media server id.
    tessel::AreaStruct GetAreaStruct() const;

    // Appends the ids to those already held, in list order.
    void SetCameraIds(const std::vector<int>& cameraIds);
    // Replaces the caller's vector with the area's ids.
    void GetCameraIds(std::vector<int>& cameraIds) const;

private:
    const std::string m_strName;
    const int m_nParentId;
    const int m_nSMSId;
    const int m_nCmsId;

    mutable std::shared_mutex m_mutexCameraIds;
    std::vector<int> m_vecCameraIds;
};

} // namespace ParkingLot
