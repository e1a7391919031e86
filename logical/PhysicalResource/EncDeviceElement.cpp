/*
 * Forwards each device question of a channel or physical alarm input to the encoding device it
 * holds, and answers with fixed fallbacks when it holds none. Without a device it gives -1 for
 * ids, handle, type and digital start channel; empty strings; 0 for port, multi-stream byte and
 * analog start channel; and 1 for the reserved value. Category, family and variant are constants
 * equal to CEncDevice's own. The spare getters assert and return 0 or an empty string.
 * BuildDeviceRecord assembles one record from the device's struct plus a few separate getters.
 */
#include "logical/PhysicalResource/EncDeviceElement.h"

#include "logical/PhysicalResource/EncDevice.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

// An element made without a device (asserted at construction) answers what
// an element of a vanished device answers.

CEncDeviceElement::CEncDeviceElement(std::shared_ptr<CEncDevice> device) : m_srEncDevice(std::move(device))
{
    (void)PLINTH_ASSERT(m_srEncDevice);
}

CEncDeviceElement::~CEncDeviceElement() = default;

int CEncDeviceElement::GetDeviceId() const
{
    return m_srEncDevice ? static_cast<int>(m_srEncDevice->GetID()) : -1;
}

int CEncDeviceElement::GetCmsId() const
{
    return m_srEncDevice ? m_srEncDevice->GetCmsId() : -1;
}

std::string CEncDeviceElement::GetDeviceName() const
{
    return m_srEncDevice ? m_srEncDevice->GetName() : std::string();
}

int CEncDeviceElement::GetDeviceCategory() const
{
    return tessel::Device::EncodeDevice;
}

int CEncDeviceElement::GetDeviceFamily() const
{
    return 1;
}

int CEncDeviceElement::GetDeviceVariant() const
{
    return 0;
}

tessel::LoginParam CEncDeviceElement::GetLoginParam() const
{
    return m_srEncDevice ? m_srEncDevice->GetLoginParam() : tessel::LoginParam();
}

bool CEncDeviceElement::IsLoggedIn() const
{
    // Goes through GetLoginHandle, so an element without a device reports not logged in.
    return GetLoginHandle() != -1;
}

int CEncDeviceElement::GetLoginHandle() const
{
    return m_srEncDevice ? m_srEncDevice->GetLoginHandle() : -1;
}

std::string CEncDeviceElement::GetSerialNo() const
{
    return m_srEncDevice ? m_srEncDevice->GetSerialNo() : std::string();
}

int CEncDeviceElement::GetDeviceType() const
{
    return m_srEncDevice ? m_srEncDevice->GetDeviceType() : -1;
}

int CEncDeviceElement::GetSpareValue1() const
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

std::uint8_t CEncDeviceElement::GetMultiStreamByte() const
{
    return m_srEncDevice ? m_srEncDevice->GetMultiStreamByte() : 0;
}

std::string CEncDeviceElement::GetLoginAddress() const
{
    return m_srEncDevice ? m_srEncDevice->GetLoginAddress() : std::string();
}

std::uint16_t CEncDeviceElement::GetLoginPort() const
{
    return m_srEncDevice ? m_srEncDevice->GetLoginPort() : 0;
}

int CEncDeviceElement::GetAnalogStartChannel() const
{
    return m_srEncDevice ? m_srEncDevice->GetAnalogStartChannel() : 0;
}

int CEncDeviceElement::GetDigitalStartChannel() const
{
    return m_srEncDevice ? m_srEncDevice->GetDigitalStartChannel() : -1;
}

int CEncDeviceElement::GetSpareValue2() const
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

int CEncDeviceElement::GetReservedValue() const
{
    return m_srEncDevice ? m_srEncDevice->GetReservedValue() : 1;
}

std::string CEncDeviceElement::GetSpareText1() const
{
    (void)PLINTH_ASSERT(0);
    return std::string();
}

std::string CEncDeviceElement::GetSpareText2() const
{
    (void)PLINTH_ASSERT(0);
    return std::string();
}

EncDeviceInfoStruct CEncDeviceElement::BuildDeviceRecord() const
{
    EncDeviceInfoStruct record;
    // Without a device the record keeps its default-constructed values.
    if (!m_srEncDevice)
        return record;
    // One GetEncDeviceStruct snapshot supplies most fields.
    const tessel::EncDeviceStruct device = m_srEncDevice->GetEncDeviceStruct();
    record.deviceId = device.deviceId;
    record.deviceName = device.name;
    record.deviceCategory = GetDeviceCategory();
    record.deviceFamily = GetDeviceFamily();
    record.deviceVariant = GetDeviceVariant();
    record.loginParam = device.loginParam;
    record.loginHandle = device.loginHandle;
    record.serialNo = device.serialNo;
    record.deviceType = device.deviceType;
    // The voice channel count, IP talk ability and spare text are set to zero or empty rather than
    // taken from the device.
    record.voiceChannelNum = 0;
    record.multiStreamProto = device.multiStreamProto;
    // Address, port and reserved value come from separate getters, each under its own lock, so
    // they can belong to a later moment than the snapshot.
    record.loginAddress = m_srEncDevice->GetLoginAddress();
    record.loginPort = m_srEncDevice->GetLoginPort();
    record.analogStartChannel = device.analogStartChannel;
    record.digitalStartChannel = device.digitalStartChannel;
    record.ipTalkAbility = 0;
    record.spareText.clear();
    record.reservedValue = m_srEncDevice->GetReservedValue();
    return record;
}

} // namespace ParkingLot
