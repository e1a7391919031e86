/*
 * Answers every IAlarmInput call from the alarm input it shares, and guards each call against a
 * missing input. With no input it returns fixed defaults: -1 for ids and handles, empty strings, 0
 * for counts and ports, default-built records, false for login and observer calls, and the
 * device-type fields of a default DeviceInfoStruct. The reserved slots 9 to 12 still read the
 * input when one is present; their fallbacks are 1, true, 1 and -1. Observer calls go to the
 * input's own list.
 */
#include "logical/Delegate/Resource/AlarmInputDelegate.h"

#include "logical/LogicalResource/AlarmInput.h"

#include <Plinth/Assert.h>

namespace ParkingLot {
namespace {

// The answers of a device element whose device is gone.
const DeviceInfoStruct kGone;

} // namespace

// Made without an alarm input (asserted), the adapter answers defaults.
CAlarmInputDelegate::CAlarmInputDelegate(std::shared_ptr<CAlarmInput> srAlarmInput)
    : m_srAlarmInput(std::move(srAlarmInput))
{
    (void)PLINTH_ASSERT(m_srAlarmInput);
}

// Releases this adapter's share of the alarm input.
CAlarmInputDelegate::~CAlarmInputDelegate() = default;

int CAlarmInputDelegate::GetAreaId()
{
    return m_srAlarmInput ? m_srAlarmInput->GetAreaId() : -1;
}

std::string CAlarmInputDelegate::GetAreaName()
{
    return m_srAlarmInput ? m_srAlarmInput->GetAreaName() : std::string();
}

int CAlarmInputDelegate::GetAreaParentId()
{
    return m_srAlarmInput ? m_srAlarmInput->GetAreaParentId() : -1;
}

int CAlarmInputDelegate::GetCmsId()
{
    // The qualified call reads the CAreaElement version of GetCmsId, bypassing virtual dispatch
    // and any version that CAlarmInput declares.
    return m_srAlarmInput ? m_srAlarmInput->CAreaElement::GetCmsId() : -1;
}

int CAlarmInputDelegate::GetSMSId()
{
    // The interface's SMS id is read from the input's area SMS id.
    return m_srAlarmInput ? m_srAlarmInput->GetAreaSMSId() : -1;
}

int CAlarmInputDelegate::GetDeviceId()
{
    return m_srAlarmInput ? m_srAlarmInput->GetDeviceId() : -1;
}

int CAlarmInputDelegate::GetDeviceCmsId()
{
    return m_srAlarmInput ? m_srAlarmInput->GetDeviceCmsId() : -1;
}

std::string CAlarmInputDelegate::GetDeviceName()
{
    return m_srAlarmInput ? m_srAlarmInput->GetDeviceName() : std::string();
}

int CAlarmInputDelegate::GetDeviceType()
{
    // The fallbacks come from the default-built kGone, so they follow DeviceInfoStruct's member
    // defaults rather than a literal written here.
    return m_srAlarmInput ? m_srAlarmInput->GetDeviceType() : kGone.deviceCategory;
}

int CAlarmInputDelegate::GetDeviceKind()
{
    return m_srAlarmInput ? m_srAlarmInput->GetDeviceKind() : kGone.deviceFamily;
}

int CAlarmInputDelegate::GetDeviceSubKind()
{
    return m_srAlarmInput ? m_srAlarmInput->GetDeviceSubKind() : kGone.deviceVariant;
}

tessel::LoginParam CAlarmInputDelegate::GetLoginParam()
{
    return m_srAlarmInput ? m_srAlarmInput->GetLoginParam() : tessel::LoginParam();
}

bool CAlarmInputDelegate::IsLogin()
{
    // && short-circuits, so a missing input reads as not logged in.
    return m_srAlarmInput && m_srAlarmInput->IsLogin();
}

int CAlarmInputDelegate::GetLoginHandle()
{
    return m_srAlarmInput ? m_srAlarmInput->GetLoginHandle() : -1;
}

std::string CAlarmInputDelegate::GetSerialNo()
{
    return m_srAlarmInput ? m_srAlarmInput->GetSerialNo() : std::string();
}

int CAlarmInputDelegate::GetDeviceTypeCode()
{
    return m_srAlarmInput ? m_srAlarmInput->GetDeviceTypeCode() : -1;
}

int CAlarmInputDelegate::GetVoiceChannelNum()
{
    return m_srAlarmInput ? m_srAlarmInput->GetVoiceChannelNum() : 0;
}

std::uint8_t CAlarmInputDelegate::GetMultiStreamProto()
{
    return m_srAlarmInput ? m_srAlarmInput->GetMultiStreamProto() : 0;
}

std::string CAlarmInputDelegate::GetLoginAddress()
{
    return m_srAlarmInput ? m_srAlarmInput->GetLoginAddress() : std::string();
}

std::uint16_t CAlarmInputDelegate::GetLoginPort()
{
    return m_srAlarmInput ? m_srAlarmInput->GetLoginPort() : 0;
}

int CAlarmInputDelegate::GetAlarmInputId()
{
    // The input's id is cast to the interface's int.
    return m_srAlarmInput ? static_cast<int>(m_srAlarmInput->GetID()) : -1;
}

std::string CAlarmInputDelegate::GetAlarmInputName()
{
    return m_srAlarmInput ? m_srAlarmInput->GetName() : std::string();
}

int CAlarmInputDelegate::GetAlarmInputChannelNo()
{
    return m_srAlarmInput ? m_srAlarmInput->GetChannelNo() : -1;
}

int CAlarmInputDelegate::AlarmInputReserved9()
{
    // A reserved slot that still reads the input; its fallback of 1 differs from the -1 of the id
    // slots.
    return m_srAlarmInput ? m_srAlarmInput->GetFirstValue() : 1;
}

bool CAlarmInputDelegate::AlarmInputReserved10()
{
    // Without an input this reports true, the opposite of IsLogin's false.
    return m_srAlarmInput ? m_srAlarmInput->IsOnline() : true;
}

int CAlarmInputDelegate::AlarmInputReserved11()
{
    return m_srAlarmInput ? m_srAlarmInput->GetStatusValue() : 1;
}

int CAlarmInputDelegate::AlarmInputReserved12()
{
    return m_srAlarmInput ? m_srAlarmInput->GetLastValue() : -1;
}

tessel::AlarmInputStruct CAlarmInputDelegate::GetAlarmInputStruct()
{
    return m_srAlarmInput ? m_srAlarmInput->GetAlarmInputStruct() : tessel::AlarmInputStruct();
}

bool CAlarmInputDelegate::AddObserver(tessel::IAlarmInputObserver* observer)
{
    // Fails with false when there is no input; otherwise returns the input's own answer.
    return m_srAlarmInput && m_srAlarmInput->AddObserver(observer);
}

bool CAlarmInputDelegate::RemoveObserver(tessel::IAlarmInputObserver* observer)
{
    return m_srAlarmInput && m_srAlarmInput->RemoveObserver(observer);
}

bool CAlarmInputDelegate::RemoveObserverAndWait(tessel::IAlarmInputObserver* observer)
{
    return m_srAlarmInput && m_srAlarmInput->RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
