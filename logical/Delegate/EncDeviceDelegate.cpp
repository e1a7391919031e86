/*
 * Answers each IEncDevice call from the shared encoding device it holds, mostly by forwarding to
 * the same or a renamed getter. A few slots reshape the call: Login passes a fixed flag, Logout
 * reports success whatever happens, and IsLogin derives its answer from the login handle. The
 * reserved slots assert and return fixed values without touching the device. Observer calls go to
 * the device's own observer list.
 */
#include "logical/Delegate/EncDeviceDelegate.h"

#include "logical/PhysicalResource/DiskStatusStruct.h"
#include "logical/PhysicalResource/EncDevice.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

// The device must not be null: every forwarding method dereferences it without a check.
CEncDeviceDelegate::CEncDeviceDelegate(std::shared_ptr<CEncDevice> device) : m_srDevice(std::move(device)) {}

CEncDeviceDelegate::~CEncDeviceDelegate() = default;

int CEncDeviceDelegate::GetDeviceId()
{
    // The device's id is cast to the interface's int.
    return static_cast<int>(m_srDevice->GetID());
}

std::string CEncDeviceDelegate::GetDeviceName()
{
    return m_srDevice->GetName();
}

int CEncDeviceDelegate::GetDeviceType()
{
    // The interface's type, kind and sub-kind map to the device's category, family and variant, in
    // that order.
    return m_srDevice->GetDeviceCategory();
}

int CEncDeviceDelegate::GetDeviceKind()
{
    return m_srDevice->GetDeviceFamily();
}

int CEncDeviceDelegate::GetDeviceSubKind()
{
    return m_srDevice->GetDeviceVariant();
}

tessel::LoginParam CEncDeviceDelegate::GetLoginParam()
{
    return m_srDevice->GetLoginParam();
}

int CEncDeviceDelegate::GetLoginHandle()
{
    return m_srDevice->GetLoginHandle();
}

std::string CEncDeviceDelegate::GetSerialNo()
{
    return m_srDevice->GetSerialNo();
}

int CEncDeviceDelegate::GetDeviceTypeCode()
{
    // GetDeviceTypeCode, not GetDeviceType, is the slot that reads the device's GetDeviceType.
    return m_srDevice->GetDeviceType();
}

int CEncDeviceDelegate::BaseDeviceReserved10()
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

std::uint8_t CEncDeviceDelegate::GetMultiStreamProto()
{
    return m_srDevice->GetMultiStreamByte();
}

bool CEncDeviceDelegate::IsOnline()
{
    return m_srDevice->IsOnline();
}

int CEncDeviceDelegate::GetWorkState()
{
    return m_srDevice->GetStatusValue();
}

bool CEncDeviceDelegate::Login()
{
    // Passes a fixed false flag to the device; the device's answer is returned as is.
    return m_srDevice->Login(false);
}

bool CEncDeviceDelegate::Logout(bool asynchronous)
{
    m_srDevice->Logout(asynchronous);
    // Nothing from the device's Logout is used: this slot always reports success.
    return true;
}

bool CEncDeviceDelegate::IsLogin()
{
    // A handle of -1 counts as not logged in; any other value, 0 included, counts as logged in.
    return m_srDevice->GetLoginHandle() != -1;
}

std::string CEncDeviceDelegate::GetLoginAddress()
{
    return m_srDevice->GetLoginAddress();
}

std::uint16_t CEncDeviceDelegate::GetLoginPort()
{
    return m_srDevice->GetLoginPort();
}

std::string CEncDeviceDelegate::EncDeviceReserved19()
{
    (void)PLINTH_ASSERT(0);
    return std::string();
}

std::string CEncDeviceDelegate::EncDeviceReserved20()
{
    (void)PLINTH_ASSERT(0);
    return std::string();
}

int CEncDeviceDelegate::EncDeviceReserved21()
{
    (void)PLINTH_ASSERT(0);
    // Each reserved slot asserts and returns its own fixed value, which differs between slots (1
    // here, -1 and 0 elsewhere).
    return 1;
}

int CEncDeviceDelegate::GetAnalogStartChannel()
{
    return m_srDevice->GetAnalogStartChannel();
}

int CEncDeviceDelegate::GetDigitalStartChannel()
{
    return m_srDevice->GetDigitalStartChannel();
}

int CEncDeviceDelegate::EncDeviceReserved24()
{
    (void)PLINTH_ASSERT(0);
    return -1;
}

int CEncDeviceDelegate::EncDeviceReserved25()
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

int CEncDeviceDelegate::EncDeviceReserved26()
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

int CEncDeviceDelegate::EncDeviceReserved27()
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

bool CEncDeviceDelegate::GetChannelStatusList(std::vector<DiskStatusStruct>& list)
{
    // The interface's channel status list is filled by the device's disk status query; its answer
    // passes through unchanged.
    return m_srDevice->GetDiskStatus(list);
}

tessel::EncDeviceStruct CEncDeviceDelegate::GetEncDeviceStruct()
{
    return m_srDevice->GetEncDeviceStruct();
}

bool CEncDeviceDelegate::AddObserver(tessel::IEncDeviceObserver* observer)
{
    return m_srDevice->AddObserver(observer);
}

bool CEncDeviceDelegate::RemoveObserver(tessel::IEncDeviceObserver* observer)
{
    return m_srDevice->RemoveObserver(observer);
}

bool CEncDeviceDelegate::RemoveObserverAndWait(tessel::IEncDeviceObserver* observer)
{
    return m_srDevice->RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
