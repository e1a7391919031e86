/*
 * Declares the device interface that the device kinds share. It gives identity and type queries,
 * the log-in parameters, the handle and the online state. Login, Logout and IsLogin drive and
 * report the session.
 */
#pragma once

#include <tessel/Export.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace tessel {

class TESSEL_API IBaseDevice {
public:
    virtual ~IBaseDevice();
    virtual int GetDeviceId() = 0;
    virtual std::string GetDeviceName() = 0;
    virtual int GetDeviceType() = 0;
    virtual int GetDeviceKind() = 0;
    virtual int GetDeviceSubKind() = 0;
    virtual LoginParam GetLoginParam() = 0;
    virtual int GetLoginHandle() = 0; // -1 when not logged in
    virtual std::string GetSerialNo() = 0;
    virtual int GetDeviceTypeCode() = 0;
    virtual int BaseDeviceReserved10() = 0;
    virtual std::uint8_t GetMultiStreamProto() = 0;
    virtual bool IsOnline() = 0;
    virtual int GetWorkState() = 0;
    // Login and Logout report through their bool results, and IsLogin and GetLoginHandle read the
    // session state that follows.
    virtual bool Login() = 0;
    virtual bool Logout(bool asynchronous) = 0;
    virtual bool IsLogin() = 0;
};

} // namespace tessel
