/*
 * Answers IEncDeviceManager calls from the encoding-device manager's singleton. The device list is
 * copied out as value records, and a single device is wrapped in a fresh adapter that the caller
 * owns. Most reserved slots assert through Unsupported and still report true; slots 3 and 16 to 19
 * return true without asserting.
 */
#include "logical/Delegate/EncDeviceManagerDelegate.h"

#include "logical/Delegate/EncDeviceDelegate.h"
#include "logical/PhysicalResource/EncDeviceManager.h"

#include <Plinth/Assert.h>

#include <new>

namespace ParkingLot {
namespace {

// Asserts, then reports true regardless.
bool Unsupported()
{
    (void)PLINTH_ASSERT(0);
    return true;
}

} // namespace

int CEncDeviceManagerDelegate::GetDeviceManagerKind()
{
    return 0;
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved1(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::GetEncDeviceStructList(std::vector<tessel::EncDeviceStruct>& list)
{
    std::vector<std::shared_ptr<CEncDevice>> devices;
    // On failure `list` keeps what the caller passed; it is cleared only after the manager has
    // answered.
    if (!CEncDeviceManager::Instance().GetAll(devices))
        return false;
    list.clear();
    list.reserve(devices.size());
    // Each record is taken from its device at this moment, so later changes to a device don't
    // reach the list.
    for (const std::shared_ptr<CEncDevice>& device : devices)
        list.push_back(device->GetEncDeviceStruct());
    return true;
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved3(void*)
{
    return true;
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved4(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved5(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved6(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved7(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved8(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved9(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved10(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved11(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved12(void*)
{
    return Unsupported();
}

tessel::IEncDevice* CEncDeviceManagerDelegate::GetEncDevice(int deviceId)
{
    // A negative id turns into a large unsigned value (with a 32-bit unsigned, -1 becomes
    // 4294967295), which is then looked up like any other id.
    std::shared_ptr<CEncDevice> device = CEncDeviceManager::Instance().Get(static_cast<unsigned>(deviceId));
    if (!device)
        return nullptr;
    // With nothrow, a failed allocation yields null, the same answer as an unknown id; the new
    // adapter takes over the shared device.
    return new (std::nothrow) CEncDeviceDelegate(std::move(device));
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved14(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved15(void*)
{
    return Unsupported();
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved16(void*)
{
    return true;
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved17(void*)
{
    return true;
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved18(void*)
{
    return true;
}

bool CEncDeviceManagerDelegate::EncDeviceManagerReserved19(void*)
{
    return true;
}

} // namespace ParkingLot
