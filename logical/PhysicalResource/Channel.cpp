/*
 * Implements a channel's configuration, its live state and its notices. Configuration sits behind
 * a shared mutex, and camera status behind its own mutex. The online flag and status value are
 * atomics, written through the status mutex and read without a lock. Every change observers must
 * hear about goes through PostNotify, which posts a bound DoNotify to the notify message loop.
 * Observers are therefore called on that loop rather than on the thread that made the change, and
 * the scoped factory keeps those posts tied to this channel's lifetime.
 */
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/DeviceNotifyKind.h"
#include "logical/PhysicalResource/ElementState.h"

#include "logical/SPM/SPMManager.h"

#include "logical/PhysicalResource/EncDevice.h"

#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <Plinth/MessageLoop.h>
#include <zrt/Guard.h>

#include <mutex>

namespace ParkingLot {
namespace {

using ReadLock = std::shared_lock<std::shared_mutex>;
using WriteLock = std::unique_lock<std::shared_mutex>;


// The id of the current central server, -1 while none is current.
int CurrentSPMId()
{
    return CSPMManager::Instance().GetCurrentSPMId();
}

} // namespace

CChannel::CChannel(unsigned id, const std::string& name, int channelKind, int channelNo, int streamType,
                   int connectType, const std::vector<tessel::StorageMediumStruct>& recordStorages,
                   const std::string& indexCode, int storageServerId, std::shared_ptr<CEncDevice> device)
    : CEntity<unsigned>(id),
      CEncDeviceElement(std::move(device)),
      m_strName(name),
      m_nChannelKind(channelKind),
      m_nChannelNo(channelNo),
      m_nStreamType(streamType),
      m_nConnectType(connectType),
      m_vecRecordStorages(recordStorages),
      m_strIndexCode(indexCode),
      m_nStorageServerId(storageServerId)
{
}

CChannel::~CChannel()
{
    // Revokes this channel's posted notices before its members are destroyed, so no queued
    // DoNotify runs on a destroyed channel.
    m_notifyFactory.RevokeAll();
}

std::string CChannel::GetName() const
{
    return details::ReadShared(m_mutexConfig, m_strName);
}

int CChannel::GetChannelKind() const
{
    return details::ReadShared(m_mutexConfig, m_nChannelKind);
}

int CChannel::GetChannelNo() const
{
    return details::ReadShared(m_mutexConfig, m_nChannelNo);
}

int CChannel::GetStreamType() const
{
    return details::ReadShared(m_mutexConfig, m_nStreamType);
}

int CChannel::GetConnectType() const
{
    return details::ReadShared(m_mutexConfig, m_nConnectType);
}

std::string CChannel::GetExtraText() const
{
    return details::ReadShared(m_mutexConfig, m_strExtraText);
}

std::string CChannel::GetIndexCode() const
{
    return details::ReadShared(m_mutexConfig, m_strIndexCode);
}

int CChannel::GetStorageServerId() const
{
    return details::ReadShared(m_mutexConfig, m_nStorageServerId);
}

bool CChannel::SetStreamType(int streamType)
{
    // A channel that is no longer valid is refused with last error (0, 2), as in the other checked
    // calls.
    if (!IsValid()) {
        Plinth::Error::SetLastError(0, 2);
        return false;
    }
    // The bounds are tessel's stream constants; a value outside them fails with (0, 3) and leaves
    // the stored stream type unchanged.
    if (streamType < tessel::Stream::MainStream || streamType > tessel::Stream::FourthStream) {
        Plinth::Error::SetLastError(0, 3);
        return false;
    }
    WriteLock lock(m_mutexConfig);
    m_nStreamType = streamType;
    return true;
}

bool CChannel::GetRecordStorages(std::vector<tessel::StorageMediumStruct>& storages) const
{
    if (!IsValid()) {
        Plinth::Error::SetLastError(0, 2);
        return false;
    }
    ReadLock lock(m_mutexConfig);
    storages = m_vecRecordStorages;
    return true;
}

std::string CChannel::GetRecordStorageGuid(int storageType) const
{
    // An empty result also comes back for a matching storage whose guid is empty, so callers
    // cannot tell that case from no match.
    ReadLock lock(m_mutexConfig);
    for (const tessel::StorageMediumStruct& storage : m_vecRecordStorages) {
        if (storage.type == storageType)
            return storage.guid;
    }
    return std::string();
}

bool CChannel::GetCameraStatus(CameraStatusStruct& status) const
{
    // Unlike the setters, this reader does not check IsValid and always returns true, handing back
    // the last stored status.
    ZRT_Guard guard(m_mutexCameraStatus);
    status = m_cameraStatus;
    return true;
}

bool CChannel::SetCameraStatus(const CameraStatusStruct& status)
{
    if (!IsValid()) {
        Plinth::Error::SetLastError(0, 2);
        return false;
    }
    {
        ZRT_Guard guard(m_mutexCameraStatus);
        m_cameraStatus = status;
    }
    // The notice goes to the current central server's id, not the channel's own cms id, and is
    // skipped while no central server is current. The camera-status lock has already been released
    // by this point.
    const int cmsId = CurrentSPMId();
    if (cmsId != -1)
        PostNotify(cmsId, DeviceNotify::kCameraStatus);
    return true;
}

void CChannel::UpdateOnlineStatus(bool online, int statusValue)
{
    if (!IsValid())
        return;
    // A notice is posted only when StoreOnlineState returns true, and it is addressed to the
    // channel's own cms id.
    if (details::StoreOnlineState(m_mutexStatus, m_bOnline, m_nStatusValue, online, statusValue))
        PostNotify(GetCmsId(), online ? DeviceNotify::kOnline : DeviceNotify::kOffline);
}

bool CChannel::Update(const std::shared_ptr<CChannel>& other)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // A null or self update is a no-op that still returns true. The self check also keeps the two
    // locks below from being taken on one mutex.
    if (!other || other.get() == this)
        return true;
    // Both locks are held for the whole copy, so readers of either channel see every field from
    // one version.
    ReadLock theirs(other->m_mutexConfig);
    WriteLock mine(m_mutexConfig);
    m_strName = other->m_strName;
    m_nChannelKind = other->m_nChannelKind;
    m_nChannelNo = other->m_nChannelNo;
    m_nStreamType = other->m_nStreamType;
    m_nConnectType = other->m_nConnectType;
    m_strExtraText = other->m_strExtraText;
    m_vecRecordStorages = other->m_vecRecordStorages;
    m_strIndexCode = other->m_strIndexCode;
    m_nStorageServerId = other->m_nStorageServerId;
    return true;
}

tessel::ChannelStruct CChannel::GetChannelStruct() const
{
    tessel::ChannelStruct record;
    // An invalid channel yields a default-constructed record without its device part.
    if (!IsValid())
        return record;
    record.device = BuildDeviceRecord();
    record.channelId = static_cast<int>(GetID());
    // Live state is read before the configuration lock, so it may be newer or older than the
    // configuration copied below.
    record.online = m_bOnline.load() ? 1 : 0;
    record.statusValue = m_nStatusValue.load();
    ReadLock lock(m_mutexConfig);
    record.channelKind = m_nChannelKind;
    record.channelNo = m_nChannelNo;
    record.name = m_strName;
    record.streamType = m_nStreamType;
    record.connectType = m_nConnectType;
    record.extraText = m_strExtraText;
    record.recordStorages = m_vecRecordStorages;
    record.indexCode = m_strIndexCode;
    record.storageServerId = m_nStorageServerId;
    record.lastValue = m_nLastValue;
    return record;
}

void CChannel::NotifyLoginResult(bool success)
{
    // Login results go to the channel's own cms id, while camera-status notices go to the current
    // central server's id.
    PostNotify(GetCmsId(), success ? DeviceNotify::kLoggedIn : DeviceNotify::kLoginFailed);
}

void CChannel::PostNotify(int cmsId, int kind)
{
    tessel::IChannelObserver::Param param;
    param.cmsId = cmsId;
    param.channelId = static_cast<int>(GetID());
    param.kind = kind;
    // Observers are reached later, on the notify loop; kind carries a DeviceNotify value.
    Plinth::CMessageLoopForNotify::Instance().PostTask(m_notifyFactory.NewRunnableMethod(&CChannel::DoNotify, param));
}

void CChannel::DoNotify(const tessel::IChannelObserver::Param& param)
{
    NotifyObservers(&tessel::IChannelObserver::OnChannelNotify, param);
}

} // namespace ParkingLot
