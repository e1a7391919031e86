/*
 * Wraps one channel as a camera. The constructor takes the channel's id, notes the area's stream
 * media server id and joins the channel's observers. Detach, which the destructor also runs,
 * leaves that list once through the atomic flag. Record, storage and status calls forward to the
 * channel, reporting error (0, 2) or fixed values when it is empty. GetCameraDelegate creates the
 * adapter lazily under a mutex, and only for the instance the camera manager holds; the destructor
 * deletes it. Channel notifications are renumbered and sent on to the camera's observers.
 */
#include "logical/LogicalResource/Camera.h"

#include "logical/Delegate/Resource/CameraDelegate.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PhysicalResource/CameraStatusStruct.h"
#include "logical/PhysicalResource/Channel.h"

#include <Plinth/Error.h>

template class tessel::CDeviceElementImpl<std::shared_ptr<ParkingLot::CChannel>>;

namespace ParkingLot {
namespace {

unsigned IdOf(const std::shared_ptr<CChannel>& channel)
{
    return channel ? channel->GetID() : static_cast<unsigned>(-1);
}

} // namespace

CCamera::CCamera(std::shared_ptr<CChannel> channel, std::shared_ptr<CArea> area)
    : CEntity<unsigned>(IdOf(channel)),
      CAreaElement(area),
      tessel::CDeviceElementImpl<std::shared_ptr<CChannel>>(channel),
      m_srChannel(std::move(channel)),
      m_nSMSId(area ? area->GetSMSId() : -1)
{
    if (m_srChannel)
        m_bAttached = m_srChannel->AddObserver(this);
}

CCamera::~CCamera()
{
    // A camera dropped without Detach must not stay in its channel's list.
    Detach();
    // The delegate is held as a raw owned pointer; deleting it is a no-op when none was made.
    delete m_pDelegate;
}

tessel::CameraStruct CCamera::GetCameraStruct() const
{
    tessel::CameraStruct record;
    if (!IsValid() || !m_srChannel)
        return record;
    record.area = CAreaElement::GetAreaStruct();
    record.channel = m_srChannel->GetChannelStruct();
    record.cameraId = static_cast<int>(m_srChannel->GetID());
    record.cameraName = m_srChannel->GetName();
    return record;
}

std::string CCamera::GetChannelName() const
{
    return m_srChannel ? m_srChannel->GetName() : std::string();
}

bool CCamera::GetRecordStorages(std::vector<tessel::StorageMediumStruct>& storages) const
{
    if (!m_srChannel) {
        Plinth::Error::SetLastError(0, 2);
        return false;
    }
    return m_srChannel->GetRecordStorages(storages);
}

std::string CCamera::GetRecordStorageGuid(int storageType) const
{
    return m_srChannel ? m_srChannel->GetRecordStorageGuid(storageType) : std::string();
}

int CCamera::GetStatusValue() const
{
    return m_srChannel ? m_srChannel->GetStatusValue() : 1;
}

bool CCamera::GetCameraStatus(CameraStatusStruct& status) const
{
    return m_srChannel && m_srChannel->GetCameraStatus(status);
}

bool CCamera::SetCameraStatus(const CameraStatusStruct& status)
{
    if (!m_srChannel) {
        Plinth::Error::SetLastError(0, 2);
        return false;
    }
    return m_srChannel->SetCameraStatus(status);
}

void CCamera::SetOffline(bool offline)
{
    // SetOffline(true) passes online false with value 1, and SetOffline(false) passes online true
    // with value 0.
    if (m_srChannel)
        m_srChannel->UpdateOnlineStatus(!offline, offline ? 1 : 0);
}

void CCamera::SetOnlineStatus(int value)
{
    // Value 0 marks the channel online; any other value, such as 3, marks it offline and passes 3
    // on.
    if (m_srChannel)
        m_srChannel->UpdateOnlineStatus(value == 0, value);
}

CCameraDelegate* CCamera::GetCameraDelegate()
{
    std::lock_guard<std::mutex> guard(m_mutexDelegate);
    if (m_pDelegate)
        return m_pDelegate;
    std::shared_ptr<CCamera> self;
    const int cameraId = GetCameraStruct().cameraId;
    // A camera that is not, or no longer, the manager's gets none.
    if (!CCameraManager::Instance().Find(self, static_cast<unsigned>(cameraId)) || self.get() != this)
        return nullptr;
    // The delegate is given the manager's shared pointer, which this raw object cannot produce for
    // itself.
    m_pDelegate = new CCameraDelegate(self);
    return m_pDelegate;
}

bool CCamera::Detach()
{
    // Returns true when there is nothing to remove, either because there is no channel or because
    // it is already detached; otherwise returns RemoveObserverAndWait's result.
    if (!m_srChannel || !m_bAttached.exchange(false))
        return true;
    return m_srChannel->RemoveObserverAndWait(this);
}

void CCamera::OnChannelNotify(const tessel::IChannelObserver::Param& param)
{
    int kind = param.kind;
    // Kind 6 is the only value from 0 to 7 that is dropped.
    if (kind == 7)
        kind = 8;
    else if (kind < 0 || kind > 5)
        return;
    tessel::ICameraObserver::Param cameraParam;
    cameraParam.cmsId = param.cmsId;
    cameraParam.cameraId = static_cast<int>(GetID());
    cameraParam.kind = kind;
    NotifyObservers(&tessel::ICameraObserver::OnCameraNotify, cameraParam);
}

} // namespace ParkingLot
