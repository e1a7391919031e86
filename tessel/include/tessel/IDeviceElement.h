#pragma once

#include <tessel/Export.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace tessel {

// The device that an element (camera, alarm input) belongs to.
class TESSEL_API IDeviceElement {
public:
    virtual ~IDeviceElement();
    virtual int GetDeviceId() = 0;
    virtual int GetDeviceCmsId() = 0;
    virtual std::string GetDeviceName() = 0;
    virtual int GetDeviceType() = 0;    // a Device::DeviceCategory value
    virtual int GetDeviceKind() = 0;
    virtual int GetDeviceSubKind() = 0;
    virtual LoginParam GetLoginParam() = 0;
    virtual bool IsLogin() = 0;
    virtual int GetLoginHandle() = 0;   // -1 when not logged in
    virtual std::string GetSerialNo() = 0;
    virtual int GetDeviceTypeCode() = 0; // -1 before the first log-in
    virtual int GetVoiceChannelNum() = 0;
    virtual std::uint8_t GetMultiStreamProto() = 0;
    virtual std::string GetLoginAddress() = 0;
    virtual std::uint16_t GetLoginPort() = 0;
};

// Device element of an element of an encoding device.
class TESSEL_API IEncDeviceElement : public IDeviceElement {
public:
    ~IEncDeviceElement() override;
    virtual int GetAnalogStartChannel() = 0;
    virtual int GetDigitalStartChannel() = 0;
    virtual int GetIPTalkAbility() = 0;
    virtual int GetLoginMode() = 0;
    virtual std::string EncDeviceElementReserved20() = 0;
    virtual std::string GetIndexCode() = 0;
};

} // namespace tessel
