/*
 * Adapts a channel or physical alarm input to tessel::IDeviceElement by forwarding each query to
 * the held element. Every operation tests the element first. When it is empty, numeric queries
 * fall back to one shared default DeviceInfoStruct, strings and LoginParam to empty defaults, the
 * cms id to -1 and IsLogin to false. T only needs to test as a bool and support the arrow
 * operator, which a shared pointer provides.
 */
#pragma once

#include "logical/PhysicalResource/EncDeviceElement.h"

#include <Plinth/Assert.h>
#include <tessel/IDeviceElement.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace tessel {

// tessel::IDeviceElement of a camera or alarm input, answered by the physical
// element it wraps (a shared pointer to a channel or physical alarm input),
// which answers for its encoding device. Without an element (asserted at
// construction) it answers what an element of a vanished device answers.
//
// The operations are defined out of the class, so a user can declare the
// instance `extern template` and forward-declare the element's class.
template <class T>
class CDeviceElementImpl : public IDeviceElement {
public:
    explicit CDeviceElementImpl(T element);
    ~CDeviceElementImpl() override;

    int GetDeviceId() override;
    int GetDeviceCmsId() override;
    std::string GetDeviceName() override;
    int GetDeviceType() override;
    int GetDeviceKind() override;
    int GetDeviceSubKind() override;
    LoginParam GetLoginParam() override;
    bool IsLogin() override;
    int GetLoginHandle() override;
    std::string GetSerialNo() override;
    int GetDeviceTypeCode() override;
    int GetVoiceChannelNum() override;
    std::uint8_t GetMultiStreamProto() override;
    std::string GetLoginAddress() override;
    std::uint16_t GetLoginPort() override;

private:
    // One default record per instantiation, built on first use; C++11 guarantees a local static is
    // initialised once, even with concurrent first calls.
    static const ParkingLot::DeviceInfoStruct& Gone();

    // Each getter tests this again, so an element that arrived empty still gives the fallback
    // answers rather than a dereference.
    T m_srEncDeviceElement;
};

template <class T>
CDeviceElementImpl<T>::CDeviceElementImpl(T element) : m_srEncDeviceElement(std::move(element))
{
    (void)PLINTH_ASSERT(m_srEncDeviceElement);
}

template <class T>
CDeviceElementImpl<T>::~CDeviceElementImpl() = default;

template <class T>
const ParkingLot::DeviceInfoStruct& CDeviceElementImpl<T>::Gone()
{
    static const ParkingLot::DeviceInfoStruct s_gone;
    return s_gone;
}

template <class T>
int CDeviceElementImpl<T>::GetDeviceId()
{
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetDeviceId() : Gone().deviceId;
}

template <class T>
int CDeviceElementImpl<T>::GetDeviceCmsId()
{
    // The default record has no cms id field used here, so -1 is returned directly.
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetCmsId() : -1;
}

template <class T>
std::string CDeviceElementImpl<T>::GetDeviceName()
{
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetDeviceName() : std::string();
}

template <class T>
int CDeviceElementImpl<T>::GetDeviceType()
{
    // The interface's type, kind and subkind map onto the element's category, family and variant.
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetDeviceCategory() : Gone().deviceCategory;
}

template <class T>
int CDeviceElementImpl<T>::GetDeviceKind()
{
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetDeviceFamily() : Gone().deviceFamily;
}

template <class T>
int CDeviceElementImpl<T>::GetDeviceSubKind()
{
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetDeviceVariant() : Gone().deviceVariant;
}

template <class T>
LoginParam CDeviceElementImpl<T>::GetLoginParam()
{
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetLoginParam() : LoginParam();
}

template <class T>
bool CDeviceElementImpl<T>::IsLogin()
{
    // The short-circuit means an empty element reports not logged in without being dereferenced.
    return m_srEncDeviceElement && m_srEncDeviceElement->IsLoggedIn();
}

template <class T>
int CDeviceElementImpl<T>::GetLoginHandle()
{
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetLoginHandle() : Gone().loginHandle;
}

template <class T>
std::string CDeviceElementImpl<T>::GetSerialNo()
{
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetSerialNo() : std::string();
}

template <class T>
int CDeviceElementImpl<T>::GetDeviceTypeCode()
{
    // The SDK type code comes from the element's GetDeviceType, while this class's own
    // GetDeviceType answers the category.
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetDeviceType() : Gone().deviceType;
}

template <class T>
int CDeviceElementImpl<T>::GetVoiceChannelNum()
{
    // The voice channel count is read from the element's GetSpareValue1.
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetSpareValue1() : Gone().voiceChannelNum;
}

template <class T>
std::uint8_t CDeviceElementImpl<T>::GetMultiStreamProto()
{
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetMultiStreamByte() : Gone().multiStreamProto;
}

template <class T>
std::string CDeviceElementImpl<T>::GetLoginAddress()
{
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetLoginAddress() : std::string();
}

template <class T>
std::uint16_t CDeviceElementImpl<T>::GetLoginPort()
{
    return m_srEncDeviceElement ? m_srEncDeviceElement->GetLoginPort() : Gone().loginPort;
}

} // namespace tessel
