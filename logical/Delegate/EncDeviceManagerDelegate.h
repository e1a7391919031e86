/*
 * Declares the stateless adapter that offers the encoding-device manager as
 * tessel::IEncDeviceManager, with one override for each slot in the interface's order.
 */
#pragma once

#include <tessel/IEncDeviceManager.h>

namespace ParkingLot {

// The encoding-device manager offered through tessel::IEncDeviceManager.
// Holds nothing: every call goes to the manager's singleton.
class CEncDeviceManagerDelegate final : public tessel::IEncDeviceManager {
public:
    // No setup is needed, so any two instances behave the same.
    CEncDeviceManagerDelegate() = default;
    ~CEncDeviceManagerDelegate() = default;

    int GetDeviceManagerKind() override;
    // The Reserved slots take an untyped parameter that the implementations ignore.
    bool EncDeviceManagerReserved1(void* param) override;
    // Replaces `list` with one record per device; on false the list is left untouched.
    bool GetEncDeviceStructList(std::vector<tessel::EncDeviceStruct>& list) override;
    bool EncDeviceManagerReserved3(void* param) override;
    bool EncDeviceManagerReserved4(void* param) override;
    bool EncDeviceManagerReserved5(void* param) override;
    bool EncDeviceManagerReserved6(void* param) override;
    bool EncDeviceManagerReserved7(void* param) override;
    bool EncDeviceManagerReserved8(void* param) override;
    bool EncDeviceManagerReserved9(void* param) override;
    bool EncDeviceManagerReserved10(void* param) override;
    bool EncDeviceManagerReserved11(void* param) override;
    bool EncDeviceManagerReserved12(void* param) override;
    // A new adapter the caller deletes; null for an unknown id.
    tessel::IEncDevice* GetEncDevice(int deviceId) override;
    bool EncDeviceManagerReserved14(void* param) override;
    bool EncDeviceManagerReserved15(void* param) override;
    bool EncDeviceManagerReserved16(void* param) override;
    bool EncDeviceManagerReserved17(void* param) override;
    bool EncDeviceManagerReserved18(void* param) override;
    bool EncDeviceManagerReserved19(void* param) override;
};

} // namespace ParkingLot
