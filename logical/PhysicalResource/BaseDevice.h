#pragma once

#include "logical/PhysicalResource/Entity.h"

#include <Plinth/NonThreadSafe.h>
#include <tessel/Types.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace ParkingLot {

// Common ground of the devices: configuration from the central server and
// the state of the device-SDK log-in. The log-in fields are replaced on pool
// and GUI threads while any thread reads them, so every read and write goes
// through the device's lock; the derived device owns the writes.
class CBaseDevice : public CEntity<unsigned>, public Plinth::CNonThreadSafe {
public:
    CBaseDevice(int cmsId, unsigned id, const std::string& name, const tessel::LoginParam& loginParam,
                const std::string& serialNo);
    ~CBaseDevice() override;

    virtual int GetDeviceCategory() const = 0;
    virtual int GetDeviceFamily() const = 0;
    virtual int GetDeviceVariant() const = 0;

    int GetCmsId() const { return m_nCmsId; }
    std::string GetName() const;
    tessel::LoginParam GetLoginParam() const;
    int GetLoginHandle() const;
    std::string GetSerialNo() const;
    int GetDeviceType() const;
    std::uint8_t GetMultiStreamByte() const;
    bool IsOnline() const { return m_bOnline.load(); }
    int GetStatusValue() const { return m_nStatusValue.load(); }

    tessel::BaseDeviceStruct GetBaseDeviceStruct() const;

protected:
    using ReadLock = std::shared_lock<std::shared_mutex>;
    using WriteLock = std::unique_lock<std::shared_mutex>;

    // The device's lock: guards the fields below and the derived device's
    // log-in and configuration fields. Never held while calling out.
    mutable std::shared_mutex m_mutexDevice;

    // Under m_mutexDevice.
    std::string m_strName;
    tessel::LoginParam m_loginParam;
    std::string m_strSerialNo;
    int m_nLoginHandle = -1;
    int m_nDeviceType = -1;
    std::uint8_t m_byMultiStream = 0;
    std::string m_strSpareText; // carried, always empty

    // Written by the derived device under its status mutex; read anywhere.
    std::atomic<bool> m_bOnline{false};
    std::atomic<int> m_nStatusValue{1};

private:
    const int m_nCmsId;
};

} // namespace ParkingLot
