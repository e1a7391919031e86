/*
 * Declares the adapter that offers a shared encoding device as tessel::IEncDevice, with one
 * override for each interface slot.
 */
#pragma once

#include <tessel/IEncDevice.h>

#include <memory>

namespace ParkingLot {

// A forward declaration is enough here: the header only holds the device through a shared_ptr.
class CEncDevice;

// An encoding device offered through tessel::IEncDevice; keeps the device
// alive while it exists. Deleted by whoever asked for it.
class CEncDeviceDelegate : public tessel::IEncDevice {
public:
    // Explicit, so a shared_ptr never turns into an adapter without a visible call; the adapter
    // then shares ownership of the device.
    explicit CEncDeviceDelegate(std::shared_ptr<CEncDevice> device);
    ~CEncDeviceDelegate() override;

    int GetDeviceId() override;
    std::string GetDeviceName() override;
    int GetDeviceType() override;
    int GetDeviceKind() override;
    int GetDeviceSubKind() override;
    tessel::LoginParam GetLoginParam() override;
    int GetLoginHandle() override;
    std::string GetSerialNo() override;
    int GetDeviceTypeCode() override;
    // The Reserved slots keep the interface's layout; the implementations assert when they are
    // called.
    int BaseDeviceReserved10() override;
    std::uint8_t GetMultiStreamProto() override;
    bool IsOnline() override;
    int GetWorkState() override;
    bool Login() override;
    bool Logout(bool asynchronous) override;
    // Derived from the login handle, not from IsOnline or GetWorkState.
    bool IsLogin() override;

    std::string GetLoginAddress() override;
    std::uint16_t GetLoginPort() override;
    std::string EncDeviceReserved19() override;
    std::string EncDeviceReserved20() override;
    int EncDeviceReserved21() override;
    int GetAnalogStartChannel() override;
    int GetDigitalStartChannel() override;
    int EncDeviceReserved24() override;
    int EncDeviceReserved25() override;
    int EncDeviceReserved26() override;
    int EncDeviceReserved27() override;
    bool GetChannelStatusList(std::vector<DiskStatusStruct>& list) override;
    tessel::EncDeviceStruct GetEncDeviceStruct() override;
    bool AddObserver(tessel::IEncDeviceObserver* observer) override;
    bool RemoveObserver(tessel::IEncDeviceObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IEncDeviceObserver* observer) override;

private:
    // Shared ownership: the device stays alive at least as long as this adapter, whoever else
    // drops it.
    std::shared_ptr<CEncDevice> m_srDevice;
};

} // namespace ParkingLot
