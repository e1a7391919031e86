#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/BaseDevice.h"
#include "logical/PhysicalResource/DiskStatusStruct.h"

#include <Plinth/RunnableMethod.h>
#include <tessel/IEncDevice.h>
#include <zrt/Mutex.h>

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

namespace ParkingLot {

class CChannel;
class CPhysiAlarmInput;
struct DeviceLoginData;

// An encoding device (lane camera, video encoder) of the site: configuration,
// device-SDK log-in, its channels and alarm inputs, online state and disks.
// Observers hear of each change on the notification loop.
class CEncDevice : public CBaseDevice, public CObserverableWrap<CEncDevice, tessel::IEncDeviceObserver> {
public:
    CEncDevice(int cmsId, unsigned id, const std::string& name, const tessel::LoginParam& loginParam,
               const std::string& serialNo, int analogStartChannel, int digitalStartChannel, int furtherValue1,
               int furtherValue2, int furtherValue3, int reservedValue, int analogAlarmInCount, int ipAlarmInCount);
    // Both element lists must be empty by now (ClearElements): the elements
    // hold the device.
    ~CEncDevice() override;

    int GetDeviceCategory() const override { return tessel::Device::EncodeDevice; }
    int GetDeviceFamily() const override { return 1; }
    int GetDeviceVariant() const override { return 0; }
    // The log-in completion: GUI thread (asynchronous log-in) or the caller
    // of SynchLogin. The flag is not used.
    virtual void OnLoginResult(const DeviceLoginData& data, bool flag);

    bool IsLoggedIn() const { return GetLoginHandle() != -1; }
    std::string GetLoginAddress() const;
    std::uint16_t GetLoginPort() const;
    int GetAnalogStartChannel() const;
    int GetDigitalStartChannel() const;
    int GetReservedValue() const;
    // The error pair of the last completed log-in; (0, 0) after a success.
    void GetLastLoginError(int& errorModule, int& errorCode) const;

    // Starts a log-in on the device worker thread, ahead of waiting tasks
    // unless queued. False (last error 0, 2) when it could not be started.
    bool Login(bool queued);
    // Logs in on the calling thread unless logged in; returns the handle.
    int SynchLogin(int& errorModule, int& errorCode);
    void Logout(bool asynchronous);

    bool AddChannel(const std::shared_ptr<CChannel>& channel);
    bool AddAlarmInput(const std::shared_ptr<CPhysiAlarmInput>& alarmInput);
    std::shared_ptr<CChannel> FindChannel(unsigned id) const;
    std::shared_ptr<CPhysiAlarmInput> FindAlarmInput(unsigned id) const;
    bool GetChannels(std::vector<std::shared_ptr<CChannel>>& channels) const;
    bool GetAlarmInputs(std::vector<std::shared_ptr<CPhysiAlarmInput>>& alarmInputs) const;
    void ClearElements();
    // Synchronous log-out, then ClearElements.
    void Release();

    void UpdateOnlineStatus(bool online, int statusValue);
    bool SetDiskStatus(const std::vector<DiskStatusStruct>& disks);
    bool GetDiskStatus(std::vector<DiskStatusStruct>& disks) const;

    tessel::EncDeviceStruct GetEncDeviceStruct() const;
    void Update(const std::shared_ptr<CEncDevice>& other);

    bool HasSerialNo(const std::string& serialNo) const { return GetSerialNo() == serialNo; }

private:
    void PostNotify(int cmsId, int kind);
    void DoNotify(const tessel::IEncDeviceObserver::Param& param);

    // Under the device's lock (CBaseDevice::m_mutexDevice).
    std::string m_strLoginAddress;
    std::uint16_t m_nLoginPort = 0;
    std::string m_strSpareText;
    int m_nAnalogStartChannel;
    int m_nDigitalStartChannel;
    int m_nFurtherValue1;
    int m_nFurtherValue2;
    int m_nFurtherValue3;
    int m_nReservedValue;
    int m_nAnalogAlarmInCount;
    int m_nIPAlarmInCount;
    int m_nLastErrorModule = 0;
    int m_nLastErrorCode = 0;

    std::vector<std::shared_ptr<CChannel>> m_vsChanQueue;
    std::vector<std::shared_ptr<CPhysiAlarmInput>> m_vsAlarmInputQueue;
    mutable std::shared_mutex m_mutexChannel;
    mutable std::shared_mutex m_mutexAlarmInput;
    ZRT_Mutex m_mutexStatus;
    std::vector<DiskStatusStruct> m_vecDiskStatus;
    mutable ZRT_Mutex m_mutexDiskStatus;

    // Last: revoked first, so no notification outlives the device.
    Plinth::CScopedRunnableMethodFactory<CEncDevice> m_notifyFactory{this};
};

} // namespace ParkingLot
