#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/CameraStatusStruct.h"
#include "logical/PhysicalResource/EncDeviceElement.h"
#include "logical/PhysicalResource/Entity.h"

#include <Plinth/NonThreadSafe.h>
#include <Plinth/RunnableMethod.h>
#include <tessel/IChannelObserver.h>
#include <tessel/Types.h>
#include <zrt/Mutex.h>

#include <atomic>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

namespace ParkingLot {

// One video channel of an encoding device, as the central server configures
// it, with its live state from the status downloads.
class CChannel : public CEntity<unsigned>,
                 public CEncDeviceElement,
                 public CObserverableWrap<CChannel, tessel::IChannelObserver>,
                 public Plinth::CNonThreadSafe {
public:
    CChannel(unsigned id, const std::string& name, int channelKind, int channelNo, int streamType, int connectType,
             const std::vector<tessel::StorageMediumStruct>& recordStorages, const std::string& indexCode,
             int storageServerId, std::shared_ptr<CEncDevice> device);
    ~CChannel() override;

    std::string GetName() const;
    int GetChannelKind() const;
    int GetChannelNo() const;
    int GetStreamType() const;
    int GetConnectType() const;
    bool IsOnline() const { return m_bOnline.load(); }
    int GetStatusValue() const { return m_nStatusValue.load(); }
    std::string GetExtraText() const;
    std::string GetIndexCode() const;
    int GetStorageServerId() const;

    // 0 to 3; otherwise false with last error (0, 3).
    bool SetStreamType(int streamType);
    bool GetRecordStorages(std::vector<tessel::StorageMediumStruct>& storages) const;
    // The GUID of the first recording storage of that type; empty when none.
    std::string GetRecordStorageGuid(int storageType) const;

    bool GetCameraStatus(CameraStatusStruct& status) const;
    bool SetCameraStatus(const CameraStatusStruct& status);
    void UpdateOnlineStatus(bool online, int statusValue);
    // Takes over the other channel's configuration; live state, observers
    // and device stay.
    bool Update(const std::shared_ptr<CChannel>& other);

    tessel::ChannelStruct GetChannelStruct() const;
    void NotifyLoginResult(bool success);

private:
    void PostNotify(int cmsId, int kind);
    void DoNotify(const tessel::IChannelObserver::Param& param);

    // Configuration, under m_mutexConfig.
    mutable std::shared_mutex m_mutexConfig;
    std::string m_strName;
    int m_nChannelKind;
    int m_nChannelNo;
    int m_nStreamType;
    int m_nConnectType;
    std::string m_strExtraText;
    std::vector<tessel::StorageMediumStruct> m_vecRecordStorages;
    std::string m_strIndexCode;
    int m_nStorageServerId;
    int m_nLastValue = -1;

    // Live state: offline with status 1 until the first status report.
    std::atomic<bool> m_bOnline{false};
    std::atomic<int> m_nStatusValue{1};
    ZRT_Mutex m_mutexStatus;
    CameraStatusStruct m_cameraStatus;
    mutable ZRT_Mutex m_mutexCameraStatus;

    Plinth::CScopedRunnableMethodFactory<CChannel> m_notifyFactory{this};
};

} // namespace ParkingLot
