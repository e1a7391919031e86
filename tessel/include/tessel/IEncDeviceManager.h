#pragma once

#include <tessel/Export.h>
#include <tessel/Types.h>

#include <vector>

namespace tessel {

class IEncDevice;

// No virtual destructor: implementations are never deleted through these
// interfaces, so the destructor is protected.
class TESSEL_API IBaseDeviceManager {
public:
    virtual int GetDeviceManagerKind() = 0;

protected:
    ~IBaseDeviceManager() = default;
};

class TESSEL_API IEncDeviceManager : public IBaseDeviceManager {
public:
    virtual bool EncDeviceManagerReserved1(void* param) = 0;
    virtual bool GetEncDeviceStructList(std::vector<EncDeviceStruct>& list) = 0;
    virtual bool EncDeviceManagerReserved3(void* param) = 0;
    virtual bool EncDeviceManagerReserved4(void* param) = 0;
    virtual bool EncDeviceManagerReserved5(void* param) = 0;
    virtual bool EncDeviceManagerReserved6(void* param) = 0;
    virtual bool EncDeviceManagerReserved7(void* param) = 0;
    virtual bool EncDeviceManagerReserved8(void* param) = 0;
    virtual bool EncDeviceManagerReserved9(void* param) = 0;
    virtual bool EncDeviceManagerReserved10(void* param) = 0;
    virtual bool EncDeviceManagerReserved11(void* param) = 0;
    virtual bool EncDeviceManagerReserved12(void* param) = 0;
    // A new adapter owned by the caller (deleted through IEncDevice); null for an unknown id.
    virtual IEncDevice* GetEncDevice(int deviceId) = 0;
    virtual bool EncDeviceManagerReserved14(void* param) = 0;
    virtual bool EncDeviceManagerReserved15(void* param) = 0;
    virtual bool EncDeviceManagerReserved16(void* param) = 0;
    virtual bool EncDeviceManagerReserved17(void* param) = 0;
    virtual bool EncDeviceManagerReserved18(void* param) = 0;
    virtual bool EncDeviceManagerReserved19(void* param) = 0;

protected:
    ~IEncDeviceManager() = default;
};

} // namespace tessel
