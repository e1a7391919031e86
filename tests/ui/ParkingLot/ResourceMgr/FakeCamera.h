/*
 * Stands in for a console camera behind tessel::ICamera: tests set the public fields and each read
 * answers from them or from fixed values, with the work-status read failing when readFails is set.
 * Observers sit in a mutex-guarded list; Notify calls each one under that lock, so removing an
 * observer waits for a notice in progress, and NotifyFromAnotherThread runs the same on a joined
 * worker thread.
 */
#pragma once

// A camera whose state a test sets: online flag, exception number, work
// status (or a failing read), and notices sent to its observers from
// another thread, as the console's cameras send them.

#include "logical/PhysicalResource/CameraStatusStruct.h"

#include <tessel/ICamera.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lwtest {

class FakeCamera : public tessel::ICamera {
public:
    // The id serves as both camera and channel id; the name is what a row shows.
    explicit FakeCamera(int id, std::string name = "camera") : m_id(id), m_name(std::move(name)) {}

    // Returned by GetChannelStateFlag, as exceptionNo is by GetChannelStateValue.
    bool online = true;
    int exceptionNo = 0;
    bool readFails = false;
    // Copied out by GetCameraWorkStatus each time it is read.
    ParkingLot::CameraStatusStruct status;
    // Copied whole, user name and password included, into GetLoginParam and into each record
    // GetCameraStruct makes; its address and port also answer GetLoginAddress and GetLoginPort.
    tessel::LoginParam login{0, "10.1.2.3", 8000, "admin", "secret-password", ""};

    // Sends a notice of that kind to the observers on the calling thread.
    void Notify(int kind)
    {
        // The lock is held through every observer call, so an observer must not add or remove
        // itself from OnCameraNotify: the mutex is not recursive.
        std::lock_guard<std::mutex> guard(m_lock);
        tessel::ICameraObserver::Param param;
        param.cmsId = 1;
        param.cameraId = m_id;
        param.kind = kind;
        for (tessel::ICameraObserver* observer : m_observers)
            observer->OnCameraNotify(param);
    }
    // The same from a thread of its own.
    void NotifyFromAnotherThread(int kind)
    {
        // join makes the call return only after every observer ran, so anything they posted is
        // already queued when the test goes on.
        std::thread([this, kind] { Notify(kind); }).join();
    }
    // Lets tests see a row register at construction and unregister when destroyed.
    std::size_t ObserverCount()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_observers.size();
    }

    int GetAreaId() override { return 3; }
    std::string GetAreaName() override { return "area"; }
    int GetAreaParentId() override { return -1; }
    int GetCmsId() override { return 1; }
    int GetSMSId() override { return -1; }
    int GetDeviceId() override { return 7; }
    int GetDeviceCmsId() override { return 1; }
    std::string GetDeviceName() override { return "device"; }
    int GetDeviceType() override { return 10001; }
    int GetDeviceKind() override { return 1; }
    int GetDeviceSubKind() override { return -1; }
    tessel::LoginParam GetLoginParam() override { return login; }
    bool IsLogin() override { return false; }
    int GetLoginHandle() override { return -1; }
    std::string GetSerialNo() override { return "SN-7"; }
    int GetDeviceTypeCode() override { return -1; }
    int GetVoiceChannelNum() override { return 0; }
    std::uint8_t GetMultiStreamProto() override { return 0; }
    std::string GetLoginAddress() override { return login.address; }
    std::uint16_t GetLoginPort() override { return login.port; }
    int GetAnalogStartChannel() override { return 1; }
    int GetDigitalStartChannel() override { return 33; }
    int GetIPTalkAbility() override { return -1; }
    int GetLoginMode() override { return 0; }
    std::string EncDeviceElementReserved20() override { return {}; }
    std::string GetIndexCode() override { return {}; }
    int GetCameraId() override { return m_id; }
    std::string GetCameraName() override { return m_name; }
    int GetChannelId() override { return m_id; }
    int GetChannelType() override { return 1; }
    int GetChannelNo() override { return 1; }
    int GetStreamType() override { return 0; }
    int GetConnectType() override { return 0; }
    std::string CameraReserved13() override { return {}; }
    bool GetChannelStateFlag() override { return online; }
    int GetChannelStateValue() override { return exceptionNo; }
    std::string CameraReserved16() override { return {}; }
    bool GetRecordStorages(std::vector<tessel::StorageMediumStruct>&) override { return true; }
    std::string GetCameraIndexCode() override { return {}; }
    int GetStorageServerId() override { return -1; }
    // A failed read leaves out untouched and answers false.
    bool GetCameraWorkStatus(ParkingLot::CameraStatusStruct& out) override
    {
        if (readFails)
            return false;
        out = status;
        return true;
    }
    // Built fresh on each call from the current fields, so a later change to login shows in the
    // next record.
    tessel::CameraStruct GetCameraStruct() override
    {
        tessel::CameraStruct record;
        record.cameraId = m_id;
        record.cameraName = m_name;
        record.channel.device.deviceId = 7;
        record.channel.device.deviceName = "device";
        record.channel.device.serialNo = "SN-7";
        record.channel.device.loginParam = login;
        return record;
    }
    bool CameraReserved22(void*) override { return false; }
    int CameraReserved23() override { return -1; }
    bool CameraReserved24(void*) override { return false; }
    int GetLinkedCameraId() override { return 0; }
    bool CameraReserved26(void*) override { return false; }
    std::string GetRecordStorageGuid(int) override { return {}; }
    int GetCameraSMSId() override { return -1; }
    void* GetCameraCapability() override { return nullptr; }
    bool AddObserver(tessel::ICameraObserver* observer) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_observers.push_back(observer);
        return true;
    }
    // Both removals erase every copy of the observer under the same lock.
    bool RemoveObserver(tessel::ICameraObserver* observer) override { return RemoveObserverAndWait(observer); }
    bool RemoveObserverAndWait(tessel::ICameraObserver* observer) override
    {
        std::lock_guard<std::mutex> guard(m_lock); // waits for a notice in progress
        m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
        return true;
    }

private:
    const int m_id;
    const std::string m_name;
    std::mutex m_lock;
    std::vector<tessel::ICameraObserver*> m_observers;
};

} // namespace lwtest
