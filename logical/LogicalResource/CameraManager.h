#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/public/pattern/ManagerTemplate.h"

namespace ParkingLot {

// Every camera of the site by id (the channel's id); process-wide.
class CCameraManager
    : public CBaseManager,
      public CManagerTemplate<unsigned, CCamera, CCameraManager, CThreadSafe, -1, Plinth::CSingleton<CCameraManager>> {
    friend class Plinth::CSingleton<CCameraManager>;
    CCameraManager() = default;

public:
    using Plinth::CSingleton<CCameraManager>::Instance;
    ~CCameraManager() override;

    // Detaches every camera from its channel, outside the lock, then drops
    // them all.
    void Clear() override;
    // Detaches the camera before dropping it, so its channel never calls a
    // destroyed camera.
    bool Remove(const unsigned& id) override;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
