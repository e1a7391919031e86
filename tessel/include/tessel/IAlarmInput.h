/*
 * Declares one alarm input and its observer. The input reaches its area and its device through two
 * bases, and it adds its own id, name, channel number and full record. Observers added with
 * AddObserver receive OnAlarmInputNotify with a Param, and they leave through RemoveObserver or
 * RemoveObserverAndWait.
 */
#pragma once

#include <tessel/IAreaElement.h>
#include <tessel/IBaseObserver.h>
#include <tessel/IDeviceElement.h>
#include <tessel/Types.h>

#include <string>

namespace tessel {

class TESSEL_API IAlarmInputObserver : public IBaseObserver {
public:
    struct Param {
        // Defaults to -1 rather than 0, so an unfilled record names no valid input id.
        int alarmInputId = -1;
        int kind = 0;
    };

    ~IAlarmInputObserver() override;
    virtual void OnAlarmInputNotify(const Param& param) = 0;
};

// One alarm input: its area first, its device as the second base.
class TESSEL_API IAlarmInput : public IAreaElement, public IDeviceElement {
public:
    ~IAlarmInput() override;
    virtual int GetAlarmInputId() = 0;
    virtual std::string GetAlarmInputName() = 0;
    virtual int GetAlarmInputChannelNo() = 0;
    virtual int AlarmInputReserved9() = 0;
    virtual bool AlarmInputReserved10() = 0;
    virtual int AlarmInputReserved11() = 0;
    virtual int AlarmInputReserved12() = 0;
    // Returns the whole record by value, unlike the single-field getters above.
    virtual AlarmInputStruct GetAlarmInputStruct() = 0;
    virtual bool AddObserver(IAlarmInputObserver* observer) = 0;
    virtual bool RemoveObserver(IAlarmInputObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(IAlarmInputObserver* observer) = 0;
};

} // namespace tessel
