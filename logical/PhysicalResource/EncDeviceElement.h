#pragma once

#include <tessel/Types.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ParkingLot {

class CEncDevice;

// The link of a channel or physical alarm input to its encoding device: it
// keeps the device alive and answers the device questions for the element.
class CEncDeviceElement {
public:
    explicit CEncDeviceElement(std::shared_ptr<CEncDevice> device);
    virtual ~CEncDeviceElement();

    // In the slot order of tessel::IDeviceElement.
    int GetDeviceId() const;
    int GetCmsId() const;
    std::string GetDeviceName() const;
    int GetDeviceCategory() const;
    int GetDeviceFamily() const;
    int GetDeviceVariant() const;
    tessel::LoginParam GetLoginParam() const;
    bool IsLoggedIn() const;
    int GetLoginHandle() const;
    std::string GetSerialNo() const;
    int GetDeviceType() const;
    int GetSpareValue1() const; // not supported
    std::uint8_t GetMultiStreamByte() const;
    std::string GetLoginAddress() const;
    std::uint16_t GetLoginPort() const;

    // The encoding-device part, for cameras.
    int GetAnalogStartChannel() const;
    int GetDigitalStartChannel() const;
    int GetSpareValue2() const; // not supported
    int GetReservedValue() const;
    std::string GetSpareText1() const; // not supported
    std::string GetSpareText2() const; // not supported

    // The device's current values as an element's record.
    EncDeviceInfoStruct BuildDeviceRecord() const;

    const std::shared_ptr<CEncDevice>& GetEncDevice() const { return m_srEncDevice; }

protected:
    std::shared_ptr<CEncDevice> m_srEncDevice;
};

} // namespace ParkingLot
