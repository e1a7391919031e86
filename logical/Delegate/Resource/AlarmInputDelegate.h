/*
 * Declares the adapter that hands one alarm input to tessel clients through tessel::IAlarmInput
 * and the area and device interfaces it extends. The adapter is built around a shared pointer, so
 * the wrapped input stays valid for every call until the adapter is deleted. Copying is disabled,
 * so each adapter handed out is a distinct object that is freed exactly once.
 */
#pragma once

#include <tessel/IAlarmInput.h>

#include <memory>

namespace ParkingLot {

class CAlarmInput;

// An alarm input offered through tessel::IAlarmInput; keeps the alarm input
// alive while it exists. Deleted by whoever asked for it.
class CAlarmInputDelegate : public tessel::IAlarmInput {
public:
    explicit CAlarmInputDelegate(std::shared_ptr<CAlarmInput> srAlarmInput);
    ~CAlarmInputDelegate() override;

    CAlarmInputDelegate(const CAlarmInputDelegate&) = delete;
    CAlarmInputDelegate& operator=(const CAlarmInputDelegate&) = delete;

    // tessel::IAreaElement
    int GetAreaId() override;
    std::string GetAreaName() override;
    int GetAreaParentId() override;
    int GetCmsId() override;
    int GetSMSId() override;

    // tessel::IDeviceElement, answered for the input's encoding device.
    int GetDeviceId() override;
    int GetDeviceCmsId() override;
    std::string GetDeviceName() override;
    int GetDeviceType() override;
    int GetDeviceKind() override;
    int GetDeviceSubKind() override;
    tessel::LoginParam GetLoginParam() override;
    bool IsLogin() override;
    int GetLoginHandle() override;
    std::string GetSerialNo() override;
    int GetDeviceTypeCode() override;
    int GetVoiceChannelNum() override;
    std::uint8_t GetMultiStreamProto() override;
    std::string GetLoginAddress() override;
    std::uint16_t GetLoginPort() override;

    // tessel::IAlarmInput
    int GetAlarmInputId() override;
    std::string GetAlarmInputName() override;
    int GetAlarmInputChannelNo() override;
    int AlarmInputReserved9() override;
    bool AlarmInputReserved10() override;
    int AlarmInputReserved11() override;
    int AlarmInputReserved12() override;
    tessel::AlarmInputStruct GetAlarmInputStruct() override;
    bool AddObserver(tessel::IAlarmInputObserver* observer) override;
    bool RemoveObserver(tessel::IAlarmInputObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IAlarmInputObserver* observer) override;

private:
    // Shared ownership, unlike the camera adapter's weak hold: the alarm input cannot be destroyed
    // while this adapter lives. Being const, it is fixed at construction and never reseated.
    const std::shared_ptr<CAlarmInput> m_srAlarmInput;
};

} // namespace ParkingLot
