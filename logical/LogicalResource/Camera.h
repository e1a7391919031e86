#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/LogicalResource/AreaElement.h"
#include "logical/PhysicalResource/DeviceElementImpl.h"
#include "logical/PhysicalResource/Entity.h"

#include <Plinth/NonThreadSafe.h>
#include <tessel/ICamera.h>
#include <tessel/IChannelObserver.h>
#include <tessel/Types.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ParkingLot {
class CChannel;
}

// Instantiated once, where the element's class is complete.
extern template class tessel::CDeviceElementImpl<std::shared_ptr<ParkingLot::CChannel>>;

namespace ParkingLot {

class CArea;
class CCameraDelegate;
struct CameraStatusStruct;

// The logical view of one channel: its area, its records and status, and
// its channel's notifications passed on to the camera's own observers.
// Registered with the channel from construction until Detach.
class CCamera : public CEntity<unsigned>,
                public CAreaElement,
                public tessel::CDeviceElementImpl<std::shared_ptr<CChannel>>,
                public CObserverableWrap<CCamera, tessel::ICameraObserver>,
                public tessel::IChannelObserver,
                public Plinth::CNonThreadSafe {
public:
    // The area may be empty.
    CCamera(std::shared_ptr<CChannel> channel, std::shared_ptr<CArea> area);
    // Destroys the cached adapter; leaves the channel's list if still there.
    ~CCamera() override;

    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    // The area part is always empty; the camera id is the channel's.
    tessel::CameraStruct GetCameraStruct() const;
    std::string GetChannelName() const;
    // The stream media server of the camera's area at construction; -1 without area.
    int GetSMSId() const { return m_nSMSId; }
    // False with last error (0, 2) when the channel is not valid.
    bool GetRecordStorages(std::vector<tessel::StorageMediumStruct>& storages) const;
    // Empty when no storage of that type records the camera.
    std::string GetRecordStorageGuid(int storageType) const;
    int GetStatusValue() const;
    bool GetCameraStatus(CameraStatusStruct& status) const;
    // Stored by the channel, which tells its observers (kind 7) while a
    // central server is current.
    bool SetCameraStatus(const CameraStatusStruct& status);
    void SetOffline(bool offline);
    // The status download's channel online value: 0 online, else offline
    // with that value.
    void SetOnlineStatus(int value);
    std::string GetSpareText() const { return std::string(); }

    // The camera's own adapter, created on first request while the camera is
    // in the camera manager; null otherwise. Owned by the camera.
    CCameraDelegate* GetCameraDelegate();

    // Leaves the channel's observer list, waiting for a running notification
    // of the channel to end. Not from inside such a notification.
    virtual bool Detach();

    const std::shared_ptr<CChannel>& GetChannel() const { return m_srChannel; }

    // Kinds 0 to 5 pass unchanged, 7 becomes 8, the others are dropped.
    void OnChannelNotify(const tessel::IChannelObserver::Param& param) override;

private:
    const std::shared_ptr<CChannel> m_srChannel;
    const int m_nSMSId;

    std::mutex m_mutexDelegate; // the first requests may come from several threads
    CCameraDelegate* m_pDelegate = nullptr;

    std::atomic<bool> m_bAttached{false};
};

} // namespace ParkingLot
