/*
 * The shared device record's constructor and readers: each reader copies one field under the
 * shared side of the device lock, and GetBaseDeviceStruct assembles a full snapshot for callers
 * outside this layer.
 */
#include "logical/PhysicalResource/BaseDevice.h"

namespace ParkingLot {

CBaseDevice::CBaseDevice(int cmsId, unsigned id, const std::string& name, const tessel::LoginParam& loginParam,
                         const std::string& serialNo)
    : CEntity<unsigned>(id), m_strName(name), m_loginParam(loginParam), m_strSerialNo(serialNo), m_nCmsId(cmsId)
{
}

CBaseDevice::~CBaseDevice() = default;

std::string CBaseDevice::GetName() const
{
    ReadLock lock(m_mutexDevice);
    return m_strName;
}

tessel::LoginParam CBaseDevice::GetLoginParam() const
{
    ReadLock lock(m_mutexDevice);
    return m_loginParam;
}

int CBaseDevice::GetLoginHandle() const
{
    ReadLock lock(m_mutexDevice);
    return m_nLoginHandle;
}

std::string CBaseDevice::GetSerialNo() const
{
    ReadLock lock(m_mutexDevice);
    return m_strSerialNo;
}

int CBaseDevice::GetDeviceType() const
{
    ReadLock lock(m_mutexDevice);
    return m_nDeviceType;
}

std::uint8_t CBaseDevice::GetMultiStreamByte() const
{
    ReadLock lock(m_mutexDevice);
    return m_byMultiStream;
}

tessel::BaseDeviceStruct CBaseDevice::GetBaseDeviceStruct() const
{
    // The snapshot is not taken in one step. Ids and category values come before the lock, log-in
    // and configuration fields are copied together inside it, and the online flag and status value
    // are loaded after. A status change in between can therefore pair with older configuration.
    tessel::BaseDeviceStruct record;
    record.cmsId = m_nCmsId;
    record.deviceId = static_cast<int>(GetID());
    // The category, family and variant come from the derived device's overrides, called before the
    // lock is taken.
    record.deviceCategory = GetDeviceCategory();
    record.deviceFamily = GetDeviceFamily();
    record.deviceVariant = GetDeviceVariant();
    {
        ReadLock lock(m_mutexDevice);
        record.name = m_strName;
        record.loginParam = m_loginParam;
        record.loginHandle = m_nLoginHandle;
        record.serialNo = m_strSerialNo;
        record.deviceType = m_nDeviceType;
        record.multiStreamProto = m_byMultiStream;
        record.spareText = m_strSpareText;
    }
    // The spare value is always reported as 0 here.
    record.spareValue = 0;
    record.online = m_bOnline.load();
    record.statusValue = m_nStatusValue.load();
    return record;
}

} // namespace ParkingLot
